#include "host/siblings/trelli/text_frames.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <tuple>

namespace host::trelli {
namespace {

/// Edges within half a point of one another are one.
constexpr double kSameEdge = 0.5;

int64_t Filed(double length) {
  constexpr double kLargest = 1e12;
  return std::isfinite(length) ? std::llround(std::clamp(length, -kLargest, kLargest) / kSameEdge) : 0;
}

/// How far the lines that end at `ends` show the frame of their text to reach: to the edge at which most of them end
/// together, as justified text does, whatever runs out past it; or, where lines end apart, as ragged text does, to the
/// farthest of them.
double ReachOfLines(std::vector<double>& ends) {
  // Lines that end at one edge, as justified text does: three of them, so that two of the same width tell nothing.
  constexpr ptrdiff_t kFewestAtEdge = 3;
  std::ranges::sort(ends);
  double edge = ends.back();
  ptrdiff_t most = 0;
  for (auto first = ends.begin(); first != ends.end(); ++first) {
    const ptrdiff_t count = std::upper_bound(first, ends.end(), *first + kSameEdge) - first;
    if (count >= most) {
      most = count;
      edge = *(first + count - 1);
    }
  }
  return most >= kFewestAtEdge ? edge : ends.back();
}

}  // namespace

std::vector<Rect> RulesAndBoxesOf(const std::vector<Drawing>& drawings) {
  std::vector<Rect> boxes;
  for (const Drawing& drawing : drawings) {
    if (drawing.kind == Drawing::Kind::kPath && drawing.rectilinear && !drawing.white) boxes.push_back(drawing.box);
  }
  return boxes;
}

TextFrames::TextFrames(const std::deque<TextBlock>& blocks, const PageFrames& frames, const DrawnBoxes& drawn,
                       const std::set<int32_t>& inColumns)
    : frames_(frames) {
  // Where the lines of each page begin, by their baselines, and where they end.
  std::map<int32_t, std::vector<std::pair<double, double>>> starts;
  std::map<int32_t, std::vector<double>> ends;
  std::map<int32_t, TextFrame> extents;
  for (const TextBlock& block : blocks) {
    for (const RunLine& line : block.lines) {
      if (!frames.IsUpright(line) || line.measure.isFixedPitch || inColumns.contains(line.page) ||
          !frames.CropBoxOf(line.page))
        continue;
      starts[line.page].emplace_back(line.measure.place.baseline, line.measure.start);
      ends[line.page].push_back(line.measure.end);
      const auto [extent, isNew] = extents.try_emplace(line.page, TextFrame{line.measure.start, line.measure.end});
      extent->second.left = std::min(extent->second.left, line.measure.start);
    }
  }
  for (auto& [page, extent] : extents) {
    extent.right = ReachOfLines(ends.at(page));
    std::vector<std::pair<double, double>>& lines = starts.at(page);
    std::ranges::sort(lines);
    const auto found = drawn.find(page);
    if (found == drawn.end()) continue;
    for (const Rect& box : found->second) extent.right = std::max(extent.right, ShownBy(page, box, extent, lines));
  }
  // Pages of one size whose text begins at one edge share the frame of their text.
  const auto keyOf = [&](int32_t page, const TextFrame& extent) {
    const Rect box = *frames.CropBoxOf(page);
    return std::tuple(Filed(box.Width()), Filed(box.Height()), Filed(extent.left - box.x0));
  };
  std::map<std::tuple<int64_t, int64_t, int64_t>, double> farthest;
  for (const auto& [page, extent] : extents) {
    const auto [reach, isNew] = farthest.try_emplace(keyOf(page, extent), extent.right);
    reach->second = std::max(reach->second, extent.right);
  }
  for (const auto& [page, extent] : extents) text_[page] = {extent.left, farthest.at(keyOf(page, extent))};
}

std::optional<TextFrame> TextFrames::Of(int32_t page) const {
  const auto found = text_.find(page);
  return found == text_.end() ? std::nullopt : std::optional(found->second);
}

double TextFrames::ShownBy(int32_t page, const Rect& drawn, const TextFrame& extent,
                           const std::vector<std::pair<double, double>>& starts) const {
  constexpr double kThickestRule = 3;
  const double none = -std::numeric_limits<double>::infinity();
  const Rect pageBox = *frames_.CropBoxOf(page);
  const Rect box = frames_.Measured(page, drawn);
  if (box.x0 <= pageBox.x0 + kSameEdge || box.x1 >= pageBox.x1 - kSameEdge) return none;
  if (box.Height() <= kThickestRule) return std::abs(box.x0 - extent.left) <= kSameEdge ? box.x1 : none;
  const auto first = std::ranges::lower_bound(starts, box.y0, {}, &std::pair<double, double>::first);
  double inset = std::numeric_limits<double>::infinity();
  for (auto line = first; line != starts.end() && line->first <= box.y1; ++line) {
    if (line->second >= box.x0 && line->second < box.x1) inset = std::min(inset, line->second - box.x0);
  }
  return std::isfinite(inset) ? box.x1 - inset : none;
}

}  // namespace host::trelli
