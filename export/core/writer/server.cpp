/*
 * Puts markup, text and binary data into one ordered output. Copy gathers markup in the tag buffer
 * while the reader state follows it, and text or data first pushes that buffer out through
 * WriteOutTagBuf, which also places a pending header ahead of it. Below that, CharStringOut counts
 * columns and breaks long lines, and Write picks the side stream or the main output. A run calls
 * Begin, then SetHeaderPending once the header's tables are complete, then the copying methods,
 * and End last.
 */
#include "export/core/writer/server.h"

#include <utility>

#include "export/core/header/font_table.h"
#include "export/core/header/rtf_header.h"
#include "export/core/header/workbook_header.h"
#include "export/core/run/context.h"
#include "export/core/writer/rtf_text.h"
#include "export/core/writer/write_stream.h"
#include "export/core/writer/xml_text.h"
#include "export/features/pages/rects.h"
#include "foundation/errors/guard.h"
#include "foundation/smart_page.h"
#include "sdk/kest_support.h"
#include "sdk/pd_model.h"

namespace {

constexpr size_t kLineLimit = 255;
constexpr size_t kHexLineLimit = 129;
constexpr size_t kTagBufferLimit = 0x3FFFFFFC;

/// A document does not open with an empty paragraph.
void DropLeadingParagraphMark(miString& markup) {
  constexpr std::string_view kMark = "\\par";
  // \pard starts with the same four characters but resets properties, so it has to stay.
  if (!markup.starts_with(kMark) || markup.starts_with("\\pard")) return;
  markup.erase(0, kMark.size());
  // This blank only delimited the mark; left behind, it would turn into text.
  if (markup.starts_with(' ')) markup.erase(0, 1);
}

/// Whether `markup` ends a paragraph and begins one that only resets the properties, as a list that ends the
/// document leaves it. A reader that drops the empty paragraph at the end would apply the reset to the paragraph
/// before, and one reader draws the last paragraph of a document without its list level too.
bool EndsInResetParagraph(std::string_view markup) {
  const auto endsIn = [&](std::string_view word) {
    // A backslash in front means an escaped backslash followed by the letters "pard", which is
    // text and no control word.
    return markup.ends_with(word) && (markup.size() == word.size() || markup[markup.size() - word.size() - 1] != '\\');
  };
  bool resets = false;
  // Peels words off the end. For "\par\pard\plain " the blank, \plain and \pard go in turn, then
  // \par remains and the result is true. "\par\plain" gives false, as no \pard was met.
  while (true) {
    if (markup.ends_with(' ')) {
      markup.remove_suffix(1);
    } else if (endsIn("\\pard") || endsIn("\\plain")) {
      resets = resets || markup.ends_with("\\pard");
      markup.remove_suffix(markup.ends_with("\\pard") ? 5 : 6);
    } else {
      return resets && endsIn("\\par");
    }
  }
}

}  // namespace

// Stores the current page as the last break and compares the old value, so a second call on the
// same page returns false. The initial -10 makes page 0 count as a change.
bool PageState::TakeChange() { return std::exchange(lastBreak, current) != current; }

RTFServer::~RTFServer() {
  // An error that left a destructor would end the program.
  miIgnoreErrors([&] { KSStmFlush(output_); });
}

void RTFServer::Begin() {
  column_ = 0;
  tagBuffer_.clear();
  headerPending_ = headerWritten_ = false;
  lineBreak_ = GetLineBreakAsUTF16BEText().getmiString(CKSText::kPlatform);
}

void RTFServer::WritePageBBox() {
  if (ctx_.doc == nullptr || PDDocGetNumPages(ctx_.doc) < 1) return;
  const CSmartPDPage firstPage(ctx_.doc, 0);
  KSFixedRect contentBox;
  PDPageGetBBox(firstPage, &contentBox);
  // An invalid box leaves the earlier value in place.
  if (IsBBoxValid(&contentBox)) page.contentBox = contentBox;
  PDPageGetMediaBox(firstPage, &page.box);
  PDPageGetFlippedMatrix(firstPage, &page.matrix);
}

void RTFServer::End() {
  // The side stream of an element that failed may be gone.
  if (redirection_) {
    tagBuffer_.clear();
    DropRedirection();
  }
  // The header goes out with the first write of the tag buffer. A run that has merely buffered
  // markup therefore has no document to close.
  if (!headerWritten_) return;
  // The document's last paragraph keeps its own properties.
  if (!ctx_.spreadsheet && EndsInResetParagraph(tagBuffer_)) AppendToTagBuf("\\par");
  WriteOutTagBuf(/*textFollows=*/true);
  CharStringOut(ctx_.spreadsheet ? "</Workbook>\r" : "}");
  KSStmFlush(output_);
}

