// The suite of items.

#include "host/dialogs/dialog.h"
#include "host/dialogs/suites/serve.h"

namespace host {
namespace {

/// Items that no layout describes get the first free id from here on.
constexpr WDGItemID kFirstMadeID = 100;

Item& From(WDGItemRef item) { return Item::From(item); }

WDGItemRef Create(WDGDialogRef dialogRef, int32_t options, const char* type, const WDGRect* bounds,
                  WDGInitProc<WDGItemRef> init, void* userData, int32_t /*reserved*/) {
  Dialog& dialog = Dialog::From(dialogRef);
  if (type == nullptr || *type == '\0') return nullptr;
  WDGItemID id = kFirstMadeID;
  while (dialog.Find(id) != nullptr) ++id;
  Item& item = dialog.AddItem(&dialog.Root(), type);
  item.id = id;
  item.style = options;
  item.bounds = *bounds;
  if (item.Initialize(init, userData)) return &item;
  item.Destroy();
  return nullptr;
}

List* ListOf(WDGItemRef handle, bool hierarchy) {
  std::optional<List>& list = From(handle).list;
  return list && (list->kind == List::Kind::kHierarchy) == hierarchy ? &*list : nullptr;
}

void BindProcedures(const Table<WDGItemSuite>& suite) {
  BindSetter<From, &Item::drawProc, WDGItemSetDrawProc>(suite);
  BindSetter<From, &Item::trackProc, WDGItemSetTrackProc>(suite);
  BindSetter<From, &Item::notifyProc, WDGItemSetNotifyProc>(suite);
  BindSetter<From, &Item::destroyProc, WDGItemSetDestroyProc>(suite);
  BindSetter<From, &Item::userData, WDGItemSetUserData>(suite);
  suite.Bind<WDGItemGetUserData>([](WDGItemRef item) { return From(item).userData; });
  suite.Bind<WDGItemDefaultDraw>([](WDGItemRef item, WDGDrawerRef drawer) { From(item).DefaultDraw(*drawer); });
  suite.Bind<WDGItemDefaultTrack>(
      [](WDGItemRef item, WDGTrackerRef tracker) -> KSBool { return From(item).DefaultTrack(*tracker); });
  suite.Bind<WDGItemDefaultNotify>(
      [](WDGItemRef item, WDGNotifierRef notifier) { From(item).DefaultNotify(*notifier); });
}

void BindProperties(const Table<WDGItemSuite>& suite) {
  suite.Bind<WDGItemGetID>([](WDGItemRef item) { return From(item).id; });
  suite.Bind<WDGItemGetType>([](WDGItemRef item) { return From(item).type.c_str(); });
  suite.Bind<WDGItemGetStyle>([](WDGItemRef item) { return From(item).style; });
  suite.Bind<WDGItemGetFont>([](WDGItemRef /*item*/) { return WDGFont(); });  // There is only one.
  BindSetter<From, &Item::visible, WDGItemShow>(suite);
  BindSetter<From, &Item::enabled, WDGItemEnable>(suite);
  suite.Bind<WDGItemSetBounds>([](WDGItemRef item, const WDGRect* bounds) { From(item).bounds = *bounds; });
  suite.Bind<WDGItemGetBounds>([](WDGItemRef item, WDGRect* bounds) { *bounds = From(item).bounds; });
  BindText<From, WDGItemGetTextLength, WDGItemGetText, WDGItemSetText>(suite);
  suite.Bind<WDGItemSetBooleanValue>([](WDGItemRef item, KSBool value) { From(item).SetValue(value); });
  suite.Bind<WDGItemGetBooleanValue>([](WDGItemRef item) -> KSBool { return From(item).value; });
}

}  // namespace

void ServeItemSuite() {
  const auto suite = ServeSuite<WDGItemSuite>();
  suite.Bind<WDGItemCreate>(&Create);
  suite.Bind<WDGItemDestroy>([](WDGItemRef item) { From(item).Destroy(); });
  suite.Bind<WDGItemGetDialog>([](WDGItemRef item) -> WDGDialogRef { return &From(item).dialog; });
  suite.Bind<WDGItemGetList>([](WDGItemRef item) -> WDGListRef { return ListOf(item, false); });
  suite.Bind<WDGItemGetHierarchyList>([](WDGItemRef item) -> WDGHierarchyListRef { return ListOf(item, true); });
  BindProcedures(suite);
  BindProperties(suite);
}

}  // namespace host
