#include "host/siblings/tagwright/group_tree.h"

namespace host::tagwright {

int32_t SubtreeEnd(const Layout& layout, int32_t group) {
  if (group == kNoGroup) return 0;
  // Preorder: what a group holds follows it, up to the first group that hangs from elsewhere.
  const auto holds = [&](int32_t other) {
    while (other > group) other = layout.groups[other].parent;
    return other == group;
  };
  int32_t end = group + 1;
  while (end < std::ssize(layout.groups) && holds(end)) ++end;
  return end;
}

void InsertGroups(Layout& layout, int32_t at, std::span<const Group> added) {
  const auto count = static_cast<int32_t>(added.size());
  const auto renumber = [&](int32_t& index) {
    if (index != kNoGroup && index >= at) index += count;
  };
  for (Group& group : layout.groups) renumber(group.parent);
  for (Block& block : layout.blocks) renumber(block.group);
  layout.groups.insert(layout.groups.begin() + at, added.begin(), added.end());
}

}  // namespace host::tagwright
