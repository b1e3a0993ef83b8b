#include "host/siblings/tagwright/table_heads.h"

#include <algorithm>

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

/// The words of each cell of the table's first `rows` rows that holds any, row by row.
TableHead WordsOfRows(const PageContent& content, const FoundTable& table, int32_t rows) {
  TableHead words(static_cast<size_t>(std::min(rows, table.rowCount)));
  for (const FoundCell& cell : table.cells) {
    if (cell.row < rows && !cell.IsEmpty()) words[cell.row].push_back(WordsOfCell(content, table.TextOf(cell)));
  }
  return words;
}

bool IsInBold(const FoundTable& table, const RowsSetting& setting) {
  return table.rowCount > 1 && setting.first.any && setting.first.bold && !setting.rest.bold;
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
  return IsInBold(table, SettingOf(content, table));
}

bool IsHeadedInBoldOrCapitals(const PageContent& content, const FoundTable& table) {
  const RowsSetting setting = SettingOf(content, table);
  return IsInBold(table, setting) ||
         (setting.first.capitals >= 2 && !setting.first.lowercase && setting.rest.lowercase);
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
