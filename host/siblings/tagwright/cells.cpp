#include "host/siblings/tagwright/cells.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <numeric>
#include <optional>
#include <queue>
#include <set>
#include <utility>
#include <vector>

#include "host/siblings/tagwright/sweep.h"

namespace host::tagwright {
namespace {

/// A box as a sweep along one axis meets it: from `start` to `end` along the axis, from `low` to `high` across it.
struct Span {
  double start = 0;
  double end = 0;
  double low = 0;
  double high = 0;
};

/// The spans that a sweep has passed, with the one that goes furthest one way across the axis on top. Those that
/// end before the sweep's place leave when they come to the top.
template <typename Further>
class Extremes {
 public:
  void Add(double across, double end) { heap_.push({across, end}); }

  /// The furthest across of the spans that reach `at`.
  std::optional<double> At(double at) {
    while (!heap_.empty() && heap_.top().end < at) heap_.pop();
    if (heap_.empty()) return std::nullopt;
    return heap_.top().across;
  }

 private:
  struct Entry {
    double across = 0;
    double end = 0;

    bool operator<(const Entry& other) const { return Further()(other.across, across); }
  };

  std::priority_queue<Entry> heap_;
};

/// Of the spans whose start and end hold a point's place along the axis.
struct Sides {
  bool before = false;  ///< One lies at or before the point across the axis.
  bool beyond = false;  ///< One lies at or beyond it.
};

/// Of each point, with x along the axis and y across it.
std::vector<Sides> SidesAlong(std::span<const Span> spans, std::span<const Point> points) {
  // A span leaves when it comes to the top of a heap after its end.
  Sweep sweep;
  for (size_t index = 0; index < spans.size(); ++index) sweep.AddEntry(spans[index].start, index);
  for (size_t index = 0; index < points.size(); ++index) sweep.AddPoint(points[index].x, index);

  Extremes<std::less<>> lowestHigh;
  Extremes<std::greater<>> highestLow;
  std::vector<Sides> sides(points.size());
  for (const SweepStop& event : std::move(sweep).InOrder()) {
    if (event.step == SweepStep::kEnter) {
      const Span& span = spans[event.index];
      lowestHigh.Add(span.high, span.end);
      highestLow.Add(span.low, span.end);
      continue;
    }
    const Point& point = points[event.index];
    const std::optional<double> high = lowestHigh.At(point.x);
    const std::optional<double> low = highestLow.At(point.x);
    sides[event.index] = {high && *high <= point.y, low && *low >= point.y};
  }
  return sides;
}

/// Counts, for each level across the axis, the spans that hold it, in a tree of partial sums over the levels.
class Holders {
 public:
  explicit Holders(std::vector<double> levels) : levels_(std::move(levels)) {
    std::ranges::sort(levels_);
    const auto [end, last] = std::ranges::unique(levels_);
    levels_.erase(end, last);
    counts_.resize(levels_.size() + 1);
  }

  void Add(const Span& span, int32_t count) {
    Add(Position(span.low), count);
    Add(Position(span.high) + 1, -count);
  }

  bool AreAny(double level) const {
    int32_t count = 0;
    for (size_t at = Position(level) + 1; at > 0; at -= LowestBit(at)) count += counts_[at - 1];
    return count > 0;
  }

 private:
  static size_t LowestBit(size_t value) { return value & (~value + 1); }

  size_t Position(double level) const {
    return static_cast<size_t>(std::ranges::lower_bound(levels_, level) - levels_.begin());
  }

  void Add(size_t position, int32_t count) {
    for (size_t at = position + 1; at <= counts_.size(); at += LowestBit(at)) counts_[at - 1] += count;
  }

