/*
 * Pins down fixed-point arithmetic at its limits, conversion from and to text, and the composing
 * and inverting of matrices.
 */
#include "host/runtime/fixed.h"

#include <cmath>

#include "sdk/kest_support.h"
#include "tests/support/host_test.h"

namespace {

using host::ToFixed;
using FixedPoint = HostTest;

TEST_F(FixedPoint, SaturatesAndNeverTraps) {
  EXPECT_EQ(KSFixedMul(kFixedMax, kFixedOne), kFixedMax);
  EXPECT_EQ(KSFixedMul(-12345, kFixedOne), -12345);
  EXPECT_EQ(KSFixedMul(kFixedMin, kFixedMin), kFixedMax);
  // In plain 32-bit integers this quotient overflows and can trap, as can division by zero; here
  // the result goes to the limit with the matching sign.
  EXPECT_EQ(KSFixedDiv(kFixedMin, -1), kFixedMax);
  EXPECT_EQ(KSFixedDiv(-1, 0), kFixedMin);
  EXPECT_EQ(KSFixedDiv(kFixedOne, 1000 * kFixedOne), KSDoubleToFixed(0.001));
  EXPECT_EQ(KSDoubleToFixed(-INFINITY), kFixedMin);
  EXPECT_EQ(KSDoubleToFixed(NAN), 0);
}

TEST_F(FixedPoint, ReadsWhateverLooksLikeANumber) {
  // Reading stops at the first character that does not fit, so "1.2.3" is 1.2. The last pair
  // agrees because both sides saturate.
  const std::pair<const char*, double> cases[] = {{".5", 0.5},    {"-.5", -0.5}, {"4.", 4}, {"+3", 3},
                                                  {"1.2.3", 1.2}, {"--5", -5},   {".", 0},  {"99999999999", 1e9}};
  for (const auto& [text, value] : cases) EXPECT_EQ(KSCStringToFixed(text), ToFixed(value)) << text;
}

TEST_F(FixedPoint, WritesAsManyDecimalsAsFit) {
  const struct {
    double value;
    size_t size;
    const char* text;
  } cases[] = {
      {100, 15, "100"}, {-0.25, 15, "-0.25"}, {1.0 / 3, 15, "0.333328"}, {-0.00002, 4, "0"}, {999.996, 6, "1000"}};
  for (const auto& [value, size, text] : cases) {
    char buffer[15];
    KSFixedToCString(ToFixed(value), buffer, size, 6);
    EXPECT_STREQ(buffer, text);
  }
}

TEST_F(FixedPoint, MatricesApplyTheEarlierFirstAndInvertBeyondTheirRange) {
  const KSFixedMatrix scale{.a = 256 * kFixedOne, .d = -512 * kFixedOne};
  KSFixedMatrix matrix{kFixedOne, 0, 0, kFixedOne, 10 * kFixedOne, 20 * kFixedOne};
  // The scale applies first and the shift after it, so the corner (1, 1) goes to (256, -512) and
  // then to (266, -492). The result may overwrite an operand.
  KSFixedMatrixConcat(&matrix, &matrix, &scale);

  KSFixedRect rect{0, kFixedOne, kFixedOne, 0};
  KSFixedMatrixTransformRect(&rect, &matrix, &rect);
  EXPECT_EQ(rect, (KSFixedRect{ToFixed(10), ToFixed(20), ToFixed(266), ToFixed(-492)}));

  KSFixedMatrix product;
  // The determinant, 256 times -512, is -131072 and exceeds the fixed-point range, though each
  // element of the inverse fits exactly.
  KSFixedMatrixInvert(&product, &matrix);
  KSFixedMatrixConcat(&product, &product, &matrix);
  EXPECT_EQ(product, kFixedIdentity);
}

}  // namespace
