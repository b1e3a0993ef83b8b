#include "host/siblings/tagwright/table_measures.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string_view>

#include "host/pdf/content/characters.h"
#include "host/siblings/tagwright/drawing_measures.h"
#include "host/siblings/tagwright/lookalike_tables.h"
#include "host/siblings/tagwright/page_lines.h"
#include "host/siblings/tagwright/page_numbers.h"
#include "host/siblings/tagwright/table_heads.h"

namespace host::tagwright {
namespace {

constexpr size_t kFewestValues = 3;
constexpr int32_t kMostHeadRows = 2;

/// Whether the text is a number alone, with its signs, its stops, the blanks between the groups of its digits and a
/// sign of a bound before it.
bool IsNumber(std::u16string_view text) {
  constexpr std::u16string_view kAround = u" ,.%+-()<>=~\u00A0\u00B1\u2009\u202F\u2212\u2264\u2265";
  return std::ranges::any_of(text, IsDigit) &&
         std::ranges::all_of(text, [&](char16_t c) { return IsDigit(c) || kAround.find(c) != kAround.npos; });
}

/// The words of the text, between blanks.
std::vector<std::u16string_view> WordsIn(std::u16string_view text) {
  std::vector<std::u16string_view> words;
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find(u' ', start), text.size());
    if (end > start) words.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

/// Whether the words are a range of numbers, one word in lowercase between two of them, as "5 to 10" is; a word in
/// capitals between them is a title's, as "7 Options 9" is an entry of contents.
bool IsRange(const std::vector<std::u16string_view>& words) {
  return words.size() == 3 && IsNumber(words[0]) && IsNumber(words[2]) && std::ranges::all_of(words[1], IsLowercase);
}

/// Whether each word begins in a capital, or is a lowercase particle between two that do, as a proper name of more
/// than one word is written: "Harbour New Serif", "Mira van Dorn".
bool IsProperName(const std::vector<std::u16string_view>& words) {
  for (size_t at = 0; at < words.size(); ++at) {
    const std::u16string_view word = words[at];
    if (!std::ranges::any_of(word, IsLetter) || std::ranges::any_of(word, IsDigit)) return false;
    const bool capital = IsUppercase(word.front());
    if (!capital && (at == 0 || at + 1 == words.size() || !std::ranges::all_of(word, IsLowercase))) return false;
  }
  return true;
}

/// Whether every filled cell of the row is a line drawn in characters, as a row of dashes under a typed head is.
bool IsRuleOfCharacters(const std::vector<std::u16string>& cells) {
  constexpr std::u16string_view kStrokes = u"-=_\u2013\u2014\u2500\u2550";
  bool any = false;
  for (const std::u16string& cell : cells) {
    if (cell.empty()) continue;
    if (cell.size() < 2 || cell.find_first_not_of(kStrokes) != cell.npos) return false;
    any = true;
  }
  return any;
}

/// The number that the text begins with where it labels what follows, as "12" begins "12." and "12 %", and "1.2"
/// begins "1.2. Versions": by its parts, which a stop parts. A range, as "10 - 20", is a value.
using RowLabel = std::vector<long>;
std::optional<RowLabel> LabelOf(std::u16string_view text) {
  constexpr size_t kLongest = 9;
  RowLabel parts;
  // A letter before a bracket, or between two, labels an item as a number does: "b)", "(b)".
  const std::u16string_view letter = text.substr(text.starts_with(u'(') ? 1 : 0);
  if (letter.size() >= 2 && letter[1] == u')' && (letter.size() == 2 || IsSpace(letter[2]))) {
    const char16_t initial = letter[0];
    if (initial >= u'a' && initial <= u'z') return RowLabel{initial - u'a' + 1};
    if (initial >= u'A' && initial <= u'Z') return RowLabel{initial - u'A' + 1};
  }
  size_t at = 0;
  while (at < text.size() && IsDigit(text[at])) {
    const size_t digits =
        static_cast<size_t>(std::find_if_not(text.begin() + at, text.end(), IsDigit) - text.begin()) - at;
    if (digits > kLongest) return std::nullopt;
    long part = 0;
    for (const char16_t digit : text.substr(at, digits)) part = 10 * part + (digit - u'0');
    parts.push_back(part);
    at += digits;
    if (at < text.size() && text[at] == u'.') ++at;
  }
  // A number joined to the next by a mark, as "2004/10", "10:30" and "1/2" are, is one value, a date, a time or a
  // ratio, which the row holds and which numbers it no more than a measure does.
  const bool joined = at + 1 < text.size() && !IsSpace(text[at]) && IsDigit(text[at + 1]);
  if (parts.empty() || joined || (KindOf(text) == CellKind::kNumber && std::ranges::any_of(text.substr(at), IsDigit)))
    return std::nullopt;
  return parts;
}

/// Whether the column of the grid, by row and column, whose body begins at `body` and whose cells hold text in
/// `filled` rows, begins three quarters of them, three or more, with numbers that label its rows: that never fall down
/// them, as the number of a table in parts stands over each of its parts; or that number lines, as a listing's are,
/// some of them or all: down the rows they rise by one a row, or by a little more where a blank line, which takes no
/// row, stands between, and they start again where the next listing does, three numbers or more each.
bool CountsRows(const std::vector<std::vector<std::u16string>>& grid, int32_t body, size_t column, size_t filled) {
  std::optional<RowLabel> last;
  size_t numbered = 0;
  bool rises = true;
  bool lines = true;
  size_t run = 0;
  int32_t lastRow = body;
  for (int32_t row = body; row < static_cast<int32_t>(grid.size()); ++row) {
    std::optional<RowLabel> label = LabelOf(grid[row][column]);
    if (!label) continue;
    if (last && *label < *last) {
      rises = false;
      lines = lines && run >= kFewestValues;
      run = 0;
    } else if (last) {
      const long step = label->size() == 1 && last->size() == 1 ? label->front() - last->front() : 0;
      const long passed = row - lastRow;
      lines = lines && step >= passed && step <= 2 * passed + 1;
    }
    last = std::move(label);
    lastRow = row;
    ++run;
    ++numbered;
  }
  lines = lines && run >= kFewestValues;
  return (rises || lines) && numbered >= kFewestValues && 4 * numbered >= 3 * filled;
}

/// The letter that a word is sorted by: its first, without accents and in capitals.
char16_t InitialOf(std::u16string_view word) {
  const char16_t letter = BaseLetterOf(word.front());
  return letter >= u'a' && letter <= u'z' ? static_cast<char16_t>(letter - u'a' + u'A') : letter;
}

/// A stretch of a rule across the table: where it stands, and where it runs from and to.
struct RulePiece {
  double at = 0;
  double from = 0;
  double to = 0;
};

/// Whether pieces of rules that stand in one line, touching or nearly, run along more than half of `length` together,
/// as the edges of a row of cells that each draws its own do.
bool RunsAlongMostOf(std::vector<RulePiece> pieces, double length) {
  std::ranges::sort(pieces, {}, [](const RulePiece& piece) { return std::pair(piece.at, piece.from); });
  for (size_t first = 0; first < pieces.size();) {
    size_t end = first + 1;
    while (end < pieces.size() && pieces[end].at - pieces[first].at <= kThickestLine) ++end;
    // One line's pieces, joined where they meet.
    std::vector<RulePiece> line(pieces.begin() + static_cast<ptrdiff_t>(first),
                                pieces.begin() + static_cast<ptrdiff_t>(end));
    std::ranges::sort(line, {}, &RulePiece::from);
    double covered = 0;
    double from = line.front().from;
    double to = line.front().to;
    for (const RulePiece& piece : line) {
      if (piece.from > to + kThickestLine) {
        covered = std::max(covered, to - from);
        from = piece.from;
      }
      to = std::max(to, piece.to);
    }
    if (2 * std::max(covered, to - from) > length) return true;
    first = end;
  }
  return false;
}

/// Marks the columns that locate the rows of the table, whose body begins at `body`, and the entries that leaders
/// lead to them. A first row set as a head is none where it holds pages as the rows under it do, as one more entry or
/// several in bold, the parts of contents, or where it says nothing over the pages, as the title of a list or of a
/// group of an index does: a head over entries and their pages says what the pages are.
void MeasureLocators(const FoundTable& table, const std::vector<std::vector<std::u16string>>& grid, int32_t body,
                     TableMeasures& measures) {
  if (grid.empty()) return;
  // The rows as they read, with the leaders that lead from a cell to the next, which the cells do not hold; the first
  // row's cells that cross the gaps, as a long title does, end in the last column they cross.
  std::vector<std::vector<std::u16string>> read = grid;
  std::vector<std::u16string> first(table.columnCount);
  for (const FoundCell& cell : table.cells) {
    if (cell.leadsOn) read[cell.row][cell.column] += u" ....";
    if (cell.row == 0) first[cell.column + cell.colSpan - 1] = read[cell.row][cell.column];
  }
  const std::vector<std::vector<std::u16string>> rows(read.begin() + body, read.end());
  std::vector<std::vector<std::u16string>> entries = read;
  entries.front() = first;
  const bool leaders = HoldsLeaders(entries);
  // Pages alone in the first column run on from an entry of the row above, as an index's do where they fill its line.
  measures.columns.front().locates =
      measures.columns.front().Kind() == CellKind::kNumber && LocatesItsRows(rows, 0, leaders);
  for (size_t column = 1; column < measures.columns.size(); ++column) {
    const bool withFirst =
        (IsLocator(first[column]) || IsPageNumbersAlone(first[column])) && LocatesItsRows(entries, column, leaders);
    const bool pages = withFirst || LocatesItsRows(rows, column, leaders);
    measures.headed = measures.headed && !withFirst && !(pages && first[column].empty());
    measures.columns[column].locates = measures.columns[column].locates || pages;
    // Entries that leaders lead to their pages are what the pages locate, whatever they are: the terms of an index.
    const auto led = std::ranges::count_if(rows, [&](const auto& row) { return EndsInLeaders(row[column - 1]); });
    if (pages && 4 * static_cast<size_t>(led) >= 3 * measures.columns[column - 1].filled)
      measures.columns[column - 1].locates = true;
  }
}

/// How a name is set, which a list sets alike for all its entries: what it begins with, a letter or a sign; whether it
/// has no lowercase letter; whether it is in fixed pitch.
struct NameShape {
  char16_t lead = 0;
  bool capitals = false;
  bool code = false;

