// The suites of lists and their entries. Those of hierarchies differ from the plain ones only in their handles.

#include "host/dialogs/item.h"
#include "host/dialogs/suites/serve.h"

namespace host {
namespace {

template <typename Object, typename Handle>
Object& As(Handle handle) {
  if (handle == nullptr) Raise(kErrBadParameter);
  return static_cast<Object&>(*handle);
}

template <typename ListRef, typename EntryRef>
struct Procedures {
  static List& ListOf(ListRef list) { return As<List>(list); }
  static ListEntry& EntryOf(EntryRef entry) { return As<ListEntry>(entry); }

  static WDGItemRef GetItem(ListRef list) { return &ListOf(list).item; }
  static EntryRef Insert(ListRef list, int32_t index) { return &ListOf(list).Insert(index); }
  static void Remove(ListRef list, int32_t index) { ListOf(list).Remove(index); }
  static int32_t Count(ListRef list) { return static_cast<int32_t>(ListOf(list).entries.size()); }
  static int32_t CountSelected(ListRef list) { return static_cast<int32_t>(ListOf(list).Selected().size()); }
  static EntryRef GetSelected(ListRef list, int32_t number) {
    const std::vector<ListEntry*> selected = ListOf(list).Selected();
    return number >= 0 && number < std::ssize(selected) ? selected[number] : nullptr;
  }

  static ListRef GetList(EntryRef entry) { return &EntryOf(entry).list; }
  static void Select(EntryRef entry, KSBool selected) { EntryOf(entry).Select(selected); }
};

using Plain = Procedures<WDGListRef, WDGEntryRef>;
using Nested = Procedures<WDGHierarchyListRef, WDGListEntryRef>;

void SetPicture(WDGEntryRef handle, int32_t id, const char* name) {
  ListEntry& entry = Plain::EntryOf(handle);
  entry.pictureID = id;
  entry.pictureName = name != nullptr ? name : "";
}

void ServePlainLists() {
  const auto lists = ServeSuite<WDGListSuite>();
  lists.Bind<WDGListGetItem>(&Plain::GetItem);
  lists.Bind<WDGListInsertEntry>(&Plain::Insert);
  lists.Bind<WDGListRemoveEntry>(&Plain::Remove);
  lists.Bind<WDGListGetEntry>(
      [](WDGListRef list, int32_t index) -> WDGEntryRef { return Plain::ListOf(list).At(index); });
  lists.Bind<WDGListGetActiveEntry>([](WDGListRef list) -> WDGEntryRef { return Plain::ListOf(list).Active(); });
  lists.Bind<WDGListGetSelectedEntry>(&Plain::GetSelected);
  lists.Bind<WDGListCountEntries>(&Plain::Count);
  lists.Bind<WDGListCountSelectedEntries>(&Plain::CountSelected);

  const auto entries = ServeSuite<WDGEntrySuite>();
  entries.Bind<WDGEntryGetIndex>([](WDGEntryRef entry) { return Plain::EntryOf(entry).Index(); });
  entries.Bind<WDGEntryGetList>(&Plain::GetList);
  entries.Bind<WDGEntrySelect>(&Plain::Select);
  entries.Bind<WDGEntryActivate>([](WDGEntryRef entry, KSBool active) { Plain::EntryOf(entry).Activate(active); });
  entries.Bind<WDGEntrySetPicture>(&SetPicture);
  BindSetter<Plain::EntryOf, &ListEntry::enabled, WDGEntryEnable>(entries);
  BindSetter<Plain::EntryOf, &ListEntry::separator, WDGEntryMakeSeparator>(entries);
  BindText<Plain::EntryOf, WDGEntryGetTextLength, WDGEntryGetText, WDGEntrySetText>(entries);
}

void ServeHierarchies() {
  const auto lists = ServeSuite<WDGHierarchyListSuite>();
  lists.Bind<WDGHierarchyGetItem>(&Nested::GetItem);
  lists.Bind<WDGHierarchyInsertEntry>(&Nested::Insert);
  lists.Bind<WDGHierarchyRemoveEntry>(&Nested::Remove);
  lists.Bind<WDGHierarchyGetSelectedEntry>(&Nested::GetSelected);
  lists.Bind<WDGHierarchyCountEntries>(&Nested::Count);
  lists.Bind<WDGHierarchyCountSelectedEntries>(&Nested::CountSelected);
  lists.Bind<WDGHierarchyGetParentEntry>(
      [](WDGHierarchyListRef list) -> WDGListEntryRef { return Nested::ListOf(list).parent; });

  const auto entries = ServeSuite<WDGListEntrySuite>();
  entries.Bind<WDGListEntryGetList>(&Nested::GetList);
  entries.Bind<WDGListEntrySelect>(&Nested::Select);
  BindSetter<Nested::EntryOf, &ListEntry::enabled, WDGListEntryEnable>(entries);
  BindText<Nested::EntryOf, WDGListEntryGetTextLength, WDGListEntryGetText, WDGListEntrySetText>(entries);
}

}  // namespace

void ServeListSuites() {
  ServePlainLists();
  ServeHierarchies();
}

}  // namespace host
