// What the text-showing operations of a content program drew, kept so that content written anew from the same
// operations can be read again without drawing their text a second time.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "host/pdf/content/page_content.h"

namespace host {

/// Each operation's glyphs as they were read, before anything was inferred from them.
struct ShownGlyphs {
  static constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();
  static constexpr uint32_t kSeveral = kNone - 1;

  std::vector<TextRun> shows;    ///< The run of each operation that drew glyphs, before it joined others.
  std::vector<uint32_t> showOf;  ///< By operation, an index into `shows`, `kNone`, or `kSeveral` for one drawn twice.
  std::vector<Glyph> glyphs;     ///< Their characters are in `text`.
  std::u16string text;
};

/// Names the point that stands for the bytes of text-showing operation `operation` after `begin` and up to `end`, in
/// content written anew from a program whose glyphs were kept. `end` is `kNone` for all that is left.
std::string ShownPoint(uint32_t operation, uint32_t begin, uint32_t end);

}  // namespace host
