// Measuring, breaking and wrapping an encoded string in a font.
//
// The string stays as it is. Indexes, widths and `withBlanks` are those of `CStringTraverser`. Nothing here raises:
// for a null string, and after a host error, the result is 0 unless another is named.
#pragma once

#include "foundation/memory/containers.h"
#include "foundation/text/cestr.h"

extern "C" {

// The distance from `index` to the nearest break on either side of it, or else to that end of the string. It counts
// bytes of UTF-16, and takes in the spaces at the break.
KX_EXPORT int32_t EStrFindNextBreak(ConstEStr s, int32_t index);
KX_EXPORT int32_t EStrFindPreviousBreak(ConstEStr s, int32_t index);
KX_EXPORT int32_t EStrCountContiguousSpaces(ConstEStr s, int32_t index);
/// `breaks` may be null.
KX_EXPORT void EStrGetWordBreaks(ConstEStr s, PDFont font, miVector<int32_t>* breaks);

/// Fails with `kFixedMin`.
KX_EXPORT KSFixed EStrMeasure(ConstEStr s, PDFont font, bool withBlanks);
/// Fails with -1. `width` may be null.
KX_EXPORT int32_t EStrGetIndexFromOffset(ConstEStr s, PDFont font, KSFixed* offset, KSFixed* width);
/// Fails with -1.0, also in `width`, which may be null.
KX_EXPORT KSFixed EStrGetOffsetFromIndex(ConstEStr s, PDFont font, int32_t index, KSFixed* width, bool withBlanks);
/// Fails with -1.0.
KX_EXPORT KSFixed EStrGetOffsetFromIndexToEnd(ConstEStr s, PDFont font, int32_t index, bool withBlanks);

/// A `maxLines` of 0 sets no limit.
KX_EXPORT int32_t EStrCountLines(ConstEStr s, PDFont font, KSFixed width, int32_t maxLines);
/// Replaces `lines` with those, in Unicode. Each but the last ends in its own CR, or else in an LF that is added.
KX_EXPORT int32_t EStrWrap(ConstEStr s, PDFont font, KSFixed width, miVector<CEStr>& lines, int32_t maxLines);
}
