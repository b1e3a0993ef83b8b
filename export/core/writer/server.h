// The writer of one export run, through which every byte of RTF or SpreadsheetML passes.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "export/core/writer/reader_state.h"
#include "foundation/memory/containers.h"
#include "sdk/types.h"

class RTFContext;
struct RTFFont;

enum class CopyMode {
  kMarkup,      ///< Joins the tag buffer; nothing is written yet.
  kGroupStart,  ///< Writes out the tag buffer, and begins the next one.
  kCollected,   ///< RTF from a side stream, which may begin with text.
  kHexData,     ///< Bytes, written as two hexadecimal digits each.
};

/// What the elements know together of the page that is being written.
struct PageState {
  static constexpr int32_t kNoPageYet = -10;

  KSFixedMatrix matrix;    ///< Of the first page: from user space to an origin at the top left, with y down.
  KSFixedRect box;         ///< The first page's media box.
  KSFixedRect contentBox;  ///< The bounds of what the first page draws.

  int32_t current = 0;             ///< The page of the element that is being walked.
  int32_t lastBreak = kNoPageYet;  ///< The page at which the output last began a page.

  bool cropped = false;
  KSFixed croppedHeight = 0;
  KSFixed croppedWidth = 0;

  bool spread = false;        ///< A very wide page is being written as two.
  int32_t splitPosition = 0;  ///< In twips. What begins beyond it belongs to the right half; 0 without a spread.
  bool breakDue = false;

  bool Changed() const { return current != lastBreak; }
  /// Whether the page has changed since the last break, which the caller then writes.
  bool TakeChange();
};

/// Buffers markup, escapes text, and writes the header with the first output of the writing pass. A write that fails
/// raises a host error.
class RTFServer : public CmiAlloc {
 public:
  /// Does not own `output`.
  RTFServer(RTFContext& ctx, KSStm output) : ctx_(ctx), output_(output) {}
  RTFServer(const RTFServer&) = delete;
  RTFServer& operator=(const RTFServer&) = delete;
  ~RTFServer();

  void Begin();
  /// Records the geometry of the first page in `page`. It writes nothing.
  void WritePageBBox();
  /// Lets the next output begin with the header, whose tables must be complete by now.
  void SetHeaderPending() { headerPending_ = true; }
  /// False as long as the run has produced no output.
  bool HeaderWritten() const { return headerWritten_; }
  /// Closes the document, if one was begun, and flushes the output.
  void End();

  /// The blank that ends a control word ahead of text is the writer's business.
  void Copy(std::string_view markup, CopyMode mode);
  /// Writes text in the encoding of the font `fontIndex`, which need not exist.
  void CopyText(std::u16string_view text, int32_t fontIndex = 0);
  /// Writes one byte as it is, ahead of what the tag buffer holds. A zero byte is left out.
  void ByteOut(char byte);

  /// Sends the output to `side`, the caller's, until `EndRedirectStm`. False when it is redirected already.
  bool RedirectStm(KSStm side);
  /// Flushes the side stream, and goes on with the formatting in effect before it. False without a redirection.
  bool EndRedirectStm();

  const ReaderState& Reader() const { return reader_; }

  PageState page;
  /// Makes spans repeat their colour.
  bool insideInlineGroup = false;

 private:
  struct Redirection {
    KSStm side = nullptr;
    ReaderState outerReader;
  };

  /// `font` may be null.
  void CopyRTFText(std::u16string_view text, const RTFFont* font);
  void CopySpreadsheetText(std::u16string_view text);
  void DropRedirection();
  void AppendToTagBuf(std::string_view markup);
  /// With `textFollows`, ends the last control word with a blank.
  void WriteOutTagBuf(bool textFollows);
  void WritePendingHeader();
  void WriteHeadersInternal();
  void WriteHeadersSpreadsheet();
  void StreamOut(std::string_view data);
  void CharStringOut(std::string_view bytes);
  void EmitLineBreak(size_t limit);
  void Write(std::string_view bytes);

  RTFContext& ctx_;
  KSStm output_;
  std::optional<Redirection> redirection_;
  ReaderState reader_;
  miString tagBuffer_;
  miString lineBreak_;
  size_t column_ = 0;
  bool headerPending_ = false;
  bool headerWritten_ = false;
};