  std::vector<double> levels_;
  std::vector<int32_t> counts_;
};

/// Whether each point lies within one of the spans, edges included.
std::vector<bool> HeldBy(std::span<const Span> spans, std::span<const Point> points) {
  Sweep sweep;
  std::vector<double> levels;
  for (size_t index = 0; index < spans.size(); ++index) {
    sweep.AddStretch(spans[index].start, spans[index].end, index);
    levels.insert(levels.end(), {spans[index].low, spans[index].high});
  }
  for (size_t index = 0; index < points.size(); ++index) {
    sweep.AddPoint(points[index].x, index);
    levels.push_back(points[index].y);
  }

  Holders holders(std::move(levels));
  std::vector<bool> held(points.size());
  for (const SweepStop& event : std::move(sweep).InOrder()) {
    if (event.step == SweepStep::kAsk) {
      held[event.index] = holders.AreAny(points[event.index].y);
    } else {
      holders.Add(spans[event.index], event.step == SweepStep::kEnter ? 1 : -1);
    }
  }
  return held;
}

/// How a side of a box stands among the lines across its middle that are none of its own edges.
enum class Side {
  kOpen,     ///< No line stands there.
  kCrossed,  ///< The nearest runs inside the box.
  kBeside,   ///< The nearest, or those at its edge, are edges of boxes that do not hold it, as the next cell's are.
  kAtEdge,   ///< A line at its edge is a rule, or the edge of a box that holds it.
  kRoomy,    ///< The nearest stands beyond its edge.
};

/// Boxes that meet as one mark does: one touches the other at an edge, or holds it.
struct Joins {
  std::vector<std::pair<uint32_t, uint32_t>> pairs;
  std::vector<bool> stacked;     ///< Of each box, whether it touches one above or below it.
  std::vector<bool> sideBySide;  ///< Whether it touches one to its left or right.
  std::vector<bool> holds;       ///< Whether it holds one.

