// What a reader of the RTF knows after the markup so far.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "foundation/memory/containers.h"

/// Character formatting. The initial values are the document's defaults, which \plain brings back.
struct RunFormat {
  int32_t color = 0;  ///< An index into the colour table.
  int32_t font = 0;   ///< An index into the font table.
  int32_t size = 24;  ///< In half-points.
  bool bold = false;
  bool italic = false;

  bool operator==(const RunFormat&) const = default;
};
inline constexpr RunFormat kDefaultRunFormat;

/// The height of a line of text of `size` half-points, in twips, at most: fonts set their lines within a quarter of
/// their size beyond it.
constexpr int32_t LineHeightOf(int32_t size) { return size * 25 / 2; }

/// Follows the groups and control words that are written, so that no element has to guess which formatting a closed
/// group or a \plain has left in effect.
class ReaderState {
 public:
  /// `markup` must hold whole control words.
  void ReadMarkup(std::string_view markup);
  void ReadText();

  const RunFormat& Format() const { return format_; }
  /// Whether text was read since the last end of a paragraph, cell or section.
  bool ParagraphHasText() const { return paragraphHasText_; }
  /// How many \pard were read. While that stays the same, paragraph properties carry over.
  uint32_t ParagraphResets() const { return paragraphResets_; }
  /// Whether the paragraph that ended last stood in a frame.
  bool FollowsFrame() const { return followsFrame_; }
  /// How high, in twips, the empty paragraphs that begin this page stand at most, a line each: those that ended before
  /// any text or picture. A page begins with the document, and with a paragraph that breaks the page before it.
  int32_t EmptyLinesOnPage() const { return emptyLinesOnPage_; }
  /// Whether the last markup ended in a control word that nothing has delimited yet.
  bool EndsInControlWord() const { return endsInControlWord_; }
  void DelimitControlWord() { endsInControlWord_ = false; }

 private:
  /// Takes the control word or symbol that follows a backslash off `markup`.
  void ReadControl(std::string_view& markup);
  void Apply(std::string_view word, std::optional<int32_t> parameter);
  void ApplyToParagraph(std::string_view word);

  RunFormat format_;
  miVector<RunFormat> outerFormats_;
  /// Of the open comment's group, or 0. The paragraphs in there are not the document's.
  size_t commentDepth_ = 0;
  uint32_t paragraphResets_ = 0;
  int32_t emptyLinesOnPage_ = 0;
  bool pageHasContent_ = false;
  bool inFrame_ = false;
  bool followsFrame_ = false;
  bool paragraphHasText_ = false;
  bool endsInControlWord_ = false;
};
