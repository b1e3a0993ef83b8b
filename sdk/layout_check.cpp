// The records that cross to the host have these layouts on a 32-bit target. The build compiles this file for one.
#include <cstddef>

#include "sdk/balcorn.h"
#include "sdk/conversion.h"
#include "sdk/handshake.h"
#include "sdk/icons.h"
#include "sdk/kest_support.h"
#include "sdk/kest_view.h"
#include "sdk/kest_view_ui.h"
#include "sdk/pd_model.h"
#include "sdk/tectra.h"
#include "sdk/trelli.h"
#include "sdk/uit.h"

static_assert(sizeof(void*) == 4);

#define AT(record, field, offset) static_assert(offsetof(record, field) == (offset))

static_assert(sizeof(MoxObj) == 8 && sizeof(PDAnnot) == 8 && sizeof(KSUUID) == 16 && sizeof(KSTimeRec) == 18);

static_assert(sizeof(PISetupRec) == 16);
AT(PISetupRec, extension, 4);
AT(PISetupRec, core, 8);
AT(PISetupRec, handshake, 12);

static_assert(sizeof(PIHandshakeRec) == 24);
AT(PIHandshakeRec, name, 6);
AT(PIHandshakeRec, exportHFTs, 8);
AT(PIHandshakeRec, importHFTs, 12);
AT(PIHandshakeRec, init, 16);
AT(PIHandshakeRec, unload, 20);

static_assert(sizeof(HFTDataRec) == 16);
AT(HFTDataRec, entryCount, 4);
AT(HFTDataRec, version, 8);
AT(HFTDataRec, entries, 12);

static_assert(sizeof(KSItemPropsRec) == 72);
AT(KSItemPropsRec, exists, 4);
AT(KSItemPropsRec, fileSize, 52);

static_assert(sizeof(KSStmHandlerRec) == 24);
AT(KSStmHandlerRec, read, 4);
AT(KSStmHandlerRec, destroy, 8);

static_assert(sizeof(PDDocCopyParamsRec) == 32);
AT(PDDocCopyParamsRec, path, 4);
AT(PDDocCopyParamsRec, fileSys, 8);
AT(PDDocCopyParamsRec, saveChanges, 28);
AT(PDDocCopyParamsRec, flags, 30);

static_assert(sizeof(PDColorValueRec) == 20);
AT(PDColorValueRec, value, 4);

static_assert(sizeof(KVProgressMonitorRec) == 32);
AT(KVProgressMonitorRec, begin, 4);
AT(KVProgressMonitorRec, end, 8);
AT(KVProgressMonitorRec, setDuration, 12);
AT(KVProgressMonitorRec, setValue, 16);
AT(KVProgressMonitorRec, setText, 28);

static_assert(sizeof(KVStatusMonitorProcs) == 28);
AT(KVStatusMonitorProcs, progress, 4);
AT(KVStatusMonitorProcs, progressData, 8);
AT(KVStatusMonitorProcs, cancel, 12);
AT(KVStatusMonitorProcs, cancelData, 16);
AT(KVStatusMonitorProcs, report, 20);
AT(KVStatusMonitorProcs, reportData, 24);

static_assert(sizeof(KVFileFilterRec) == 40);
AT(KVFileFilterRec, fileType, 32);

static_assert(sizeof(KVConversionHandlerRec) == 312);
AT(KVConversionHandlerRec, filters, 4);
AT(KVConversionHandlerRec, filterCount, 8);
AT(KVConversionHandlerRec, size, 12);
AT(KVConversionHandlerRec, uniqueID, 16);
AT(KVConversionHandlerRec, isSynchronous, 272);
AT(KVConversionHandlerRec, defaultSettings, 276);
AT(KVConversionHandlerRec, describeParameters, 280);
AT(KVConversionHandlerRec, settingsDialog, 284);
AT(KVConversionHandlerRec, convertFile, 288);
AT(KVConversionHandlerRec, idAtom, 292);
AT(KVConversionHandlerRec, mimeType, 296);
AT(KVConversionHandlerRec, convertsToStreams, 300);
AT(KVConversionHandlerRec, convertStream, 304);
AT(KVConversionHandlerRec, convertStructNode, 308);

