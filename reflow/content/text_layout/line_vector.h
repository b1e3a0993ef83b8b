// Carets in a text that `EStrWrap` has made into lines.
//
// An index counts the characters of the text, of which the LF at the end of a line is none. Lines count from 0. What
// lies outside the text is taken as its nearer end.
#pragma once

#include "foundation/memory/containers.h"
#include "foundation/text/cestr.h"

/// Where a caret between two lines is shown. Behind a CR it is always on the next line.
enum class CaretDensity : int32_t { kEndOfLine = 0, kStartOfNextLine = 1 };

struct LineIndex {
  int32_t line = 0;
  int32_t indexInLine = 0;

  bool operator==(const LineIndex&) const = default;
};

extern "C" {

/// How many of the lines within the first `charCount` characters end in an LF.
KX_EXPORT int32_t CEStrVectorCountLF(const miVector<CEStr>& lines, int32_t charCount);

KX_EXPORT LineIndex CEStrVectorGetLineIndexFromIndex(const miVector<CEStr>& lines, int32_t index, CaretDensity density);
/// With `stopBeforeCR`, a place behind the line's CR is taken as the one before it.
KX_EXPORT int32_t CEStrVectorGetIndexFromLineIndex(const miVector<CEStr>& lines, LineIndex place, bool stopBeforeCR);

/// As `EStrGetIndexFromOffset`, within the line `line`.
KX_EXPORT int32_t CEStrVectorGetIndexFromOffset(const miVector<CEStr>& lines, PDFont font, int32_t line,
                                                KSFixed* offset, KSFixed* width, bool stopBeforeCR);
/// As `EStrGetOffsetFromIndex`, within the line that has the index. `line`, unless null, gets its number.
KX_EXPORT KSFixed CEStrVectorGetOffsetFromIndex(const miVector<CEStr>& lines, PDFont font, int32_t index,
                                                CaretDensity density, int32_t* line, KSFixed* width, bool withBlanks);

/// Sets a line as `EStrSetUCSBytesWithSize` would, and adds empty lines up to it. Raises for a negative `line`.
KX_EXPORT void CEStrVectorSetUCSBytesWithSize(miVector<CEStr>& lines, int32_t line, const char* units,
                                              int32_t byteCount);
}
