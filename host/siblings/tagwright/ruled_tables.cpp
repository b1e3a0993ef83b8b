#include "host/siblings/tagwright/ruled_tables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <numeric>
#include <optional>
#include <set>
#include <span>
#include <string_view>
#include <tuple>
#include <utility>

#include "host/pdf/content/text_flow.h"
#include "host/siblings/tagwright/cells.h"
#include "host/siblings/tagwright/drawing_measures.h"
#include "host/siblings/tagwright/point_index.h"
#include "host/siblings/tagwright/sweep.h"
#include "host/siblings/tagwright/table_heads.h"
#include "host/siblings/tagwright/table_measures.h"
#include "host/siblings/tagwright/table_notes.h"

namespace host::tagwright {
namespace {

// In points.
/// Rules that stand this close stand at one place, as a double rule or the two edges of one line do.
constexpr double kLeeway = kReach;
/// From this many lines on that each hold text in two columns, a band between two rules holds rows of its own, as a
/// table without rules holds its rows from as many on.
constexpr size_t kFewestRowsOfText = 3;
/// In ems: the margins of a letter's body (`kLetterBody`) at the baseline and at its top, which a rule that touches the
/// text grazes, as one close under a row or over a fraction does.
constexpr double kGrazed = 0.1;

/// A level rule at `at` from `from` to `to` across the page, or an upright one at `at` from `from` to `to` up it.
struct Rule {
  double at = 0;
  double from = 0;
  double to = 0;
  std::vector<uint32_t> drawings;
};

/// Rules that follow each other at one place become one.
std::vector<Rule> Joined(std::vector<Rule> rules) {
  std::ranges::sort(rules, {}, &Rule::at);
  std::vector<Rule> joined;
  for (size_t first = 0; first < rules.size();) {
    size_t end = first + 1;
    while (end < rules.size() && rules[end].at - rules[end - 1].at <= kLeeway) ++end;
    const std::span place(rules.begin() + static_cast<ptrdiff_t>(first), rules.begin() + static_cast<ptrdiff_t>(end));
    std::ranges::sort(place, {}, &Rule::from);
    const size_t placeStart = joined.size();
    for (Rule& rule : place) {
      if (joined.size() > placeStart && rule.from <= joined.back().to + kLeeway) {
        Rule& last = joined.back();
        last.to = std::max(last.to, rule.to);
        last.drawings.insert(last.drawings.end(), rule.drawings.begin(), rule.drawings.end());
      } else {
        joined.push_back(std::move(rule));
      }
    }
    first = end;
  }
  return joined;
}

class UnionFind {
 public:
  explicit UnionFind(size_t count) : parents_(count) { std::iota(parents_.begin(), parents_.end(), 0); }

  size_t Find(size_t index) {
    while (parents_[index] != index) index = parents_[index] = parents_[parents_[index]];
    return index;
  }
  void Join(size_t a, size_t b) { parents_[Find(a)] = Find(b); }

 private:
  std::vector<size_t> parents_;
};

/// The rules of one direction in a set, by the places at which they stand.
class Ruling {
 public:
  explicit Ruling(std::vector<const Rule*> rules) {
    std::ranges::sort(rules, {}, &Rule::at);
    for (const Rule* rule : rules) {
      if (places_.empty() || rule->at - last_ > kLeeway) {
        places_.push_back(rule->at);
        stretches_.emplace_back();
      }
      last_ = rule->at;
      stretches_.back().push_back({rule->from, rule->to});
    }
    for (std::vector<Stretch>& stretches : stretches_) std::ranges::sort(stretches, {}, &Stretch::from);
  }

  /// Each once, in ascending order.
  const std::vector<double>& Places() const { return places_; }

  /// Whether a rule at the place `place` covers `along`, or comes within `leeway` of it. The rules at one place were
  /// joined, so they stand apart.
  bool Covers(size_t place, double along, double leeway = kLeeway) const {
    const std::vector<Stretch>& stretches = stretches_[place];
    const auto after = std::ranges::upper_bound(stretches, along + leeway, {}, &Stretch::from);
    return after != stretches.begin() && along <= std::prev(after)->to + leeway;
  }

  /// Where the rules that run past the outermost rules across them end, before the first place and after the last:
  /// there an open row or column of the table ends, as the row of a head over its columns and the column of a head
  /// before its rows do where no rule closes them. Nothing on a side where fewer than two rules run past.
  std::pair<std::optional<double>, std::optional<double>> OpenEnds(double first, double last) const {
    std::vector<double> before;
    std::vector<double> after;
    for (const std::vector<Stretch>& stretches : stretches_) {
      for (const Stretch& stretch : stretches) {
        if (stretch.from < first - kLeeway) before.push_back(stretch.from);
        if (stretch.to > last + kLeeway) after.push_back(stretch.to);
      }
    }
    const auto end = [](const std::vector<double>& ends, auto farthest) -> std::optional<double> {
      if (ends.size() < 2) return std::nullopt;
      return *farthest(ends);
    };
    return {end(before, std::ranges::min_element), end(after, std::ranges::max_element)};
  }

 private:
  struct Stretch {
    double from = 0;
    double to = 0;
  };

