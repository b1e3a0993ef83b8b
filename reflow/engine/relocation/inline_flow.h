// The state of the paragraph, line and word that text is flowing into.
#pragma once

#include <algorithm>
#include <optional>

#include "reflow/engine/relocation/relox_rec.h"
#include "reflow/engine/structure/layout_style.h"
#include "reflow/engine/structure/ls_kid.h"
#include "reflow/engine/text/source_pen.h"

/// The size of a word or a line while it grows.
struct ReloX_Build {
  WideFixed width = 0;
  WideFixed inkWidth = 0;  ///< Up to the end of the last character that is no space.
  WideFixed ascent = 0;
  WideFixed descent = 0;
  WideFixed height = 0;  ///< How far the line moves the column's top down.

  void Erase() { *this = {}; }

  void AccumulateHeight(WideFixed otherHeight, WideFixed otherAscent, WideFixed otherDescent) {
    height = std::max(height, otherHeight);
    ascent = std::max(ascent, otherAscent);
    descent = std::max(descent, otherDescent);
  }
};

struct Paragraph {
  MoxObj element;        ///< Null between paragraphs.
  LSKidRec kid;          ///< The leaf that was laid out last.
  LayoutStyleRec style;  ///< With its indents squeezed to the column.
  bool onFirstLine = true;
};

/// The inline figure that was placed last. Its further sequences take no new room.
struct InlineFigure {
  MoxObj element;
  WideFixed xAfter = 0;
};

/// A soft hyphen at the end of the last word. It stays in the content only when the line ends there.
struct PendingHyphen {
  int32_t start = 0;
  int32_t end = 0;
  KSFixed width = 0;
};

/// All that a ruby annotation has of its own while the line of its base waits.
struct InlineFlow {
  Paragraph paragraph;
  ReloX_Build line;
  ReloX_Build word;  ///< Not yet a part of `line`.
  /// Grows by every advance in a paragraph; places in a line are differences of it.
  WideFixed runningX = 0;
  /// Made at the word's first character, and queued only when the word comes to begin a line.
  std::optional<ReloX_Rec> wordStart;
  std::optional<PendingHyphen> hyphen;
  InlineFigure lastFigure;
  SourcePen pen;
  bool needsRecord = true;  ///< The next character does not simply follow the one before it.
  bool mirrored = false;    ///< The last string was set with its text space upside down.
};