void RTFServer::Copy(std::string_view markup, CopyMode mode) {
  // An empty group start still has an effect: it pushes out the tag buffer.
  if (markup.empty() && mode != CopyMode::kGroupStart) return;
  if (mode != CopyMode::kMarkup) WriteOutTagBuf(/*textFollows=*/mode != CopyMode::kGroupStart);
  if (mode == CopyMode::kHexData) return StreamOut(markup);
  AppendToTagBuf(markup);
  // ReadMarkup passes over plain characters, so the text inside collected RTF has to be reported
  // here.
  if (mode == CopyMode::kCollected) reader_.ReadText();
}

void RTFServer::CopyText(std::u16string_view text, int32_t fontIndex) {
  if (text.empty()) return;
  WriteOutTagBuf(/*textFollows=*/true);
  if (ctx_.spreadsheet) {
    CopySpreadsheetText(text);
  } else {
    CopyRTFText(text, ctx_.fontMgr->GetFontAtIndex(fontIndex));
  }
}

void RTFServer::ByteOut(char byte) {
  if (byte != '\0') CharStringOut({&byte, 1});
}

void RTFServer::CopySpreadsheetText(std::u16string_view text) { CharStringOut(EncodeAsXml(text)); }

void RTFServer::CopyRTFText(std::u16string_view text, const RTFFont* font) {
  CharStringOut(EncodeAsRtfRun(text, font != nullptr ? font->encoding : kPlatformEncoding, ctx_.keepTabs));
  reader_.ReadText();
}

bool RTFServer::RedirectStm(KSStm side) {
  if (redirection_) return false;
  // Must come before the switch, so that earlier markup, and a header still pending, reach the
  // main output rather than the side stream.
  WriteOutTagBuf(/*textFollows=*/true);
  KSStmFlush(output_);
  redirection_ = Redirection{side, reader_};
  return true;
}

bool RTFServer::EndRedirectStm() {
  if (!redirection_) return false;
  // The redirection is still set here, so the rest of the buffer goes to the side stream it
  // belongs to.
  WriteOutTagBuf(/*textFollows=*/true);
  KSStmFlush(redirection_->side);
  DropRedirection();
  return true;
}

void RTFServer::DropRedirection() {
  reader_ = std::move(redirection_->outerReader);
  redirection_.reset();
}

void RTFServer::AppendToTagBuf(std::string_view markup) {
  if (tagBuffer_.size() + markup.size() > kTagBufferLimit) WriteOutTagBuf(/*textFollows=*/true);
  tagBuffer_ += markup;
  // Read on buffering, not on writing, so Reader() already reflects markup that is still in the
  // buffer.
  if (!ctx_.spreadsheet) reader_.ReadMarkup(markup);
}

void RTFServer::WriteOutTagBuf(bool textFollows) {
  // Without the blank, \b ahead of the text "old" would read as \bold. Marking the word as
  // delimited prevents a second blank at the next call.
  if (textFollows && reader_.EndsInControlWord()) {
    tagBuffer_ += ' ';
    reader_.DelimitControlWord();
  }
  if (headerPending_) WritePendingHeader();
  CharStringOut(tagBuffer_);
  tagBuffer_.clear();
}

void RTFServer::WritePendingHeader() {
  headerPending_ = false;
  if (ctx_.spreadsheet) {
    WriteHeadersSpreadsheet();
  } else {
    WriteHeadersInternal();
  }
  // Set after the header has been written, so that if writing it raises, End does not close a
  // document that never began.
  headerWritten_ = true;
}

void RTFServer::WriteHeadersSpreadsheet() { CharStringOut(EmitWorkbookHeader(ctx_)); }

void RTFServer::WriteHeadersInternal() {
  // The line's end also delimits the header's last control word.
  Write(EmitRTFHeader(ctx_) + lineBreak_);
  DropLeadingParagraphMark(tagBuffer_);
}

void RTFServer::StreamOut(std::string_view data) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  miString line;
  for (const unsigned char byte : data) {
    line += kDigits[byte >> 4];
    line += kDigits[byte & 0xF];
    // Two digits a byte: from column 0 the line is written at 65 bytes, when its 130 digits pass
    // the limit of 129. From column 10 it takes 60 bytes.
    if (column_ + line.size() < kHexLineLimit) continue;
    Write(line);
    column_ += line.size();
    EmitLineBreak(kHexLineLimit);
    line.clear();
  }
  CharStringOut(line);
}

void RTFServer::CharStringOut(std::string_view bytes) {
  if (bytes.empty()) return;
  Write(bytes);
  column_ += bytes.size();
  // The break follows the whole string, which may run past the limit, because one inside could cut
  // a control word in two.
  EmitLineBreak(kLineLimit);
}

void RTFServer::EmitLineBreak(size_t limit) {
  if (ctx_.spreadsheet || column_ < limit) return;
  Write(lineBreak_);
  column_ = 0;
  // A line end delimits a control word just as a blank does, so no blank is needed after it.
  reader_.DelimitControlWord();
}

void RTFServer::Write(std::string_view bytes) { WriteAll(redirection_ ? redirection_->side : output_, bytes); }
