// The dialog manager's handles as values, whose methods are each one call of a suite.
//
// They own nothing. Their methods need a handle that is not null, and the suites, which are there once a dialog is.
#pragma once

#include "foundation/dialogs/suites.h"

using IWDGRect = WDGRect;
using IWDGPoint = WDGPoint;

template <typename Ref>
class WDGHandle {
 public:
  WDGHandle(Ref ref = nullptr) : ref_(ref) {}  // NOLINT(google-explicit-constructor)
  operator Ref() const { return ref_; }        // NOLINT(google-explicit-constructor)

 protected:
  Ref ref_;
};

/// The handle of something that has a text, with the three procedures that reach it.
template <typename Ref, const auto& GetLength, const auto& Get, const auto& Set>
class WDGTextHandle : public WDGHandle<Ref> {
 public:
  using WDGHandle<Ref>::WDGHandle;

  int32_t GetTextLengthW() const { return GetLength(*this); }
  void GetTextW(char16_t* buffer, int32_t count) const { Get(*this, buffer, count); }
  void SetTextW(const char16_t* units) const { Set(*this, units); }
  void ClearText() const { SetTextW(u""); }
};

class IWDGDialog;
class IWDGHierarchyList;
class IWDGList;

class IWDGItem : public WDGTextHandle<WDGItemRef, WDGItemGetTextLength, WDGItemGetText, WDGItemSetText> {
 public:
  using WDGTextHandle::WDGTextHandle;

  WDGItemID GetID() const { return WDGItemGetID(ref_); }
  IWDGDialog GetDialog() const;
  IWDGList GetList() const;
  IWDGHierarchyList GetHierarchyList() const;
  const char* GetItemType() const { return WDGItemGetType(ref_); }
  int32_t GetItemStyle() const { return WDGItemGetStyle(ref_); }
  WDGFont GetFont() const { return WDGItemGetFont(ref_); }

  void Show(bool shown = true) const { WDGItemShow(ref_, shown); }
  void Hide() const { Show(false); }
  void Enable(bool enabled = true) const { WDGItemEnable(ref_, enabled); }
  void Disable() const { Enable(false); }
  void GetBoundsRect(IWDGRect& bounds) const { WDGItemGetBounds(ref_, &bounds); }
  void SetBoundsRect(const IWDGRect& bounds) const { WDGItemSetBounds(ref_, &bounds); }
  bool GetBooleanValue() const { return WDGItemGetBooleanValue(ref_); }
  void SetBooleanValue(bool value) const { WDGItemSetBooleanValue(ref_, value); }

  void SetKSText(KSConstText text) const;
  void SetText(KSConstText text) const { SetKSText(text); }
  void GetText(KSText text) const;
};

class IWDGDialog : public WDGTextHandle<WDGDialogRef, WDGDialogGetTextLength, WDGDialogGetText, WDGDialogSetText> {
 public:
  using WDGTextHandle::WDGTextHandle;

  IWDGItem GetItem(WDGItemID id) const { return WDGDialogGetItem(ref_, id); }
  IWDGItem GetNextItem(IWDGItem item) const { return WDGDialogGetNextItem(ref_, item); }
  void Move(int32_t left, int32_t top) const { WDGDialogMove(ref_, left, top); }
  void GetBoundsRect(IWDGRect& bounds) const { WDGDialogGetBounds(ref_, &bounds); }
  void SetBoundsRect(const IWDGRect& bounds) const { WDGDialogSetBounds(ref_, &bounds); }
  void Show(bool shown = true) const { WDGDialogShow(ref_, shown); }
  void Hide() const { Show(false); }
  WDGDialogStyle GetDialogStyle() const { return WDGDialogGetStyle(ref_); }
  void* GetWindowRef() const { return WDGDialogGetPlatformWindow(ref_); }
  void SetText(KSConstText text) const;
};

class IWDGEntry : public WDGTextHandle<WDGEntryRef, WDGEntryGetTextLength, WDGEntryGetText, WDGEntrySetText> {
 public:
  using WDGTextHandle::WDGTextHandle;

