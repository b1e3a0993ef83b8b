// The table "KestView": the viewer with its windows, menus, alerts, preferences and notifications.
#pragma once

#include "sdk/conversion.h"
#include "sdk/entry.h"
#include "sdk/pd_model.h"
#include "sdk/types.h"

KX_DECLARE_TABLE(KestView, "KestView", 0x90000, 580);

// The application

/// `minor` holds two numbers, one in each byte.
inline constexpr Entry<KestViewTable, 7, void(int16_t* major, int16_t* minor)> KVAppGetVersion;
inline constexpr Entry<KestViewTable, 384, KSEncoding()> KVAppGetLanguageEncoding;
inline constexpr Entry<KestViewTable, 10, KVCancelProc(void** data)> KVAppGetCancelProc;
inline constexpr Entry<KestViewTable, 15, KVProgressMonitorRec*(void** data)> KVAppGetProgressMonitor;
inline constexpr Entry<KestViewTable, 360, KVReportProc(void** data)> KVAppGetReportProc;
inline constexpr Entry<KestViewTable, 297, void(KVConversionHandlerRec* handler)> KVAppRegisterConversionHandler;
inline constexpr Entry<KestViewTable, 466, void(const char* book, const char* topic)> KVAppShowHelp;

inline constexpr int32_t kIdentityAuthorName = 1;
inline constexpr Entry<KestViewTable, 343, void(int32_t item, KSText result)> KVIdentityGetText;

/// A date as the viewer writes it, as a host block.
inline constexpr Entry<KestViewTable, 270, char*(const KSTimeRec* time)> KVFormatDate;
inline constexpr Entry<KestViewTable, 562, void(const KSTimeRec* time, KSText result)> KVFormatDateAsText;

using KVCursor = struct _t_KVCursor*;
inline constexpr int32_t kWaitCursor = 1112;
inline constexpr Entry<KestViewTable, 159, KVCursor(int32_t id)> KVSysGetStandardCursor;
inline constexpr Entry<KestViewTable, 160, void(KVCursor cursor)> KVSysSetCursor;
inline constexpr Entry<KestViewTable, 161, KVCursor()> KVSysGetCursor;
inline constexpr Entry<KestViewTable, 576, void(int32_t duration)> KVSysBeep;

// Idle time

using KVIdleProc = void (*)(void* data);
/// One procedure may be registered with several `data`. `period` is in sixtieths of a second.
inline constexpr Entry<KestViewTable, 39, void(KVIdleProc procedure, void* data, uint32_t period)>
    KVAppRegisterIdleProc;
/// Safe from inside the procedure.
inline constexpr Entry<KestViewTable, 40, void(KVIdleProc procedure, void* data)> KVAppUnregisterIdleProc;

// Notifications. A plug-in's registrations end when it is unloaded.

/// A notification's number, and the type of the procedure that receives it, whose last argument is its own data.
template <typename... Args>
struct KVNotification {
  using Procedure = void (*)(Args..., void* data);
  int32_t number;
};

inline constexpr KVNotification<> kAppDidInitialize{4};
/// The window's PDF document is still open.
inline constexpr KVNotification<KVDoc> kViewDocWillClose{8};
/// Around an operation that needs the pages as they are stored, such as a save or an export.
inline constexpr KVNotification<PDDoc> kDocWillUsePages{32};
inline constexpr KVNotification<PDDoc> kDocDidUsePages{33};
/// The same, around an operation of the viewer, such as printing.
inline constexpr KVNotification<KVDoc> kViewDocWillUsePages{57};
inline constexpr KVNotification<KVDoc> kViewDocDidUsePages{58};
/// The document's objects are still readable.
inline constexpr KVNotification<PDDoc> kDocWillSave{56};
inline constexpr KVNotification<PDDoc> kDocWillClose{59};
/// Sent before a selection's handle is freed or used again.
inline constexpr KVNotification<KVDoc> kViewDocDidClearSelection{114};
/// The dialog suites are no longer served.
inline constexpr KVNotification<> kDialogSuitesDidEnd{116};

inline constexpr Entry<KestViewTable, 41, void(int32_t number, KSExtension owner, HFTEntry callback, void* data)>
    KVAppRegisterNotification;
inline constexpr Entry<KestViewTable, 42, void(int32_t number, KSExtension owner, HFTEntry callback, void* data)>
    KVAppUnregisterNotification;

// Preferences

enum class KVPreference : int32_t { kOverrideReadingOrder = 151, kReadingOrder = 152 };

inline constexpr Entry<KestViewTable, 31, int32_t(KVPreference preference)> KVAppGetPreference;
inline constexpr Entry<KestViewTable, 362, KSBool(const char* section, const char* key, KSBool fallback)>
    KVAppGetBoolPref;
inline constexpr Entry<KestViewTable, 363, int32_t(const char* section, const char* key, int32_t fallback)>
    KVAppGetIntPref;
