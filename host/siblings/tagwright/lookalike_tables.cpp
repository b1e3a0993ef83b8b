#include "host/siblings/tagwright/lookalike_tables.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>

#include "host/pdf/content/characters.h"
#include "host/siblings/tagwright/page_lines.h"

namespace host::tagwright {
namespace {

constexpr size_t kFewestRows = 3;
/// In digits.
constexpr size_t kLongestNumber = 6;

/// The text of a cell as the table holds it; none where no cell begins.
using Cell = std::span<const Fragment>;

/// A row of the table by its columns: of each, the text of the cell that begins in it.
struct RowOfColumns {
  std::vector<Cell> columns;
};

std::vector<RowOfColumns> RowsOf(const FoundTable& table) {
  std::vector<RowOfColumns> rows;
  for (const std::span<const FoundCell> row : table.Rows()) {
    rows.push_back({std::vector<Cell>(table.columnCount)});
    for (const FoundCell& cell : row) rows.back().columns[cell.column] = table.TextOf(cell);
  }
  return rows;
}

bool HasText(Cell cell) { return !cell.empty(); }

/// The text of a cell, its fragments parted by a blank.
std::u16string TextOfCell(const PageContent& content, Cell cell) {
  std::u16string joined;
  for (const Fragment& fragment : cell) joined += TextOf(content, fragment) + u' ';
  return std::u16string(Trimmed(joined));
}

/// The text of a cell as it reads, with blanks where its glyphs only show gaps between its words.
std::u16string ReadOfCell(const PageContent& content, Cell cell) {
  std::u16string joined;
  for (const Fragment& fragment : cell) joined += ReadOf(content, fragment) + u' ';
  return std::u16string(Trimmed(joined));
}

/// The number of a run of digits, if that is all there is.
std::optional<long> NumberOf(std::u16string_view digits) {
  if (digits.empty() || digits.size() > kLongestNumber || !std::ranges::all_of(digits, IsDigit)) return std::nullopt;
  long number = 0;
  for (const char16_t digit : digits) number = 10 * number + (digit - u'0');
  return number;
}

/// Whether the text holds a word of two letters or more, as a title does and a formula's symbols do not.
bool HasWord(std::u16string_view text) {
  return std::ranges::adjacent_find(text, [](char16_t a, char16_t b) { return IsLetter(a) && IsLetter(b); }) !=
         text.end();
}

bool IsFixedPitch(Cell cell) {
  return std::ranges::all_of(cell, [](const Fragment& fragment) { return fragment.monospace; });
}

/// A number that leads a line of a listing, with the glyphs that follow it in its fragment.
struct LineNumber {
  long number = 0;
  double size = 0;      ///< Of its type.
  double codeSize = 0;  ///< Of the first glyph in fixed pitch after it.
  size_t codeGlyphs = 0;
  size_t otherGlyphs = 0;
  bool guarded = false;
  bool inGuard = false;

  /// Counts the glyphs from `first` to `end` that are set in fixed pitch, and the others, but blanks and guards: a
  /// documented source sets the names of the versions that a line of code belongs to between angle brackets.
  void Count(const PageContent& content, uint32_t first, uint32_t end) {
    for (uint32_t index = first; index < end; ++index) {
      const Glyph& glyph = content.glyphs[index];
      if (content.IsBlank(glyph)) continue;
      const std::u16string_view characters = content.TextOf(glyph);
      if (characters == u"\u27E8") {
        inGuard = true;
        guarded = true;
      }
      if (inGuard) {
        inGuard = characters != u"\u27E9";
        continue;
      }
      if (!IsCode(content, glyph)) {
        ++otherGlyphs;
        continue;
      }
      if (codeGlyphs++ == 0) codeSize = content.RunOf(glyph).style.size;
    }
  }

