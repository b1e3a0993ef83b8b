// How each page is shown: the direction in which its upright text runs, and where things stand as that text measures
// them. A page that is shown turned measures its lines along the turned direction.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>

#include "host/pdf/geometry.h"
#include "host/siblings/trelli/block_lines.h"

namespace host::trelli {

class PageFrames {
 public:
  /// The frames of the pages that the lines of `blocks` stand on.
  explicit PageFrames(const std::deque<TextBlock>& blocks);

  /// Whether `line` is measured and runs from left to right as its page is shown: only such lines are measured
  /// against each other.
  bool IsUpright(const RunLine& line) const;

  /// `box`, in the user space of `page`, as its upright text measures it: x along the text, y across it, up.
  Rect Measured(int32_t page, const Rect& box) const;

  /// The crop box of `page`, so measured; none when the page is not known.
  std::optional<Rect> CropBoxOf(int32_t page) const;

 private:
  struct Frame {
    Point upright{1, 0};
    std::optional<Rect> cropBox;
  };

  const Frame& FrameOf(int32_t page) const;

  std::map<int32_t, Frame> frames_;
};

}  // namespace host::trelli
