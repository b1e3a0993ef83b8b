// The "WDG" suites of the dialog manager: dialogs, their items and lists, notifications and drawing.
//
// Texts are units in the machine's order, ended by a zero unit. A buffer's `count` includes that unit, a length does
// not. A null procedure stands for the default one. No procedure may let an exception out.
#pragma once

#include "sdk/plumwick.h"
#include "sdk/suite.h"
#include "sdk/types.h"

KX_DECLARE_SUITE(WDGHost, "WDG Host Suite", 6, 21);
KX_DECLARE_SUITE(WDGDialog, "WDG Dialog Suite", 9, 94);
KX_DECLARE_SUITE(WDGItem, "WDG Item Suite", 9, 131);
KX_DECLARE_SUITE(WDGList, "WDG List Suite", 4, 30);
KX_DECLARE_SUITE(WDGEntry, "WDG Entry Suite", 6, 50);
KX_DECLARE_SUITE(WDGHierarchyList, "WDG Hierarchy List Suite", 5, 54);
KX_DECLARE_SUITE(WDGListEntry, "WDG List Entry Suite", 4, 55);
KX_DECLARE_SUITE(WDGNotifier, "WDG Notifier Suite", 2, 2);
KX_DECLARE_SUITE(WDGTracker, "WDG Tracker Suite", 1, 9);
KX_DECLARE_SUITE(WDGDrawer, "WDG Drawer Suite", 5, 70);
KX_DECLARE_SUITE(WDGImage, "WDG Image Suite", 2, 5);
KX_DECLARE_SUITE(UnixHost, "WDG Unix Host Suite", 1, 1);
// Acquired by the plug-ins, which call none of their procedures.
KX_DECLARE_SUITE(WDGBasic, "WDG Basic Suite", 8, 0);
KX_DECLARE_SUITE(WDGIcon, "WDG Icon Suite", 2, 0);

using WDGDialogRef = struct _Opaque_WDGDialog*;
using WDGItemRef = struct _Opaque_WDGItem*;
using WDGListRef = struct _Opaque_WDGList*;
using WDGEntryRef = struct _Opaque_WDGEntry*;
using WDGHierarchyListRef = struct _Opaque_WDGHierarchyList*;
using WDGListEntryRef = struct _Opaque_WDGListEntry*;  ///< An entry of a hierarchy list.
using WDGNotifierRef = struct _Opaque_WDGNotifier*;
using WDGTrackerRef = struct _Opaque_WDGTracker*;
using WDGDrawerRef = struct _Opaque_WDGDrawer*;
using WDGPortRef = struct _Opaque_WDGPort*;
using WDGImageRef = struct _Opaque_WDGImage*;
using WDGFont = int32_t;

struct WDGPoint {
  int32_t h = 0;
  int32_t v = 0;
};

/// In pixels, with y growing downward.
struct WDGRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;

  constexpr int32_t Width() const { return right - left; }
  constexpr int32_t Height() const { return bottom - top; }
  bool operator==(const WDGRect&) const = default;
};

/// 0 for an item without one.
using WDGItemID = int32_t;
inline constexpr WDGItemID kWDGOKItem = 1;
inline constexpr WDGItemID kWDGCancelItem = 2;
inline constexpr WDGItemID kWDGOtherItem = 3;
inline constexpr WDGItemID kWDGHelpItem = 4;

/// The id that a layout writes as these four characters.
constexpr WDGItemID WDGMakeID(const char* characters) {
  uint32_t id = 0;
  for (int i = 0; i < 4; ++i) id = id << 8 | static_cast<unsigned char>(characters[i]);
  return static_cast<WDGItemID>(id);
}

inline constexpr KSErrorCode kWDGErrBadParameter = WDGMakeID("PARM");

