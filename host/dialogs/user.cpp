#include "host/dialogs/user.h"

#include <algorithm>

#include "host/runtime/encodings.h"

namespace host {

Item& DialogUser::operator[](WDGItemID id) const {
  Item* item = dialog_.Find(id);
  if (item == nullptr) Fail("The dialog has no such item.");
  return *item;
}

Item& DialogUser::Usable(WDGItemID id) const {
  if (HasEnded()) Fail("The dialog has ended.");
  Item& item = (*this)[id];
  if (!dialog_.visible || !item.visible || !item.enabled) Fail("The item cannot be used at present.");
  return item;
}

void DialogUser::Click(WDGItemID id) const {
  Item& item = Usable(id);
  if (!item.Track({WDGAction::kClick})) return;
  if (item.type == kWDGCheckBoxType) item.SetValue(!item.value);
  if (item.type == kWDGRadioButtonType) item.SetValue(true);
  item.Notify({kWDGUserChangedNotifier, &item});
}

void DialogUser::Choose(WDGItemID id, std::string_view entryText) const {
  Item& item = Usable(id);
  if (!item.list) Fail("The item has no list.");
  const auto entry = std::ranges::find_if(item.list->entries, [&](const auto& candidate) {
    return candidate->enabled && !candidate->separator && ToUtf8(candidate->text) == entryText;
  });
  if (entry == item.list->entries.end()) Fail("The list offers no such entry.");
  const int32_t index = (*entry)->Index();
  if (!item.Track({WDGAction::kClick})) return;
  for (const auto& each : item.list->entries) each->Select(each.get() == item.list->At(index));
  item.Notify({kWDGUserChangedNotifier, &item});
}

void DialogUser::PressKey(WDGVirtualKey key) const { dialog_.Track({WDGAction::kKeyStroke, key}); }

void DialogUser::Drag(int32_t left, int32_t top) const {
  dialog_.Move(left, top);
  dialog_.Notify({kWDGMovedByDragNotifier});
}

std::vector<std::string> DialogUser::Read() const {
  std::vector<std::string> texts;
  const auto draw = [&](auto& control) {
    if (!control.visible) return;
    Drawer drawer{{0, 0, control.bounds.Width(), control.bounds.Height()}};
    control.Draw(drawer);
    std::ranges::transform(drawer.texts, std::back_inserter(texts), ToUtf8);
  };
  draw(dialog_);
  for (Item* item : dialog_.Items()) draw(*item);
  return texts;
}

std::vector<WDGItemID> DialogUser::TabOrder() const {
  std::vector<WDGItemID> order;
  for (const Item* item = dialog_.Find(dialog_.firstTab); item != nullptr; item = dialog_.Find(item->nextTab)) {
    if (std::ranges::count(order, item->id) > 0) break;
    order.push_back(item->id);
  }
  return order;
}

}  // namespace host
