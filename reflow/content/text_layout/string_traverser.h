// One string in one font: its widths, the places where it may break, and its lines.
//
// Positions are indexes of UTF-16 units; one outside the string is taken as the nearer end. Widths and offsets are
// those of the font at a size of 1.
#pragma once

#include <memory>
#include <optional>

#include "foundation/memory/cmi_alloc.h"
#include "reflow/content/text/line_break.h"
#include "reflow/content/text_layout/font_encoding_converter.h"
#include "sdk/pd_model.h"

using UnitString = miBasicString<char16_t>;

/// Follows a wrap, and may stop it. Lines count from 0.
class WrapMonitor {
 public:
  virtual ~WrapMonitor() = default;

  /// A line that is refused is neither stored nor counted, and the wrap ends.
  virtual bool acceptLine(int32_t start, int32_t end, int32_t lineNumber) = 0;
  virtual void lineMade(int32_t start, int32_t end, int32_t lineNumber) = 0;
  /// No line was refused.
  virtual void finished(int32_t lineCount) = 0;
  /// A line was refused that is not the rest of the string. `position` is its end; when it was cut at the width, one
  /// unit further.
  virtual void stopped(int32_t position, int32_t lineCount) = 0;
};

class CStringTraverser : public CmiAlloc {
 public:
  using CFontEncodingConverter = ::CFontEncodingConverter;

  /// A line start before the first character, so that a break may follow that one too.
  static constexpr int32_t kNoLineStart = -1;

  /// It keeps a copy of `s`, and is null when `s` is. Without a font, or widths for it, every character is 1 wide.
  static std::unique_ptr<CStringTraverser> CreateStringTraverser(ConstEStr s, PDFont font);
  virtual ~CStringTraverser() = default;

  int32_t length() const { return static_cast<int32_t>(units_.size()); }

  // Characters

  /// `kNone` outside the string.
  virtual CClass getCClass(int32_t position) const;
  /// 0 outside the string.
  virtual KSFixed getWidth(int32_t position) const;
  /// Whether the character ends its line.
  virtual bool isLineBreak(int32_t position) const { return getCClass(position) == CClass::kCR; }
  /// Told of the end of each line that is made.
  virtual void setLineBreak(int32_t /*position*/) {}

  /// From no position, the start.
  virtual int32_t advance(std::optional<int32_t> position) const { return position ? advanceN(*position, 1) : 0; }
  virtual int32_t advanceN(int32_t position, int32_t count) const;
  virtual int32_t backup(int32_t position) const { return advanceN(position, -1); }

  // Measuring. Without `withBlanks`, the spaces, line ends and marks at the end of what is measured do not count.

  KSFixed measure(bool withBlanks) const { return measureToEnd(0, withBlanks); }
  KSFixed measureToEnd(int32_t index, bool withBlanks) const;
  /// The offset of a character's left edge, to which line feeds add nothing. `width` gets the character's own.
  KSFixed offsetFromIndex(int32_t index, KSFixed& width, bool withBlanks) const;
  /// The first character whose middle lies past `offset`, or else the length. `offset` moves to its left edge.
  int32_t indexFromOffset(KSFixed& offset, KSFixed& width) const;

  // Breaks. Each is found before the spaces that stand at it.

  /// Whether a line that begins at `start` may break behind the character at `before`. Its first character never
  /// makes a line by itself. `before` and `after` are left at the two characters around the spaces there.
  bool canBreak(int32_t start, int32_t end, int32_t& before, int32_t& after) const;
  /// The last break behind a character from `limit` to `from`.
  std::optional<int32_t> findFirstBreak(int32_t limit, int32_t from) const;
  /// The first break behind a character from `from` up to, and without, `limit`.
  std::optional<int32_t> findFirstBreakReverse(int32_t limit, int32_t from) const;
  /// The spaces from `index` on.
  int32_t countContiguousSpaces(int32_t index) const;
  /// The spaces just before `index`.
  int32_t countContiguousSpacesReverse(int32_t index) const;

  // Wrapping. Each returns the number of lines. A `maxLines` of 0 sets no limit, and `monitor` may be null.

  virtual int32_t wrap(miVector<UnitString>& lines, KSFixed width, int32_t maxLines, WrapMonitor* monitor) {
    return wrapFromIndex(lines, width, 0, maxLines, monitor);
  }
  virtual int32_t wrapFromIndex(miVector<UnitString>& lines, KSFixed width, int32_t startIndex, int32_t maxLines,
                                WrapMonitor* monitor) {
    return wrapWithPtr(&lines, width, startIndex, maxLines, monitor);
  }
  int32_t countLines(KSFixed width, int32_t maxLines) { return wrapWithPtr(nullptr, width, 0, maxLines, nullptr); }

 protected:
  CStringTraverser(ConstEStr s, PDFont font);

 private:
  struct WidthsDeleter {
    void operator()(PDFontWidthsRec* widths) const noexcept;
  };

  enum class LineEnding : uint8_t { kReturn, kWidth, kEndOfText };
  struct Line {
    int32_t end = 0;
    LineEnding ending = LineEnding::kEndOfText;
  };

  int32_t clamped(int64_t position) const;
  bool isSpace(int32_t position) const { return getCClass(position) == CClass::kSpace; }
  /// A space, a line end, a control character or a combining mark.
  bool isBlank(int32_t position) const;
  /// Where the blanks before `end` begin, and no earlier than `start`.
  int32_t withoutBlanks(int32_t start, int32_t end) const;
  KSFixed offsetWidth(int32_t position) const;

  int32_t wrapWithPtr(miVector<UnitString>* lines, KSFixed width, int32_t startIndex, int32_t maxLines,
                      WrapMonitor* monitor);
  Line fillLine(int32_t start, KSFixed width) const;
  int32_t breakBefore(int32_t start, int32_t overflow) const;
  void reportRefusal(WrapMonitor& monitor, Line line, int32_t lineCount) const;

  UnitString units_;
  std::unique_ptr<PDFontWidthsRec, WidthsDeleter> widths_;
  CFontEncodingConverter converter_;
};
