// Lines of text, with what hints at where paragraphs begin and end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/siblings/tagwright/reading_order.h"

namespace host::tagwright {

struct Line {
  std::vector<uint32_t> glyphs;
  std::u16string text;  ///< Without blanks at the ends.
  double left = 0;
  double right = 0;
  double baseline = 0;
  double size = 0;
  double firstWordWidth = 0;
  bool bold = false;
  bool code = false;  ///< All of it is monospaced, unlike other text on the page.
  bool rightToLeft = false;
  bool tabular = false;                       ///< It has gaps that are too wide for running text.
  std::vector<const Fragment*> placedBefore;  ///< The figures and tables that come before it.

  bool EndsSentence() const;
  bool StartsMidSentence() const;
  bool StartsWithBullet() const;
  /// Such as "2.", "(b)" or "IV.".
  bool StartsWithNumbering() const;
  /// In a hyphen that follows two letters of a word without another hyphen.
  bool EndsInBrokenWord() const;
};

/// The lines of a region. The fragments of figures and tables that no line follows are left in `placed`, whose earlier
/// ones go to the first line; they point into `region`.
std::vector<Line> LinesOf(const PageContent& content, const Region& region, std::vector<const Fragment*>& placed);

}  // namespace host::tagwright
