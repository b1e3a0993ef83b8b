// The suites of dialogs, and of the events that reach them.

#include <algorithm>

#include "host/dialogs/manager.h"
#include "host/dialogs/suites/serve.h"
#include "host/runtime/host.h"

namespace host {
namespace {

Dialog& From(WDGDialogRef dialog) { return Dialog::From(dialog); }

WDGItemID Modal(PWPluginRef plugIn, const char* /*name*/, int32_t layout, WDGDialogStyle style,
                WDGInitProc<WDGDialogRef> init, void* userData, int32_t /*options*/) {
  return RunModalDialog(layout, {.plugIn = plugIn, .style = style, .init = init, .userData = userData});
}

WDGItemRef NextItem(WDGDialogRef dialog, WDGItemRef item) {
  const std::vector<Item*> items = From(dialog).Items();
  auto next = items.begin();
  if (item != nullptr) {
    next = std::ranges::find(items, &Item::From(item));
    if (next != items.end()) ++next;
  }
  return next != items.end() ? *next : nullptr;
}

void BindProcedures(const Table<WDGDialogSuite>& suite) {
  BindSetter<From, &Dialog::drawProc, WDGDialogSetDrawProc>(suite);
  BindSetter<From, &Dialog::trackProc, WDGDialogSetTrackProc>(suite);
  BindSetter<From, &Dialog::notifyProc, WDGDialogSetNotifyProc>(suite);
  BindSetter<From, &Dialog::destroyProc, WDGDialogSetDestroyProc>(suite);
  BindSetter<From, &Dialog::userData, WDGDialogSetUserData>(suite);
  suite.Bind<WDGDialogGetUserData>([](WDGDialogRef dialog) { return From(dialog).userData; });
  suite.Bind<WDGDialogDefaultDraw>([](WDGDialogRef dialog, WDGDrawerRef drawer) { From(dialog).DefaultDraw(*drawer); });
  suite.Bind<WDGDialogDefaultTrack>(
      [](WDGDialogRef dialog, WDGTrackerRef tracker) -> KSBool { return From(dialog).DefaultTrack(*tracker); });
  suite.Bind<WDGDialogDefaultNotify>(
      [](WDGDialogRef dialog, WDGNotifierRef notifier) { From(dialog).DefaultNotify(*notifier); });
}

void BindWindow(const Table<WDGDialogSuite>& suite) {
  suite.Bind<WDGDialogGetPlatformWindow>([](WDGDialogRef dialog) -> void* { return &From(dialog); });
  suite.Bind<WDGDialogGetStyle>([](WDGDialogRef dialog) { return From(dialog).style; });
  BindSetter<From, &Dialog::visible, WDGDialogShow>(suite);
  suite.Bind<WDGDialogSetBounds>([](WDGDialogRef dialog, const WDGRect* bounds) { From(dialog).SetBounds(*bounds); });
  suite.Bind<WDGDialogGetBounds>([](WDGDialogRef dialog, WDGRect* bounds) { *bounds = From(dialog).bounds; });
  suite.Bind<WDGDialogMove>([](WDGDialogRef dialog, int32_t left, int32_t top) { From(dialog).Move(left, top); });
  BindText<From, WDGDialogGetTextLength, WDGDialogGetText, WDGDialogSetText>(suite);
  BindSetter<From, &Dialog::updateEnabled, WDGDialogSetUpdateEnabled>(suite);
  suite.Bind<WDGDialogIsUpdateEnabled>([](WDGDialogRef dialog) -> KSBool { return From(dialog).updateEnabled; });
}

void ServeEvents() {
  const auto notifiers = ServeSuite<WDGNotifierSuite>();
  notifiers.Bind<WDGNotifierGetItem>([](WDGNotifierRef notifier) { return notifier->sender; });
  notifiers.Bind<WDGNotifierIsType>(
      [](WDGNotifierRef notifier, const char* type) -> KSBool { return notifier->type == type; });

  const auto trackers = ServeSuite<WDGTrackerSuite>();
  trackers.Bind<WDGTrackerGetAction>([](WDGTrackerRef tracker) { return tracker->action; });
  trackers.Bind<WDGTrackerGetVirtualKey>([](WDGTrackerRef tracker) { return tracker->key; });
}

}  // namespace

void ServeDialogSuites() {
  const auto suite = ServeSuite<WDGDialogSuite>();
  suite.Bind<WDGDialogModal>(&Modal);
  suite.Bind<WDGDialogDisplayAsModal>([](WDGDialogRef dialog) { return DisplayAsModal(From(dialog)); });
  suite.Bind<WDGDialogDestroy>([](WDGDialogRef dialog) { From(dialog).DestroyWithItems(); });
  suite.Bind<WDGDialogGetItem>([](WDGDialogRef dialog, WDGItemID id) -> WDGItemRef { return From(dialog).Find(id); });
  suite.Bind<WDGDialogGetNextItem>(&NextItem);
  BindProcedures(suite);
  BindWindow(suite);
  ServeEvents();

  ServeSuite<WDGHostSuite>().Ignore<WDGHostCommitEdits>();  // Every edit takes effect at once.
  const auto desktop = ServeSuite<UnixHostSuite>();
  desktop.Bind<UnixHostGetModalParent>([] { return State<Dialogs>().modalParent; });
  desktop.Bind<UnixHostSetModalParent>([](void* window) { State<Dialogs>().modalParent = window; });
}

}  // namespace host
