// Adding groups to a page's layout, where the tree holds them in the order in which the page is read.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "host/siblings/tagwright/page_layout.h"

namespace host::tagwright {

/// The index after the last group that `group` holds, at any depth; 0 for no group.
int32_t SubtreeEnd(const std::vector<Group>& groups, int32_t group);

/// Groups to add before the group `at` of a layout (or at its end), within the group `parent`.
struct Insertion {
  int32_t at = 0;
  int32_t parent = kNoGroup;
  /// In preorder. The parent of each is one of those before it, by its index among them, or `kNoGroup` for `parent`.
  std::vector<Group> groups;
};

/// Adds the groups of each insertion, those at one place in their order, and renumbers the groups that the layout's
/// groups and blocks name. Gives the index that the first group of each insertion takes.
std::vector<int32_t> InsertGroups(Layout& layout, std::span<const Insertion> insertions);

}  // namespace host::tagwright
