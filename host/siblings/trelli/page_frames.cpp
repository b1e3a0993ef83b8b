/*
 * Records how each page that holds lines of the given blocks is turned, so that lines and boxes
 * can be compared as the page is shown. The constructor fills the frames once, and the other
 * methods look them up by page number.
 */
#include "host/siblings/trelli/page_frames.h"

#include "host/pdf/content/page_content.h"
#include "host/pdf/document.h"
#include "host/siblings/trelli/structure_doc.h"

namespace host::trelli {
namespace {

/// The direction of text that reads from left to right on a page shown turned clockwise by `rotation` degrees.
Point UprightFor(int32_t rotation) {
  constexpr int32_t kQuarter = 90;
  // Adding 360 brings negative turns into range: -90 becomes 270, which is case 3.
  switch (((rotation % 360) + 360) % 360 / kQuarter) {
    case 1:
      return {0, 1};
    case 2:
      return {-1, 0};
    case 3:
      return {0, -1};
    default:
      return {1, 0};
  }
}

}  // namespace

PageFrames::PageFrames(const std::deque<TextBlock>& blocks) {
  for (const TextBlock& block : blocks) {
    const StructureDoc* doc = block.node->doc;
    for (const RunLine& line : block.lines) {
      const auto [frame, isNew] = frames_.try_emplace(line.page);
      // The first line met on a page settles its frame. Without a document or a valid page number,
      // the frame keeps its defaults.
      if (!isNew || doc == nullptr || line.page < 0 || line.page >= doc->Source().PageCount()) continue;
      Page& page = doc->Source().PageAt(line.page);
      frame->second.upright = UprightFor(page.Rotation());
      frame->second.cropBox = ToTextSpace(frame->second.upright).Apply(page.CropBox());
    }
  }
}

bool PageFrames::IsUpright(const RunLine& line) const {
  return line.measure.isMeasured && SameDirection(line.measure.place.direction, FrameOf(line.page).upright);
}

Rect PageFrames::Measured(int32_t page, const Rect& box) const { return ToTextSpace(FrameOf(page).upright).Apply(box); }

std::optional<Rect> PageFrames::CropBoxOf(int32_t page) const { return FrameOf(page).cropBox; }

const PageFrames::Frame& PageFrames::FrameOf(int32_t page) const {
  // Static, since the caller gets a reference to it for pages on which no line stands.
  static const Frame kUnturned;
  const auto found = frames_.find(page);
  return found == frames_.end() ? kUnturned : found->second;
}

}  // namespace host::trelli
