#include "host/siblings/tagwright/turned_text.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

#include "host/pdf/content/text_flow.h"
#include "host/siblings/tagwright/table_notes.h"
#include "host/siblings/tagwright/text_tables.h"

namespace host::tagwright {
namespace {

/// The ways other than to the right in which a page turns text: up, to the left and down.
constexpr std::array<Point, 3> kTurnedWays = {Point{0, 1}, Point{-1, 0}, Point{0, -1}};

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

/// The tables among `text`, which runs `way`, found on the page turned so that it runs to the right, with their boxes
/// on the page.
std::vector<FoundTable> FindTurned(const PageContent& content, Point way, const Rect& visible, Scope scope,
                                   std::vector<Fragment>& text, std::vector<bool>& taken,
                                   std::vector<Fragment>& tablesText) {
  const Matrix toTurned = ToTextSpace(way);
  const Matrix toPage = ToTextSpace({way.x, -way.y});
  const NotesInSpace notes(toPage);
  std::vector<FoundTable> tables =
      FindTextTables(Turned(content, toTurned), toTurned.Apply(visible), scope, text, taken, tablesText);
  for (FoundTable& table : tables) {
    table.box = toPage.Apply(table.box);
    for (FoundCell& cell : table.cells) cell.box = toPage.Apply(cell.box);
  }
  return tables;
}

}  // namespace

std::vector<FoundTable> FindTextTablesEachWay(const PageContent& content, const Rect& visible, Scope scope,
                                              std::vector<Fragment>& text, std::vector<bool>& taken,
                                              std::vector<Fragment>& tablesText) {
  std::vector<FoundTable> tables = FindTextTables(content, visible, scope, text, taken, tablesText);
  // What is left, by the way in which it runs, each fragment once.
  constexpr size_t kUnturned = kTurnedWays.size();
  std::array<std::vector<Fragment>, kTurnedWays.size()> byWay;
  std::vector<size_t> wayOf(text.size(), kUnturned);
  for (size_t index = 0; index < text.size(); ++index) {
    const Point way = content.RunOf(content.glyphs[text[index].firstGlyph]).direction;
    const auto turned = std::ranges::find_if(kTurnedWays, [&](Point known) { return SameDirection(known, way); });
    if (turned == kTurnedWays.end()) continue;
    wayOf[index] = static_cast<size_t>(turned - kTurnedWays.begin());
    byWay[wayOf[index]].push_back(text[index]);
  }
  bool found = false;
  for (size_t way = 0; way < kTurnedWays.size(); ++way) {
    if (byWay[way].size() < kFewestCells) continue;
    std::vector<FoundTable> turned =
        FindTurned(content, kTurnedWays[way], visible, scope, byWay[way], taken, tablesText);
    found = found || !turned.empty();
    std::ranges::move(turned, std::back_inserter(tables));
  }
  if (!found) return tables;
  // The text that the turned tables left, where it was among the rest: what is left of a fragment that a table took a
  // part of is within it.
  std::vector<Fragment> remaining;
  std::array<size_t, kTurnedWays.size()> next{};
  for (size_t index = 0; index < text.size(); ++index) {
    const size_t way = wayOf[index];
    if (way == kUnturned) {
      remaining.push_back(text[index]);
      continue;
    }
    const auto within = [&](const Fragment& piece) {
      return piece.firstGlyph >= text[index].firstGlyph && piece.firstGlyph < text[index].endGlyph;
    };
    for (; next[way] < byWay[way].size() && within(byWay[way][next[way]]); ++next[way])
      remaining.push_back(byWay[way][next[way]]);
  }
  text = std::move(remaining);
  return tables;
}

}  // namespace host::tagwright
