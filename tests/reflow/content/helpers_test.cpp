#include <gmock/gmock.h>

#include "host/viewer/alerts.h"
#include "host/viewer/features.h"
#include "reflow/content/errors/debug_note.h"
#include "reflow/content/errors/error_families.h"
#include "reflow/content/geometry/fixed_matrix.h"
#include "reflow/content/geometry/fixed_rect.h"
#include "reflow/content/geometry/float_matrix.h"
#include "reflow/content/text/characters.h"
#include "reflow/content/text/number_text.h"
#include "tests/support/host_test.h"
#include "tests/support/locale.h"

namespace {

using ReflowHelpers = PlugInTest;

constexpr KSFixed F(int value) { return IntToFixed(value); }

TEST_F(ReflowHelpers, MatricesApplyInTheirOrder) {
  const KSFixedMatrix moved = FixedMatrix_Translate(IdentityMatrix(), F(10), 0);
  EXPECT_EQ(FixedMatrix_TransformPoint(FixedMatrix_RotateI(moved, 450), {F(1), 0}), (KSFixedPoint{0, F(11)}));
  EXPECT_EQ(FixedMatrix_RotateI(moved, -90), (KSFixedMatrix{0, F(-1), F(1), 0, 0, F(-10)}));
  EXPECT_EQ(ScaleFactorFromMatrices(F(12), {.a = F(2), .d = F(-2)}), F(24));
  EXPECT_EQ(ScaleFactorFromMatrices(F(2), kFixedIdentity, {.c = F(3), .d = F(4)}), F(10));

  const floatmatrix_s turn{0, 2, -2, 0, 6, 8};
  EXPECT_EQ(FloatMatrix2CharStar(FloatMatrixConcat(turn, FloatThisMatrix(moved))), "0 2 -2 0 6 28");
  EXPECT_EQ(FloatMatrix2CharStar(FloatMatrixConcat(FloatMatrixInvert(turn), turn)), "1 0 0 1 0 0");
}

TEST_F(ReflowHelpers, RectanglesKeepToTheirEdges) {
  constexpr KSFixedRect kBox{0, 10, 10, 0};
  constexpr KSFixedRect kBeside{10, 5, 20, -5};
  EXPECT_TRUE(IsPointInBox({10, 10}, kBox));
  EXPECT_FALSE(IsXYContainedInBox(10, 10, kBox));
  EXPECT_TRUE(IsBoxesIntersect(kBox, kBeside) && IsBBoxLeftOf(kBox, kBeside));
  EXPECT_EQ(FixedRect_Intersection(kBox, kBeside), (KSFixedRect{10, 5, 10, 0}));
  EXPECT_EQ(FixedRect_Intersection(kBox, {11, 5, 20, 0}), KSFixedRect{});
  EXPECT_EQ(FixedRect_Union({0, -1, 0, 1}, kBeside), kBeside);
  EXPECT_TRUE(IsBoxSloppyContainedInBox(kBeside, kBox, kFixedMax));
  EXPECT_EQ(CenterOfBox({kFixedMax, kFixedMin, kFixedMax, kFixedMin}), (KSFixedPoint{kFixedMax, kFixedMin}));
}

TEST_F(ReflowHelpers, DocumentEncodingIsDecoded) {
  const std::pair<uint8_t, char16_t> cases[] = {{0x17, u'\uFFFD'}, {0x18, u'\u02D8'}, {0x1F, u'\u02DC'},
                                                {0x7F, 0x7F},      {0x80, u'\u2022'}, {0x9E, u'\u017E'},
                                                {0x9F, u'\uFFFD'}, {0xA0, u'\u20AC'}, {0xAD, u'\u00AD'}};
  for (const auto& [byte, unit] : cases) EXPECT_EQ(PDFDocEncoding_ToUnicode(byte), unit) << int{byte};
}

TEST_F(ReflowHelpers, NumbersHaveAPointUnderADecimalComma) {
  const TurkishLocale locale;
  miString printed;
  EXPECT_EQ(mirSprintf(printed, "%.2f %s", 1.5, "w"), 6);
  EXPECT_EQ(printed, "1.50 w");
  EXPECT_EQ(FixedToString(-0x18000), " -1.5000 ");
  EXPECT_EQ(BoxToString({F(1), F(4), F(3), F(2)}), " { 1.0000, 2.0000, 3.0000, 4.0000 } ");
  EXPECT_EQ(Fixed2CharStar(CString2Fixed("  1.50")), "1.5");
}

TEST_F(ReflowHelpers, ErrorsKeepTheirCodesAndShowOnlyInDebugNotes) {
  const auto raise = [](NotMarkedPDFErrors error) { return RaisedBy([&] { RAISE_NotMarkedPDF(error); }); };
  const KSErrorCode code = raise(NotMarkedPDFErrors::kBadMCIDValue);
  EXPECT_EQ(raise(NotMarkedPDFErrors::kBadMCIDValue), code);
  EXPECT_NE(raise(NotMarkedPDFErrors::kMCIDOutOfRange), code);

  DebugKVAlertNoteForErrorCode(code);
  host::State<host::Features>().debugNotes = true;
  DebugKVAlertNoteForErrorCode(code);
  DebugKVAlertNoteForErrorCode(12345);
  EXPECT_THAT(host::State<host::Alerts>().Messages(),
              testing::ElementsAre("Reflow error:  Bad Page MCID number-value", "Reflow error:  <unknown>"));
}

}  // namespace
