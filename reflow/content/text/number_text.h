// Numbers to and from text, for content patches and debug notes. Nothing here depends on the process's locale.
#pragma once

#include <cstdarg>

#include "foundation/memory/containers.h"
#include "reflow/content/geometry/float_matrix.h"
#include "sdk/types.h"

/// 0 when `text` holds no number.
KSFixed CString2Fixed(const char* text);
float CString2Float(const char* text);

// Up to six decimals, with no blank before or after.

miString Fixed2CharStar(KSFixed value);
miString Float2CharStar(float value);
miString FixedMatrix2CharStar(const KSFixedMatrix& matrix);
miString FloatMatrix2CharStar(const floatmatrix_s& matrix);

// Four decimals, with a blank before and after.

miString FixedToString(KSFixed value);
miString FixedMatrixToString(const KSFixedMatrix& matrix);
miString FloatMatrixToString(const floatmatrix_s& matrix);
/// In braces: h, v.
miString FixedPointToString(KSFixedPoint point);
/// In braces: left, bottom, right, top.
miString BoxToString(const KSFixedRect& box);

/// Replaces `out` as `vsnprintf` would in the C locale. Returns the length, or -1 with `out` empty.
[[gnu::format(printf, 2, 0)]] int mirVsprintf(miString& out, const char* format, va_list arguments);
[[gnu::format(printf, 2, 3)]] int mirSprintf(miString& out, const char* format, ...);