  /// That `box` touches `other`, along a level line or an upright one, or holds it.
  void Add(uint32_t box, uint32_t other, bool touches, bool level) {
    pairs.emplace_back(box, other);
    if (!touches) {
      holds[box] = true;
      return;
    }
    for (const uint32_t each : {box, other}) (level ? stacked : sideBySide)[each] = true;
  }
};

/// Whether the box `outer` holds the box `inner`, with the leeway.
bool Holds(const Rect& outer, const Rect& inner, double leeway) {
  return outer.x0 - leeway <= inner.x0 && outer.y0 - leeway <= inner.y0 && outer.x1 + leeway >= inner.x1 &&
         outer.y1 + leeway >= inner.y1;
}

/// Of each of the boxes asked about, how its sides stand among the level lines, or the upright ones: in a sweep along
/// them that keeps those it meets by where they stand across it, the two sides across the lines. The lines are the
/// edges of `boxes` or rules; `ownerOf` tells of each of `boxes` the box asked about whose own it is, and its edges are
/// none that its sides meet, nor are those of a box that it holds. With `joins`, notes the boxes that each touches or
/// holds.
std::vector<std::pair<Side, Side>> SidesAmong(std::span<const Rect> asked, std::span<const Rect> boxes,
                                              std::span<const uint32_t> ownerOf, std::span<const RuledLine> lines,
                                              bool level, double leeway, Joins* joins) {
  Sweep sweep;
  for (uint32_t index = 0; index < lines.size(); ++index) {
    if (lines[index].level == level) sweep.AddStretch(lines[index].from, lines[index].to, index);
  }
  const auto along = [&](const Rect& box) { return level ? (box.x0 + box.x1) / 2 : (box.y0 + box.y1) / 2; };
  for (uint32_t index = 0; index < asked.size(); ++index) sweep.AddPoint(along(asked[index]), index);

  const auto holds = [&](const Rect& outer, const Rect& inner) { return Holds(outer, inner, leeway); };
  using Meeting = std::set<std::pair<double, size_t>>;  ///< The lines that reach the sweep, by where they stand.
  Meeting meeting;
  std::vector<std::pair<Side, Side>> sides(asked.size());
  for (const SweepStop& stop : std::move(sweep).InOrder()) {
    if (stop.step == SweepStep::kEnter) {
      meeting.insert({lines[stop.index].at, stop.index});
      continue;
    }
    if (stop.step == SweepStep::kLeave) {
      meeting.erase({lines[stop.index].at, stop.index});
      continue;
    }
    const Rect& box = asked[stop.index];
    const double low = level ? box.y0 : box.x0;
    const double high = level ? box.y1 : box.x1;
    const auto join = [&](uint32_t other, bool touches) {
      if (joins != nullptr) joins->Add(static_cast<uint32_t>(stop.index), other, touches, level);
    };
    // From the middle outwards, `outwards` the way to the edge at `edge`.
    const auto walls = [&](const RuledLine& line) { return !line.edgeOf || holds(boxes[*line.edgeOf], box); };
    const auto sideAt = [&](auto from, auto end, double edge, double outwards) {
      bool atEdge = false;
      for (auto at = from; at != end; ++at) {
        const RuledLine& line = lines[at->second];
        // Its own, and where it is drawn in pieces, those between them; and what it holds.
        if (line.edgeOf && ownerOf[*line.edgeOf] == stop.index) continue;
        if (line.edgeOf && holds(box, boxes[*line.edgeOf]) && !holds(boxes[*line.edgeOf], box)) {
          join(*line.edgeOf, false);
          continue;
        }
        const double beyond = outwards * (line.at - edge);
        if (beyond < -leeway) return Side::kCrossed;
        if (beyond <= leeway) {
          atEdge = true;
          if (walls(line)) return Side::kAtEdge;
          join(*line.edgeOf, true);
          continue;
        }
        if (atEdge) return Side::kBeside;
        // The nearest place beyond its edge, where a rule and the edges of cells may stand together.
        for (auto same = at; same != end && std::abs(lines[same->second].at - line.at) <= leeway; ++same) {
          if (walls(lines[same->second])) return Side::kRoomy;
        }
        return Side::kBeside;
      }
      return atEdge ? Side::kBeside : Side::kOpen;
    };
    const auto middle = meeting.lower_bound({(low + high) / 2, 0});
    sides[stop.index] = {sideAt(std::make_reverse_iterator(middle), meeting.rend(), low, -1),
                         sideAt(middle, meeting.end(), high, 1)};
  }
  return sides;
}

/// Of each of the boxes asked about, whether it stands within a cell: see `StandWithinCells`. With `acrossParts`, one
/// that reaches from the left edge of its cell to the right one parts it, as the shading of a row drawn a box for
/// each of its cells does.
std::vector<bool> WithinCells(std::span<const Rect> asked, std::span<const Rect> boxes,
                              std::span<const uint32_t> ownerOf, std::span<const RuledLine> lines, double leeway,
                              Joins* joins, bool acrossParts) {
  const std::vector<std::pair<Side, Side>> across = SidesAmong(asked, boxes, ownerOf, lines, false, leeway, joins);
  const std::vector<std::pair<Side, Side>> up = SidesAmong(asked, boxes, ownerOf, lines, true, leeway, joins);
  std::vector<bool> within(asked.size());
  for (size_t index = 0; index < asked.size(); ++index) {
    const Side sides[] = {across[index].first, across[index].second, up[index].first, up[index].second};
    // One that reaches across its cell from edge to edge parts it, as a band at the top of a card does.
    const bool apartFromTwoEdges = (sides[0] == Side::kRoomy && sides[1] == Side::kRoomy) ||
                                   (sides[2] == Side::kRoomy && sides[3] == Side::kRoomy);
    const bool reachesAcross = sides[0] == Side::kAtEdge && sides[1] == Side::kAtEdge;
    within[index] =
        std::ranges::all_of(sides, [](Side side) { return side == Side::kAtEdge || side == Side::kRoomy; }) &&
        apartFromTwoEdges && !(acrossParts && reachesAcross);
  }
  return within;
}

uint32_t RootOf(std::vector<uint32_t>& parents, uint32_t index) {
  while (parents[index] != index) index = parents[index] = parents[parents[index]];
  return index;
}

}  // namespace

bool AreInCells(std::span<const Rect> boxes, std::span<const Point> points) {
  std::vector<Span> alongX;
  std::vector<Span> alongY;
  std::vector<Span> areas;
  for (const Rect& box : boxes) {
    alongX.push_back({box.x0, box.x1, box.y0, box.y1});
    alongY.push_back({box.y0, box.y1, box.x0, box.x1});
    if (box.HasArea()) areas.push_back(alongX.back());
  }
  std::vector<Point> turned;
  turned.reserve(points.size());
  for (const Point& point : points) turned.push_back({point.y, point.x});
  const std::vector<Sides> belowAndAbove = SidesAlong(alongX, points);
  const std::vector<Sides> leftAndRight = SidesAlong(alongY, turned);
  const std::vector<bool> held = HeldBy(areas, points);
  for (size_t index = 0; index < points.size(); ++index) {
    const Sides& upright = belowAndAbove[index];
    const Sides& level = leftAndRight[index];
    if (!held[index] && !(upright.before && upright.beyond) && !(level.before && level.beyond)) return false;
  }
  return true;
}

std::vector<bool> StandWithinCells(std::span<const Rect> boxes, const std::vector<bool>& holdsText,
                                   std::span<const RuledLine> lines, double leeway) {
  const auto count = static_cast<uint32_t>(boxes.size());
  std::vector<uint32_t> own(count);
  std::iota(own.begin(), own.end(), 0);
  Joins joins{
      .stacked = std::vector<bool>(count), .sideBySide = std::vector<bool>(count), .holds = std::vector<bool>(count)};
  std::vector<bool> within = WithinCells(boxes, boxes, own, lines, leeway, &joins, false);

  // Boxes that touch or hold each other stand within a cell together, as one mark: as a box framed twice, a box
  // within a box, or swatches drawn side by side do. Those that touch both across and up make a grid of cells of
  // their own, as a table drawn a box for each cell does, and so do those of which two that hold no other hold text,
  // as the shaded cells of a row or a frame around a table's cells do: they stand as the boxes they are. Those that
  // reach across the cell from its left edge to its right one part it, as the shading of a row does.
  std::vector<uint32_t> parents = own;
  for (const auto& [one, other] : joins.pairs) parents[RootOf(parents, one)] = RootOf(parents, other);
  std::vector<std::optional<Rect>> unions(count);
  std::vector<uint32_t> sizes(count);
  std::vector<uint32_t> texts(count);  ///< Of the boxes that hold no other, those that hold text.
  std::vector<bool> stacked(count);
  std::vector<bool> sideBySide(count);
  for (uint32_t box = 0; box < count; ++box) {
    const uint32_t root = RootOf(parents, box);
    unions[root] = unions[root] ? Union(*unions[root], boxes[box]) : boxes[box];
    ++sizes[root];
    texts[root] += holdsText[box] && !joins.holds[box] ? 1 : 0;
    stacked[root] = stacked[root] || joins.stacked[box];
    sideBySide[root] = sideBySide[root] || joins.sideBySide[box];
  }
  std::vector<Rect> marks;
  std::vector<uint32_t> markOf(count, std::numeric_limits<uint32_t>::max());
  for (uint32_t root = 0; root < count; ++root) {
    if (sizes[root] < 2 || (stacked[root] && sideBySide[root]) || texts[root] >= 2) continue;
    markOf[root] = static_cast<uint32_t>(marks.size());
    marks.push_back(*unions[root]);
  }
  if (marks.empty()) return within;
  for (uint32_t box = 0; box < count; ++box) markOf[box] = markOf[RootOf(parents, box)];
  const std::vector<bool> marksWithin = WithinCells(marks, boxes, markOf, lines, leeway, nullptr, true);
  for (uint32_t box = 0; box < count; ++box) {
    if (markOf[box] < marks.size() && marksWithin[markOf[box]]) within[box] = true;
  }
  return within;
}

}  // namespace host::tagwright