// The procedures of a dialog or an item. A result other than 0 from the init procedure has it destroyed.
template <typename Owner>
using WDGInitProc = KSErrorCode (*)(Owner owner);
template <typename Owner>
using WDGDrawProc = void (*)(Owner owner, WDGDrawerRef drawer);
/// Returns true to have the event acted on.
template <typename Owner>
using WDGTrackProc = KSBool (*)(Owner owner, WDGTrackerRef tracker);
template <typename Owner>
using WDGNotifyProc = void (*)(Owner owner, WDGNotifierRef notifier);
template <typename Owner>
using WDGDestroyProc = void (*)(Owner owner);

// Dialogs

enum class WDGDialogStyle : int32_t {
  kModal = 0,
  kAlert = 1,
  kFloating = 2,
  kTabbedFloating = 3,
  kResizingFloating = 4,
  kTabbedResizingFloating = 5,
  kPopup = 6,
  kFloatingWithoutClose = 7,
  kResizingModal = 10,
};

/// Runs the layout resource `layout` of the plug-in's resource context until the user ends it, and destroys the dialog.
/// Returns the id of the item that ended it.
inline constexpr Entry<WDGDialogSuite, 1,
                       WDGItemID(PWPluginRef plugIn, const char* name, int32_t layout, WDGDialogStyle style,
                                 WDGInitProc<WDGDialogRef> init, void* userData, int32_t options)>
    WDGDialogModal;
/// Runs a dialog that exists already, and leaves it hidden.
inline constexpr Entry<WDGDialogSuite, 3, WDGItemID(WDGDialogRef dialog)> WDGDialogDisplayAsModal;
inline constexpr Entry<WDGDialogSuite, 4, void(WDGDialogRef dialog)> WDGDialogDestroy;
inline constexpr Entry<WDGDialogSuite, 5, void(WDGDialogRef dialog, WDGDrawProc<WDGDialogRef> draw)>
    WDGDialogSetDrawProc;
inline constexpr Entry<WDGDialogSuite, 7, void(WDGDialogRef dialog, WDGDrawerRef drawer)> WDGDialogDefaultDraw;
inline constexpr Entry<WDGDialogSuite, 8, void(WDGDialogRef dialog, WDGTrackProc<WDGDialogRef> track)>
    WDGDialogSetTrackProc;
inline constexpr Entry<WDGDialogSuite, 10, KSBool(WDGDialogRef dialog, WDGTrackerRef tracker)> WDGDialogDefaultTrack;
inline constexpr Entry<WDGDialogSuite, 13, void(WDGDialogRef dialog, WDGNotifyProc<WDGDialogRef> notify)>
    WDGDialogSetNotifyProc;
/// Ends a modal run when the user has pressed OK or Cancel.
inline constexpr Entry<WDGDialogSuite, 15, void(WDGDialogRef dialog, WDGNotifierRef notifier)> WDGDialogDefaultNotify;
inline constexpr Entry<WDGDialogSuite, 19, void(WDGDialogRef dialog, WDGDestroyProc<WDGDialogRef> destroy)>
    WDGDialogSetDestroyProc;