/// A host block, or null.
inline constexpr Entry<KestViewTable, 366, char*(const char* section, const char* key)> KVAppGetStringPref;

// Alerts. They answer with the number of the button pressed, from 1.

/// The texts stay the caller's. Where a title or a label is null, the host uses its own.
struct KVAlertParamsRec {
  uint32_t size = sizeof(KVAlertParamsRec);
  KVDoc parent = nullptr;
  KSText title = nullptr;
  int32_t icon = 0;
  KSText message = nullptr;
  KSBool beep = false;
  uint16_t beepPadding = 0;
  KSBool button1Shown = false;
  KSText button1Text = nullptr;
  KSBool button2Shown = false;
  KSText button2Text = nullptr;
  KSBool button3Shown = false;
  KSText button3Text = nullptr;
  KSBool checkBoxShown = false;
  KSText checkBoxText = nullptr;
  KSBool checkBoxState = false;  ///< Read before the alert is shown, and written afterwards.
  uint16_t statePadding = 0;
  uint16_t buttonSet = 0;  ///< 1 to 4 choose a standard set in place of the three buttons.
  uint16_t reserved[3] = {};
};
inline constexpr int32_t kAlertIconStop = 1;

inline constexpr Entry<KestViewTable, 4,
                       int32_t(int32_t icon, const char* message, const char* button1, const char* button2,
                               const char* button3, KSBool beep)>
    KVAlert;
inline constexpr Entry<KestViewTable, 5, void(const char* message)> KVAlertNote;
inline constexpr Entry<KestViewTable, 6, KSBool(const char* question)> KVAlertConfirm;
inline constexpr Entry<KestViewTable, 370, int32_t(KVAlertParamsRec* params)> KVAlertWithParams;
inline constexpr Entry<KestViewTable, 371, void(const char* key, int32_t answer)> KVAlertSetSavedAnswer;
/// 0 when none is remembered.
inline constexpr Entry<KestViewTable, 372, int32_t(const char* key)> KVAlertGetSavedAnswer;
/// Shows a message about one document; `view` may be null.
inline constexpr Entry<KestViewTable, 570, void(KVDoc view, const char* message)> KVDocShowMessage;

// Documents in the viewer

/// The front document, or null.
inline constexpr Entry<KestViewTable, 12, KVDoc()> KVAppGetActiveDoc;
/// The window that shows `doc`, or null. `doc` may be null.
inline constexpr Entry<KestViewTable, 358, KVDoc(PDDoc doc)> KVDocFromPDDoc;
inline constexpr Entry<KestViewTable, 48, PDDoc(KVDoc view)> KVDocGetPDDoc;
/// May be null.
inline constexpr Entry<KestViewTable, 49, KVPageView(KVDoc view)> KVDocGetPageView;
inline constexpr Entry<KestViewTable, 50, KVWindow(KVDoc view)> KVDocGetWindow;
/// True when work on the document must stop.
inline constexpr Entry<KestViewTable, 361, KSBool(KVDoc view)> KVDocIsClosing;
inline constexpr Entry<KestViewTable, 387, KSBool(KVDoc view, PDPermObject object, PDPermOperation operation)>
    KVDocPermits;
/// Authorises a document that is being opened, asking for its password if need be.
inline constexpr Entry<KestViewTable, 249, KSBool(PDDoc doc)> KVAuthorizeDoc;

inline constexpr int32_t kZoomReflow = 6;

inline constexpr Entry<KestViewTable, 112, int32_t(KVPageView view)> KVPageViewGetPageNum;
/// The range of pages in view, both ends included; negative for none.
inline constexpr Entry<KestViewTable, 571, int32_t(KVPageView view)> KVPageViewGetFirstPage;
inline constexpr Entry<KestViewTable, 572, int32_t(KVPageView view)> KVPageViewGetLastPage;
inline constexpr Entry<KestViewTable, 573, KSFixed(KVPageView view)> KVPageViewGetZoom;
/// The viewer asks for a reflow again later, never from inside this call.
inline constexpr Entry<KestViewTable, 574, void(KVPageView view, int32_t zoomType, KSFixed zoom)> KVPageViewZoomTo;
/// Announces that the content of the page shown is about to be replaced.
inline constexpr Entry<KestViewTable, 575, void(KVPageView view)> KVPageViewWillChangeContent;
inline constexpr Entry<KestViewTable, 513, KSBool(KVPageView view, KSFixedPoint* point, KSBool force)>
    KVPageViewSnapPoint;

// Selections

struct KVSelectionServerRec {
  uint32_t size = sizeof(KVSelectionServerRec);
  /// Puts the selection on the clipboard.
  KSBool (*copy)(KVDoc view, void* selection) = nullptr;
};