  /// Most of the line is code, in type larger than the number's: a listing's numbers are set small beside it. A line
  /// that holds nothing but a guard is one of the source's too.
  bool NumbersCode() const {
    if (guarded && codeGlyphs == 0 && otherGlyphs == 0) return true;
    return codeGlyphs > otherGlyphs && codeSize > size && !SameSize(codeSize, size);
  }
};

/// The number that leads the fragment, set in a type other than fixed pitch, as a listing's line numbers are and the
/// numbers that a program prints in its rows are not, and what follows it there.
std::optional<LineNumber> LineNumberOf(const PageContent& content, const Fragment& fragment) {
  LineNumber line;
  std::u16string digits;
  uint32_t index = fragment.firstGlyph;
  for (; index < fragment.endGlyph; ++index) {
    const Glyph& glyph = content.glyphs[index];
    const std::u16string_view characters = content.TextOf(glyph);
    if (characters.empty() || !std::ranges::all_of(characters, IsDigit) || IsCode(content, glyph)) break;
    digits += characters;
    line.size = content.RunOf(glyph).style.size;
  }
  const std::optional<long> number = NumberOf(digits);
  if (!number) return std::nullopt;
  line.number = *number;
  line.Count(content, index, fragment.endGlyph);
  return line;
}

/// Of each column of a table, whether it holds no values, as code's lines and a drawing's strokes hold none.
using Marks = std::vector<bool>;

/// Numbers that count their rows by one in the first column that a number leads, most of them before code, with
/// nothing before them but names in fixed pitch, the head's rows included: two lines are the fewest that a count by
/// one shows in. The rows without a number are running text about the code; a line of code may hold what a tool reads
/// out of it too, as the guards of a documented source do, or be nothing else. Marks the numbers' column and those
/// after it, which the numbered lines fill.
void MarkNumberedCode(const PageContent& content, std::span<const RowOfColumns> rows, Marks& marks) {
  std::optional<size_t> numbers;
  std::optional<double> numberSize;
  std::optional<long> previous;
  size_t numbered = 0;
  size_t code = 0;
  for (const RowOfColumns& row : rows) {
    for (size_t column = 0; column < row.columns.size(); ++column) {
      const Cell cell = row.columns[column];
      if (cell.empty()) continue;
      const Fragment& first = cell.front();
      // Line numbers are all of one size; a heading's number is larger.
      std::optional<LineNumber> number = LineNumberOf(content, first);
      if (number && numberSize && !SameSize(*numberSize, number->size)) number.reset();
      if (!number) {
        // A name in the margin, or the row holds no number.
        if (cell.size() == 1 && first.monospace) continue;
        break;
      }
      if ((numbers && *numbers != column) || (previous && number->number != *previous + 1)) return;
      numbers = column;
      numberSize = number->size;
      previous = number->number;
      ++numbered;
      for (const Cell after : std::span(row.columns).subspan(column)) {
        for (const Fragment& fragment : after) {
          if (&fragment != &cell.front()) number->Count(content, fragment.firstGlyph, fragment.endGlyph);
        }
      }
      code += number->NumbersCode() ? 1 : 0;
      break;
    }
  }
  if (!numbers || code < 2 || 2 * code <= numbered) return;
  for (size_t column = *numbers; column < marks.size(); ++column) marks[column] = true;
}

/// Whether the glyph at `index` of the fragment stands apart from the one before it, by a blank or a gap as wide.
bool IsApart(const PageContent& content, const Fragment& fragment, uint32_t index) {
  constexpr double kNarrowestBlank = 0.2;  // In ems.
  const Glyph& glyph = content.glyphs[index];
  return content.IsBlank(glyph) || (index > fragment.firstGlyph &&
                                    glyph.start - content.glyphs[index - 1].end >= kNarrowestBlank * fragment.size);
}

/// The signs that begin the fragment, up to a blank or a gap as wide.
std::u16string LeadingMark(const PageContent& content, const Fragment& fragment) {
  std::u16string mark;
  for (uint32_t index = fragment.firstGlyph; index < fragment.endGlyph && !IsApart(content, fragment, index); ++index)
    mark += content.TextOf(content.glyphs[index]);
  return mark;
}

/// The signs that end the fragment, after its last blank or gap as wide.
std::u16string TrailingMark(const PageContent& content, const Fragment& fragment) {
  uint32_t end = fragment.endGlyph;
  while (end > fragment.firstGlyph && content.IsBlank(content.glyphs[end - 1])) --end;
  uint32_t start = end;
  while (start > fragment.firstGlyph && !content.IsBlank(content.glyphs[start - 1])) {
    // The mark begins at a glyph set apart from the one before it.
    if (IsApart(content, fragment, --start)) break;
  }
  std::u16string mark;
  for (uint32_t index = start; index < end; ++index) mark += content.TextOf(content.glyphs[index]);
  return mark;
}

/// A mark that opens a comment in a programming language; one sign may be repeated, as "##" and "%%" stress one.
bool IsCommentMark(std::u16string_view mark) {
  constexpr std::u16string_view kRepeated = u"#%;";
  if (!mark.empty() && kRepeated.find(mark.front()) != kRepeated.npos &&
      mark.find_first_not_of(mark.front()) == mark.npos)
    return true;
  return mark == u"//" || mark == u"/*" || mark == u"--";
}

/// A mark that gives a name or a key its value, alone or with the value set close after it, as "=\normalsize" is.
bool IsAssignment(std::u16string_view mark) {
  constexpr std::u16string_view kSigns[] = {u":=", u"<-", u"=>", u"="};
  return std::ranges::any_of(kSigns, [&](std::u16string_view sign) {
    if (!mark.starts_with(sign)) return false;
    if (mark.size() == sign.size()) return true;
    // A value begins with a word, a number, a command or a string; another sign makes a sign of relation, as "==".
    const char16_t next = mark[sign.size()];
    return IsLetter(next) || IsDigit(next) || next == u'\\' || next == u'"';
  });
}

/// Whether every cell of the rows is set in fixed pitch, as code is.
bool IsAllFixedPitch(std::span<const RowOfColumns> rows) {
  return std::ranges::all_of(rows, [&](const RowOfColumns& row) {
    return std::ranges::all_of(row.columns, [&](const auto& cell) { return IsFixedPitch(cell); });
  });
}

/// In code in fixed pitch, all of it, a column whose every cell is a comment or ends a statement, or one after the
/// first whose every cell gives a value, as code that sets its keys aligns the values, or as a program prints its names
/// and values.
void MarkColumnsOfCode(const PageContent& content, std::span<const RowOfColumns> rows, Marks& marks) {
  for (size_t column = 0; column < rows.front().columns.size(); ++column) {
    size_t filled = 0;
    bool comments = true;
    bool values = column > 0;
    bool assigned = column > 0;
    bool statements = true;
    for (const RowOfColumns& row : rows) {
      if (row.columns[column].empty()) continue;
      const std::u16string mark = LeadingMark(content, row.columns[column].front());
      ++filled;
      comments = comments && IsCommentMark(mark);
      values = values && IsAssignment(mark);
      // The sign may end the name before the value instead.
      assigned = assigned && !row.columns[column - 1].empty() &&
                 IsAssignment(TrailingMark(content, row.columns[column - 1].back()));
      statements = statements && TrailingMark(content, row.columns[column].back()).ends_with(u';');
    }
    if ((comments || values || assigned || statements) && filled >= kFewestRows) marks[column] = true;
  }
}

/// Whether the mark is a sign of code's syntax: a command, which an escape begins, as "\cr" and "\\" are, or signs that
/// end a statement, part its arguments or open and close its blocks, as ";", "&" and "{" do. Strokes draw, and the
/// signs that stand beside numbers, as "%" and "$" do, are units, which values end in.
bool IsSignOfSyntax(std::u16string_view mark) {
  constexpr std::u16string_view kSyntax = u";,&{}()[]";
  return !mark.empty() && (mark.front() == u'\\' || mark.find_first_not_of(kSyntax) == mark.npos);
}

/// In code in fixed pitch, all of it, a column of the ends of its lines, three or more, each its row's last cell, that
/// all end in one sign of its syntax set apart, as the lines of a table's source end in the command that ends a row:
/// a table's rows end in values, which differ, or in their units.
void MarkLinesEndingAlike(const PageContent& content, std::span<const RowOfColumns> rows, Marks& marks) {
  // Of each row, the column after its last cell.
  std::vector<size_t> ends;
  for (const RowOfColumns& row : rows) {
    size_t end = row.columns.size();
    while (end > 0 && row.columns[end - 1].empty()) --end;
    ends.push_back(end);
  }
  for (size_t column = 0; column < marks.size(); ++column) {
    std::optional<std::u16string> end;
    size_t filled = 0;
    bool alike = true;
    for (size_t row = 0; alike && row < rows.size(); ++row) {
      const Cell cell = rows[row].columns[column];
      if (cell.empty()) continue;
      std::u16string mark = TrailingMark(content, cell.back());
      alike = ends[row] == column + 1 && IsSignOfSyntax(mark) && (!end || *end == mark);
      end = std::move(mark);
      ++filled;
    }
    if (alike && filled >= kFewestRows) marks[column] = true;
  }
}

/// A pair of brackets that code opens and closes, or of the words that open and close its blocks.
struct Delimiter {
  std::u16string_view open;
  std::u16string_view close;
  bool word = false;
};

/// The longer of two signs that begin alike first: "<" alone is a sign of relation, "<<" opens a dictionary.
constexpr Delimiter kDelimiters[] = {{u"<<", u">>"}, {u"(", u")"},         {u"[", u"]"},
                                     {u"{", u"}"},   {u"if", u"fi", true}, {u"begin", u"end", true}};

/// A delimiter in a text: which one, and whether it opens.
struct DelimiterMark {
  size_t kind = 0;
  bool opens = false;
};

/// The delimiters of the text, from the left. A word opens or closes a block only as a word of its own.
std::vector<DelimiterMark> DelimitersOf(std::u16string_view text) {
  std::vector<DelimiterMark> found;
  for (size_t at = 0; at < text.size();) {
    const std::u16string_view rest = text.substr(at);
    const size_t length =
        IsLetter(rest.front()) ? static_cast<size_t>(std::ranges::find_if_not(rest, IsLetter) - rest.begin()) : 0;
    const auto matches = [&](std::u16string_view mark, bool word) {
      return word ? rest.substr(0, length) == mark : length == 0 && rest.starts_with(mark);
    };
    const auto kind = std::ranges::find_if(kDelimiters, [&](const Delimiter& delimiter) {
      return matches(delimiter.open, delimiter.word) || matches(delimiter.close, delimiter.word);
    });
    if (kind == std::end(kDelimiters)) {
      at += std::max<size_t>(length, 1);
      continue;
    }
    const bool opens = matches(kind->open, kind->word);
    found.push_back({static_cast<size_t>(kind - std::begin(kDelimiters)), opens});
    at += (opens ? kind->open : kind->close).size();
  }
  return found;
}

/// Code in fixed pitch that nests over its lines: in its columns, two brackets or more, or words that open blocks, that
/// close on a later line of their column, with words between, as a listing's blocks and dictionaries do. The cells of
/// a table close what they open, and a line that runs on in the cell below closes one at most. Marks the columns that
/// hold such blocks.
void MarkNestingOverLines(const PageContent& content, std::span<const RowOfColumns> rows, Marks& marks) {
  constexpr size_t kFewestBlocks = 2;
  std::vector<size_t> blocks(marks.size());
  for (size_t column = 0; column < marks.size(); ++column) {
    // Of each delimiter, the rows of those still open; of the rows above each, how many hold a word.
    std::vector<std::vector<size_t>> open(std::size(kDelimiters));
    std::vector<size_t> worded = {0};
    for (size_t row = 0; row < rows.size(); ++row) {
      const Cell cell = rows[row].columns[column];
      const std::u16string words = cell.empty() ? std::u16string() : ReadOfCell(content, cell);
      for (const auto& [kind, opens] : DelimitersOf(words)) {
        if (opens) {
          open[kind].push_back(row);
        } else if (!open[kind].empty()) {
          const size_t from = open[kind].back();
          open[kind].pop_back();
          blocks[column] += from < row && worded[row] > worded[from + 1] ? 1 : 0;
        }
      }
      worded.push_back(worded.back() + (HasWord(words) ? 1 : 0));
    }
  }
  if (std::reduce(blocks.begin(), blocks.end()) < kFewestBlocks) return;
  for (size_t column = 0; column < marks.size(); ++column) marks[column] = marks[column] || blocks[column] > 0;
}

/// The rules of a grammar: a column of nothing but the signs that define a name, "::=", that give it another choice,
/// "|", and that end its rule, ";", with the name that a rule defines before its sign and none before its choices.
void MarkGrammar(const PageContent& content, std::span<const RowOfColumns> rows, Marks& marks) {
  for (size_t column = 1; column < marks.size(); ++column) {
    size_t definitions = 0;
    const bool signs = std::ranges::all_of(rows, [&](const RowOfColumns& row) {
      if (row.columns[column].empty()) return true;
      const std::u16string sign = TextOfCell(content, row.columns[column]);
      const bool named = std::ranges::any_of(std::span(row.columns).first(column), HasText);
      definitions += sign == u"::=" && named ? 1 : 0;
      return (sign == u"::=" && named) || ((sign == u"|" || sign == u";") && !named);
    });
    if (signs && definitions > 0) marks[column] = true;
  }
}

/// Whether the cell draws a line in characters: one stroke three times or more in a row, with another stroke beside
/// it, as a bar "+|||+" or an axis "+----+" of a plot is drawn; a stroke alone stands for nothing, as a dash does.
bool DrawsLine(std::u16string_view cell) {
  constexpr size_t kShortestLine = 3;
  const auto isStroke = [](char16_t c) {
    return std::u16string_view(u"-|+=_").find(c) != std::u16string_view::npos || (c >= u'\u2500' && c <= u'\u257F');
  };
  size_t run = 0;
  bool line = false;
  std::optional<char16_t> stroke;
  bool strokes = false;
  for (size_t at = 0; at < cell.size(); ++at) {
    const char16_t character = cell[at];
    if (!isStroke(character)) {
      run = 0;
      continue;
    }
    run = at > 0 && cell[at - 1] == character ? run + 1 : 1;
    line = line || run >= kShortestLine;
    strokes = strokes || (stroke && *stroke != character);
    stroke = character;
  }
  return line && strokes;
}

/// A plot that a program draws in characters: every row draws a line of it. Marks the columns that draw its lines.
void MarkPlot(const PageContent& content, std::span<const RowOfColumns> rows, Marks& marks) {
  Marks drawn(marks.size());
  for (const RowOfColumns& row : rows) {
    bool draws = false;
    for (size_t column = 0; column < row.columns.size(); ++column) {
      const Cell cell = row.columns[column];
      if (cell.empty() || !DrawsLine(TextOfCell(content, cell))) continue;
      drawn[column] = true;
      draws = true;
    }
    if (!draws) return;
  }
  for (size_t column = 0; column < marks.size(); ++column) marks[column] = marks[column] || drawn[column];
}

/// A tree of directories: in a column, names that end in a slash over names indented under them, twice or more, as
/// the nesting of directories is shown. Marks the columns that so nest them.
void MarkTreeOfDirectories(const PageContent& content, std::span<const RowOfColumns> rows, Marks& marks) {
  // In ems: a blank of fixed pitch.
  constexpr double kNarrowestIndent = 0.5;
  constexpr size_t kFewestDirectories = 2;
  std::vector<size_t> nested(marks.size());
  for (size_t column = 0; column < marks.size(); ++column) {
    const Fragment* directory = nullptr;
    for (const RowOfColumns& row : rows) {
      const Cell cell = row.columns[column];
      if (cell.empty()) {
        directory = nullptr;
        continue;
      }
      const Fragment& first = cell.front();
      if (directory != nullptr && first.box.x0 - directory->box.x0 >= kNarrowestIndent * first.size) ++nested[column];
      const std::u16string name = TextOfCell(content, cell);
      directory = name.ends_with(u'/') && std::ranges::any_of(name, IsLetter) ? &first : nullptr;
    }
  }
  if (std::reduce(nested.begin(), nested.end()) < kFewestDirectories) return;
  for (size_t column = 0; column < marks.size(); ++column) marks[column] = marks[column] || nested[column] > 0;
}

}  // namespace

std::vector<bool> ColumnsOfCode(const PageContent& content, const FoundTable& table) {
  Marks marks(table.columnCount);
  const std::vector<RowOfColumns> rows = RowsOf(table);
  if (rows.empty()) return marks;
  MarkNumberedCode(content, rows, marks);
  MarkGrammar(content, rows, marks);
  if (!IsAllFixedPitch(rows)) return marks;
  MarkColumnsOfCode(content, rows, marks);
  MarkNestingOverLines(content, rows, marks);
  MarkLinesEndingAlike(content, rows, marks);
  return marks;
}

std::vector<bool> ColumnsDrawnInCharacters(const PageContent& content, const FoundTable& table) {
  Marks marks(table.columnCount);
  const std::vector<RowOfColumns> rows = RowsOf(table);
  if (rows.empty()) return marks;
  MarkPlot(content, rows, marks);
  MarkTreeOfDirectories(content, rows, marks);
  return marks;
}

}  // namespace host::tagwright