inline constexpr Entry<WDGDialogSuite, 23, void(WDGDialogRef dialog, void* data)> WDGDialogSetUserData;
inline constexpr Entry<WDGDialogSuite, 24, void*(WDGDialogRef dialog)> WDGDialogGetUserData;
inline constexpr Entry<WDGDialogSuite, 28, void*(WDGDialogRef dialog)> WDGDialogGetPlatformWindow;
inline constexpr Entry<WDGDialogSuite, 30, WDGDialogStyle(WDGDialogRef dialog)> WDGDialogGetStyle;
inline constexpr Entry<WDGDialogSuite, 31, void(WDGDialogRef dialog, KSBool shown)> WDGDialogShow;
inline constexpr Entry<WDGDialogSuite, 39, void(WDGDialogRef dialog, const WDGRect* bounds)> WDGDialogSetBounds;
inline constexpr Entry<WDGDialogSuite, 40, void(WDGDialogRef dialog, WDGRect* bounds)> WDGDialogGetBounds;
inline constexpr Entry<WDGDialogSuite, 41, void(WDGDialogRef dialog, int32_t left, int32_t top)> WDGDialogMove;
inline constexpr Entry<WDGDialogSuite, 55, void(WDGDialogRef dialog, const char16_t* text)> WDGDialogSetText;
inline constexpr Entry<WDGDialogSuite, 57, void(WDGDialogRef dialog, char16_t* buffer, int32_t count)> WDGDialogGetText;
inline constexpr Entry<WDGDialogSuite, 59, int32_t(WDGDialogRef dialog)> WDGDialogGetTextLength;
/// Null when there is no such item.
inline constexpr Entry<WDGDialogSuite, 72, WDGItemRef(WDGDialogRef dialog, WDGItemID id)> WDGDialogGetItem;
/// The first item for a null `item`, and null after the last.
inline constexpr Entry<WDGDialogSuite, 75, WDGItemRef(WDGDialogRef dialog, WDGItemRef item)> WDGDialogGetNextItem;
/// Whether a change of an item is shown at once.
inline constexpr Entry<WDGDialogSuite, 93, void(WDGDialogRef dialog, KSBool enabled)> WDGDialogSetUpdateEnabled;
inline constexpr Entry<WDGDialogSuite, 94, KSBool(WDGDialogRef dialog)> WDGDialogIsUpdateEnabled;

/// Ends any editing, so that the items hold what the user sees.
inline constexpr Entry<WDGHostSuite, 21, void()> WDGHostCommitEdits;

/// The platform window that modal dialogs belong to, unless they are UIT dialogs.
inline constexpr Entry<UnixHostSuite, 0, void*()> UnixHostGetModalParent;
inline constexpr Entry<UnixHostSuite, 1, void(void* platformWindow)> UnixHostSetModalParent;

// Items. Their bounds are measured from the dialog's top left.

inline constexpr const char* kWDGFrameType = "WDG Frame Type";
inline constexpr const char* kWDGStaticTextType = "WDG Static Text Type";
inline constexpr const char* kWDGPushButtonType = "WDG Push Button Type";
inline constexpr const char* kWDGCheckBoxType = "WDG Check Box Type";
inline constexpr const char* kWDGRadioButtonType = "WDG Radio Button Type";
inline constexpr const char* kWDGPopupType = "WDG Popup List Type";
inline constexpr const char* kWDGScrollingPopupType = "WDG Scrolling Popup List Type";
inline constexpr const char* kWDGTextEditPopupType = "WDG Text Edit Popup Type";
inline constexpr const char* kWDGTextEditScrollingPopupType = "WDG Text Edit Scrolling Popup Type";
inline constexpr const char* kWDGListBoxType = "WDG List Box Type";
inline constexpr const char* kWDGHierarchyListBoxType = "WDG Hierarchy List Box Type";

/// A bit of an item's style: several of its entries may be selected.
inline constexpr int32_t kWDGMultipleSelection = 1;

/// `type` is one of the names above, and `options` become the item's style. Null when `init` refuses.
inline constexpr Entry<WDGItemSuite, 0,
                       WDGItemRef(WDGDialogRef dialog, int32_t options, const char* type, const WDGRect* bounds,
                                  WDGInitProc<WDGItemRef> init, void* userData, int32_t reserved)>
    WDGItemCreate;
