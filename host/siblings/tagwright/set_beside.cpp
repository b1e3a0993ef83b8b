#include "host/siblings/tagwright/set_beside.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/pdf/content/characters.h"
#include "host/siblings/tagwright/drawing_measures.h"
#include "host/siblings/tagwright/page_lines.h"
#include "host/siblings/tagwright/page_numbers.h"
#include "host/siblings/tagwright/table_heads.h"
#include "host/siblings/tagwright/table_measures.h"

namespace host::tagwright {
namespace {

/// A line of this many words reads as a phrase, as a description does; a name or a value has fewer.
constexpr size_t kPhraseWords = 3;

/// Stretches between blanks that hold a letter.
size_t WordsOf(const std::u16string& text) {
  size_t words = 0;
  bool letter = false;
  for (const char16_t character : text) {
    if (IsSpace(character)) {
      words += letter ? 1 : 0;
      letter = false;
    } else {
      letter = letter || IsLetter(character);
    }
  }
  return words + (letter ? 1 : 0);
}

/// Of each line of a cell's text, from the top, how many words it holds.
std::vector<size_t> WordsOnLines(const PageContent& content, std::span<const Fragment> cell) {
  std::vector<size_t> lines;
  const Fragment* previous = nullptr;
  for (const Fragment& fragment : cell) {
    const size_t words = WordsOf(ReadOf(content, fragment));
    if (previous != nullptr && OnSameLine(*previous, fragment)) {
      lines.back() += words;
    } else {
      lines.push_back(words);
    }
    previous = &fragment;
  }
  return lines;
}

/// The words of a cell's text, each after one blank, the first included, as the shapes of names are read from them.
std::u16string WordsAfterBlanks(const PageContent& content, std::span<const Fragment> cell) {
  std::u16string words = WordsOfCell(content, cell);
  return words.empty() ? words : u' ' + words;
}

/// Whether a line of a cell's text reads as a phrase.
bool IsPhrase(const PageContent& content, std::span<const Fragment> cell) {
  return std::ranges::any_of(WordsOnLines(content, cell), [](size_t words) { return words >= kPhraseWords; });
}

/// Whether most of the cells of the column that hold text, in that column alone, read as phrases.
bool HoldsPhrases(const PageContent& content, const FoundTable& table, int32_t column) {
  size_t filled = 0;
  size_t phrases = 0;
  for (const FoundCell& cell : table.cells) {
    if (cell.column != column || cell.colSpan != 1 || cell.IsEmpty()) continue;
    ++filled;
    phrases += IsPhrase(content, table.TextOf(cell)) ? 1 : 0;
  }
  return 2 * phrases > filled;
}

/// Whether rows at the top say what the columns hold: a first row in bold or in capitals, or rows taken for a header
/// whose column of descriptions holds no phrase. Those whose descriptions hold a phrase are entries, taken for a header
/// where a term reaches further right than those below it.
bool IsHeaded(const PageContent& content, const FoundTable& table, int32_t descriptions) {
  if (IsHeadedInBoldOrCapitals(content, table)) return true;
  return table.headerRows > 0 && std::ranges::none_of(table.cells, [&](const FoundCell& cell) {
           return cell.row < table.headerRows && (cell.column == descriptions || cell.colSpan > 1) &&
                  IsPhrase(content, table.TextOf(cell));
         });
}

/// Whether most descriptions of the column after `column` hold two words or more, and more than their terms in it.
bool DescribesItsTerms(const PageContent& content, const FoundTable& table, int32_t column) {
  std::vector<size_t> terms(table.rowCount);
  std::vector<std::optional<size_t>> descriptions(table.rowCount);
  for (const FoundCell& cell : table.cells) {
    if (cell.colSpan != 1 || cell.IsEmpty()) continue;
    const size_t words = WordsOf(WordsAfterBlanks(content, table.TextOf(cell)));
    if (cell.column == column) terms[cell.row] = words;
    if (cell.column == column + 1) descriptions[cell.row] = words;
  }
  size_t filled = 0;
  size_t described = 0;
  for (int32_t row = 0; row < table.rowCount; ++row) {
    if (!descriptions[row]) continue;
    ++filled;
    described += *descriptions[row] >= 2 && *descriptions[row] > terms[row] ? 1 : 0;
  }
  return 2 * described > filled;
}

/// Whether the first column holds text, and only on rows whose other columns hold none, as the heads of the groups of
/// a list stand on lines of their own before the entries under them.
bool HoldsGroupHeads(const FoundTable& table) {
  std::vector<bool> heads(table.rowCount);
  std::vector<bool> entries(table.rowCount);
  for (const FoundCell& cell : table.cells) {
    if (cell.IsEmpty()) continue;
    (cell.column == 0 && cell.colSpan == 1 ? heads : entries)[cell.row] = true;
  }
  bool any = false;
  for (int32_t row = 0; row < table.rowCount; ++row) {
    if (heads[row] && entries[row]) return false;
    any = any || heads[row];
  }
  return any;
}

/// Terms beside their descriptions: a column of names, marks or numbers before one of phrases, or of descriptions
/// longer than their terms, with no header that says what either holds; the heads of their groups may stand in a
/// column of their own before them.
bool IsTermList(const PageContent& content, const FoundTable& table) {
  const int32_t terms = table.columnCount == 3 && HoldsGroupHeads(table) ? 1 : 0;
  return table.columnCount == terms + 2 && !HoldsPhrases(content, table, terms) &&
         (HoldsPhrases(content, table, terms + 1) || DescribesItsTerms(content, table, terms)) &&
         !IsHeaded(content, table, terms + 1);
}

/// Whether the words are one letter, as the head of a group of an index's entries is, in capitals or not.
bool IsLetterHead(std::u16string_view words) {
  return words.size() == 2 && words.front() == u' ' && IsLetter(words.back());
}

/// An index set in columns beside each other: in two or more of them, most entries end in page numbers; the letters
/// that head its groups stand among them. A line taken for a head is one more entry: an index stresses entries in
/// bold, and one that runs over a gap reads as a head. Under the letters of its groups, which rows of their own hold,
/// an entry's page numbers may stand so far from its words that they fall into a column of their own; they are still
/// the entry's.
bool IsIndex(const PageContent& content, const FoundTable& table) {
  const std::vector<std::span<const FoundCell>> rows = table.Rows();
  bool grouped = false;
  for (const std::span<const FoundCell> row : rows) {
    bool heads = false;
    bool others = false;
    for (const FoundCell& cell : row) {
      if (cell.IsEmpty()) continue;
      (IsLetterHead(WordsAfterBlanks(content, table.TextOf(cell))) ? heads : others) = true;
    }
    grouped = grouped || (heads && !others);
  }
  std::vector<size_t> filled(table.columnCount);
  std::vector<size_t> entries(table.columnCount);
  for (const std::span<const FoundCell> row : rows) {
    // The entry of the row that page numbers apart from it go on with, and its column; none is -1.
    int32_t column = -1;
    std::u16string entry;
    const auto count = [&] {
      if (column < 0) return;
      ++filled[column];
      entries[column] += EndsInPageNumbers(entry) ? 1 : 0;
      column = -1;
    };
    for (const FoundCell& cell : row) {
      if (cell.colSpan != 1 || cell.IsEmpty()) continue;
      const std::u16string words = WordsAfterBlanks(content, table.TextOf(cell));
      if (IsLetterHead(words)) continue;
      if (grouped && column >= 0 && std::ranges::any_of(entry, IsLetter) && IsPageNumbersAlone(words)) {
        entry += words;
        continue;
      }
      count();
      column = cell.column;
      entry = words;
    }
    count();
  }
  ptrdiff_t columns = 0;
  for (int32_t column = 0; column < table.columnCount; ++column)
    columns += 2 * entries[column] > filled[column] ? 1 : 0;
  return columns >= 2;
}

}  // namespace

bool IsTextSetBeside(const PageContent& content, const FoundTable& table) {
  return !IsRuledWithin(content, table) && (IsTermList(content, table) || IsIndex(content, table));
}

}  // namespace host::tagwright
