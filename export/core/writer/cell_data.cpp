/*
 * Gathers the text of one workbook cell and writes its link, type and content when the cell ends.
 * `Begin` opens the cell, the calls between add text or set marks, and `End` writes and resets, so
 * that later pieces are dropped until the next `Begin`.
 */
#include "export/core/writer/cell_data.h"

#include <algorithm>

#include "export/core/writer/markup.h"
#include "export/core/writer/server.h"
#include "export/core/writer/xml_text.h"

namespace {

constexpr std::u16string_view kBlanks = u" \t\n\v\f\r";

bool IsBlank(char16_t unit) { return kBlanks.find(unit) != std::u16string_view::npos; }
bool IsNumberOnly(char16_t unit) { return unit >= u'0' && unit <= u'9'; }
bool IsSeparatorOnly(char16_t unit) { return unit == u'.' || unit == u','; }

std::u16string_view Stripped(std::u16string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

// "1,234.5" passes with five digits and two separators in seven characters; "1.2.3" fails on its
// second point, "-5" on its sign, and empty text for want of a digit.
bool IsAllNumber(std::u16string_view text) {
  const auto digits = std::count_if(text.begin(), text.end(), IsNumberOnly);
  const auto separators = std::count_if(text.begin(), text.end(), IsSeparatorOnly);
  return digits > 0 && digits + separators == std::ssize(text) && std::count(text.begin(), text.end(), u'.') <= 1;
}

miString HRefAttribute(std::u16string_view target) {
  const bool hasScheme = target.find(u"http:") != std::u16string_view::npos;
  return Markup(" ss:HRef=\"", hasScheme ? "" : "http://", EncodeAsXml(target), '"');
}

void CellData::Begin() {
  *this = CellData();
  open_ = true;
}

void CellData::Append(std::u16string_view piece, bool mayBeNumber) {
  if (!open_ || piece.empty()) return;
  // Blank pieces are passed over, so leading white space decides neither the link nor the type.
  if (!firstPiece_ && !Stripped(piece).empty()) {
    firstPiece_ = Stripped(piece);
    mayBeNumber_ = mayBeNumber;
  }
  // "Total", a paragraph break and "12" give "Total 12"; no blank is added where either side
  // already has one.
  if (blankDue_ && !text_.empty() && !IsBlank(text_.back()) && !IsBlank(piece.front())) text_ += u' ';
  blankDue_ = false;
  text_ += piece;
}

void CellData::BreakParagraph() { blankDue_ = true; }

void CellData::End(RTFServer& server) {
  const std::u16string_view text = Stripped(text_);
  // The link must come first, because the next markup closes the start tag.
  if (linkDeferred_ && firstPiece_) server.Copy(HRefAttribute(*firstPiece_), CopyMode::kMarkup);
  const bool isNumber = mayBeNumber_ && IsAllNumber(text);
  server.Copy(isNumber ? "><Data ss:Type=\"Number\">" : "><Data ss:Type=\"String\">", CopyMode::kMarkup);
  server.CopyText(text);
  server.Copy("</Data></Cell>\r", CopyMode::kMarkup);
  *this = CellData();
}