inline constexpr Entry<WDGItemSuite, 1, void(WDGItemRef item)> WDGItemDestroy;
inline constexpr Entry<WDGItemSuite, 2, void(WDGItemRef item, WDGDrawProc<WDGItemRef> draw)> WDGItemSetDrawProc;
inline constexpr Entry<WDGItemSuite, 4, void(WDGItemRef item, WDGDrawerRef drawer)> WDGItemDefaultDraw;
inline constexpr Entry<WDGItemSuite, 5, void(WDGItemRef item, WDGTrackProc<WDGItemRef> track)> WDGItemSetTrackProc;
inline constexpr Entry<WDGItemSuite, 7, KSBool(WDGItemRef item, WDGTrackerRef tracker)> WDGItemDefaultTrack;
inline constexpr Entry<WDGItemSuite, 10, void(WDGItemRef item, WDGNotifyProc<WDGItemRef> notify)> WDGItemSetNotifyProc;
/// Passes the notification on to the item's dialog.
inline constexpr Entry<WDGItemSuite, 12, void(WDGItemRef item, WDGNotifierRef notifier)> WDGItemDefaultNotify;
inline constexpr Entry<WDGItemSuite, 16, void(WDGItemRef item, WDGDestroyProc<WDGItemRef> destroy)>
    WDGItemSetDestroyProc;
inline constexpr Entry<WDGItemSuite, 20, void(WDGItemRef item, void* data)> WDGItemSetUserData;
inline constexpr Entry<WDGItemSuite, 21, void*(WDGItemRef item)> WDGItemGetUserData;
inline constexpr Entry<WDGItemSuite, 22, WDGItemID(WDGItemRef item)> WDGItemGetID;
inline constexpr Entry<WDGItemSuite, 23, WDGDialogRef(WDGItemRef item)> WDGItemGetDialog;
/// Null for an item of a type without one.
inline constexpr Entry<WDGItemSuite, 25, WDGListRef(WDGItemRef item)> WDGItemGetList;
inline constexpr Entry<WDGItemSuite, 131, WDGHierarchyListRef(WDGItemRef item)> WDGItemGetHierarchyList;
inline constexpr Entry<WDGItemSuite, 30, const char*(WDGItemRef item)> WDGItemGetType;
inline constexpr Entry<WDGItemSuite, 32, int32_t(WDGItemRef item)> WDGItemGetStyle;
inline constexpr Entry<WDGItemSuite, 33, void(WDGItemRef item, KSBool shown)> WDGItemShow;
inline constexpr Entry<WDGItemSuite, 35, void(WDGItemRef item, KSBool enabled)> WDGItemEnable;
inline constexpr Entry<WDGItemSuite, 43, void(WDGItemRef item, const WDGRect* bounds)> WDGItemSetBounds;
inline constexpr Entry<WDGItemSuite, 44, void(WDGItemRef item, WDGRect* bounds)> WDGItemGetBounds;
inline constexpr Entry<WDGItemSuite, 74, WDGFont(WDGItemRef item)> WDGItemGetFont;
inline constexpr Entry<WDGItemSuite, 76, void(WDGItemRef item, const char16_t* text)> WDGItemSetText;
inline constexpr Entry<WDGItemSuite, 78, void(WDGItemRef item, char16_t* buffer, int32_t count)> WDGItemGetText;
inline constexpr Entry<WDGItemSuite, 80, int32_t(WDGItemRef item)> WDGItemGetTextLength;
/// Turning a radio button on turns the others of its group off.
inline constexpr Entry<WDGItemSuite, 92, void(WDGItemRef item, KSBool value)> WDGItemSetBooleanValue;
inline constexpr Entry<WDGItemSuite, 93, KSBool(WDGItemRef item)> WDGItemGetBooleanValue;

// Lists. An entry that does not exist is null. In a popup, the one selected entry is the active one.

/// The index that appends.
inline constexpr int32_t kWDGEndOfList = -1;

