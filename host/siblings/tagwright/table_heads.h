// Telling the head of a table from the rows that it heads, by how their text is set.
#pragma once

#include <cstddef>
#include <optional>

#include "host/siblings/tagwright/tables.h"

namespace host::tagwright {

/// How some text is set, as far as that tells a head from the rows under it.
struct HeadSetting {
  bool any = false;        ///< It holds text.
  bool bold = true;        ///< All of it but its raised scripts, as the marks of notes are.
  size_t capitals = 0;     ///< Of its letters.
  bool lowercase = false;  ///< Some of its letters are.

  void Add(const PageContent& content, const Fragment& fragment);
};

/// Whether text so set reads as a head without the rows under it to tell it from: all of it bold, or its letters all
/// capitals and two of them at least, as an initial alone is not.
bool IsSetAsHead(const HeadSetting& setting);

/// Whether the first row of the table, which has more, is in bold, all of it, and the rows under it are not, and it
/// is no head of a group of rows: no initial of an index over the entries that begin with it, nor set as rows further
/// down are in each of its columns. The finders take such a row for a header row.
bool IsHeadedInBold(const PageContent& content, const FoundTable& table);

/// Whether the first row stands apart from the rows under it as a head does: in bold, or in capitals, all its letters
/// and two of them at least, over rows that hold lowercase ones; the first of the heads of groups that recur down the
/// table, or the initials of an index's groups, is no head.
bool IsHeadedInBoldOrCapitals(const PageContent& content, const FoundTable& table);

/// The head of the table, its header rows' words; none where it has no header rows.
std::optional<TableHead> HeadOf(const PageContent& content, const FoundTable& table);

/// Whether the first rows of the table hold the words of `head`, cell by cell, as a table's part on the page after its
/// head repeats it, set as it was or not.
bool RepeatsHead(const PageContent& content, const FoundTable& table, const TableHead& head);

}  // namespace host::tagwright
