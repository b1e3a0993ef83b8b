// The paragraphs and figures of a page, inferred from what it draws.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/pdf/content/page_content.h"
#include "host/pdf/object.h"
#include "host/siblings/tagwright/list_labels.h"
#include "host/siblings/tagwright/word_breaking.h"

namespace host::tagwright {

/// Where a block or a group stands at the top of the page's tree, in no group.
inline constexpr int32_t kNoGroup = -1;

/// A paragraph or a figure.
struct Block {
  bool isFigure = false;
  std::vector<uint32_t> glyphs;    ///< In reading order.
  std::vector<uint32_t> drawings;  ///< A figure's.
  Rect box;                        ///< A figure's, in user space.

  // A paragraph's. Lengths are in points.
  double size = 0;
  double spaceBefore = 0;
  double textIndent = 0;
  bool centred = false;
  bool startsMidSentence = false;
  bool endsMidSentence = false;  ///< And in a full line.

  int32_t group = kNoGroup;  ///< The innermost group that holds it.
  /// Its content stands in its group's element itself, without a paragraph of its own, as a list item's label and
  /// body do.
  bool bare = false;
  /// At the top of a page, in no group: the rest of the text of the list item that the page before ends with.
  bool endsItem = false;
  /// A form field's widget, which stands in an element of its own within the paragraph, or the cell, that holds it.
  Object widget;
  /// Its content goes on in the element of the block before, as the text after a widget within a paragraph does.
  bool runsOn = false;
  /// The bullet that a figure shows, as a list item's label that is drawn does; 0 for none.
  char16_t shows = 0;
};

/// An element that holds blocks, or other groups: a table with its rows and cells, or a list with its items, their
/// labels and bodies. A group may hold nothing, as an empty cell does.
struct Group {
  const char* type = "";      ///< A standard structure type, such as "Table", "TR", "TD", "L", "LI" or "LBody".
  int32_t parent = kNoGroup;  ///< A group comes after its parent.
  std::optional<Rect> box;    ///< In user space: a table's and its cells'.
  int32_t rowSpan = 1;
  int32_t colSpan = 1;
  const char* scope = nullptr;          ///< A header cell's: "Column" or "Row".
  const char* listNumbering = nullptr;  ///< A list's, such as "Disc" or "Decimal".
  double borderThickness = 0;           ///< A ruled cell's: that of its rules, in points; 0 for none.
  /// An LBody's, in points: where its text stands right of the labels of the list at the top of its tree, and where
  /// its label stands from its text, so that its further lines hang at the text.
  double startIndent = 0;
  double textIndent = 0;
  bool continuesList = false;  ///< A list's at the top of a page: it goes on with the list that ends the one before.
};

/// The words of each cell of a table's header rows that holds any, row by row: a table that goes on over a page break
/// repeats them over its part on the next page.
using TableHead = std::vector<std::vector<std::u16string>>;

/// What a page shows, as the tree of its structure: the groups in the order in which the tree holds them, and the
/// blocks in reading order, which visits the groups in that order too.
struct Layout {
  std::vector<Block> blocks;
  std::vector<Group> groups;
  std::optional<ListTail> listTail;    ///< The list that the page ends in.
  std::optional<TableHead> tableTail;  ///< The head of the table that the page ends in.
};

/// Whether `next`, at the top of a column or page, is the rest of the paragraph `previous`. A paragraph in a group
/// neither continues nor is continued, but for the body of a list item, whose rest goes on in it.
bool Continues(const Block& previous, const Block& next);

/// What to analyse. Artifacts are never part of it.
enum class Scope { kAllContent, kUntaggedContent };

inline bool InScope(const Marking& marking, Scope scope) {
  return !marking.artifact && (scope == Scope::kAllContent || !marking.IsTagged());
}

struct Fragment;
struct Furnishing;

/// The blocks within `visible`, in reading order, and their groups. Hyphens that the line breaker put where it broke a
/// word, as `breaking` tells, become soft hyphens in `content`. With `furnishing`, the page's furniture is told apart
/// and left out of them. `listBefore` is the list that the page before ends in, and `tableBefore` the head of the
/// table that it ends in.
Layout AnalyzePage(PageContent& content, const Rect& visible, Scope scope, Furnishing* furnishing = nullptr,
                   const std::optional<ListTail>& listBefore = std::nullopt,
                   WordBreaking breaking = WordBreaking::kAnyWord,
                   const std::optional<TableHead>& tableBefore = std::nullopt);
/// The same with the `fragments` that `FindFragments` found for them, as the margin lines of a page are read from.
Layout AnalyzePage(PageContent& content, std::vector<Fragment> fragments, const Rect& visible, Scope scope,
                   Furnishing* furnishing, const std::optional<ListTail>& listBefore, WordBreaking breaking,
                   const std::optional<TableHead>& tableBefore = std::nullopt);

}  // namespace host::tagwright
