// Matrices in floating point, for inverses and products that 16.16 would round too coarsely.
#pragma once

#include "sdk/types.h"

/// Maps (x, y) to (a x + c y + h, b x + d y + v).
struct floatmatrix_s {
  float a = 1;
  float b = 0;
  float c = 0;
  float d = 1;
  float h = 0;
  float v = 0;
};

struct FloatPoint {
  float h = 0;
  float v = 0;
};

constexpr floatmatrix_s IdentityMatrixFloat() { return {}; }
/// A coarse test: every value lies within 1 of the identity's.
bool IsIdentityMatrixFloat(const floatmatrix_s& matrix);
floatmatrix_s FloatThisMatrix(const KSFixedMatrix& matrix);
/// The matrix that applies `earlier`, then `later`.
floatmatrix_s FloatMatrixConcat(const floatmatrix_s& later, const floatmatrix_s& earlier);
/// A singular matrix gives the identity.
floatmatrix_s FloatMatrixInvert(const floatmatrix_s& matrix);
FloatPoint FloatMatrixTransform(const floatmatrix_s& matrix, float x, float y);