  bool operator==(const NameShape&) const = default;
};

/// The shape of a cell's words, if they are one name: a word that holds a letter, or a proper name.
std::optional<NameShape> ShapeOfName(std::u16string_view words, std::span<const Fragment> cell) {
  if (!std::ranges::any_of(words, IsLetter) || (words.find(u' ') != words.npos && KindOf(words) != CellKind::kName))
    return std::nullopt;
  return NameShape{.lead = IsLetter(words.front()) ? u'a' : words.front(),
                   .capitals = std::ranges::none_of(words, IsLowercase),
                   .code = std::ranges::all_of(cell, [](const Fragment& fragment) { return fragment.monospace; })};
}

/// Whether the cells, `grid` their words, are the entries of a list set in columns to save room: each one name, all set
/// alike, each once; names of several words in the order of their initials, as a list of proper names runs. A table's
/// rows relate things of different kinds, or names beside their variants, as "book" beside "scrbook": in most rows
/// that hold two names or more, one holds another.
bool IsListOfNames(const FoundTable& table, const std::vector<std::vector<std::u16string>>& grid) {
  std::optional<NameShape> shape;
  std::vector<std::vector<std::u16string_view>> rows(table.rowCount);
  bool severalWords = false;
  for (const FoundCell& cell : table.cells) {
    const std::u16string_view words = grid[cell.row][cell.column];
    if (words.empty()) continue;
    const std::optional<NameShape> found = ShapeOfName(words, table.TextOf(cell));
    if (!found || (shape && *found != *shape)) return false;
    shape = found;
    rows[cell.row].push_back(words);
    severalWords = severalWords || words.find(u' ') != words.npos;
  }
  std::vector<std::u16string_view> names;
  size_t paired = 0;
  size_t variants = 0;
  for (const std::vector<std::u16string_view>& row : rows) {
    names.insert(names.end(), row.begin(), row.end());
    if (row.size() < 2) continue;
    ++paired;
    const bool holds = std::ranges::any_of(row, [&](const std::u16string_view& name) {
      return std::ranges::any_of(
          row, [&](const std::u16string_view& other) { return &other != &name && name.find(other) != name.npos; });
    });
    variants += holds ? 1 : 0;
  }
  std::ranges::sort(names);
  return shape && 2 * variants <= paired && std::ranges::adjacent_find(names) == names.end() &&
         (!severalWords || RunsInOrder(grid));
}

/// Marks the columns whose lines, a cell's lines each, are mostly long, and those that they fill: measured across the
/// extent of the column's cells that span no other, a justified line's gaps included, which may be as wide as a
/// column's.
void MeasureLines(const FoundTable& table, TableMeasures& measures) {
  std::vector<std::pair<double, double>> extents(table.columnCount, {table.box.x0, table.box.x1});
  for (const FoundCell& cell : table.cells) {
    if (cell.colSpan == 1) extents[cell.column] = {cell.box.x0, cell.box.x1};
  }
  std::vector<size_t> lines(table.columnCount);
  std::vector<size_t> longLines(table.columnCount);
  std::vector<double> widths(table.columnCount);
  for (const FoundCell& cell : table.cells) {
    const std::span<const Fragment> text = table.TextOf(cell);
    if (text.empty()) continue;
    const double width = text.back().box.x1 - text.front().box.x0;
    ++lines[cell.column];
    longLines[cell.column] += width >= kShortestProseLine * text.front().size ? 1 : 0;
    widths[cell.column] += width;
  }
  for (size_t column = 0; column < measures.columns.size(); ++column) {
    ColumnMeasures& measured = measures.columns[column];
    measured.mostlyLong = lines[column] > 0 && 2 * longLines[column] >= lines[column];
    measured.fills =
        lines[column] >= kFewestValues && measured.mostlyLong &&
        4 * widths[column] >= 3 * (extents[column].second - extents[column].first) * static_cast<double>(lines[column]);
  }
}

/// Marks the columns that hold the lines of code or the strokes of a drawing made of characters.
void MeasureCodeAndDrawings(const PageContent& content, const FoundTable& table, TableMeasures& measures) {
  const std::vector<bool> code = ColumnsOfCode(content, table);
  const std::vector<bool> drawn = ColumnsDrawnInCharacters(content, table);
  for (size_t column = 0; column < measures.columns.size(); ++column) {
    measures.columns[column].code = code[column];
    measures.columns[column].drawn = drawn[column];
  }
}

/// Marks the columns whose long lines that end in no stop mostly go on in lowercase on the row below, as a sentence
/// goes on from line to line; a row that holds no text in the column ends the run.
void MeasureRunOn(const PageContent& content, const FoundTable& table, TableMeasures& measures) {
  constexpr std::u16string_view kStops = u".:;!?";
  const size_t columns = measures.columns.size();
  std::vector<size_t> open(columns);
  std::vector<size_t> goingOn(columns);
  std::vector<int32_t> lastRow(columns, -1);   ///< The row of the column's last cell.
  std::vector<bool> lastOpen(columns, false);  ///< Whether that cell's text is long and ends in no stop.
  for (const FoundCell& cell : table.cells) {
    const auto column = static_cast<size_t>(cell.column);
    const bool follows = lastOpen[column] && lastRow[column] + 1 == cell.row;
    lastRow[column] = cell.row;
    lastOpen[column] = false;
    const std::span<const Fragment> text = table.TextOf(cell);
    if (text.empty()) continue;
    const Fragment& first = text.front();
    const Fragment& last = text.back();
    if (follows) {
      const std::u16string next = TextOf(content, first);
      const std::u16string_view start = Trimmed(next);
      goingOn[column] += !start.empty() && IsLowercase(start.front()) ? 1 : 0;
    }
    const std::u16string ending = TextOf(content, last);
    const std::u16string_view end = Trimmed(ending);
    const bool isLong = last.box.x1 - first.box.x0 >= kShortestProseLine * first.size;
    lastOpen[column] = isLong && !end.empty() && kStops.find(end.back()) == kStops.npos;
    open[column] += lastOpen[column] ? 1 : 0;
  }
  for (size_t column = 0; column < columns; ++column)
    measures.columns[column].runsOn = 2 * goingOn[column] > open[column];
}

/// Whether a cell's last line ends in a word that a hyphen breaks after a lowercase letter: the rest of a word that an
/// earlier line of the cell breaks stands in the cell's lines under it, and the rest of one that its last line breaks
/// stands in no line of it. A cell's lines are read by their baselines, since a head over several columns holds the
/// text of each in turn.
bool BreaksWords(const PageContent& content, const FoundTable& table) {
  return std::ranges::any_of(table.cells, [&](const FoundCell& cell) {
    const std::span<const Fragment> text = table.TextOf(cell);
    if (text.empty()) return false;
    // Of the lowest line, the fragment that ends it.
    const Fragment* lowest = &text.front();
    for (const Fragment& fragment : text) {
      if (fragment.baseline < lowest->baseline) lowest = &fragment;
    }
    const Fragment* end = lowest;
    for (const Fragment& fragment : text) {
      if (OnSameLine(fragment, *lowest) && fragment.box.x1 > end->box.x1) end = &fragment;
    }
    const std::u16string last = TextOf(content, *end);
    const size_t at = last.find_last_not_of(u' ');
    return at != last.npos && at > 0 && IsHyphen(last[at]) && IsLowercase(last[at - 1]);
  });
}

/// Stretches between blanks that hold a letter.
size_t WordsOf(std::u16string_view text) {
  return static_cast<size_t>(std::ranges::count_if(
      WordsIn(text), [](std::u16string_view word) { return std::ranges::any_of(word, IsLetter); }));
}

/// Marks the last column where the body's text stands in two columns alone, the first of terms, few of them phrases,
/// and most cells of the second, on their rows, hold two words or more and more than their terms: descriptions, as a
/// glossary, the choices of a question or the fields of a form set them beside what they tell of.
void MeasureDescriptions(const FoundTable& table, const std::vector<std::vector<std::u16string>>& grid, int32_t body,
                         TableMeasures& measures) {
  std::vector<size_t> filled;
  for (size_t column = 0; column < measures.columns.size(); ++column) {
    if (measures.columns[column].filled > 0) filled.push_back(column);
  }
  if (filled.size() != 2) return;
  const ColumnMeasures& terms = measures.columns[filled.front()];
  if (2 * terms.kinds[static_cast<size_t>(CellKind::kPhrase)] > terms.filled) return;
  size_t descriptions = 0;
  size_t described = 0;
  for (int32_t row = body; row < table.rowCount; ++row) {
    const std::u16string_view text = grid[row][filled.back()];
    if (text.empty()) continue;
    ++descriptions;
    const size_t words = WordsOf(text);
    described += words >= 2 && words > WordsOf(grid[row][filled.front()]) ? 1 : 0;
  }
  measures.columns[filled.back()].describes = 2 * described > descriptions;
}

}  // namespace

bool LabelsNextGroup(std::u16string_view first, std::u16string_view next) {
  const std::optional<RowLabel> from = LabelOf(first);
  const std::optional<RowLabel> to = LabelOf(next);
  return from && to && from->size() == to->size() && std::equal(from->begin(), from->end() - 1, to->begin()) &&
         to->back() == from->back() + 1;
}

bool IsLocator(std::u16string_view cell) {
  // An index lists an entry's pages after a comma and a blank, and ends those that run on to the next line in one.
  if (EndsInLeadersAndPageNumber(cell) ||
      ((KindOf(cell) == CellKind::kPhrase || cell.find(u", ") != cell.npos || cell.ends_with(u',')) &&
       EndsInPageNumbers(cell)))
    return true;
  // A page is numbered without a leading zero; a code is not, as "07024" is.
  return PageNumberAfterLeaders(cell) && !(cell.size() > 1 && cell.front() == u'0');
}

bool HoldsLeaders(const std::vector<std::vector<std::u16string>>& grid) {
  return std::ranges::any_of(grid, [](const std::vector<std::u16string>& row) {
    return std::ranges::any_of(
        row, [](const std::u16string& cell) { return EndsInLeaders(cell) || EndsInLeadersAndPageNumber(cell); });
  });
}

bool LocatesItsRows(const std::vector<std::vector<std::u16string>>& grid, size_t column, bool leaders) {
  size_t filled = 0;
  size_t located = 0;
  size_t pages = 0;  ///< Alone in their cells.
  size_t titled = 0;
  std::optional<long> last;
  for (const std::vector<std::u16string>& row : grid) {
    const std::u16string_view cell = row[column];
    if (cell.empty()) continue;
    ++filled;
    if (!IsLocator(cell)) continue;
    ++located;
    const std::optional<long> page = PageNumberAfterLeaders(cell);
    if (!page) continue;
    ++pages;
    const auto before = std::find_if(std::make_reverse_iterator(row.begin() + static_cast<ptrdiff_t>(column)),
                                     row.rend(), [](const std::u16string& text) { return !text.empty(); });
    // Leaders lead from an entry to its page, whatever the entry and in whatever order, as in an index; where entries
    // have leaders, those that find little room shrink to a dot or two.
    if (before != row.rend() && (EndsInLeaders(*before) || (leaders && before->back() == u'.'))) {
      ++titled;
      continue;
    }
    if (last && *page < *last) return false;
    last = page;
    const CellKind title = before == row.rend() ? CellKind::kNumber : KindOf(*before);
    titled += title == CellKind::kName || title == CellKind::kPhrase ? 1 : 0;
  }
  return located >= kFewestValues && 4 * located >= 3 * filled && (pages == 0 || 2 * titled > pages);
}

bool RunsInOrder(std::vector<std::vector<std::u16string>> grid) {
  const auto isFilled = [](const std::u16string& name) { return !name.empty(); };
  for (size_t row = 1; row + 1 < grid.size(); ++row) {
    if (std::ranges::count_if(grid[row], isFilled) != 1) continue;
    const auto filled = std::ranges::find_if(grid[row], isFilled);
    std::u16string& above = grid[row - 1][filled - grid[row].begin()];
    if (above.empty()) continue;
    above += u' ' + *filled;
    filled->clear();
  }
  const size_t columns = grid.empty() ? 0 : grid.front().size();
  for (const bool byLater : {false, true}) {
    for (const bool down : {false, true}) {
      // Each cell takes the earliest of the initials that it may be sorted by which keeps the order.
      char16_t previous = 0;
      bool ordered = true;
      for (size_t outer = 0; ordered && outer < (down ? columns : grid.size()); ++outer) {
        for (size_t inner = 0; ordered && inner < (down ? grid.size() : columns); ++inner) {
          const std::u16string& name = down ? grid[inner][outer] : grid[outer][inner];
          if (name.empty()) continue;
          std::optional<char16_t> next;
          const size_t blank = name.find(u' ');
          for (size_t start = byLater && blank != name.npos ? blank + 1 : 0; start < name.size();) {
            const char16_t initial = InitialOf(std::u16string_view(name).substr(start));
            if (IsLetter(initial) && initial >= previous && (!next || initial < *next)) next = initial;
            if (!byLater) break;
            start = std::min(name.find(u' ', start), name.size()) + 1;
          }
          ordered = next.has_value();
          previous = next.value_or(previous);
        }
      }
      if (ordered) return true;
    }
  }
  return false;
}

CellKind KindOf(std::u16string_view text) {
  const std::vector<std::u16string_view> words = WordsIn(text);
  if (IsNumber(text) || IsRange(words)) return CellKind::kNumber;
  if (words.size() > 1) return IsProperName(words) ? CellKind::kName : CellKind::kPhrase;
  const bool letters = std::ranges::all_of(text, IsLetter);
  const bool capitalsAfter = std::ranges::any_of(text.substr(std::min<size_t>(1, text.size())), IsUppercase);
  return letters && !capitalsAfter ? CellKind::kName : CellKind::kCode;
}

bool ColumnMeasures::IsOfOneKind() const {
  return filled >= kFewestValues && 4 * kinds[static_cast<size_t>(Kind())] >= 3 * filled;
}

CellKind ColumnMeasures::Kind() const { return static_cast<CellKind>(std::ranges::max_element(kinds) - kinds.begin()); }

bool TableMeasures::RelatesValues() const {
  bool numbers = false;
  size_t values = 0;
  std::array<bool, kCellKinds> kinds{};
  for (const ColumnMeasures& column : columns) {
    if (!column.IsOfOneKind() || column.Kind() == CellKind::kPhrase || column.counts || column.locates) continue;
    ++values;
    kinds[static_cast<size_t>(column.Kind())] = true;
    numbers = numbers || column.Kind() == CellKind::kNumber;
  }
  return numbers || (values >= 2 && !listsNames && (std::ranges::count(kinds, true) >= 2 || !inOrder));
}

bool TableMeasures::Describes() const {
  return std::ranges::any_of(
      columns, [&](const ColumnMeasures& column) { return column.fills || (column.describes && !ruledWithin); });
}

bool TableMeasures::ListsCodeOrDrawing() const {
  return std::ranges::any_of(columns, [](const ColumnMeasures& column) { return column.code || column.drawn; });
}

bool TableMeasures::ReadsAsRunningText() const {
  bool filled = false;
  bool shortLines = false;
  for (const ColumnMeasures& column : columns) {
    if (column.fills && column.runsOn) return true;
    filled = filled || column.fills;
    shortLines = shortLines || !column.mostlyLong;
  }
  return breaksWords || namesInMargin || (filled && !shortLines);
}

bool TableMeasures::Locates() const {
  return std::ranges::any_of(columns, [](const ColumnMeasures& column) { return column.locates; });
}

std::string TableMeasures::Summary(bool rulesRead) const {
  constexpr const char* kNames[] = {"number", "code", "name", "phrase"};
  std::string summary = std::string("head ") + (HasHead() ? "yes" : "no");
  if (rulesRead) summary += std::string(", rules ") + (ruledWithin || framed ? "yes" : "no");
  summary += std::string(inOrder ? ", in order" : "") + (listsNames ? ", names alike" : "");
  summary += std::string(breaksWords ? ", breaks words" : "") + (namesInMargin ? ", names in the margin" : "");
  summary += ", columns:";
  for (const ColumnMeasures& column : columns) {
    summary += std::string(&column == &columns.front() ? " " : ", ") + kNames[static_cast<size_t>(column.Kind())];
    if (!column.IsOfOneKind()) summary += '*';
    if (column.counts) summary += " counting";
    if (column.locates) summary += " locating";
    if (column.fills) summary += " filling";
    if (column.code) summary += " listing";
    if (column.drawn) summary += " drawing";
    if (column.fills && column.runsOn) summary += " running on";
    if (column.describes) summary += " describing";
  }
  return summary;
}

std::u16string WordsOfCell(const PageContent& content, std::span<const Fragment> cell) {
  std::u16string words;
  for (const Fragment& fragment : cell) {
    bool blank = true;
    for (const char16_t character : ReadOf(content, fragment)) {
      if (!IsSpace(character) && blank && !words.empty()) words += u' ';
      if (!IsSpace(character)) words += character;
      blank = IsSpace(character);
    }
  }
  return words;
}

bool IsRuledWithin(const PageContent& content, const FoundTable& table) {
  const Rect& within = table.box;
  std::vector<RulePiece> level;
  std::vector<RulePiece> upright;
  for (const uint32_t index : table.drawings) {
    const Rect& box = content.drawings[index].box;
    const Point centre{(box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2};
    if (box.Height() <= kThickestLine && box.Width() > box.Height() && centre.y > within.y0 && centre.y < within.y1)
      level.push_back({centre.y, box.x0, box.x1});
    if (box.Width() <= kThickestLine && box.Height() > box.Width() && centre.x > within.x0 && centre.x < within.x1)
      upright.push_back({centre.x, box.y0, box.y1});
  }
  return RunsAlongMostOf(std::move(level), within.Width()) || RunsAlongMostOf(std::move(upright), within.Height());
}

TableMeasures MeasuresOf(const PageContent& content, const FoundTable& table, bool headRuledOff) {
  TableMeasures measures{.columns = std::vector<ColumnMeasures>(table.columnCount),
                         .ruledHead = headRuledOff,
                         .ruledWithin = IsRuledWithin(content, table),
                         .framed = std::ranges::any_of(table.drawings, [&](uint32_t index) {
                           const Drawing& drawing = content.drawings[index];
                           return drawing.closed && Union(drawing.box, table.box) == drawing.box;
                         })};
  // The words of each cell, where it begins.
  std::vector<std::vector<std::u16string>> grid(table.rowCount, std::vector<std::u16string>(table.columnCount));
  for (const FoundCell& cell : table.cells) {
    if (!cell.IsEmpty()) grid[cell.row][cell.column] = WordsOfCell(content, table.TextOf(cell));
  }
  measures.listsNames = IsListOfNames(table, grid);
  // A row of strokes under the first row or two sets them off as a head, as a rule would.
  int32_t body = table.headerRows;
  for (int32_t row = 1; row < std::min<int32_t>(table.rowCount, kMostHeadRows + 1); ++row) {
    if (!IsRuleOfCharacters(grid[row])) continue;
    measures.ruledHead = true;
    grid[row].assign(table.columnCount, {});
    body = std::max(body, row + 1);
  }
  for (const FoundCell& cell : table.cells) {
    if (cell.row < body || cell.colSpan != 1 || grid[cell.row][cell.column].empty()) continue;
    ColumnMeasures& column = measures.columns[cell.column];
    ++column.filled;
    ++column.kinds[static_cast<size_t>(KindOf(grid[cell.row][cell.column]))];
  }
  // Numbers that label their rows stand before what they number, in the first column that holds text.
  const auto labels = static_cast<size_t>(
      std::ranges::find_if(measures.columns, [](const ColumnMeasures& column) { return column.filled > 0; }) -
      measures.columns.begin());
  for (size_t column = 0; column < measures.columns.size() && column <= labels; ++column)
    measures.columns[column].counts = CountsRows(grid, body, column, measures.columns[column].filled);
  // Numbers in brackets that rise down the last column that holds text number its rows, as a display numbers its
  // equations: "(1)", "(2a)", "(3.4)".
  const auto numbers = std::ranges::find_if(measures.columns.rbegin(), measures.columns.rend(),
                                            [](const ColumnMeasures& column) { return column.filled > 0; });
  if (numbers != measures.columns.rend() && numbers.base() - 1 != measures.columns.begin() + labels) {
    const auto column = static_cast<size_t>(numbers.base() - 1 - measures.columns.begin());
    std::optional<RowLabel> last;
    size_t numbered = 0;
    bool rises = true;
    for (int32_t row = body; rises && row < table.rowCount; ++row) {
      const std::u16string_view text = grid[row][column];
      if (text.empty()) continue;
      std::optional<RowLabel> label;
      if (text.size() >= 3 && text.front() == u'(' && text.back() == u')')
        label = LabelOf(text.substr(1, text.size() - 2));
      rises = label && (!last || *label > *last);
      last = std::move(label);
      ++numbered;
    }
    numbers->counts = rises && numbered >= kFewestValues;
  }
  MeasureLines(table, measures);
  MeasureCodeAndDrawings(content, table, measures);
  MeasureRunOn(content, table, measures);
  measures.breaksWords = BreaksWords(content, table);
  MeasureDescriptions(table, grid, body, measures);
  // Lines at the top that cross the gaps of the rows below are no head by that alone: a line of running text, code
  // or a question above text set in columns crosses them too. A head is set apart from its body.
  measures.headed = IsHeadedInBoldOrCapitals(content, table);
  MeasureLocators(table, grid, body, measures);
  grid.erase(grid.begin(), grid.begin() + body);
  measures.inOrder = RunsInOrder(std::move(grid));
  return measures;
}

}  // namespace host::tagwright
