// Characters that a text draws as rules instead of glyphs, as a typewriter face may draw its underscore.
#pragma once

#include <span>
#include <vector>

#include "host/siblings/tagwright/fragments.h"

namespace host::tagwright {

/// The glyphs of some fragments of text, by the lines they stand on, to tell a rule among them that is one of their
/// characters from a line drawn through them.
class DrawnCharacters {
 public:
  DrawnCharacters(const PageContent& content, std::span<const Fragment> fragments);

  /// Whether `rule` is a character of the text: a level stroke no wider than an em of the type before it, standing at
  /// the baseline right after a glyph, in the room that the line leaves before the next glyph or at a word's end, as a
  /// letter stands. A line through the text runs past its glyphs or through their bodies.
  bool Holds(const Rect& rule) const;

 private:
  struct Placed {
    double baseline = 0;
    double start = 0;
    double end = 0;
    double size = 0;
    double descent = 0;
  };

  std::vector<Placed> glyphs_;  ///< By baseline, then from left to right.
  double deepest_ = 0;          ///< Of the descents.
};

}  // namespace host::tagwright