/// "Text" for a `PDTextSelect`; `kNoAtom` when nothing is selected.
inline constexpr Entry<KestViewTable, 56, KSAtom(KVDoc view)> KVDocGetSelectionType;
inline constexpr Entry<KestViewTable, 57, void*(KVDoc view)> KVDocGetSelection;
inline constexpr Entry<KestViewTable, 404, KVSelectionServerRec*(KSAtom type)> KVAppGetSelectionServer;

// Menus

using KVMenubar = struct _t_KVMenubar*;
using KVMenu = struct _t_KVMenu*;
using KVMenuItem = struct _t_KVMenuItem*;
using KVExecuteProc = void (*)(void* data);

struct KVHoverMenuItemRec {
  KSAtom name = kNoAtom;
  KVExecuteProc execute = nullptr;
  void* data = nullptr;
};

/// The service that is called when the context menu has been built.
inline constexpr const char* kContextMenuService = "Kest:ReplaceContextMenuExecProc";
using KVContextMenuProc = void (*)(KVMenu menu, void* data);
/// The service that is called for each item of the hover menu.
inline constexpr const char* kHoverMenuService = "Kest:ReplaceHoverMenuExecProc";
using KVHoverMenuProc = void (*)(KVHoverMenuItemRec* item, void* data);

/// May be null.
inline constexpr Entry<KestViewTable, 16, KVMenubar()> KVAppGetMenubar;
/// Null when there is no such item. The caller releases it.
inline constexpr Entry<KestViewTable, 74, KVMenuItem(KVMenubar menubar, const char* name)> KVMenubarAcquireItemByName;
inline constexpr Entry<KestViewTable, 92, void(KVMenuItem item)> KVMenuItemRelease;
inline constexpr Entry<KestViewTable, 99, void(KVMenuItem item, KVExecuteProc execute, void* data)>
    KVMenuItemSetExecuteProc;
inline constexpr Entry<KestViewTable, 564, void(const char* name, HFTEntry procedure, void* data)> KVAppRegisterService;

// Files and folders. A path or string that comes back is the caller's. A `KSErrorCode` result is 0 on success.

inline constexpr int32_t kFolderCategoryApplication = 1;
inline constexpr int32_t kFolderResources = 13;

struct KVSaveDialogFilterRec {
  KSText description = nullptr;
  KVFileFilterRec* kinds = nullptr;
  uint16_t kindCount = 0;
};

struct KVSaveDialogParamsRec {
  uint32_t size = sizeof(KVSaveDialogParamsRec);
  uint32_t flags = 0;
  KVWindow parent = nullptr;
  void* reserved[5] = {};
  KSText defaultName = nullptr;
  KVSaveDialogFilterRec** filters = nullptr;
  uint16_t filterCount = 0;
  void* reservedTail[3] = {};
};

inline constexpr Entry<KestViewTable, 335,
                       KSErrorCode(int32_t category, int32_t folder, KSBool create, KSFileSys* fileSys,
                                   KSPathName* path)>
    KVAcquireSpecialFolder;
inline constexpr Entry<KestViewTable, 336,
                       KSErrorCode(int32_t category, int32_t folder, const char* name, KSFileSys* fileSys,
                                   KSPathName* path)>
    KVAcquireSpecialFile;
inline constexpr Entry<KestViewTable, 488,
                       KSErrorCode(int32_t category, int32_t folder, KSConstText name, KSFileSys* fileSys,
                                   KSPathName* path)>
    KVAcquireSpecialFileByText;
/// Splits a file's name into its base and its extension without the dot. Either result may be left out.
inline constexpr Entry<KestViewTable, 341,
                       KSBool(KSFileSys fileSys, KSPathName path, int32_t knownCount,
                              const char* const* knownExtensions, char** base, char** extension)>
    KVSplitFileName;
inline constexpr Entry<KestViewTable, 487,
                       KSBool(KSFileSys fileSys, KSPathName path, uint32_t flags, int32_t knownCount,
                              const char* const* knownExtensions, KSText base, char** extension)>
    KVSplitFileNameAsText;
/// False when the user chose no file.
inline constexpr Entry<KestViewTable, 490,
                       KSBool(const KVSaveDialogParamsRec* params, KSFileSys* fileSys, KSPathName* path,
                              int32_t* chosenFilter)>
    KVAppSaveDialog;

// The windows of dialogs

/// May return null.
inline constexpr Entry<KestViewTable, 445,
                       KVWindow(int32_t layer, uint32_t flags, void* handler, KSExtension owner, void* platformWindow)>
    KVWindowNewFromPlatformWindow;
inline constexpr Entry<KestViewTable, 184, void(KVWindow window)> KVWindowDestroy;
inline constexpr Entry<KestViewTable, 187, void(KVWindow window)> KVWindowWillShow;
inline constexpr Entry<KestViewTable, 188, void(KVWindow window)> KVWindowWillHide;
inline constexpr Entry<KestViewTable, 357, void(KVWindow window)> KVWindowCenter;
inline constexpr Entry<KestViewTable, 392, void(KVWindow window)> KVWindowEnsureVisible;
