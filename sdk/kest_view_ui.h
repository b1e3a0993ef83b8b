// The table "KestViewUserInterface": the viewer's further services.
#pragma once

#include "sdk/entry.h"
#include "sdk/kest_view.h"
#include "sdk/plumwick.h"
#include "sdk/types.h"

KX_DECLARE_TABLE(KestViewUserInterface, "KestViewUserInterface", 0x60000, 740);

/// How the viewer has pages re-laid.
struct ReflowProcsRec {
  uint32_t size = sizeof(ReflowProcsRec);
  KSBool (*canReflow)(PDDoc doc) = nullptr;
  /// True when the page's content was replaced; false also when it was up to date.
  KSBool (*reflowPage)(PDPage page, KSFixed width) = nullptr;
  KSBool (*unreflow)(PDDoc doc) = nullptr;
};

inline constexpr Entry<KestViewUserInterfaceTable, 735, void(const ReflowProcsRec* procedures)> KVAppSetReflowProcs;
inline constexpr Entry<KestViewUserInterfaceTable, 736, void(PDDoc doc, int32_t pageNumber)> KVDocRedrawPage;

/// Asked before a window closes. Returns true when it has decided, in `mayClose`.
using KVCanCloseProc = KSBool (*)(KVDoc view, int32_t closeType, KSBool* mayClose, void* data);
inline constexpr Entry<KestViewUserInterfaceTable, 627, void(KVCanCloseProc procedure, void* data)>
    KVAppRegisterCanCloseProc;

inline constexpr Entry<KestViewUserInterfaceTable, 73, void(const char* section, const char* key, const char* value)>
    KVAppSetStringPref;
/// Null when there is no such item. The menu owns it.
inline constexpr Entry<KestViewUserInterfaceTable, 349, KVMenuItem(KVMenu menu, const char* name)> KVMenuFindItemByName;
/// Ends the services that were registered with `data`.
inline constexpr Entry<KestViewUserInterfaceTable, 480, void(void* data)> KVAppUnregisterServices;
inline constexpr Entry<KestViewUserInterfaceTable, 404, void(KVIdleProc procedure, void* data)> KVAppRunOnceWhenIdle;
inline constexpr Entry<KestViewUserInterfaceTable, 459,
                       KSErrorCode(int32_t folder, KSConstText name, KSFileSys* fileSys, KSPathName* path)>
    KVAcquireUserDataFile;
/// That of the process's numeric locale.
inline constexpr Entry<KestViewUserInterfaceTable, 503, char()> KVAppGetDecimalSeparator;
inline constexpr Entry<KestViewUserInterfaceTable, 733, KSBool()> KVAppIsMirrored;

inline constexpr Entry<KestViewUserInterfaceTable, 504, void()> KVAppWillAcquireDialogSuites;
inline constexpr Entry<KestViewUserInterfaceTable, 472, void()> KVAppDidAcquireDialogSuites;
/// Ties a modal dialog's window to its document.
inline constexpr Entry<KestViewUserInterfaceTable, 600, void(KVWindow window, KVDoc parent)> KVDocBeginModal;
/// `parent` may be null.
inline constexpr Entry<KestViewUserInterfaceTable, 605, void(KVDoc parent)> KVDocEndModal;

/// Gives a text to a key, for when a dictionary lacks it. False, and no change, when the key was given one before.
inline constexpr Entry<KestViewUserInterfaceTable, 536, KSBool(const char* key, KSConstText text)> KStringAdd;
/// False, with `result` as it was, for an unknown key.
inline constexpr Entry<KestViewUserInterfaceTable, 537,
                       KSBool(KStringDictionary dictionary, const char* key, KSText result)>
    KStringLookUp;
