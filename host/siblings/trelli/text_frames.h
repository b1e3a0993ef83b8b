// Where the frame of the text of each page stands: the page less its margins, as a browser or a word processor prints
// it, which the page's lines, rules and boxes show, and the lines of the other pages set alike.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "host/pdf/content/page_content.h"
#include "host/pdf/geometry.h"
#include "host/siblings/trelli/block_lines.h"
#include "host/siblings/trelli/page_frames.h"

namespace host::trelli {

/// The boxes of what is drawn on each page, in its user space, by page.
using DrawnBoxes = std::map<int32_t, std::vector<Rect>>;

/// The boxes of the rules and boxes among `drawings`: paths of level and upright lines in a colour other than the
/// paper's.
std::vector<Rect> RulesAndBoxesOf(const std::vector<Drawing>& drawings);

/// The edges between which the lines of a page's text are set, as its upright text measures them.
struct TextFrame {
  double left = 0;
  double right = 0;
};

class TextFrames {
 public:
  /// The frames of the text of the pages that the lines of `blocks` stand on, whose rules and boxes are `drawn`. The
  /// text of the pages `inColumns` stands in columns, or in a table's cells, and has no frame of its own.
  TextFrames(const std::deque<TextBlock>& blocks, const PageFrames& frames, const DrawnBoxes& drawn,
             const std::set<int32_t>& inColumns);

  /// That of `page`. It begins where the page's leftmost line does, and reaches as far as its lines, rules and boxes
  /// show it, and as the lines of other pages of its size whose text begins at the same edge do, even where no line of
  /// the page reaches it. None where the page has no upright line of proportional type, is set in columns, or is not
  /// known.
  std::optional<TextFrame> Of(int32_t page) const;

 private:
  /// How far the frame of the text of `page` reaches as what is `drawn` there shows it, where its text begins within
  /// `extent`, at `starts` by baseline: a rule that begins where the text does ends where it ends, and a box sets its
  /// text as far in from its right edge as from its left one. Paint that runs off the page's edge shows nothing.
  double ShownBy(int32_t page, const Rect& drawn, const TextFrame& extent,
                 const std::vector<std::pair<double, double>>& starts) const;

  const PageFrames& frames_;
  std::map<int32_t, TextFrame> text_;
};

}  // namespace host::trelli
