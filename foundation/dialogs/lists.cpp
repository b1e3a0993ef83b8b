#include "foundation/dialogs/lists.h"

#include <string_view>

#include "foundation/dialogs/texts.h"

namespace WDGUtils {
namespace {

enum class ListKind { kNone, kPopup, kListBox, kTextEditPopup };

ListKind KindOf(IWDGItem item) {
  if (item == nullptr) return ListKind::kNone;
  const std::string_view type = item.GetItemType();
  if (type == kWDGListBoxType) return ListKind::kListBox;
  if (type == kWDGTextEditPopupType || type == kWDGTextEditScrollingPopupType) return ListKind::kTextEditPopup;
  return ListKind::kPopup;
}

IWDGList ListOf(IWDGItem item) { return item != nullptr ? item.GetList() : IWDGList(); }

bool SelectsOnlyOne(IWDGItem item) { return (item.GetItemStyle() & kWDGMultipleSelection) == 0; }

template <typename List>
void RemoveAll(List list) {
  if (list == nullptr) return;
  for (int32_t left = list.NumberOfEntries(); left > 0; --left) list.RemoveEntry(0);
}

/// `units` may be null.
template <typename List>
auto Insert(List list, int32_t index, const char16_t* units, bool select, bool enable) {
  decltype(list.InsertEntry(index)) entry;
  if (list != nullptr) entry = list.InsertEntry(index);
  if (entry == nullptr) return entry;
  entry.Enable(enable);
  entry.SetTextW(units != nullptr ? units : u"");
  if (select) SmartSelect(entry, true);
  return entry;
}

/// The index of the first entry whose order against `text` is `wanted`, or `kNoEntry`.
int32_t FindEntry(IWDGList list, KSConstText text, bool (*wanted)(int32_t order)) {
  if (list == nullptr) return kNoEntry;
  return miGuarded([&] {
    for (int32_t index = 0, count = list.NumberOfEntries(); index < count; ++index) {
      const ScopedText entryText(list.IndexEntry(index).GetKSText());
      if (wanted(KSTextCmp(entryText.get(), text))) return index;
    }
    return kNoEntry;
  });
}

}  // namespace

IWDGEntry AddStringToItemList(IWDGItem item, KSConstText text, bool select, bool enable) {
  return AddStringToItemList(item, UnitsToShow(text).get(), select, enable);
}

IWDGEntry AddStringToItemList(IWDGItem item, const char16_t* units, bool select, bool enable) {
  return Insert(ListOf(item), kWDGEndOfList, units, select, enable);
}

IWDGEntry AddStringToItemList(IWDGItem item, StrIDS id, bool select, bool enable) {
  return AddStringToItemList(item, MessageText(id).get(), select, enable);
}

IWDGEntry InsertStringToItemList(IWDGItem item, KSConstText text, bool select, bool enable) {
  const IWDGList list = ListOf(item);
  const int32_t greater = text != nullptr ? FindEntry(list, text, [](int32_t order) { return order > 0; }) : 0;
  return Insert(list, greater != kNoEntry ? greater : kWDGEndOfList, UnitsToShow(text).get(), select, enable);
}

IWDGEntry InsertStringToItemList(IWDGItem item, const char16_t* units, bool select, bool enable) {
  ScopedText text;
  if (units != nullptr) miGuarded([&] { text.reset(KSTextFromUnicode(units, KSUnicodeFormat::kUTF16HostEndian)); });
  return InsertStringToItemList(item, text.get(), select, enable);
}

IWDGEntry InsertStringToItemList(IWDGItem item, StrIDS id, bool select, bool enable) {
  return InsertStringToItemList(item, MessageText(id).get(), select, enable);
}

IWDGListEntry AddStringToItemHierarchyList(IWDGHierarchyList list, KSConstText text, bool select, bool enable) {
  return Insert(list, kWDGEndOfList, UnitsToShow(text).get(), select, enable);
}

void AddSeparatorToItemList(IWDGItem item) {
  const IWDGEntry entry = Insert(ListOf(item), kWDGEndOfList, nullptr, false, true);
  if (entry != nullptr) entry.MakeSeparator();
}

void AddPictureToItem(IWDGEntry entry, int32_t id, const char* name) {
  if (entry != nullptr && (id != 0 || name != nullptr)) entry.SetPictureID(id, name);
}

void RemoveAllEntries(IWDGItem item) {
  if (item == nullptr) return;
  RemoveAll(item.GetList());
  RemoveAll(item.GetHierarchyList());
}

void RemoveAllEntriesFromHierarchy(IWDGHierarchyList list) { RemoveAll(list); }

void SmartSelect(IWDGEntry entry, bool select) {
  if (entry == nullptr) return;
  const IWDGList list = entry.GetList();
  if (select && SelectsOnlyOne(list.GetItem())) {
    for (int32_t left = list.NumberOfSelectedEntries(); left > 0; --left) list.IndexSelectedEntry(0).Deselect();
  }
  entry.Select(select);
}

void SmartSelect(IWDGListEntry entry, bool select) {
  if (entry == nullptr) return;
  IWDGHierarchyList top = entry.GetList();
  while (const IWDGListEntry parent = top.GetParentEntry()) top = parent.GetList();
  if (select && SelectsOnlyOne(top.GetItem())) {
    for (int32_t left = top.NumberOfAllSelectedEntriesInHierarchy(); left > 0; --left) {
      top.IndexAllSelectedEntriesInHierarchy(0).Deselect();
    }
  }
  entry.Select(select);
}

void SelectAllEntries(IWDGItem item, bool select) {
  const IWDGList list = ListOf(item);
  if (list == nullptr) return;
  for (int32_t index = 0, count = list.NumberOfEntries(); index < count; ++index) list.IndexEntry(index).Select(select);
}

void SetSelectedEntryByIndex(IWDGItem item, int32_t index) {
  const IWDGList list = ListOf(item);
  const IWDGEntry entry = list != nullptr ? list.IndexEntry(index) : IWDGEntry();
  if (entry == nullptr) return;
  if (KindOf(item) == ListKind::kListBox) {
    SmartSelect(entry, true);
  } else {
    entry.Activate();
  }
}

void SetSelectedEntryByText(IWDGItem item, KSConstText text) {
  if (text == nullptr) return;
  const int32_t index = FindEntry(ListOf(item), text, [](int32_t order) { return order == 0; });
  if (index != kNoEntry) SetSelectedEntryByIndex(item, index);
}

IWDGEntry GetSelectedEntry(IWDGItem item) {
  const IWDGList list = ListOf(item);
  if (list == nullptr) return {};
  return KindOf(item) == ListKind::kListBox ? list.IndexSelectedEntry(0) : list.GetActiveEntry();
}

int32_t GetIndexOfSelectedEntry(IWDGItem item) {
  const IWDGEntry entry = GetSelectedEntry(item);
  return entry != nullptr ? entry.GetIndex() : kNoEntry;
}

void GetTextOfSelectedEntry(IWDGItem item, KSText text) {
  if (const IWDGEntry entry = GetSelectedEntry(item)) {
    entry.GetText(text);
  } else if (KindOf(item) == ListKind::kTextEditPopup) {
    item.GetText(text);
  }
}

}  // namespace WDGUtils
