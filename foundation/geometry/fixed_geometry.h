// Rectangles, matrices and quads in 16.16 numbers. Sums saturate.
#pragma once

#include "sdk/entry.h"
#include "sdk/types.h"

extern "C" {

/// The values come in the order of a PDF rectangle. `rect` may be null.
KX_EXPORT void KFFixedRectSet(KSFixedRect* rect, KSFixed left, KSFixed bottom, KSFixed right, KSFixed top);
KX_EXPORT void KFFixedRectInset(KSFixedRect* rect, KSFixed dx, KSFixed dy);
/// True for null and for an inverted rectangle; a line or a point is not empty.
KX_EXPORT bool KFFixedRectEmpty(const KSFixedRect* rect);
/// True when the result is not empty, as for two rectangles that share an edge.
KX_EXPORT bool KFFixedRectIntersect(KSFixedRect* result, const KSFixedRect* a, const KSFixedRect* b);
/// Adds side to side.
KX_EXPORT void KFFixedRectDelta(KSFixedRect* rect, const KSFixedRect* delta);
/// The bounds of `rect` turned about the origin.
KX_EXPORT void KFFixedRectRotate(KSFixedRect* result, const KSFixedRect* rect, double degrees);

/// `matrix` may be null.
KX_EXPORT void KFFixedMatrixSet(KSFixedMatrix* matrix, KSFixed a, KSFixed b, KSFixed c, KSFixed d, KSFixed h,
                                KSFixed v);
/// These three apply after what `matrix` does.
KX_EXPORT void KFFixedMatrixScale(KSFixedMatrix* matrix, KSFixed sx, KSFixed sy);
KX_EXPORT void KFFixedMatrixTranslate(KSFixedMatrix* matrix, KSFixed dx, KSFixed dy);
KX_EXPORT void KFFixedMatrixRotate(KSFixedMatrix* matrix, double degrees);

/// Exact for a quad with right angles. The edges count.
KX_EXPORT bool KFFixedPointInQuad(const KSFixedQuad* quad, const KSFixedPoint* point);
/// The distance from a point to the segment between two others.
KX_EXPORT double KFLineToPointDist(double x1, double y1, double x2, double y2, double px, double py);
KX_EXPORT KSFixed KFLineToPointDistFixed(const KSFixedPoint* a, const KSFixedPoint* b, const KSFixedPoint* point);

}  // extern "C"
