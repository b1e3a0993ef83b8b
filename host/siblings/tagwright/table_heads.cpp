#include "host/siblings/tagwright/table_heads.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "host/pdf/content/characters.h"
#include "host/siblings/tagwright/table_measures.h"

namespace host::tagwright {
namespace {

/// Whether the glyph is set smaller than the fragment's own type and above its baseline, as the mark of a note and
/// the raised letter of a logo are: how it is set is not how the words it follows are.
bool IsRaisedScript(const PageContent& content, const Fragment& fragment, const Glyph& glyph) {
  constexpr double kSmallestRaise = 0.15;  // In the fragment's ems.
  return content.RunOf(glyph).style.size < fragment.size &&
         glyph.baseline - fragment.baseline >= kSmallestRaise * fragment.size;
}

/// Of the table's first row, and of the rows under it.
struct RowsSetting {
  HeadSetting first;
  HeadSetting rest;
};

RowsSetting SettingOf(const PageContent& content, const FoundTable& table) {
  RowsSetting setting;
  for (const FoundCell& cell : table.cells) {
    for (const Fragment& fragment : table.TextOf(cell))
      (cell.row == 0 ? setting.first : setting.rest).Add(content, fragment);
  }
  return setting;
}

/// The letter as an index sorts it: without accents, in lowercase.
char16_t SortedAs(char16_t letter) {
  const char16_t base = BaseLetterOf(letter);
  return base >= u'A' && base <= u'Z' ? static_cast<char16_t>(base - u'A' + u'a') : base;
}

/// Whether the first row is rather the first of the heads of groups that run down the table: a cell of it is a letter
/// alone that the entry under it begins with, in its column or, as it may stand over the middle of its column of the
/// index, in one left of it after the last such letter, as an index heads its groups of entries by their initial, which
/// says what they begin with, not what a column holds; or, in each column where it holds text, a row further down the
/// body, not the last, holds words set as it is, without digits, or the number of the next group where its own cell
/// there numbers the first, as the next group's head is. A head says what its columns hold and stands once, at the
/// top; a head of a group of rows stands in one column, a row of values in bold holds numbers, and a total stands at
/// the foot.
bool HeadsGroups(const PageContent& content, const FoundTable& table, const RowsSetting& setting) {
  std::vector<bool> heads(table.columnCount);
  std::vector<bool> again(table.columnCount);
  std::vector<std::u16string> firstWords(table.columnCount);
  // Of each column, the letter alone that the first row holds in it, and the letter that the next row's text in it
  // begins with.
  std::vector<char16_t> initials(table.columnCount);
  std::vector<char16_t> entries(table.columnCount);
  int32_t entryRow = 0;
  for (const FoundCell& cell : table.cells) {
    if (cell.IsEmpty() || (cell.row > 0 && cell.row + 1 >= table.rowCount)) continue;
    HeadSetting cellSetting;
    std::u16string words;
    for (const Fragment& fragment : table.TextOf(cell)) {
      cellSetting.Add(content, fragment);
      for (uint32_t glyph = fragment.firstGlyph; glyph < fragment.endGlyph; ++glyph) {
        for (const char16_t character : content.TextOf(content.glyphs[glyph]))
          if (!IsSpace(character)) words += character;
      }
    }
    if (cell.row == 0) {
      heads[cell.column] = true;
      firstWords[cell.column] = words;
      if (words.size() == 1 && IsLetter(words.front())) initials[cell.column] = SortedAs(words.front());
      continue;
    }
    entryRow = entryRow == 0 ? cell.row : entryRow;
    if (cell.row == entryRow) {
      const auto letter = std::ranges::find_if(words, IsLetter);
      if (letter != words.end()) entries[cell.column] = SortedAs(*letter);
    }
    const bool asFirst = setting.first.bold ? cellSetting.bold : cellSetting.capitals >= 2 && !cellSetting.lowercase;
    again[cell.column] =
        again[cell.column] ||
        (asFirst && (std::ranges::none_of(words, IsDigit) || LabelsNextGroup(firstWords[cell.column], words)));
  }
  if (std::ranges::none_of(heads, std::identity{})) return false;
  for (int32_t column = 0, after = 0; column < table.columnCount; ++column) {
    if (initials[column] == 0) continue;
    if (std::find(entries.begin() + after, entries.begin() + column + 1, initials[column]) !=
        entries.begin() + column + 1)
      return true;
    after = column + 1;
  }
  for (int32_t column = 0; column < table.columnCount; ++column) {
    if (heads[column] && !again[column]) return false;
  }
  return true;
}

/// The words of each cell of the table's first `rows` rows that holds any, row by row.
TableHead WordsOfRows(const PageContent& content, const FoundTable& table, int32_t rows) {
  TableHead words(static_cast<size_t>(std::min(rows, table.rowCount)));
  for (const FoundCell& cell : table.cells) {
    if (cell.row < rows && !cell.IsEmpty()) words[cell.row].push_back(WordsOfCell(content, table.TextOf(cell)));
  }
  return words;
}

bool IsInBold(const PageContent& content, const FoundTable& table, const RowsSetting& setting) {
  return table.rowCount > 1 && setting.first.any && setting.first.bold && !setting.rest.bold &&
         !HeadsGroups(content, table, setting);
}

}  // namespace

void HeadSetting::Add(const PageContent& content, const Fragment& fragment) {
  any = true;
  for (uint32_t index = fragment.firstGlyph; index < fragment.endGlyph; ++index) {
    const Glyph& glyph = content.glyphs[index];
    if (content.IsBlank(glyph) || IsRaisedScript(content, fragment, glyph)) continue;
    bold = bold && content.RunOf(glyph).style.bold;
    for (const char16_t character : content.TextOf(glyph)) {
      capitals += IsUppercase(character) ? 1 : 0;
      lowercase = lowercase || IsLowercase(character);
    }
  }
}

bool IsSetAsHead(const HeadSetting& setting) { return setting.bold || (setting.capitals >= 2 && !setting.lowercase); }

bool IsHeadedInBold(const PageContent& content, const FoundTable& table) {
  return IsInBold(content, table, SettingOf(content, table));
}

bool IsHeadedInBoldOrCapitals(const PageContent& content, const FoundTable& table) {
  const RowsSetting setting = SettingOf(content, table);
  return IsInBold(content, table, setting) || (setting.first.capitals >= 2 && !setting.first.lowercase &&
                                               setting.rest.lowercase && !HeadsGroups(content, table, setting));
}

std::optional<TableHead> HeadOf(const PageContent& content, const FoundTable& table) {
  if (table.headerRows == 0) return std::nullopt;
  return WordsOfRows(content, table, table.headerRows);
}

bool RepeatsHead(const PageContent& content, const FoundTable& table, const TableHead& head) {
  const auto rows = static_cast<int32_t>(head.size());
  return rows > 0 && rows < table.rowCount && WordsOfRows(content, table, rows) == head;
}

}  // namespace host::tagwright
