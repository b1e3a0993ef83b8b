/*
 * Gives items their default behaviour and their place in the tree. Events and notifications that
 * an item has no procedure for go on to its dialog, while drawing records the text that the item
 * shows.
 */
#include "host/dialogs/item.h"

#include <algorithm>

#include "host/dialogs/dialog.h"

namespace host {
namespace {

constexpr std::pair<std::string_view, List::Kind> kListTypes[] = {
    {kWDGPopupType, List::Kind::kPopup},         {kWDGScrollingPopupType, List::Kind::kPopup},
    {kWDGTextEditPopupType, List::Kind::kPopup}, {kWDGTextEditScrollingPopupType, List::Kind::kPopup},
    {kWDGListBoxType, List::Kind::kBox},         {kWDGHierarchyListBoxType, List::Kind::kHierarchy},
};

}  // namespace

Item::Item(Dialog& dialog, Item* parent, std::string type) : dialog(dialog), parent(parent), type(std::move(type)) {
  // Children are listed in the order of their making, which is also the order in which a container
  // lays them out.
  if (parent != nullptr) parent->children_.push_back(this);
  for (const auto& [listType, kind] : kListTypes) {
    // `this->` is needed: plain `type` is the parameter, which has been moved from.
    if (this->type == listType) list.emplace(kind, *this);
  }
}

void Item::DefaultDraw(Drawer& drawer) const {
  const ListEntry* active = list ? list->Active() : nullptr;
  // An active list entry takes the place of the item's own text.
  const std::u16string& shown = active != nullptr ? active->text : text;
  if (!shown.empty()) drawer.texts.push_back(shown);
}

bool Item::DefaultTrack(const Tracker& tracker) { return dialog.Track(tracker); }

void Item::DefaultNotify(const Notifier& notifier) { dialog.Notify(notifier); }

void Item::SetValue(bool on) {
  if (on && type == kWDGRadioButtonType) {
    // The loop turns this item off as well, so its own value has to be set afterwards.
    for (Item* other : dialog.Items()) {
      if (other->type == type && other->group == group) other->value = false;
    }
  }
  value = on;
}

void Item::Offset(int32_t right, int32_t down) {
  bounds = {bounds.left + right, bounds.top + down, bounds.right + right, bounds.bottom + down};
  for (Item* child : children_) child->Offset(right, down);
}

std::vector<Item*> Item::Children() const {
  std::vector<Item*> live = children_;
  std::erase_if(live, [](const Item* child) { return child->destroyed; });
  return live;
}

}  // namespace host