inline constexpr Entry<WDGListSuite, 2, WDGItemRef(WDGListRef list)> WDGListGetItem;
inline constexpr Entry<WDGListSuite, 21, WDGEntryRef(WDGListRef list, int32_t index)> WDGListInsertEntry;
inline constexpr Entry<WDGListSuite, 22, void(WDGListRef list, int32_t index)> WDGListRemoveEntry;
inline constexpr Entry<WDGListSuite, 24, WDGEntryRef(WDGListRef list, int32_t index)> WDGListGetEntry;
inline constexpr Entry<WDGListSuite, 27, WDGEntryRef(WDGListRef list)> WDGListGetActiveEntry;
inline constexpr Entry<WDGListSuite, 28, WDGEntryRef(WDGListRef list, int32_t number)> WDGListGetSelectedEntry;
inline constexpr Entry<WDGListSuite, 29, int32_t(WDGListRef list)> WDGListCountEntries;
inline constexpr Entry<WDGListSuite, 30, int32_t(WDGListRef list)> WDGListCountSelectedEntries;

inline constexpr Entry<WDGEntrySuite, 6, int32_t(WDGEntryRef entry)> WDGEntryGetIndex;
inline constexpr Entry<WDGEntrySuite, 7, WDGListRef(WDGEntryRef entry)> WDGEntryGetList;
/// In a list box the other entries stay as they are.
inline constexpr Entry<WDGEntrySuite, 12, void(WDGEntryRef entry, KSBool selected)> WDGEntrySelect;
inline constexpr Entry<WDGEntrySuite, 16, void(WDGEntryRef entry, KSBool enabled)> WDGEntryEnable;
inline constexpr Entry<WDGEntrySuite, 18, void(WDGEntryRef entry, KSBool active)> WDGEntryActivate;
inline constexpr Entry<WDGEntrySuite, 22, void(WDGEntryRef entry, KSBool separator)> WDGEntryMakeSeparator;
/// `name` may be null.
inline constexpr Entry<WDGEntrySuite, 33, void(WDGEntryRef entry, int32_t id, const char* name)> WDGEntrySetPicture;
inline constexpr Entry<WDGEntrySuite, 46, void(WDGEntryRef entry, const char16_t* text)> WDGEntrySetText;
inline constexpr Entry<WDGEntrySuite, 48, void(WDGEntryRef entry, char16_t* buffer, int32_t count)> WDGEntryGetText;
inline constexpr Entry<WDGEntrySuite, 50, int32_t(WDGEntryRef entry)> WDGEntryGetTextLength;

inline constexpr Entry<WDGHierarchyListSuite, 2, WDGItemRef(WDGHierarchyListRef list)> WDGHierarchyGetItem;
inline constexpr Entry<WDGHierarchyListSuite, 38, WDGListEntryRef(WDGHierarchyListRef list, int32_t index)>
    WDGHierarchyInsertEntry;
inline constexpr Entry<WDGHierarchyListSuite, 39, void(WDGHierarchyListRef list, int32_t index)>
    WDGHierarchyRemoveEntry;
inline constexpr Entry<WDGHierarchyListSuite, 50, int32_t(WDGHierarchyListRef list)> WDGHierarchyCountEntries;
/// These two take in the lists below `list`.
inline constexpr Entry<WDGHierarchyListSuite, 48, WDGListEntryRef(WDGHierarchyListRef list, int32_t number)>
    WDGHierarchyGetSelectedEntry;
inline constexpr Entry<WDGHierarchyListSuite, 52, int32_t(WDGHierarchyListRef list)> WDGHierarchyCountSelectedEntries;
/// Null for the top list.
inline constexpr Entry<WDGHierarchyListSuite, 54, WDGListEntryRef(WDGHierarchyListRef list)> WDGHierarchyGetParentEntry;

inline constexpr Entry<WDGListEntrySuite, 4, WDGHierarchyListRef(WDGListEntryRef entry)> WDGListEntryGetList;
inline constexpr Entry<WDGListEntrySuite, 24, void(WDGListEntryRef entry, KSBool selected)> WDGListEntrySelect;
inline constexpr Entry<WDGListEntrySuite, 27, void(WDGListEntryRef entry, KSBool enabled)> WDGListEntryEnable;
inline constexpr Entry<WDGListEntrySuite, 51, void(WDGListEntryRef entry, const char16_t* text)> WDGListEntrySetText;
inline constexpr Entry<WDGListEntrySuite, 53, void(WDGListEntryRef entry, char16_t* buffer, int32_t count)>
    WDGListEntryGetText;
