/*
 * Keeps a dialog's items and answers the notifications that climb to it. An item without a notify
 * procedure passes them to the dialog, whose default ends the modal run on OK or Cancel.
 */
#include "host/dialogs/dialog.h"

#include <algorithm>

namespace host {

void Dialog::DefaultNotify(const Notifier& notifier) {
  if (notifier.type != kWDGUserChangedNotifier || notifier.sender == nullptr) return;
  const WDGItemID id = Item::From(notifier.sender).id;
  if (id == kWDGOKItem || id == kWDGCancelItem) endedBy = id;
}

void Dialog::DestroyWithItems() {
  Destroy();
  for (Item& item : items_) {
    // Destroy raises on a second call, so items that the dialog's procedure has already dealt with
    // are skipped.
    if (!item.ending) item.Destroy();
  }
}

Item& Dialog::AddItem(Item* parent, std::string type) { return items_.emplace_back(*this, parent, std::move(type)); }

std::vector<Item*> Dialog::Items() {
  std::vector<Item*> live;
  for (Item& item : items_) {
    if (!item.type.empty() && !item.destroyed) live.push_back(&item);
  }
  return live;
}

Item* Dialog::Find(WDGItemID id) {
  const std::vector<Item*> items = Items();
  const auto found = std::ranges::find(items, id, &Item::id);
  return id != 0 && found != items.end() ? *found : nullptr;
}

void Dialog::SetBounds(const WDGRect& newBounds) {
  // The new bounds are stored before the call, so the notify procedure already sees them.
  if (std::exchange(bounds, newBounds) != newBounds) Notify({kWDGBoundsChangedNotifier});
}

}  // namespace host