  int32_t GetIndex() const { return WDGEntryGetIndex(ref_); }
  IWDGList GetList() const;
  void Select(bool selected = true) const { WDGEntrySelect(ref_, selected); }
  void Deselect() const { Select(false); }
  void Enable(bool enabled = true) const { WDGEntryEnable(ref_, enabled); }
  void Activate(bool active = true) const { WDGEntryActivate(ref_, active); }
  void MakeSeparator(bool separator = true) const { WDGEntryMakeSeparator(ref_, separator); }
  void SetPictureID(int32_t id, const char* name) const { WDGEntrySetPicture(ref_, id, name); }

  /// A new text, the caller's.
  [[nodiscard]] KSText GetKSText() const;
  void GetText(KSText text) const;
};

class IWDGList : public WDGHandle<WDGListRef> {
 public:
  using WDGHandle::WDGHandle;

  IWDGItem GetItem() const { return WDGListGetItem(ref_); }
  IWDGEntry InsertEntry(int32_t index) const { return WDGListInsertEntry(ref_, index); }
  void RemoveEntry(int32_t index) const { WDGListRemoveEntry(ref_, index); }
  IWDGEntry IndexEntry(int32_t index) const { return WDGListGetEntry(ref_, index); }
  IWDGEntry GetActiveEntry() const { return WDGListGetActiveEntry(ref_); }
  IWDGEntry IndexSelectedEntry(int32_t number) const { return WDGListGetSelectedEntry(ref_, number); }
  int32_t NumberOfEntries() const { return WDGListCountEntries(ref_); }
  int32_t NumberOfSelectedEntries() const { return WDGListCountSelectedEntries(ref_); }
};

class IWDGListEntry
    : public WDGTextHandle<WDGListEntryRef, WDGListEntryGetTextLength, WDGListEntryGetText, WDGListEntrySetText> {
 public:
  using WDGTextHandle::WDGTextHandle;

  IWDGHierarchyList GetList() const;
  void Select(bool selected = true) const { WDGListEntrySelect(ref_, selected); }
  void Deselect() const { Select(false); }
  void Enable(bool enabled = true) const { WDGListEntryEnable(ref_, enabled); }
  void SetKSText(KSConstText text) const;
};

class IWDGHierarchyList : public WDGHandle<WDGHierarchyListRef> {
 public:
  using WDGHandle::WDGHandle;

  IWDGItem GetItem() const { return WDGHierarchyGetItem(ref_); }
  IWDGListEntry InsertEntry(int32_t index) const { return WDGHierarchyInsertEntry(ref_, index); }
  void RemoveEntry(int32_t index) const { WDGHierarchyRemoveEntry(ref_, index); }
  int32_t NumberOfEntries() const { return WDGHierarchyCountEntries(ref_); }
  IWDGListEntry GetParentEntry() const { return WDGHierarchyGetParentEntry(ref_); }
  IWDGListEntry IndexAllSelectedEntriesInHierarchy(int32_t number) const {
    return WDGHierarchyGetSelectedEntry(ref_, number);
  }
  int32_t NumberOfAllSelectedEntriesInHierarchy() const { return WDGHierarchyCountSelectedEntries(ref_); }
};

class IWDGNotifier : public WDGHandle<WDGNotifierRef> {
 public:
  using WDGHandle::WDGHandle;

  IWDGItem GetItem() const { return WDGNotifierGetItem(ref_); }
  bool IsNotifierType(const char* type) const { return WDGNotifierIsType(ref_, type); }
};

class IWDGTracker : public WDGHandle<WDGTrackerRef> {
 public:
  using WDGHandle::WDGHandle;

  WDGAction GetAction() const { return WDGTrackerGetAction(ref_); }
  WDGVirtualKey GetVirtualKey() const { return WDGTrackerGetVirtualKey(ref_); }
};

class IWDGDrawer : public WDGHandle<WDGDrawerRef> {
 public:
  using WDGHandle::WDGHandle;

  void GetBoundsRect(IWDGRect& bounds) const { WDGDrawerGetBounds(ref_, &bounds); }
  void ClearRect(const IWDGRect& area) const { WDGDrawerClearRect(ref_, &area); }
  void DrawWDGImage(WDGImageRef image, const IWDGPoint& topLeft) const { WDGDrawerDrawImage(ref_, image, &topLeft); }
};

/// The bounds of a dialog, an item or a drawer.
template <typename Handle>
IWDGRect BoundsOf(const Handle& handle) {
  IWDGRect bounds;
  handle.GetBoundsRect(bounds);
  return bounds;
}
