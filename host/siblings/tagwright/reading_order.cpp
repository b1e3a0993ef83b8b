#include "host/siblings/tagwright/reading_order.h"

#include <algorithm>
#include <optional>
#include <span>
#include <utility>

namespace host::tagwright {
namespace {

// In ems.
constexpr double kNarrowestGutter = 0.7;

constexpr int kMostDepth = 12;
constexpr size_t kMostGutters = 32;

using Fragments = std::vector<Fragment>;

/// Fragments that no level line can part, from the top down.
struct Band {
  Fragments fragments;
  double top = 0;
  double bottom = 0;

  double Em() const { return fragments[0].size; }
  bool IsOneLine() const { return OnSameLine(fragments.front(), fragments.back()); }
};

/// An upright strip without any fragment in it.
struct Gutter {
  double left = 0;
  double right = 0;
};

void Append(Fragments& to, const Fragments& more) { to.insert(to.end(), more.begin(), more.end()); }

bool FarApart(const Band& upper, const Band& lower) {
  return upper.bottom - lower.top > kRunningHeadDistance * std::min(upper.Em(), lower.Em());
}

std::vector<Band> BandsOf(Fragments fragments) {
  std::ranges::stable_sort(fragments, std::greater(), [](const Fragment& fragment) { return fragment.box.y1; });
  std::vector<Band> bands;
  for (const Fragment& fragment : fragments) {
    if (bands.empty() || fragment.box.y1 <= bands.back().bottom)
      bands.push_back({{}, fragment.box.y1, fragment.box.y0});
    bands.back().fragments.push_back(fragment);
    bands.back().bottom = std::min(bands.back().bottom, fragment.box.y0);
  }
  for (Band& band : bands) SortByLines(band.fragments);
  return bands;
}

std::vector<Gutter> GuttersOf(Fragments fragments) {
  std::ranges::sort(fragments, {}, [](const Fragment& fragment) { return fragment.box.x0; });
  const double em = std::ranges::min(fragments, {}, &Fragment::size).size;
  std::vector<Gutter> gutters;
  double reached = fragments[0].box.x1;
  for (const Fragment& fragment : fragments) {
    if (fragment.box.x0 - reached >= kNarrowestGutter * em && gutters.size() < kMostGutters)
      gutters.push_back({reached, fragment.box.x0});
    reached = std::max(reached, fragment.box.x1);
  }
  return gutters;
}

/// What `band` leaves of the gutters: of each, its wider side.
std::vector<Gutter> Narrowed(std::vector<Gutter> gutters, const Band& band) {
  for (Gutter& gutter : gutters) {
    for (const Fragment& fragment : band.fragments) {
      const Rect& box = fragment.box;
      if (box.x1 <= gutter.left || box.x0 >= gutter.right) continue;
      gutter =
          box.x0 - gutter.left > gutter.right - box.x1 ? Gutter{gutter.left, box.x0} : Gutter{box.x1, gutter.right};
    }
  }
  std::erase_if(gutters, [&](const Gutter& gutter) {
    return gutter.right - gutter.left < kNarrowestGutter * std::min(band.Em(), kFigureEm);
  });
  return gutters;
}

/// How many of the first bands have a gutter in common; at least 1.
size_t CountAlongGutter(std::span<const Band> bands) {
  if (bands.size() == 1 || (bands[0].IsOneLine() && FarApart(bands[0], bands[1]))) return 1;
  std::vector<Gutter> gutters = GuttersOf(bands[0].fragments);
  size_t count = 1;
  while (count < bands.size() && !(gutters = Narrowed(std::move(gutters), bands[count])).empty()) ++count;
  const bool endsInFoot = count > 1 && bands[count - 1].IsOneLine() && FarApart(bands[count - 2], bands[count - 1]);
  return endsInFoot ? count - 1 : count;
}

bool IsLeftOf(const Gutter& gutter, const Fragment& fragment) {
  return fragment.box.x0 + fragment.box.x1 < gutter.left + gutter.right;
}

/// The text on one side of a gutter.
struct Side {
  size_t count = 0;
  size_t longLines = 0;
  double totalWidth = 0;
  std::optional<Rect> bounds;