inline constexpr Entry<WDGListEntrySuite, 55, int32_t(WDGListEntryRef entry)> WDGListEntryGetTextLength;

// Notifications tell of a change that has happened; a tracker offers an event before it is acted on.

inline constexpr const char* kWDGUserChangedNotifier = "WDG User Changed Notifier";
inline constexpr const char* kWDGMovedByDragNotifier = "WDG Window Moved By Drag";
inline constexpr const char* kWDGBoundsChangedNotifier = "WDG Bounds Changed Notifier";

/// Null when the dialog itself sent it.
inline constexpr Entry<WDGNotifierSuite, 0, WDGItemRef(WDGNotifierRef notifier)> WDGNotifierGetItem;
inline constexpr Entry<WDGNotifierSuite, 2, KSBool(WDGNotifierRef notifier, const char* type)> WDGNotifierIsType;

enum class WDGAction : int32_t { kClick = -2, kKeyStroke = -15 };
enum class WDGVirtualKey : uint16_t { kNone = 0, kHelp = 14 };

inline constexpr Entry<WDGTrackerSuite, 1, WDGAction(WDGTrackerRef tracker)> WDGTrackerGetAction;
inline constexpr Entry<WDGTrackerSuite, 9, WDGVirtualKey(WDGTrackerRef tracker)> WDGTrackerGetVirtualKey;

// Drawing

inline constexpr Entry<WDGDrawerSuite, 0, void(WDGDrawerRef drawer, WDGRect* bounds)> WDGDrawerGetBounds;
inline constexpr Entry<WDGDrawerSuite, 1, void(WDGDrawerRef drawer, const WDGRect* area)> WDGDrawerClearRect;
inline constexpr Entry<WDGDrawerSuite, 2, void(WDGDrawerRef drawer, WDGImageRef image, const WDGPoint* topLeft)>
    WDGDrawerDrawImage;
inline constexpr Entry<WDGDrawerSuite, 21, void(WDGDrawerRef drawer, WDGFont font)> WDGDrawerSetFont;
inline constexpr Entry<WDGDrawerSuite, 59, WDGDrawerRef(WDGPortRef port, const WDGRect* bounds, WDGFont font)>
    WDGDrawerCreate;
inline constexpr Entry<WDGDrawerSuite, 60, void(WDGDrawerRef drawer)> WDGDrawerDestroy;
inline constexpr Entry<WDGDrawerSuite, 63, WDGPortRef(void* platformWindow)> WDGDrawerAcquirePort;
inline constexpr Entry<WDGDrawerSuite, 64, void(WDGPortRef port)> WDGDrawerReleasePort;
/// That of `text` when it is wrapped to `width`.
inline constexpr Entry<WDGDrawerSuite, 70, int32_t(WDGDrawerRef drawer, const char16_t* text, int16_t width)>
    WDGDrawerGetTextHeight;

/// An offscreen image, the caller's; null when it cannot be made.
inline constexpr Entry<WDGImageSuite, 0, WDGImageRef(int32_t width, int32_t height, int32_t options)> WDGImageCreate;
inline constexpr Entry<WDGImageSuite, 1, void(WDGImageRef image)> WDGImageDestroy;
inline constexpr Entry<WDGImageSuite, 2, int32_t(WDGImageRef image)> WDGImageGetWidth;
inline constexpr Entry<WDGImageSuite, 3, int32_t(WDGImageRef image)> WDGImageGetHeight;
/// Draws into the image until `WDGImageEndDrawer`. Null when there is such a drawer already.
inline constexpr Entry<WDGImageSuite, 4, WDGDrawerRef(WDGImageRef image)> WDGImageBeginDrawer;
inline constexpr Entry<WDGImageSuite, 5, void(WDGImageRef image)> WDGImageEndDrawer;