static_assert(sizeof(KVAlertParamsRec) == 68);
AT(KVAlertParamsRec, parent, 4);
AT(KVAlertParamsRec, title, 8);
AT(KVAlertParamsRec, icon, 12);
AT(KVAlertParamsRec, message, 16);
AT(KVAlertParamsRec, beep, 20);
AT(KVAlertParamsRec, button1Shown, 24);
AT(KVAlertParamsRec, button1Text, 28);
AT(KVAlertParamsRec, button2Shown, 32);
AT(KVAlertParamsRec, button2Text, 36);
AT(KVAlertParamsRec, button3Shown, 40);
AT(KVAlertParamsRec, button3Text, 44);
AT(KVAlertParamsRec, checkBoxShown, 48);
AT(KVAlertParamsRec, checkBoxText, 52);
AT(KVAlertParamsRec, checkBoxState, 56);
AT(KVAlertParamsRec, buttonSet, 60);

static_assert(sizeof(KVSaveDialogParamsRec) == 56);
AT(KVSaveDialogParamsRec, flags, 4);
AT(KVSaveDialogParamsRec, parent, 8);
AT(KVSaveDialogParamsRec, defaultName, 32);
AT(KVSaveDialogParamsRec, filters, 36);
AT(KVSaveDialogParamsRec, filterCount, 40);

static_assert(sizeof(ReflowProcsRec) == 16);
AT(ReflowProcsRec, canReflow, 4);
AT(ReflowProcsRec, reflowPage, 8);
AT(ReflowProcsRec, unreflow, 12);

static_assert(sizeof(TrelliConfigRec) == 20);
AT(TrelliConfigRec, version, 4);
AT(TrelliConfigRec, flags, 8);
AT(TrelliConfigRec, detail, 12);

static_assert(sizeof(TrelliPrivConfigRec) == 44);
AT(TrelliPrivConfigRec, client, 4);
AT(TrelliPrivConfigRec, layoutFlags, 8);
AT(TrelliPrivConfigRec, makeSpans, 12);
AT(TrelliPrivConfigRec, makeStyles, 14);
AT(TrelliPrivConfigRec, readingOrder, 16);
AT(TrelliPrivConfigRec, forSelection, 24);

static_assert(sizeof(TrelliNodeInfoRec) == 16);
AT(TrelliNodeInfoRec, flags, 4);
AT(TrelliNodeInfoRec, pageNumber, 8);

static_assert(sizeof(TrelliClientDataRec) == 8);

static_assert(sizeof(TectraOptions) == 2684);
AT(TectraOptions, flags, 4);
AT(TectraOptions, mode, 1036);
AT(TectraOptions, monitor, 1040);
AT(TectraOptions, version, 2628);
AT(TectraOptions, getMoxDoc, 2632);
AT(TectraOptions, findLastMCIDContainer, 2636);
AT(TectraOptions, addContainerKid, 2640);
AT(TectraOptions, addObjRefKid, 2644);
AT(TectraOptions, addElementKid, 2648);
AT(TectraOptions, createElement, 2652);
AT(TectraOptions, getRoot, 2656);
AT(TectraOptions, setAttribute, 2660);
AT(TectraOptions, setContents, 2672);
AT(TectraOptions, clientData, 2680);

static_assert(sizeof(BlcResourceRec) == 524);
AT(BlcResourceRec, type, 4);
AT(BlcResourceRec, name, 259);
AT(BlcResourceRec, size, 516);
AT(BlcResourceRec, dataObject, 520);

static_assert(sizeof(KVIconRec) == 20 && sizeof(KVIconProcsRec) == 24 && sizeof(KVIconDataRec) == 8);

static_assert(sizeof(WDGRect) == 16 && sizeof(UITVisualObjectConstants) == 4 && sizeof(UITItemConstants) == 8);
AT(UITItemConstants, bounds, 4);
