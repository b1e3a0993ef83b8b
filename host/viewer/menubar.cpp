/*
 * Holds a fixed set of menu items that do nothing until a plug-in gives them a procedure. A
 * plug-in gets the menu bar, acquires an item by name, sets its procedure and releases the item;
 * the host later chooses the item, which runs the procedure.
 */
#include "host/viewer/menubar.h"

#include <map>

#include "host/runtime/errors.h"
#include "host/runtime/host.h"
#include "host/runtime/live_handles.h"
#include "host/runtime/table.h"
#include "host/viewer/registry.h"
#include "host/viewer/viewer.h"

struct _t_KVMenubar {
  // The keys are views of constants that last as long as the program. Items are never added or
  // removed later, so pointers to them stay valid.
  std::map<std::string_view, _t_KVMenuItem> items{{host::kQuickCheckItem, {}}, {host::kSaveAsTextItem, {}}};

  KVMenuItem Find(std::string_view name) {
    const auto found = items.find(name);
    return found != items.end() ? &found->second : nullptr;
  }
};

namespace host {
namespace {

HandleCount gLiveItems("menu items");

KVMenuItem AcquireItem(KVMenubar menubar, const char* name) {
  KVMenuItem item = menubar->Find(name);
  // An unknown name gives null and is not counted; releasing null counts nothing either, which
  // keeps the two in balance.
  if (item != nullptr) gLiveItems.Add(1);
  return item;
}

void SetExecuteProc(KVMenuItem item, KVExecuteProc execute, void* data) {
  *item = {execute, data};
  WhenCodeUnloads(execute, [execute] {
    for (auto& [name, other] : State<_t_KVMenubar>().items) {
      // Only items that still have this procedure are reset, so one that has since been given
      // another keeps it.
      if (other.execute == execute) other = {};
    }
  });
}

}  // namespace

void ChooseMenuItem(std::string_view name) { Choose(State<_t_KVMenubar>().Find(name)); }

void Choose(const _t_KVMenuItem* item) {
  // A name that is not in the menu bar arrives here as null and fails like an item that has no
  // procedure.
  if (item == nullptr || item->execute == nullptr) Fail("No plug-in offers this command.");
  if (const std::optional<Error> error = Try([&] { item->execute(item->data); })) Raise(error->code());
}

void ServeMenubar() {
  const auto table = Table<KestViewTable>::Serve();
  table.Bind<KVAppGetMenubar>([] { return &State<_t_KVMenubar>(); });
  table.Bind<KVMenubarAcquireItemByName>(&AcquireItem);
  table.Bind<KVMenuItemRelease>([](KVMenuItem item) { gLiveItems.Add(item != nullptr ? -1 : 0); });
  table.Bind<KVMenuItemSetExecuteProc>(&SetExecuteProc);
}

}  // namespace host
