// Matrices in 16.16.
#pragma once

#include "sdk/types.h"

constexpr KSFixedMatrix IdentityMatrix() { return kFixedIdentity; }
/// Allows each value the rounding error of a few products.
bool IsIdentityMatrix(const KSFixedMatrix& matrix);
constexpr bool FixedMatrix_Equal(const KSFixedMatrix& a, const KSFixedMatrix& b) { return a == b; }

/// The matrix that applies `earlier`, then `later`.
KSFixedMatrix FixedMatrix_Concat(const KSFixedMatrix& later, const KSFixedMatrix& earlier);
KSFixedPoint FixedMatrix_TransformPoint(const KSFixedMatrix& matrix, KSFixedPoint point);

// These apply `matrix` first, and then the move or the anticlockwise turn.

KSFixedMatrix FixedMatrix_Translate(KSFixedMatrix matrix, KSFixed dh, KSFixed dv);
KSFixedMatrix FixedMatrix_Rotate(const KSFixedMatrix& matrix, float degrees);
KSFixedMatrix FixedMatrix_RotateI(const KSFixedMatrix& matrix, int degrees);
void FixedMatrix_Translate_InPlace(KSFixedMatrix& matrix, KSFixed dh, KSFixed dv);
void FixedMatrix_Rotate_InPlace(KSFixedMatrix& matrix, float degrees);
void FixedMatrix_RotateI_InPlace(KSFixedMatrix& matrix, int degrees);

/// The height of a font of `size` under `outer` and `inner`, such as the CTM and the text matrix.
KSFixed ScaleFactorFromMatrices(KSFixed size, const KSFixedMatrix& outer = kFixedIdentity,
                                const KSFixedMatrix& inner = kFixedIdentity);