  std::vector<double> places_;
  double last_ = 0;
  std::vector<std::vector<Stretch>> stretches_;  ///< Of each place, by where they begin.
};

/// The position of the interval between `places`, which are at least two, that holds `value`, or else of the nearest.
size_t IntervalOf(const std::vector<double>& places, double value) {
  const auto after = static_cast<size_t>(std::ranges::upper_bound(places, value) - places.begin());
  return std::clamp<size_t>(after, 1, places.size() - 1) - 1;
}

Point CentreOf(const Rect& box) { return {(box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2}; }

/// The least distance between two of `places`, which are in ascending order, or the largest number for fewer than two.
double LeastStep(const std::vector<double>& places) {
  double least = std::numeric_limits<double>::max();
  for (size_t place = 1; place < places.size(); ++place) least = std::min(least, places[place] - places[place - 1]);
  return least;
}

class RuledTableFinder {
 public:
  RuledTableFinder(const PageContent& content, const Rect& visible, std::vector<Fragment>& text)
      : content_(content),
        visible_(visible),
        text_(text),
        direction_(DirectionOf(content, text)),
        toText_(ToTextSpace(direction_)),
        centres_(CentresOf()),
        index_(centres_) {
    for (const Fragment& fragment : text_) {
      if (!SameDirection(content_.RunOf(content_.glyphs[fragment.firstGlyph]).direction, direction_)) continue;
      const double bottom = fragment.baseline + kGrazed * fragment.size;
      const double top = fragment.baseline + (kLetterBody - kGrazed) * fragment.size;
      bodies_.push_back({fragment.box.x0, bottom, fragment.box.x1, top});
      tallestBody_ = std::max(tallestBody_, top - bottom);
    }
    std::ranges::sort(bodies_, {}, &Rect::y0);
  }

  std::vector<FoundTable> Find(Scope scope, std::vector<bool>& taken, std::vector<Fragment>& tablesText) {
    CollectRules(scope);
    std::vector<std::vector<const Rule*>> components = Components();
    // The largest first, so that a table within a table's cell stays that cell's ruling; then those of shading alone,
    // from the top down, as a table's text goes on from a shaded head over its rows that are shaded one in two.
    std::vector<std::pair<std::tuple<bool, double>, size_t>> order;
    for (size_t index = 0; index < components.size(); ++index) {
      const bool shaded = ShadedAlone(components[index]);
      const Rect box = BoxOf(components[index]);
      order.push_back({{!shaded, shaded ? box.y1 : AreaOf(box)}, index});
    }
    std::ranges::sort(order, std::greater{});
    std::vector<std::vector<const Rule*>> sorted;
    sorted.reserve(components.size());
    for (const auto& [key, index] : order) sorted.push_back(std::move(components[index]));
    components = std::move(sorted);
    std::vector<FoundTable> tables;
    std::vector<bool> inTable(text_.size());
    for (const std::vector<const Rule*>& rules : components) {
      const Rect box = BoxOf(rules);
      const auto within = std::ranges::find_if(tables, [&](const FoundTable& table) {
        return Union(Grown(table.box, kLeeway), box) == Grown(table.box, kLeeway);
      });
      if (within != tables.end()) {
        for (const Rule* rule : rules)
          within->drawings.insert(within->drawings.end(), rule->drawings.begin(), rule->drawings.end());
        continue;
      }
      if (std::optional<FoundTable> table = TableOf(rules, inTable)) tables.push_back(std::move(*table));
    }
    for (FoundTable& table : tables) {
      std::ranges::sort(table.drawings);
      const auto [end, last] = std::ranges::unique(table.drawings);
      table.drawings.erase(end, last);
      for (const uint32_t drawing : table.drawings) taken[drawing] = true;
    }
    TakeText(inTable, tables, tablesText);
    // Back from the space in which the text runs to the right.
    const Matrix toPage = ToTextSpace({direction_.x, -direction_.y});
    for (FoundTable& table : tables) {
      table.box = toPage.Apply(table.box);
      for (FoundCell& cell : table.cells) cell.box = toPage.Apply(cell.box);
    }
    return tables;
  }

 private:
  /// That in which most of the text runs: a table is read as its text is, also on a page that is shown turned.
  static Point DirectionOf(const PageContent& content, const std::vector<Fragment>& text) {
    std::vector<std::pair<Point, size_t>> directions;
    for (const Fragment& fragment : text) {
      const Point direction = content.RunOf(content.glyphs[fragment.firstGlyph]).direction;
      auto found =
          std::ranges::find_if(directions, [&](const auto& known) { return SameDirection(known.first, direction); });
      if (found == directions.end()) found = directions.insert(directions.end(), {direction, 0});
      found->second += fragment.endGlyph - fragment.firstGlyph;
    }
    const auto most = std::ranges::max_element(directions, {}, &std::pair<Point, size_t>::second);
    return most == directions.end() ? Point{1, 0} : most->first;
  }

  std::vector<Point> CentresOf() const {
    std::vector<Point> centres;
    centres.reserve(text_.size());
    for (const Fragment& fragment : text_) centres.push_back(CentreOf(TextBoxOf(fragment)));
    return centres;
  }

  Rect BoxOf(const std::vector<const Rule*>& rules) const {
    std::optional<Rect> box;
    for (const Rule* rule : rules) {
      Extend(box, IsLevel(rule) ? Rect{rule->from, rule->at, rule->to, rule->at}
                                : Rect{rule->at, rule->from, rule->at, rule->to});
    }
    return box.value_or(Rect{});
  }

  /// Gathers the rules, and the other marks that a grid of them may hold, such as a chart's curves or a form's
  /// buttons, which make it no table. A line drawn through letters and a box within a cell are what the cell holds,
  /// not its rules.
  void CollectRules(Scope scope) {
    std::vector<Rule> level;
    std::vector<Rule> upright;
    std::vector<Point> shapes;
    DrawnBoxes boxes(content_.drawings.size());
    std::vector<uint32_t> lines;  ///< The drawings that are lines, in the order of drawing.
    std::vector<Piece> levelPieces;
    std::vector<Piece> uprightPieces;
    for (uint32_t index = 0; index < content_.drawings.size(); ++index) {
      const Drawing& drawing = content_.drawings[index];
      if (drawing.white || !InScope(drawing.marking, scope) || !ContainsCentre(visible_, drawing.box)) continue;
      const Rect box = toText_.Apply(drawing.box);
      if (drawing.kind != Drawing::Kind::kPath || !(drawing.rectilinear || drawing.rounded)) {
        shapes.push_back(CentreOf(box));
        continue;
      }
      const double thickness = std::min(box.Width(), box.Height());
      const double length = std::max(box.Width(), box.Height());
      if (thickness <= kThickestLine) {
        // A rule is longer than it is thick; a shorter line may be a piece of one.
        if (length < 2 * kThickestLine) {
          (box.Width() >= box.Height() ? levelPieces : uprightPieces).push_back({box, index});
          continue;
        }
        if (box.Width() >= box.Height()) {
          level.push_back({(box.y0 + box.y1) / 2, box.x0, box.x1, {index}});
        } else {
          upright.push_back({(box.x0 + box.x1) / 2, box.y0, box.y1, {index}});
        }
        lines.push_back(index);
      } else if (drawing.closed && AreaOf(box) <= kBackgroundShare * AreaOf(visible_)) {
        level.push_back({box.y0, box.x0, box.x1, {index}});
        level.push_back({box.y1, box.x0, box.x1, {index}});
        upright.push_back({box.x0, box.y0, box.y1, {index}});
        upright.push_back({box.x1, box.y0, box.y1, {index}});
        boxes.AddDrawn(box, index);
      }
    }
    AddBoxesDrawnEdgeByEdge(lines, boxes);
    AddRulesOfPieces(std::move(levelPieces), true, level);
    AddRulesOfPieces(std::move(uprightPieces), false, upright);
    std::vector<bool> dropped(content_.drawings.size());
    for (const Rule& rule : level) {
      if (boxes.of[rule.drawings.front()] || !CrossesLetters(rule)) continue;
      dropped[rule.drawings.front()] = true;
      loose_.push_back({{(rule.from + rule.to) / 2, rule.at}, rule.drawings});
    }
    DropBoxesWithinCells(level, upright, boxes, dropped);
    const auto kept = [&](std::vector<Rule>& rules) {
      std::erase_if(rules, [&](const Rule& rule) { return dropped[rule.drawings.front()]; });
      return Joined(std::move(rules));
    };
    level_ = kept(level);
    upright_ = kept(upright);
    shapes_ = PointIndex(std::move(shapes));
    std::vector<Point> looseCentres;
    looseCentres.reserve(loose_.size());
    for (const Loose& marks : loose_) looseCentres.push_back(marks.centre);
    looseIndex_ = PointIndex(std::move(looseCentres));
  }

  /// A line too short to be a rule by itself, and its drawing.
  struct Piece {
    Rect box;
    uint32_t drawing = 0;
  };

  /// Adds the rules that lines too short to be rules draw together, each piece meeting the next along one line, as a
  /// rule set as a row of short strokes that overlap is drawn. Pieces that stand apart, as dashes or dots do, or that
  /// make no line as long as a rule, add none.
  static void AddRulesOfPieces(std::vector<Piece> pieces, bool level, std::vector<Rule>& rules) {
    // Where two pieces touch; more is the rounding of their ends.
    constexpr double kTouching = 0.01;
    const auto at = [&](const Piece& piece) {
      return level ? (piece.box.y0 + piece.box.y1) / 2 : (piece.box.x0 + piece.box.x1) / 2;
    };
    const auto from = [&](const Piece& piece) { return level ? piece.box.x0 : piece.box.y0; };
    const auto to = [&](const Piece& piece) { return level ? piece.box.x1 : piece.box.y1; };
    const auto thickness = [&](const Piece& piece) { return level ? piece.box.Height() : piece.box.Width(); };
    std::ranges::sort(pieces, {}, at);
    for (size_t first = 0; first < pieces.size();) {
      // Those whose middles stand within each other's thickness stand on one line.
      size_t end = first + 1;
      while (end < pieces.size() && at(pieces[end]) - at(pieces[end - 1]) <=
                                        std::min(thickness(pieces[end]), thickness(pieces[end - 1])) / 2 + kTouching)
        ++end;
      const std::span line(pieces.begin() + static_cast<ptrdiff_t>(first),
                           pieces.begin() + static_cast<ptrdiff_t>(end));
      std::ranges::sort(line, {}, from);
      for (size_t start = 0; start < line.size();) {
        Rule rule{at(line[start]), from(line[start]), to(line[start]), {line[start].drawing}};
        size_t next = start + 1;
        for (; next < line.size() && from(line[next]) <= rule.to + kTouching; ++next) {
          rule.to = std::max(rule.to, to(line[next]));
          rule.drawings.push_back(line[next].drawing);
        }
        if (rule.to - rule.from >= 2 * kThickestLine) rules.push_back(std::move(rule));
        start = next;
      }
      first = end;
    }
  }

  /// The boxes among the drawings, each drawn as one closed path or as its four edges one after another, and of each
  /// drawing the box that it draws, if any.
  struct DrawnBoxes {
    std::vector<Rect> boxes;
    std::vector<std::vector<uint32_t>> drawings;
    std::vector<std::optional<uint32_t>> of;

    explicit DrawnBoxes(size_t drawingCount) : of(drawingCount) {}

    void Add(const Rect& box, std::vector<uint32_t> edges) {
      for (const uint32_t index : edges) of[index] = static_cast<uint32_t>(boxes.size());
      boxes.push_back(box);
      drawings.push_back(std::move(edges));
    }

    /// Adds a box drawn as one closed path. One drawn right after another as wide, over or under it, goes on with that
    /// box, as the shading of a paragraph drawn line by line does.
    void AddDrawn(const Rect& box, uint32_t index) {
      const auto near = [](double a, double b) { return std::abs(a - b) <= kLeeway; };
      if (index > 0 && of[index - 1] == boxes.size() - 1) {
        Rect& above = boxes.back();
        if (near(above.x0, box.x0) && near(above.x1, box.x1) && (near(above.y0, box.y1) || near(above.y1, box.y0))) {
          above = Union(above, box);
          drawings.back().push_back(index);
          of[index] = static_cast<uint32_t>(boxes.size() - 1);
          return;
        }
      }
      Add(box, {index});
    }
  };

  /// Adds the boxes whose four edges are lines drawn one after another, two level and two upright ones that meet at
  /// its corners. Lines that two such runs share are the rules of a grid drawn row by row, and draw no box.
  void AddBoxesDrawnEdgeByEdge(const std::vector<uint32_t>& lines, DrawnBoxes& boxes) const {
    constexpr size_t kEdges = 4;
    const auto near = [](double a, double b) { return std::abs(a - b) <= kLeeway; };
    std::vector<std::pair<size_t, Rect>> runs;  ///< Of each run that draws a box, its first line and the box.
    std::vector<uint8_t> runsThrough(content_.drawings.size());
    for (size_t first = 0; first + kEdges <= lines.size(); ++first) {
      if (lines[first + kEdges - 1] - lines[first] != kEdges - 1) continue;
      std::array<Rect, kEdges> edges;
      for (size_t edge = 0; edge < kEdges; ++edge)
        edges[edge] = toText_.Apply(content_.drawings[lines[first + edge]].box);
      Rect box = edges.front();
      for (const Rect& edge : edges) box = Union(box, edge);
      if (std::min(box.Width(), box.Height()) <= kThickestLine) continue;
      const Point middle = CentreOf(box);
      unsigned sides = 0;  // A bit for each side that an edge draws: bottom, top, left, right.
      for (const Rect& edge : edges) {
        const Point centre = CentreOf(edge);
        if (edge.Width() >= edge.Height()) {
          if (!near(edge.x0, box.x0) || !near(edge.x1, box.x1)) break;
          sides |= centre.y < middle.y ? (near(edge.y0, box.y0) ? 1U : 0U) : (near(edge.y1, box.y1) ? 2U : 0U);
        } else {
          if (!near(edge.y0, box.y0) || !near(edge.y1, box.y1)) break;
          sides |= centre.x < middle.x ? (near(edge.x0, box.x0) ? 4U : 0U) : (near(edge.x1, box.x1) ? 8U : 0U);
        }
      }
      if (sides != 15U) continue;
      runs.emplace_back(first, box);
      for (size_t edge = 0; edge < kEdges; ++edge) ++runsThrough[lines[first + edge]];
    }
    for (const auto& [first, box] : runs) {
      const std::span edges(lines.begin() + static_cast<ptrdiff_t>(first), kEdges);
      if (std::ranges::all_of(edges, [&](uint32_t index) { return runsThrough[index] == 1; }))
        boxes.Add(box, {edges.begin(), edges.end()});
    }
  }

  /// Drops the boxes that stand within the cells that the rules not dropped yet rule, and keeps them as what the
  /// cells hold.
  void DropBoxesWithinCells(const std::vector<Rule>& level, const std::vector<Rule>& upright, const DrawnBoxes& boxes,
                            std::vector<bool>& dropped) {
    std::vector<RuledLine> ruled;
    for (const std::vector<Rule>* rules : {&level, &upright}) {
      for (const Rule& rule : *rules) {
        if (!dropped[rule.drawings.front()])
          ruled.push_back({rules == &level, rule.at, rule.from, rule.to, boxes.of[rule.drawings.front()]});
      }
    }
    std::vector<bool> holdsText;
    holdsText.reserve(boxes.boxes.size());
    for (const Rect& box : boxes.boxes) holdsText.push_back(index_.AnyWithin(box));
    const std::vector<bool> withinCells = StandWithinCells(boxes.boxes, holdsText, ruled, kLeeway);
    for (uint32_t box = 0; box < boxes.boxes.size(); ++box) {
      if (!withinCells[box]) continue;
      for (const uint32_t index : boxes.drawings[box]) dropped[index] = true;
      loose_.push_back({CentreOf(boxes.boxes[box]), boxes.drawings[box]});
    }
  }

  /// Whether the level line runs through the letters of the text, as one that strikes a word out, or marks a level on
  /// a line of text, does: it crosses the middle of the body of its letters, between the baseline and the height of a
  /// lowercase one. A rule between rows runs under their descenders or over their ascenders, or grazes them.
  bool CrossesLetters(const Rule& line) const {
    const auto first = std::ranges::lower_bound(bodies_, line.at - tallestBody_, {}, &Rect::y0);
    for (auto body = first; body != bodies_.end() && body->y0 < line.at; ++body) {
      if (line.at < body->y1 && line.from < body->x1 && line.to > body->x0) return true;
    }
    return false;
  }

  /// The rules that cross or meet each other, as sets of level and upright ones. A sweep across the page keeps the
  /// level rules that reach as far as it, by their places, in runs that are joined already; an upright rule joins the
  /// runs that it crosses, once each, and they become one. So a sheet of many cells costs about n log n, and no rule
  /// is left out of its grid.
  std::vector<std::vector<const Rule*>> Components() {
    Sweep sweep;
    for (size_t index = 0; index < level_.size(); ++index)
      sweep.AddStretch(level_[index].from - kLeeway, level_[index].to + kLeeway, index);
    for (size_t index = 0; index < upright_.size(); ++index) sweep.AddPoint(upright_[index].at, index);

    UnionFind sets(level_.size() + upright_.size());
    using Reaching = std::pair<double, size_t>;  ///< A level rule's place and position.
    std::set<Reaching> reaching;
    std::set<Reaching> runStarts;  ///< A run holds the rules from its start to the next start.
    for (const SweepStop& event : std::move(sweep).InOrder()) {
      if (event.step == SweepStep::kAsk) {
        const Rule& rule = upright_[event.index];
        const auto first = reaching.lower_bound({rule.from - kLeeway, 0});
        if (first == reaching.end() || first->first > rule.to + kLeeway) continue;
        sets.Join(first->second, level_.size() + event.index);
        for (auto start = runStarts.upper_bound(*first); start != runStarts.end() && start->first <= rule.to + kLeeway;
             start = runStarts.erase(start))
          sets.Join(start->second, level_.size() + event.index);
        continue;
      }
      const Reaching rule{level_[event.index].at, event.index};
      if (event.step == SweepStep::kEnter) {
        // It joins no run yet, and parts the run that it falls into.
        const auto at = reaching.insert(rule).first;
        runStarts.insert(rule);
        if (const auto next = std::next(at); next != reaching.end()) runStarts.insert(*next);
        continue;
      }
      const auto at = reaching.find(rule);
      if (runStarts.erase(rule) > 0) {
        if (const auto next = std::next(at); next != reaching.end()) runStarts.insert(*next);
      }
      reaching.erase(at);
    }
    std::vector<std::vector<const Rule*>> byRoot(level_.size() + upright_.size());
    for (size_t index = 0; index < level_.size(); ++index) byRoot[sets.Find(index)].push_back(&level_[index]);
    for (size_t index = 0; index < upright_.size(); ++index)
      byRoot[sets.Find(level_.size() + index)].push_back(&upright_[index]);
    std::vector<std::vector<const Rule*>> components;
    for (std::vector<const Rule*>& rules : byRoot) {
      const auto levels = std::ranges::count_if(rules, [&](const Rule* rule) { return IsLevel(rule); });
      if (levels >= 2 && std::ssize(rules) - levels >= 2) components.push_back(std::move(rules));
    }
    return components;
  }

  bool IsLevel(const Rule* rule) const { return rule >= level_.data() && rule < level_.data() + level_.size(); }

  /// The cells that the rules make, with the text in them; nothing when they do not make a table.
  std::optional<FoundTable> TableOf(const std::vector<const Rule*>& rules, std::vector<bool>& inTable) {
    std::vector<const Rule*> level;
    std::vector<const Rule*> upright;
    for (const Rule* rule : rules) (IsLevel(rule) ? level : upright).push_back(rule);
    const Ruling levelRuling(level);
    const Ruling uprightRuling(upright);
    std::vector<double> ys = levelRuling.Places();
    std::vector<double> xs = uprightRuling.Places();
    if (ys.size() < 2 || xs.size() < 2) return std::nullopt;
    // The open rows and columns at the edges hold text; the places of the rules follow theirs.
    const auto [left, right] = levelRuling.OpenEnds(xs.front(), xs.back());
    const bool openLeft = left && index_.AnyWithin({*left, ys.front(), xs.front(), ys.back()});
    const bool openRight = right && index_.AnyWithin({xs.back(), ys.front(), *right, ys.back()});
    auto [below, above] = uprightRuling.OpenEnds(ys.front(), ys.back());
    if (below && !index_.AnyWithin({xs.front(), *below, xs.back(), ys.front()})) below.reset();
    if (above && !index_.AnyWithin({xs.front(), ys.back(), xs.back(), *above})) above.reset();
    if ((!openLeft && RowsGoOnPast(level, xs, ys, inTable, true)) ||
        (!openRight && RowsGoOnPast(level, xs, ys, inTable, false)))
      return LeftAsText({xs.front(), ys.front(), xs.back(), ys.back()}, "its rows go on past its rules as text");
    if (openLeft) xs.insert(xs.begin(), *left);
    if (openRight) xs.push_back(*right);
    const auto [grownBelow, grownAbove] = RowsBeyondShading(rules, xs, ys, inTable);
    if (grownBelow) below = grownBelow;
    if (grownAbove) above = grownAbove;
    const bool openBelow = below.has_value();
    const bool openAbove = above.has_value();
    if (openBelow) ys.insert(ys.begin(), *below);
    if (openAbove) ys.push_back(*above);
    // Two rows and two columns at least, closed by rules or open at an edge, as a table whose rules run only between
    // its columns and under its rows has them.
    if (ys.size() < 3 || xs.size() < 3) return std::nullopt;
    const size_t firstUpright = openLeft ? 1 : 0;
    std::vector<std::optional<size_t>> levelPlaces(ys.size());
    for (size_t place = 0; place < levelRuling.Places().size(); ++place)
      levelPlaces[place + (openBelow ? 1 : 0)] = place;
    const std::vector<uint32_t> within = index_.Within({xs.front(), ys.front(), xs.back(), ys.back()});
    std::vector<size_t> fragments;
    std::vector<Rect> boxes;
    for (const size_t index : within) {
      if (inTable[index]) continue;
      fragments.push_back(index);
      boxes.push_back(TextBoxOf(text_[index]));
    }
    std::vector<bool> ofRowsOfText(ys.size() - 1);
    if (grownBelow) ofRowsOfText.front() = true;
    if (grownAbove) ofRowsOfText.back() = true;
    AddRowsOfText(fragments, boxes, xs, ys, levelPlaces, {ofRowsOfText, LeastStep(levelRuling.Places())});
    const size_t rows = ys.size() - 1;
    const size_t columns = xs.size() - 1;
    // From the top down.
    const auto top = [&](size_t row) { return ys[rows - row]; };
    const auto bottom = [&](size_t row) { return ys[rows - row - 1]; };

    // A missing rule joins the places of the grid on either side of it, unless text stands apart on both sides.
    const TextInPlaces placed(boxes, xs, ys);
    UnionFind places(rows * columns);
    for (size_t row = 0; row < rows; ++row) {
      const double middle = (top(row) + bottom(row)) / 2;
      JoinAcrossMissingRules(places, placed.ofRows, row * columns, 1, columns,
                             [&](size_t column) { return uprightRuling.Covers(column + 1 - firstUpright, middle); });
    }
    for (size_t column = 0; column < columns; ++column) {
      const double middle = (xs[column] + xs[column + 1]) / 2;
      JoinAcrossMissingRules(places, placed.ofColumns, column, columns, rows, [&](size_t row) {
        const std::optional<size_t> place = levelPlaces[rows - row - 1];
        return !place || levelRuling.Covers(*place, middle);
      });
    }

    FoundTable table{.box = {xs.front(), ys.front(), xs.back(), ys.back()},
                     .rowCount = static_cast<int32_t>(rows),
                     .columnCount = static_cast<int32_t>(columns)};
    std::vector<int32_t> cellOf(rows * columns, -1);
    bool shapeless = false;
    for (size_t place = 0; place < rows * columns; ++place) {
      const size_t root = places.Find(place);
      if (cellOf[root] < 0) {
        cellOf[root] = static_cast<int32_t>(table.cells.size());
        table.cells.push_back({.row = static_cast<int32_t>(place / columns),
                               .column = static_cast<int32_t>(place % columns),
                               .rowSpan = 0,
                               .colSpan = 0});
      }
      cellOf[place] = cellOf[root];
      FoundCell& cell = table.cells[cellOf[place]];
      shapeless = shapeless || static_cast<int32_t>(place % columns) < cell.column;
      cell.rowSpan = std::max(cell.rowSpan, static_cast<int32_t>(place / columns) - cell.row + 1);
      cell.colSpan = std::max(cell.colSpan, static_cast<int32_t>(place % columns) - cell.column + 1);
    }
    // Each cell is a rectangle of places, or the rules draw something else than a table.
    if (shapeless) return LeftAsText(table.box, "its rules draw something other than cells");
    std::vector<size_t> counts(table.cells.size());
    for (size_t place = 0; place < rows * columns; ++place) ++counts[cellOf[place]];
    for (size_t cell = 0; cell < table.cells.size(); ++cell) {
      FoundCell& found = table.cells[cell];
      if (counts[cell] != static_cast<size_t>(found.rowSpan * found.colSpan))
        return LeftAsText(table.box, "its rules draw something other than cells");
      const auto row = static_cast<size_t>(found.row);
      const auto column = static_cast<size_t>(found.column);
      found.box = {xs[column], bottom(row + found.rowSpan - 1), xs[column + found.colSpan], top(row)};
    }

    // The text, with each fragment cut where it runs over into another cell.
    const auto cellAt = [&](const Point& point) {
      return cellOf[(rows - 1 - IntervalOf(ys, point.y)) * columns + IntervalOf(xs, point.x)];
    };
    std::vector<std::vector<Fragment>> text(table.cells.size());
    for (const size_t index : within) {
      if (inTable[index]) continue;
      for (const auto& [cell, fragment] : CutAtCells(text_[index], cellAt)) text[cell].push_back(fragment);
    }
    std::vector<bool> rowsWithText(rows);
    std::vector<bool> columnsWithText(columns);
    for (size_t cell = 0; cell < table.cells.size(); ++cell) {
      if (text[cell].empty()) continue;
      rowsWithText[table.cells[cell].row] = true;
      columnsWithText[table.cells[cell].column] = true;
    }
    if (std::ranges::count(rowsWithText, true) < 2 || std::ranges::count(columnsWithText, true) < 2)
      return LeftAsText(table.box, "its text stands in fewer than two of its rows or columns");
    // Its drawings: those of its rules, each as often as it draws one, and what its cells hold.
    for (const Rule* rule : rules)
      table.drawings.insert(table.drawings.end(), rule->drawings.begin(), rule->drawings.end());
    table.ruleThickness = ThicknessOf(table.drawings);
    for (const uint32_t index : looseIndex_.Within(Grown(table.box, kLeeway)))
      table.drawings.insert(table.drawings.end(), loose_[index].drawings.begin(), loose_[index].drawings.end());
    if (!FillsHoldText(table.drawings))
      return LeftAsText(table.box, "a filled box among its rules holds no text, as a bar does");
    if (shapes_.AnyWithin(table.box)) return LeftAsText(table.box, "marks that are no rules stand among them");
    if (FramesGlyphs(table.drawings, text))
      return LeftAsText(table.box, "its boxes frame single glyphs, as measures of type do");

    for (const size_t index : within) inTable[index] = true;
    std::vector<FoundCell> cells = std::exchange(table.cells, {});
    for (size_t cell = 0; cell < cells.size(); ++cell) table.AddCell(cells[cell], text[cell]);
    table.headerRows = IsHeadedInBold(content_, table) ? 1 : 0;
    return table;
  }

  /// Whether the lines of text in the grid go on past its outermost upright rules, before them or after them, under a
  /// level rule of it that runs on over them, in as many lines as a table of text holds its rows from: the rules stand
  /// in some of the columns of a table of text, as the borders of an invoice's prices do, and the table is read from
  /// its text, with the rules where they stand.
  bool RowsGoOnPast(const std::vector<const Rule*>& level, const std::vector<double>& xs, const std::vector<double>& ys,
                    const std::vector<bool>& inTable, bool before) const {
    std::optional<double> reach;  ///< The farthest end of a rule that runs on past the grid.
    for (const Rule* rule : level) {
      if (before && rule->from < xs.front() - kLeeway) reach = std::min(reach.value_or(rule->from), rule->from);
      if (!before && rule->to > xs.back() + kLeeway) reach = std::max(reach.value_or(rule->to), rule->to);
    }
    if (!reach) return false;
    // The text in the grid, by the middle of its line.
    std::vector<std::pair<double, double>> inside;  ///< Of each fragment, the middle of its line and its size.
    for (const uint32_t index : index_.Within({xs.front(), ys.front(), xs.back(), ys.back()})) {
      if (!inTable[index]) inside.emplace_back(centres_[index].y, text_[index].size);
    }
    std::ranges::sort(inside);
    double largest = 0;
    for (const auto& [middle, size] : inside) largest = std::max(largest, size);
    const Rect beside =
        before ? Rect{*reach, ys.front(), xs.front(), ys.back()} : Rect{xs.back(), ys.front(), *reach, ys.back()};
    std::vector<double> lines;  ///< The middles of the lines beside it that go on from a line in it.
    for (const uint32_t index : index_.Within(beside)) {
      const Rect box = TextBoxOf(text_[index]);
      if (inTable[index] || (before ? box.x1 > xs.front() + kLeeway : box.x0 < xs.back() - kLeeway)) continue;
      const double middle = centres_[index].y;
      const auto near = std::ranges::lower_bound(inside, std::pair(middle - largest / 2, 0.0));
      if (near != inside.end() && near->first - middle <= std::max(near->second, text_[index].size) / 2)
        lines.push_back(middle);
    }
    std::ranges::sort(lines);
    size_t count = 0;
    for (size_t at = 0; at < lines.size(); ++at) count += at == 0 || lines[at] - lines[at - 1] > largest / 2 ? 1 : 0;
    return count >= kFewestRowsOfText;
  }

  /// Where the rows of text that go on from a grid of shading alone end, under it and over it: where the shading
  /// stops, the text's rows go on, so long as there are as many as a table of text holds its rows from.
  std::pair<std::optional<double>, std::optional<double>> RowsBeyondShading(const std::vector<const Rule*>& rules,
                                                                            const std::vector<double>& xs,
                                                                            const std::vector<double>& ys,
                                                                            const std::vector<bool>& inTable) const {
    if (!ShadedAlone(rules)) return {};
    const RowsGoingOn under = RowsGoingOnFrom(xs, ys, inTable, true);
    const RowsGoingOn over = RowsGoingOnFrom(xs, ys, inTable, false);
    if (under.lines + over.lines < kFewestRowsOfText) return {};
    const auto endOf = [](const RowsGoingOn& going) {
      return going.lines > 0 ? std::optional(going.end) : std::nullopt;
    };
    return {endOf(under), endOf(over)};
  }

  /// The rows of text that go on from the grid, over or under it, in its columns.
  struct RowsGoingOn {
    double end = 0;    ///< The edge of the last line of two columns or more, or the grid's own.
    size_t lines = 0;  ///< Of two columns or more.
  };

  /// The lines that go on from the grid downwards, or upwards, in its columns, as the body of a table goes on under a
  /// head that alone is shaded, and its head over the first of its rows that are shaded. A line goes on when it stands
  /// no farther from the one before than the grid's lowest row is high, each of its pieces of text within one column;
  /// a line of one column, as of a label that wraps, when a line of two columns or more follows it.
  RowsGoingOn RowsGoingOnFrom(const std::vector<double>& xs, const std::vector<double>& ys,
                              const std::vector<bool>& inTable, bool down) const {
    const double sign = down ? 1 : -1;
    double edge = down ? ys.front() : ys.back();
    RowsGoingOn going{.end = edge};
    if (xs.size() < 3) return going;
    const double rowHeight = LeastStep(ys);
    // Line by line, each looked for in the room of two rows past the last, so that the text is read once or twice. A
    // line past the last may reach back over its edge, as values set between the lines of a label do.
    std::optional<size_t> last;                           ///< A piece of text of the last line.
    double closest = std::numeric_limits<double>::max();  ///< The least gap between two lines.
    while (true) {
      const Rect room = down ? Rect{xs.front(), edge - 2 * rowHeight, xs.back(), edge + kLeeway}
                             : Rect{xs.front(), edge - kLeeway, xs.back(), edge + 2 * rowHeight};
      std::vector<size_t> beyond;
      for (const size_t index : index_.Within(room)) {
        const Rect box = TextBoxOf(text_[index]);
        const bool past =
            last ? sign * (text_[*last].baseline - text_[index].baseline) > 0 && !OnSameLine(text_[*last], text_[index])
                 : sign * ((down ? box.y1 : box.y0) - edge) <= kLeeway;
        if (!inTable[index] && past) beyond.push_back(index);
      }
      if (beyond.empty()) break;
      const auto nearest =
          std::ranges::max_element(beyond, {}, [&](size_t index) { return sign * text_[index].baseline; });
      std::set<size_t> columns;
      double near = down ? std::numeric_limits<double>::lowest() : std::numeric_limits<double>::max();
      double far = down ? std::numeric_limits<double>::max() : std::numeric_limits<double>::lowest();
      bool withinColumns = true;
      for (const size_t index : beyond) {
        if (!OnSameLine(text_[index], text_[*nearest])) continue;
        const Rect box = TextBoxOf(text_[index]);
        const size_t column = IntervalOf(xs, box.x0 + kLeeway);
        withinColumns = withinColumns && box.x0 >= xs.front() - kLeeway && box.x1 <= xs.back() + kLeeway &&
                        column == IntervalOf(xs, box.x1 - kLeeway);
        columns.insert(column);
        near = down ? std::max(near, box.y1) : std::min(near, box.y0);
        far = down ? std::min(far, box.y0) : std::max(far, box.y1);
      }
      const double gap = sign * (edge - near);
      if (!withinColumns || gap > rowHeight) break;
      last = *nearest;
      edge = down ? std::min(edge, far) : std::max(edge, far);
      if (columns.size() >= 2) {
        going.end = edge;
        ++going.lines;
      } else if (going.lines > 0 && gap <= closest) {
        // The end of a label that wraps past the values set beside it, as close to them as any two lines stand.
        going.end = edge;
      }
      closest = std::min(closest, gap);
    }
    return going;
  }

  /// In the space in which the table's text runs to the right, as every measure of the finder is.
  Rect TextBoxOf(const Fragment& fragment) const {
    return toText_.Apply(Union(content_.BoxOf(content_.glyphs[fragment.firstGlyph]),
                               content_.BoxOf(content_.glyphs[fragment.endGlyph - 1])));
  }

  /// Of the bands between the places of a grid, those that it took for the rows of text that go on from it, which are
  /// cut from two rows on, and where a line stands as far below the one above as the grid's lowest row is high.
  struct RowsOfText {
    std::vector<bool> bands;
    double rowHeight = 0;
  };

  /// Cuts each band between two level rules that holds rows of text, lines each with text in two columns or more,
  /// into those rows: where the rules across a table stop, its text's rows go on. A line with text in one column alone
  /// goes on with the row above it, and so does one whose first word the text above it in a column had no room for,
  /// as the text of a cell wrapped onto lines does, unless the line stands apart from the one above as no two lines of
  /// a cell do, or text begins anew in it beside its row's label. The new places are ruled by no rule.
  void AddRowsOfText(const std::vector<size_t>& fragments, const std::vector<Rect>& boxes,
                     const std::vector<double>& xs, std::vector<double>& ys,
                     std::vector<std::optional<size_t>>& levelPlaces, const RowsOfText& grown) const {
    std::vector<std::vector<size_t>> bands(ys.size() - 1);
    for (size_t index = 0; index < boxes.size(); ++index)
      bands[IntervalOf(ys, CentreOf(boxes[index]).y)].push_back(index);
    std::vector<double> cuts;
    for (size_t at = 0; at < bands.size(); ++at) {
      std::vector<size_t>& band = bands[at];
      // Its lines, from the top down, each with its text in each column.
      std::ranges::sort(band, std::greater{}, [&](size_t index) { return text_[fragments[index]].baseline; });
      struct TextLine {
        double top = 0;
        double bottom = 0;
        size_t first = 0;                                 ///< The position of its first piece of text.
        std::vector<std::pair<size_t, size_t>> byColumn;  ///< Of each piece of text, its column and its position.
      };
      std::vector<TextLine> lines;
      for (const size_t index : band) {
        const Rect& box = boxes[index];
        if (lines.empty() || !OnSameLine(text_[fragments[lines.back().first]], text_[fragments[index]])) {
          lines.push_back({.top = box.y1, .bottom = box.y0, .first = index});
        } else {
          lines.back().top = std::max(lines.back().top, box.y1);
          lines.back().bottom = std::min(lines.back().bottom, box.y0);
        }
        lines.back().byColumn.emplace_back(IntervalOf(xs, CentreOf(box).x), index);
      }
      // The room that the text of each column leaves beside it, at its narrowest.
      std::vector<double> margins(xs.size() - 1, std::numeric_limits<double>::max());
      for (TextLine& line : lines) {
        std::ranges::sort(line.byColumn, {}, [&](const auto& piece) { return boxes[piece.second].x0; });
        for (const auto& [column, index] : line.byColumn) {
          margins[column] = std::min({margins[column], boxes[index].x0 - xs[column], xs[column + 1] - boxes[index].x1});
        }
      }
      const auto columnsOf = [](const TextLine& line) {
        size_t count = 0;
        for (size_t piece = 0; piece < line.byColumn.size(); ++piece)
          count += piece == 0 || line.byColumn[piece].first != line.byColumn[piece - 1].first ? 1 : 0;
        return count;
      };
      const auto isNumber = [&](size_t index) {
        return KindOf(WordsOfCell(content_, std::span(&text_[fragments[index]], 1))) == CellKind::kNumber;
      };
      // Whether the text of `upper` in the column had no room for the first word of the piece, which it wraps into. A
      // number under numbers goes on from none of them: a figure is whole on its line, and a column sized to its
      // widest figure has room beside it for no other.
      const auto wrapsInto = [&](const TextLine& upper, size_t column, size_t index) {
        std::optional<Rect> above;
        bool numbersAbove = true;
        for (const auto& [other, at] : upper.byColumn) {
          if (other != column) continue;
          Extend(above, boxes[at]);
          numbersAbove = numbersAbove && isNumber(at);
        }
        const double room = xs[column + 1] - xs[column] - 2 * std::max(margins[column], 0.0);
        return above && above->Width() + FirstWordOf(text_[fragments[index]]) > room &&
               !(numbersAbove && isNumber(index));
      };
      // The lines at which the rows begin. The text of a cell may wrap past lines of the other columns, as a label of
      // two lines does around values set between them: the rows between join the row that it wraps from, and a line
      // of that text alone that went with the row above begins that row.
      std::optional<size_t> firstColumn;  ///< That of the rows' labels.
      for (const TextLine& line : lines) {
        for (const auto& piece : line.byColumn) firstColumn = std::min(firstColumn.value_or(piece.first), piece.first);
      }
      // The lines of a cell stand as close as any of the band's; rows that a table pads stand farther apart.
      const auto gapAbove = [&](size_t line) { return lines[line - 1].bottom - lines[line].top; };
      double closest = std::numeric_limits<double>::max();
      for (size_t line = 1; line < lines.size(); ++line) closest = std::min(closest, gapAbove(line));
      std::vector<size_t> starts;
      std::vector<std::optional<size_t>> lastInColumn(xs.size() - 1);
      std::vector<bool> loose(lines.size());  ///< Of one column, and with the row above for no reason but that.
      size_t lastApart = 0;                   ///< The last line that stands apart from the one above.
      for (size_t line = 0; line < lines.size(); ++line) {
        // A line that stands apart from the one above as no two lines of a cell do starts a row, and no text wraps
        // across the gap. So does a line with text in the column of the rows' labels where text in another column
        // begins anew, under text on the line just above that had room for it: the text of a cell that wraps does
        // not, and a label column as wide as its widest label leaves no room beside the others for a word.
        const bool apart =
            line > 0 && (gapAbove(line) > closest + kLeeway ||
                         (grown.bands[at] && lines[line - 1].top - lines[line].top >= grown.rowHeight - kLeeway));
        if (apart) lastApart = line;
        std::optional<size_t> wrapsFrom;
        bool beginsAnew = false;
        bool holdsLabel = false;
        for (const auto& [column, index] : lines[line].byColumn) {
          holdsLabel = holdsLabel || column == firstColumn;
          if (!lastInColumn[column] || *lastInColumn[column] < lastApart) continue;
          const bool wraps = wrapsInto(lines[*lastInColumn[column]], column, index);
          if (wraps) wrapsFrom = std::min(wrapsFrom.value_or(line), *lastInColumn[column]);
          beginsAnew = beginsAnew || (!wraps && *lastInColumn[column] + 1 == line);
        }
        const bool ofItsOwn = (holdsLabel && beginsAnew) || apart;
        if (wrapsFrom && !ofItsOwn) {
          while (!starts.empty() && starts.back() > *wrapsFrom) starts.pop_back();
          if (loose[*wrapsFrom]) starts.push_back(*wrapsFrom);
        } else if (columnsOf(lines[line]) >= 2) {
          starts.push_back(line);
        } else {
          loose[line] = true;
        }
        for (const auto& [column, index] : lines[line].byColumn) lastInColumn[column] = line;
      }
      if (starts.size() < (grown.bands[at] ? 2 : kFewestRowsOfText)) continue;
      for (size_t next = 1; next < starts.size(); ++next)
        cuts.push_back((lines[starts[next] - 1].bottom + lines[starts[next]].top) / 2);
    }
    for (const double cut : cuts) {
      const auto at = std::ranges::upper_bound(ys, cut) - ys.begin();
      ys.insert(ys.begin() + at, cut);
      levelPlaces.insert(levelPlaces.begin() + at, std::nullopt);
    }
  }

  /// The width of the fragment's first word, with the blank that would set it after another.
  double FirstWordOf(const Fragment& fragment) const {
    constexpr double kBlank = 0.25;  // In ems.
    std::optional<double> start;
    double end = 0;
    const Glyph* previous = nullptr;
    for (uint32_t index = fragment.firstGlyph; index < fragment.endGlyph; ++index) {
      const Glyph& glyph = content_.glyphs[index];
      if (content_.IsBlank(glyph)) {
        if (start) break;
        continue;
      }
      if (previous != nullptr && GapBetween(content_.PlaceOf(*previous), content_.PlaceOf(glyph)) != Gap::kNone) break;
      if (!start) start = glyph.start;
      end = glyph.end;
      previous = &glyph;
    }
    return std::abs(end - start.value_or(end)) + kBlank * fragment.size;
  }

  /// Of the places of a grid, by row and then by column, which hold text, and across which of their edges text
  /// runs: to the place on the right, and to the one below.
  struct TextInPlaces {
    struct Edges {
      std::vector<bool> holds;
      std::vector<bool> runsOn;
    };
    Edges ofRows;
    Edges ofColumns;

    TextInPlaces(const std::vector<Rect>& boxes, const std::vector<double>& xs, const std::vector<double>& ys) {
      const size_t rows = ys.size() - 1;
      const size_t columns = xs.size() - 1;
      const auto rowAt = [&](double y) { return rows - 1 - IntervalOf(ys, y); };
      for (Edges* edges : {&ofRows, &ofColumns}) {
        edges->holds.assign(rows * columns, false);
        edges->runsOn.assign(rows * columns, false);
      }
      for (const Rect& box : boxes) {
        const Point centre = CentreOf(box);
        const size_t row = rowAt(centre.y);
        const size_t column = IntervalOf(xs, centre.x);
        ofRows.holds[row * columns + column] = ofColumns.holds[row * columns + column] = true;
        for (size_t from = IntervalOf(xs, box.x0 + kLeeway); from < IntervalOf(xs, box.x1 - kLeeway); ++from)
          ofRows.runsOn[row * columns + from] = true;
        for (size_t from = rowAt(box.y1 - kLeeway); from < rowAt(box.y0 + kLeeway); ++from)
          ofColumns.runsOn[from * columns + column] = true;
      }
    }
  };

  /// Joins the places along one row or column of the grid, from `first` on in steps of `step`, across the edges
  /// between them that no rule draws (`ruled` tells, by the first place's position, for the edge after it). Where text
  /// that stays within its places stands on both sides of such edges, the places stay apart, as the cells of a table
  /// whose rules stop do; where it runs over an edge, or only one place holds text, the places make one cell.
  template <typename Ruled>
  static void JoinAcrossMissingRules(UnionFind& places, const TextInPlaces::Edges& text, size_t first, size_t step,
                                     size_t count, const Ruled& ruled) {
    for (size_t from = 0; from < count;) {
      size_t end = from + 1;
      while (end < count && !ruled(end - 1)) ++end;
      // The groups of places that text running over their edges joins, and how many of them hold text.
      size_t texts = 0;
      bool groupHolds = false;
      for (size_t at = from; at < end; ++at) {
        if (at > from && !text.runsOn[first + (at - 1) * step]) {
          texts += groupHolds ? 1 : 0;
          groupHolds = false;
        }
        groupHolds = groupHolds || text.holds[first + at * step];
      }
      texts += groupHolds ? 1 : 0;
      for (size_t at = from; at + 1 < end; ++at) {
        if (texts < 2 || text.runsOn[first + at * step]) places.Join(first + (at + 1) * step, first + at * step);
      }
      from = end;
    }
  }

  /// Tells why the text within the rules at `box`, in the space in which it runs, stays text.
  std::optional<FoundTable> LeftAsText(const Rect& box, std::string_view reason) const {
    NoteLeftAsText(ToTextSpace({direction_.x, -direction_.y}).Apply(box), reason);
    return std::nullopt;
  }

  /// The pieces of a fragment in each cell, by the centres of the first glyphs of their words. Text that does not run
  /// to the right is not cut.
  template <typename CellAt>
  std::vector<std::pair<int32_t, Fragment>> CutAtCells(const Fragment& fragment, const CellAt& cellAt) const {
    std::vector<std::pair<int32_t, Fragment>> pieces;
    const auto add = [&](int32_t cell, uint32_t first, uint32_t end) {
      if (std::optional<Fragment> piece = FragmentOf(content_, first, end)) pieces.emplace_back(cell, *piece);
    };
    if (!SameDirection(content_.RunOf(content_.glyphs[fragment.firstGlyph]).direction, direction_)) {
      add(cellAt(CentreOf(TextBoxOf(fragment))), fragment.firstGlyph, fragment.endGlyph);
      return pieces;
    }
    uint32_t first = fragment.firstGlyph;
    int32_t cell = -1;
    // A word stays whole in the cell where it begins.
    const Glyph* previous = nullptr;
    for (uint32_t glyph = fragment.firstGlyph; glyph < fragment.endGlyph; ++glyph) {
      const Glyph& drawn = content_.glyphs[glyph];
      if (content_.IsBlank(drawn)) {
        previous = nullptr;
        continue;
      }
      const bool beginsWord =
          previous == nullptr || GapBetween(content_.PlaceOf(*previous), content_.PlaceOf(drawn)) != Gap::kNone;
      previous = &drawn;
      if (!beginsWord) continue;
      const int32_t own = cellAt(CentreOf(toText_.Apply(content_.BoxOf(drawn))));
      if (glyph == first) cell = own;
      if (own == cell) continue;
      add(cell, first, glyph);
      first = glyph;
      cell = own;
    }
    add(cell, first, fragment.endGlyph);
    return pieces;
  }

  /// Whether a box among the drawings frames a glyph of the text, edge to edge with its advance, as a drawing that
  /// measures type draws the box of each glyph that it measures. The cells of a table hold their text with room around
  /// it.
  bool FramesGlyphs(const std::vector<uint32_t>& drawings, const std::vector<std::vector<Fragment>>& text) const {
    constexpr double kLeewayAround = 0.05;  // In ems.
    std::vector<Rect> boxes;
    for (const uint32_t index : drawings) {
      if (content_.drawings[index].closed) boxes.push_back(toText_.Apply(content_.drawings[index].box));
    }
    std::ranges::sort(boxes, {}, &Rect::x0);
    for (const std::vector<Fragment>& cell : text) {
      for (const Fragment& fragment : cell) {
        for (uint32_t index = fragment.firstGlyph; index < fragment.endGlyph; ++index) {
          const Glyph& glyph = content_.glyphs[index];
          const TextRun& run = content_.RunOf(glyph);
          if (content_.IsBlank(glyph) || !SameDirection(run.direction, direction_)) continue;
          const double leeway = kLeewayAround * run.style.size;
          for (auto box = std::ranges::lower_bound(boxes, glyph.start - leeway, {}, &Rect::x0);
               box != boxes.end() && box->x0 <= glyph.start + leeway; ++box) {
            if (std::abs(box->x1 - glyph.end) <= leeway && box->y0 <= glyph.baseline + run.style.size / 2 &&
                box->y1 >= glyph.baseline)
              return true;
          }
        }
      }
    }
    return false;
  }

  /// That of most of the lines among the drawings, or of a hair line where boxes draw all of them.
  double ThicknessOf(const std::vector<uint32_t>& drawings) const {
    constexpr double kHairLine = 0.5;
    std::vector<double> thicknesses;
    for (const uint32_t index : drawings) {
      const Rect& box = content_.drawings[index].box;
      if (const double thickness = std::min(box.Width(), box.Height()); thickness <= kThickestLine)
        thicknesses.push_back(thickness);
    }
    if (thicknesses.empty()) return kHairLine;
    std::ranges::nth_element(thicknesses, thicknesses.begin() + static_cast<ptrdiff_t>(thicknesses.size() / 2));
    return std::max(thicknesses[thicknesses.size() / 2], kHairLine / 2);
  }

  /// Whether the rules are the edges of shaded boxes alone, as of a head's cells shaded over a body that is not.
  bool ShadedAlone(const std::vector<const Rule*>& rules) const {
    return std::ranges::all_of(rules, [&](const Rule* rule) {
      return std::ranges::all_of(rule->drawings, [&](uint32_t index) {
        const Drawing& drawing = content_.drawings[index];
        const Rect box = toText_.Apply(drawing.box);
        return drawing.filled && std::min(box.Width(), box.Height()) > kThickestLine;
      });
    });
  }

  /// The filled boxes among the drawings, such as the shading of cells, hold text, most of them, as the bars of a
  /// chart do not; a table may shade a cell that it leaves empty.
  bool FillsHoldText(const std::vector<uint32_t>& drawings) const {
    size_t holding = 0;
    size_t empty = 0;
    for (const uint32_t index : drawings) {
      const Drawing& drawing = content_.drawings[index];
      const Rect box = toText_.Apply(drawing.box);
      if (!drawing.filled || std::min(box.Width(), box.Height()) <= kThickestLine) continue;
      (index_.AnyWithin(box) ? holding : empty) += 1;
    }
    return empty <= holding;
  }

  void TakeText(const std::vector<bool>& inTable, const std::vector<FoundTable>& tables,
                std::vector<Fragment>& tablesText) {
    if (tables.empty()) return;
    std::vector<Fragment> remaining;
    for (size_t index = 0; index < text_.size(); ++index)
      (inTable[index] ? tablesText : remaining).push_back(text_[index]);
    text_ = std::move(remaining);
  }

  const PageContent& content_;
  Rect visible_;
  std::vector<Fragment>& text_;
  Point direction_;
  Matrix toText_;               ///< From user space to that in which the text runs to the right.
  std::vector<Point> centres_;  ///< Of the text.
  PointIndex index_;            ///< Of those centres.
  /// Of the text that runs the table's way, the middle of the body of the letters of each fragment, by its foot.
  std::vector<Rect> bodies_;
  double tallestBody_ = 0;
  std::vector<Rule> level_;
  std::vector<Rule> upright_;
  PointIndex shapes_{{}};  ///< The centres of the marks that are no rules.
  /// Drawings that a cell holds, as a line through its letters or a box within it: those of a table that stand within
  /// it are its own.
  struct Loose {
    Point centre;
    std::vector<uint32_t> drawings;
  };
  std::vector<Loose> loose_;
  PointIndex looseIndex_{{}};  ///< Of their centres.
};

}  // namespace

std::vector<FoundTable> FindRuledTables(const PageContent& content, const Rect& visible, Scope scope,
                                        std::vector<Fragment>& text, std::vector<bool>& taken,
                                        std::vector<Fragment>& tablesText) {
  return RuledTableFinder(content, visible, text).Find(scope, taken, tablesText);
}

}  // namespace host::tagwright
