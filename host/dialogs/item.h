// The items of dialogs.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/dialogs/control.h"
#include "host/dialogs/list.h"
#include "sdk/uit.h"

struct _Opaque_WDGItem {};
struct _Opaque_UITItem {};
struct _Opaque_UITVisualObject {};

namespace host {

struct Dialog;

/// A node of a dialog's tree. Its dialog keeps it, also after it has been destroyed.
struct Item : Control<Item, _Opaque_WDGItem>, _Opaque_UITItem, _Opaque_UITVisualObject {
  /// Without a type it only takes up room or arranges others, and is known to the UIT suites alone.
  Item(Dialog& dialog, Item* parent, std::string type);

  void DefaultDraw(Drawer& drawer) const;
  bool DefaultTrack(const Tracker& tracker);
  void DefaultNotify(const Notifier& notifier);

  /// Turning a radio button on turns the others of its group off.
  void SetValue(bool on);
  /// Moves it together with its descendants.
  void Offset(int32_t right, int32_t down);
  /// Those that have not been destroyed.
  std::vector<Item*> Children() const;

  Dialog& dialog;
  Item* parent;
  std::string type;
  WDGItemID id = 0;
  WDGItemID group = 0;
  WDGItemID nextTab = 0;
  int32_t style = 0;
  bool enabled = true;
  bool value = false;
  std::optional<List> list;

 private:
  std::vector<Item*> children_;
};

}  // namespace host
