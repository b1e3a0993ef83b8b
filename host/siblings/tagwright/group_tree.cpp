/*
 * Finds where a group's subtree ends and splices new groups into a layout. Both rest on the groups
 * being in preorder, each parent before its children. Inserting rebuilds the list in one pass,
 * noting the new index of each old group, and then rewrites the indices that old groups and blocks
 * hold.
 */
#include "host/siblings/tagwright/group_tree.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace host::tagwright {

int32_t SubtreeEnd(const std::vector<Group>& groups, int32_t group) {
  if (group == kNoGroup) return 0;
  // Preorder: what a group holds follows it, up to the first group that hangs from elsewhere.
  const auto holds = [&](int32_t other) {
    while (other > group) other = groups[other].parent;
    return other == group;
  };
  // With parents none, 0, 1 and 0 for groups 0 to 3, the end for group 1 is 3: group 2 climbs to
  // 1, but group 3 climbs past it to 0.
  int32_t end = group + 1;
  while (end < std::ssize(groups) && holds(end)) ++end;
  return end;
}

std::vector<int32_t> InsertGroups(Layout& layout, std::span<const Insertion> insertions) {
  std::vector<size_t> order(insertions.size());
  std::iota(order.begin(), order.end(), 0);
  std::ranges::stable_sort(order, {}, [&](size_t index) { return insertions[index].at; });

  const std::vector<Group> old = std::exchange(layout.groups, {});
  std::vector<int32_t> renumbered(old.size());
  std::vector<int32_t> firsts(insertions.size());
  auto next = order.begin();
  for (int32_t index = 0; index <= std::ssize(old); ++index) {
    for (; next != order.end() && insertions[*next].at == index; ++next) {
      const Insertion& insertion = insertions[*next];
      const auto first = static_cast<int32_t>(layout.groups.size());
      firsts[*next] = first;
      // The parent stands before the place, so it has its new number already.
      const int32_t parent = insertion.parent == kNoGroup ? kNoGroup : renumbered[insertion.parent];
      for (Group group : insertion.groups) {
        group.parent = group.parent == kNoGroup ? parent : first + group.parent;
        layout.groups.push_back(group);
      }
    }
    if (index == std::ssize(old)) break;
    renumbered[index] = static_cast<int32_t>(layout.groups.size());
    layout.groups.push_back(old[index]);
  }

  const auto renumber = [&](int32_t& group) {
    if (group != kNoGroup) group = renumbered[group];
  };
  // Only old groups are renumbered here. The inserted ones got new indices as they were added, and
  // mapping those again would spoil them.
  for (size_t index = 0; index < old.size(); ++index) renumber(layout.groups[renumbered[index]].parent);
  for (Block& block : layout.blocks) renumber(block.group);
  return firsts;
}

}  // namespace host::tagwright
