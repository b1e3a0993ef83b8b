/*
 * Checks the conversion of PDF numbers to twips, half points and fixed point, including limits and
 * malformed operands. Numbers are parsed from source text because integers and reals follow
 * different rules.
 */
#include "export/core/properties/units.h"

#include "export/core/properties/prop_list.h"
#include "tests/export/support/export_test.h"

namespace {

using Units = ExportTest;

MoxObj Parsed(std::string_view source) { return ParseObject(source); }

// The integer -3 loses its sign in the first column. Of the real 10.99, 219.8 twips, the fraction
// is cut in two columns and rounded up in the third. A name counts as zero.
TEST_F(Units, ConvertIntegersAndRealsEachByTheirOwnRule) {
  const struct {
    const char* number;
    int32_t twips, signedTwips, roundedTwips, halfPoints;
  } cases[] = {
      {"12", 240, 240, 240, 24}, {"12.0", 240, 240, 241, 24},  {"-3", 60, -60, -60, 6},
      {"-0.01", -1, -1, 0, 0},   {"10.99", 219, 219, 220, 22}, {"/Auto", 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(MoxObjToTwips(Parsed(c.number)), c.twips);
    EXPECT_EQ(MoxObjToTwipsEx(Parsed(c.number)), c.signedTwips);
    EXPECT_EQ(RTFPropList::GetIntValueInTwips(Parsed(c.number)), c.roundedTwips);
    EXPECT_EQ(MoxObjToHalfPoints(Parsed(c.number)), c.halfPoints);
  }
}

// Results stop at the limits instead of wrapping, and an operand already at a limit stays there.
TEST_F(Units, SaturateOutOfRange) {
  EXPECT_EQ(GetMoxFixedValue(Parsed("32768")), kFixedMax);
  EXPECT_EQ(GetMoxFixedValue(Parsed("-32768")), kFixedMin);
  EXPECT_EQ(GetMoxFixedValue(Parsed("-32767")), -32767 * kFixedOne);
  EXPECT_EQ(CKSFixedAdd(kFixedMax, kFixedMin), kFixedMax);
  EXPECT_EQ(CKSFixedAdd(kFixedMin, kFixedOne), kFixedMin);
  EXPECT_EQ(CKSFixedAdd(kFixedMax - 1, 2), kFixedMax);
  EXPECT_EQ(CKSFixedSub(0, kFixedMin), kFixedMax);
}

TEST_F(Units, FillAVectorUpWithItsLastNumber) {
  EXPECT_THAT(MoxObjToFixedVector(Parsed("7"), 2), ElementsAre(7 * kFixedOne, 7 * kFixedOne));
  // The name is skipped, and 0.5 fills the third place.
  EXPECT_THAT(MoxObjToFixedVector(Parsed("[1 /x 0.5]"), 3), ElementsAre(kFixedOne, kFixedOne / 2, kFixedOne / 2));
  EXPECT_THAT(MoxObjToFixedVector(Parsed("/x"), 3), IsEmpty());
}

}  // namespace
