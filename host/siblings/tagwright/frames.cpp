/*
 * Merges the figures that lie within a drawn frame, and the frame itself, into one figure. Frames
 * are taken from the largest down, and those that join anything rewrite the shared list of
 * figures, so a later frame meets figures already merged. A frame with no lettered figure within
 * its reach leaves the list as it was.
 */
#include "host/siblings/tagwright/frames.h"

#include <algorithm>
#include <functional>

#include "host/siblings/tagwright/drawing_measures.h"

namespace host::tagwright {
namespace {

void JoinFramedDrawing(const PageContent& content, uint32_t frame, const Rect& reach,
                       const std::vector<bool>& lettering, std::vector<Block>& figures) {
  const auto joins = [&](const Block& figure) { return Union(reach, figure.box) == reach; };
  const auto holdsLettering = [&](const Block& figure) {
    return std::ranges::any_of(figure.drawings, [&](uint32_t index) { return lettering[index]; });
  };
  if (!std::ranges::any_of(figures, [&](const Block& figure) { return joins(figure) && holdsLettering(figure); }))
    return;
  // The box starts as the frame's own and not its reach, so it grows only where a joined figure
  // sticks out.
  Block drawing{.isFigure = true, .drawings = {frame}, .box = content.drawings[frame].box};
  std::vector<Block> kept;
  for (Block& figure : figures) {
    if (!joins(figure)) {
      kept.push_back(std::move(figure));
      continue;
    }
    drawing.drawings.insert(drawing.drawings.end(), figure.drawings.begin(), figure.drawings.end());
    drawing.glyphs.insert(drawing.glyphs.end(), figure.glyphs.begin(), figure.glyphs.end());
    drawing.box = Union(drawing.box, figure.box);
  }
  std::ranges::sort(drawing.drawings);
  std::ranges::sort(drawing.glyphs);
  kept.push_back(std::move(drawing));
  figures = std::move(kept);
}

}  // namespace

void JoinFramedDrawings(const PageContent& content, std::vector<uint32_t> frames, const std::vector<bool>& lettering,
                        std::vector<Block>& figures) {
  std::ranges::sort(frames, std::greater{}, [&](uint32_t frame) { return AreaOf(content.drawings[frame].box); });
  std::vector<Rect> seen;
  for (const uint32_t frame : frames) {
    const Rect reach = Grown(content.drawings[frame].box, kReach);
    // A frame can be skipped even when the outer one joined nothing: a lettered figure within this
    // reach would lie within the outer reach too, and have been joined there.
    if (std::ranges::any_of(seen, [&](const Rect& outer) { return Union(outer, reach) == outer; })) continue;
    seen.push_back(reach);
    JoinFramedDrawing(content, frame, reach, lettering, figures);
  }
}

}  // namespace host::tagwright
