#include "host/siblings/tagwright/turned_text.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <limits>
#include <numeric>
#include <span>
#include <utility>

#include "host/pdf/content/text_flow.h"
#include "host/siblings/tagwright/point_index.h"
#include "host/siblings/tagwright/table_notes.h"
#include "host/siblings/tagwright/text_tables.h"

namespace host::tagwright {
namespace {

/// The ways other than to the right in which a page turns text: up, to the left and down.
constexpr std::array<Point, 3> kTurnedWays = {Point{0, 1}, Point{-1, 0}, Point{0, -1}};
constexpr size_t kUnturned = kTurnedWays.size();

/// A table has three rows of two cells at least.
constexpr size_t kFewestCells = 6;

/// The page turned by `toTurned`. A glyph keeps its measures, which are those of the space in which its text runs, and
/// its run takes the way in which it runs on the turned page.
PageContent Turned(const PageContent& content, const Matrix& toTurned) {
  PageContent turned = content;
  for (TextRun& run : turned.runs) run.direction = toTurned.Apply(run.direction);
  for (Drawing& drawing : turned.drawings) drawing.box = toTurned.Apply(drawing.box);
  return turned;
}

Point CentreOf(const PageContent& content, const Fragment& fragment) {
  const Rect box =
      Union(content.BoxOf(content.glyphs[fragment.firstGlyph]), content.BoxOf(content.glyphs[fragment.endGlyph - 1]));
  return {(box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2};
}

/// What is left of the fragments `whole`, each of them whole or in pieces cut from it, in the order of `whole`.
std::vector<Fragment> InOrderOf(const std::vector<Fragment>& whole, const std::vector<Fragment>& left) {
  std::vector<size_t> byGlyph(whole.size());
  std::iota(byGlyph.begin(), byGlyph.end(), 0);
  std::ranges::sort(byGlyph, {}, [&](size_t index) { return whole[index].firstGlyph; });
  std::vector<std::vector<Fragment>> pieces(whole.size());
  for (const Fragment& piece : left) {
    // The last fragment that begins at the piece or before it holds it.
    const auto after =
        std::ranges::upper_bound(byGlyph, piece.firstGlyph, {}, [&](size_t index) { return whole[index].firstGlyph; });
    pieces[after == byGlyph.begin() ? byGlyph.front() : *(after - 1)].push_back(piece);
  }
  std::vector<Fragment> ordered;
  ordered.reserve(left.size());
  for (const std::vector<Fragment>& of : pieces) ordered.insert(ordered.end(), of.begin(), of.end());
  return ordered;
}

/// The glyphs of some fragments, to tell which fragment is among them.
class GlyphRanges {
 public:
  explicit GlyphRanges(std::span<const Fragment> fragments) {
    for (const Fragment& fragment : fragments) ranges_.emplace_back(fragment.firstGlyph, fragment.endGlyph);
    std::ranges::sort(ranges_);
  }

  bool Holds(uint32_t glyph) const {
    const auto after = std::ranges::upper_bound(ranges_, std::pair(glyph, std::numeric_limits<uint32_t>::max()));
    return after != ranges_.begin() && (after - 1)->second > glyph;
  }

 private:
  std::vector<std::pair<uint32_t, uint32_t>> ranges_;  ///< From the first glyph to the end, by the first.
};

bool Holds(const Rect& box, Point point) {
  return point.x >= box.x0 && point.x <= box.x1 && point.y >= box.y0 && point.y <= box.y1;
}

/// Finds the tables among the text that runs each way, each on the page turned so that it runs to the right.
class TurnedTableFinder {
 public:
  /// `text` is the page's, which the tables of text that runs to the right left.
  TurnedTableFinder(const PageContent& content, const Rect& visible, Scope scope, const std::vector<Fragment>& text)
      : content_(content), visible_(visible), scope_(scope), centres_(CentresOf(text)) {}

  /// The tables among `text`, which runs the turned way `way`, with their boxes on the page; the text `across` it,
  /// which runs a quarter turn from it, may head their columns, as a table printed sideways turns its narrow columns'
  /// heads once more, and what of it they take leaves `across`. A table among which text of another way stands, but
  /// for its own heads, is none: the page's text between columns of letters turned around it, as a border of
  /// ornaments is set, is what a table keeps its gaps clear of. The rest is read again without the text of such a
  /// table, which stays text.
  std::vector<FoundTable> Find(size_t way, std::vector<Fragment>& text, std::vector<Fragment>& across,
                               std::vector<bool>& taken, std::vector<Fragment>& tablesText) const {
    const Matrix toTurned = ToTextSpace(kTurnedWays[way]);
    const Matrix toPage = ToTextSpace({kTurnedWays[way].x, -kTurnedWays[way].y});
    const NotesInSpace notes(toPage);
    const PageContent turned = Turned(content_, toTurned);
    const Rect visible = toTurned.Apply(visible_);
    std::vector<Fragment> aside;
    for (;;) {
      std::vector<Fragment> left = text;
      std::vector<bool> takenNow = taken;
      std::vector<Fragment> takenText;
      std::vector<FoundTable> tables = FindTextTables(turned, visible, scope_, left, takenNow, takenText, &across);
      std::vector<Rect> crossed;
      for (FoundTable& table : tables) {
        table.box = toPage.Apply(table.box);
        for (FoundCell& cell : table.cells) cell.box = toPage.Apply(cell.box);
        const GlyphRanges held(table.text);
        if (index_.AnyWithin(table.box,
                             [&](uint32_t point) { return ways_[point] != way && !held.Holds(firsts_[point]); }))
          crossed.push_back(table.box);
      }
      if (crossed.empty()) {
        // The text across that no table took is left whole, and stays with the text of its own way.
        const GlyphRanges leftAcross(across);
        const auto isAcross = [&](const Fragment& fragment) { return leftAcross.Holds(fragment.firstGlyph); };
        const GlyphRanges stillLeft(left);
        std::erase_if(across, [&](const Fragment& fragment) { return !stillLeft.Holds(fragment.firstGlyph); });
        std::erase_if(left, isAcross);
        left.insert(left.end(), aside.begin(), aside.end());
        text = std::move(left);
        taken = std::move(takenNow);
        tablesText.insert(tablesText.end(), takenText.begin(), takenText.end());
        return tables;
      }
      for (const Rect& box : crossed) NoteLeftAsText(toTurned.Apply(box), "text that runs another way stands among it");
      const auto among = [&](const Fragment& fragment) {
        return std::ranges::any_of(crossed, [&](const Rect& box) { return Holds(box, CentreOf(content_, fragment)); });
      };
      const size_t before = aside.size();
      std::ranges::copy_if(text, std::back_inserter(aside), among);
      if (aside.size() == before) return {};
      std::erase_if(text, among);
    }
  }

  /// The way of the fragment, as its position in `kTurnedWays`, or `kUnturned`.
  size_t WayOf(const Fragment& fragment) const {
    const Point way = content_.RunOf(content_.glyphs[fragment.firstGlyph]).direction;
    const auto turned = std::ranges::find_if(kTurnedWays, [&](Point known) { return SameDirection(known, way); });
    return static_cast<size_t>(turned - kTurnedWays.begin());
  }

 private:
  std::vector<Point> CentresOf(const std::vector<Fragment>& text) {
    std::vector<Point> centres;
    centres.reserve(text.size());
    for (const Fragment& fragment : text) {
      centres.push_back(CentreOf(content_, fragment));
      ways_.push_back(WayOf(fragment));
      firsts_.push_back(fragment.firstGlyph);
    }
    return centres;
  }

  const PageContent& content_;
  Rect visible_;
  Scope scope_;
  std::vector<size_t> ways_;      ///< Of the page's text, by fragment.
  std::vector<uint32_t> firsts_;  ///< Of the page's text, by fragment: its first glyph.
  std::vector<Point> centres_;
  PointIndex index_{centres_};  ///< Of the centres of the page's text.
};

}  // namespace

std::vector<FoundTable> FindTextTablesEachWay(const PageContent& content, const Rect& visible, Scope scope,
                                              std::vector<Fragment>& text, std::vector<bool>& taken,
                                              std::vector<Fragment>& tablesText,
                                              const std::optional<TableHead>& headBefore) {
  std::vector<FoundTable> tables =
      FindTextTables(content, visible, scope, text, taken, tablesText, nullptr, headBefore);
  // What is left, by the way in which it runs, each fragment once.
  std::array<std::vector<Fragment>, kUnturned + 1> byWay;
  const TurnedTableFinder finder(content, visible, scope, text);
  for (const Fragment& fragment : text) byWay[finder.WayOf(fragment)].push_back(fragment);
  bool found = false;
  for (size_t way = 0; way < kUnturned; ++way) {
    if (byWay[way].size() < kFewestCells) continue;
    // The ways a quarter turn from it, to the right of it and to its left.
    const size_t right = way == 0 ? kUnturned : way - 1;
    const size_t left = way + 1;
    std::vector<Fragment> across = byWay[right];
    across.insert(across.end(), byWay[left].begin(), byWay[left].end());
    std::vector<FoundTable> turned = finder.Find(way, byWay[way], across, taken, tablesText);
    const GlyphRanges untaken(across);
    for (const size_t beside : {right, left})
      std::erase_if(byWay[beside], [&](const Fragment& fragment) { return !untaken.Holds(fragment.firstGlyph); });
    found = found || !turned.empty();
    std::ranges::move(turned, std::back_inserter(tables));
  }
  if (!found) return tables;
  std::vector<Fragment> left;
  for (const std::vector<Fragment>& ofWay : byWay) left.insert(left.end(), ofWay.begin(), ofWay.end());
  text = InOrderOf(text, left);
  return tables;
}

}  // namespace host::tagwright
