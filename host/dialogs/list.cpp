/*
 * Keeps the entries of popups and list boxes and their active and selected marks. Insert and
 * Remove leave the range check to At. Entries are held by pointer, so a ListEntry stays where it
 * is while others come and go around it.
 */
#include "host/dialogs/list.h"

#include <algorithm>

namespace host {

ListEntry& List::Insert(int32_t index) {
  const auto place = At(index) != nullptr ? entries.begin() + index : entries.end();
  return **entries.insert(place, std::make_unique<ListEntry>(*this));
}

void List::Remove(int32_t index) {
  if (At(index) != nullptr) entries.erase(entries.begin() + index);
}

ListEntry* List::At(int32_t index) const {
  return index >= 0 && index < std::ssize(entries) ? entries[index].get() : nullptr;
}

ListEntry* List::Active() const {
  const auto found = std::ranges::find_if(entries, &ListEntry::active);
  return found != entries.end() ? found->get() : nullptr;
}

std::vector<ListEntry*> List::Selected() const {
  std::vector<ListEntry*> selected;
  for (const auto& entry : entries) {
    if (entry->selected) selected.push_back(entry.get());
    if (entry->sublist) std::ranges::copy(entry->sublist->Selected(), std::back_inserter(selected));
  }
  return selected;
}

int32_t ListEntry::Index() const {
  // Searched for each time, because inserting and removing shift the positions.
  const auto place = std::ranges::find(list.entries, this, &std::unique_ptr<ListEntry>::get);
  return static_cast<int32_t>(place - list.entries.begin());
}

void ListEntry::Select(bool on) {
  if (list.kind == List::Kind::kPopup) return Activate(on);
  selected = on;
}

void ListEntry::Activate(bool on) {
  // The previous entry is turned off first, so a list activated through here has at most one
  // active entry. In a popup that call also clears its selection.
  if (ListEntry* previous = list.Active(); on && previous != nullptr) previous->Activate(false);
  active = on;
  if (list.kind == List::Kind::kPopup) selected = on;
}

List& ListEntry::Sublist() {
  // The new list takes over the kind and the item, and has this entry as its parent.
  if (!sublist) sublist = std::make_unique<List>(list.kind, list.item, this);
  return *sublist;
}

}  // namespace host
