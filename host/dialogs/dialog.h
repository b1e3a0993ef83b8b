// A dialog, with its items.
#pragma once

#include <list>
#include <string>
#include <vector>

#include "host/dialogs/item.h"

struct _Opaque_WDGDialog {};

namespace host {

/// It is its own platform window. Its text is its title.
struct Dialog : Control<Dialog, _Opaque_WDGDialog> {
  void DefaultDraw(Drawer& /*drawer*/) {}
  bool DefaultTrack(const Tracker& /*tracker*/) { return true; }
  void DefaultNotify(const Notifier& notifier);

  /// Destroys the dialog and then the items that its destroy procedure has left.
  void DestroyWithItems();

  /// The first one is the root.
  Item& AddItem(Item* parent, std::string type);
  Item& Root() { return items_.front(); }
  /// Those with a type that have not been destroyed, in the order of their making.
  std::vector<Item*> Items();
  /// Null when there is none.
  Item* Find(WDGItemID id);

  /// Tells the dialog when they differ from those that it had.
  void SetBounds(const WDGRect& newBounds);
  void Move(int32_t left, int32_t top) { SetBounds({left, top, left + bounds.Width(), top + bounds.Height()}); }

  WDGDialogStyle style = WDGDialogStyle::kModal;
  bool isUIT = false;
  bool updateEnabled = true;
  WDGItemID firstTab = 0;
  /// The button that has ended its modal run; 0 while it goes on.
  WDGItemID endedBy = 0;

 private:
  std::list<Item> items_;
};

}  // namespace host