  bool IsProse() const { return count > 0 && 2 * longLines >= count; }
  /// Prose that fills its column, as the cells of a table do not.
  bool IsFilled() const {
    return IsProse() && count >= 4 && totalWidth >= 0.75 * bounds->Width() * static_cast<double>(count);
  }
};

enum class Parting {
  kColumns,
  kCells,  ///< Drawn cell by cell, so the order of drawing is that of reading.
  kLines,
};

/// The order of drawing tells most: columns are drawn one after the other, and tables row by row.
Parting Judge(const Fragments& inDrawingOrder, const Gutter& gutter) {
  Side left;
  Side right;
  const Side* last = nullptr;
  size_t crossings = 0;
  for (const Fragment& fragment : inDrawingOrder) {
    if (!fragment.IsText()) continue;
    Side& side = IsLeftOf(gutter, fragment) ? left : right;
    crossings += last != nullptr && last != &side ? 1 : 0;
    last = &side;
    ++side.count;
    side.longLines += fragment.box.Width() >= kShortestProseLine * fragment.size ? 1 : 0;
    side.totalWidth += fragment.box.Width();
    Extend(side.bounds, fragment.box);
  }
  if (left.count == 0 || right.count == 0) return Parting::kColumns;
  if (crossings <= 2) {
    const bool tall =
        std::max(left.count, right.count) >= 2 && (crossings == 1 || std::min(left.count, right.count) > 2);
    return tall && (left.IsProse() || right.IsProse()) ? Parting::kColumns : Parting::kLines;
  }
  const bool lineByLine = crossings >= std::min(left.count, right.count);
  return lineByLine && left.IsFilled() && right.IsFilled() ? Parting::kColumns : Parting::kCells;
}

/// The text in the order in which it is drawn. A figure, or a table that stands for its cells, has no place in that
/// order: it comes before the first text below it.
Fragments InDrawingOrder(const Fragments& fragments) {
  Fragments drawn;
  Fragments figures;
  for (const Fragment& fragment : fragments) (fragment.IsText() ? drawn : figures).push_back(fragment);
  std::ranges::stable_sort(drawn, {}, &Fragment::firstGlyph);
  std::ranges::stable_sort(figures, std::greater(), [](const Fragment& figure) { return figure.box.y1; });
  for (const Fragment& figure : figures) {
    const auto below = std::ranges::find_if(
        drawn, [&](const Fragment& fragment) { return fragment.IsText() && fragment.box.y1 <= figure.box.y0; });
    drawn.insert(below, figure);
  }
  return drawn;
}

/// Works down the bands of an area, and cuts it wherever columns begin and end.
class Arranger {
 public:
  Arranger(std::vector<Region>& regions, int depth) : regions_(regions), depth_(depth) {}

  void Arrange(Fragments fragments) {
    const std::vector<Band> bands = BandsOf(std::move(fragments));
    for (std::span<const Band> rest = bands; !rest.empty();) {
      const size_t count = CountAlongGutter(rest);
      Take(rest.first(count));
      rest = rest.subspan(count);
    }
    EndRegion();
  }

 private:
  void Take(std::span<const Band> bands) {
    Band whole{{}, bands.front().top, bands.back().bottom};
    for (const Band& band : bands) Append(whole.fragments, band.fragments);
    Fragments drawn = InDrawingOrder(whole.fragments);

    bool cells = false;
    for (const Gutter& gutter : depth_ < kMostDepth ? GuttersOf(drawn) : std::vector<Gutter>()) {
      const Parting parting = Judge(drawn, gutter);
      if (parting == Parting::kColumns) return TakeColumns(std::move(whole), gutter);
      cells = cells || parting == Parting::kCells;
    }
    const auto firstText = std::ranges::find_if(drawn, &Fragment::IsText);
    if (cells && firstText->box.y1 >= bands[0].bottom) whole.fragments = std::move(drawn);
    plain_.push_back(std::move(whole));
  }

  void TakeColumns(Band columns, const Gutter& gutter) {
    const bool rightToLeft =
        2 * std::ranges::count(columns.fragments, true, &Fragment::rightToLeft) > std::ssize(columns.fragments);
    const auto isFirst = [&](const Fragment& fragment) { return IsLeftOf(gutter, fragment) != rightToLeft; };
    // The second column may begin higher than the first.
    while (!plain_.empty() && !FarApart(plain_.back(), columns) && !Narrowed({gutter}, plain_.back()).empty() &&
           std::ranges::none_of(plain_.back().fragments, isFirst)) {
      Append(columns.fragments, plain_.back().fragments);
      columns.top = plain_.back().top;
      plain_.pop_back();
    }
    // What stands over the first column alone belongs to it, unless it ends something wider.
    size_t kept = plain_.size();
    while (kept > 0 && !Narrowed({gutter}, plain_[kept - 1]).empty() &&
           std::ranges::all_of(plain_[kept - 1].fragments, isFirst))
      --kept;
    if (kept == 0) {
      for (const Band& band : std::exchange(plain_, {})) Append(columns.fragments, band.fragments);
    }
    EndRegion();

    Fragments first;
    Fragments second;
    for (const Fragment& fragment : columns.fragments) (isFirst(fragment) ? first : second).push_back(fragment);
    Arranger(regions_, depth_ + 1).Arrange(std::move(first));
    Arranger(regions_, depth_ + 1).Arrange(std::move(second));
  }

  void EndRegion() {
    if (plain_.empty()) return;
    Region& region = regions_.emplace_back();
    for (const Band& band : std::exchange(plain_, {})) Append(region, band.fragments);
  }

  std::vector<Region>& regions_;
  int depth_;
  std::vector<Band> plain_;  ///< The bands since the last columns.
};

}  // namespace

void SortByLines(std::vector<Fragment>& fragments) {
  std::ranges::stable_sort(fragments, std::greater(), &Fragment::baseline);
  for (auto first = fragments.begin(); first != fragments.end();) {
    const auto end =
        std::find_if(first + 1, fragments.end(), [&](const Fragment& other) { return !OnSameLine(*first, other); });
    const bool rightToLeft = std::any_of(first, end, [](const Fragment& fragment) { return fragment.rightToLeft; });
    std::stable_sort(first, end, [&](const Fragment& a, const Fragment& b) {
      return rightToLeft ? a.box.x0 > b.box.x0 : a.box.x0 < b.box.x0;
    });
    first = end;
  }
}

std::vector<Region> OrderForReading(std::vector<Fragment> fragments) {
  std::vector<Region> regions;
  Arranger(regions, 0).Arrange(std::move(fragments));
  return regions;
}

}  // namespace host::tagwright
