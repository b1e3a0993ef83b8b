// Writing a page's content again, with marked content around its parts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/pdf/content/content_element.h"
#include "host/pdf/content/content_program.h"

namespace host::tagwright {

inline constexpr int32_t kNoPart = -1;

/// Which part of the page each glyph and drawing belongs to. A part is all or some of one element's content.
struct Assignment {
  std::vector<int32_t> partOfGlyph;
  std::vector<int32_t> partOfDrawing;
  std::vector<bool> blankAfterGlyph;  ///< Where a word ends without a space character.
  std::vector<bool> blackGlyph;       ///< Those to be set in black, whatever their colour.
  /// Of operations that paint what was not recorded, such as an image that is clipped away.
  int32_t unrecordedMarks = kNoPart;
};

/// Content with marked sequences whose tags and properties are still open.
struct MarkedContent {
  struct Sequence {
    int32_t part = kNoPart;
    size_t offset = 0;  ///< Where in `text` its opening belongs.
    ContentElement container;
  };

  /// A text-showing operation, or a piece of one, whose glyphs stand where they stood in the content first read.
  struct Shown {
    size_t offset = 0;  ///< Where in `text` it begins.
    size_t length = 0;
    uint32_t operation = 0;
    uint32_t begin = 0;  ///< The bytes of the operation before it.
    uint32_t end = 0;    ///< Those up to its end, or `ShownGlyphs::kNone`.
  };

  std::string text;
  std::vector<Sequence> sequences;  ///< In the order of the content.
  std::vector<Shown> shown;         ///< In the order of the content.
  /// Whether added space characters leave the text state as it was, so that only the text objects that have them are
  /// drawn otherwise than first read.
  bool blanksKeepState = true;

  /// The content stream's data. With `withShown`, the same with a point (`ShownPoint`) in place of each of `shown`, as
  /// `InterpretRewritten` reads it, is written there too.
  std::string Finish(std::string* withShown = nullptr) const;
};

/// But for black glyphs, the result draws as `program` does. Space characters that are added take no room; their font
/// joins the resources.
MarkedContent MarkParts(ContentProgram& program, const PageContent& content, const Assignment& assignment);

}  // namespace host::tagwright
