// Adding groups to a page's layout, where the tree holds them in the order in which the page is read.
#pragma once

#include <cstdint>
#include <span>

#include "host/siblings/tagwright/page_layout.h"

namespace host::tagwright {

/// The index after the last group that `group` holds, at any depth; 0 for no group.
int32_t SubtreeEnd(const Layout& layout, int32_t group);

/// Inserts `added` before the group `at` (or at the end), and renumbers the groups of the layout that come after it.
/// The parents of `added` are given in the new numbering.
void InsertGroups(Layout& layout, int32_t at, std::span<const Group> added);

}  // namespace host::tagwright
