/*
 * Checks conversions of the dynamic value CAgg: exact results for chosen pairs, the resulting kind
 * for each pair of kinds, the choice among several offered kinds, and round trips through PDF
 * objects, page handles and streams. A conversion replaces the value it is called on, so the tests
 * work on copies and compare them with an untouched original.
 */
#include <cmath>

#include "foundation/holders.h"
#include "host/runtime/streams.h"
#include "tests/foundation/values/values.h"
#include "tests/support/documents.h"
#include "tests/support/host_test.h"

namespace {

using namespace std::string_literals;
using enum CAgg::CAggType;
using Conversions = FoundationTest;

constexpr KSFixed k1 = kFixedOne;

CAgg Pdf(std::string_view source) { return MoxObj(ParseObject(source)); }

PDDoc OnePage() {
  PdfBuilder pdf;
  pdf.AddPage("");
  return PDDocFromMoxDoc(MoxObjGetDoc(ObjectAt(OpenPdf(pdf), "1 0 R")));
}

TEST_F(Conversions, GiveTheExpectedValueOfTheKindAskedFor) {
  // The members run left, top, right, bottom, while a PDF array runs left, bottom, right, top. So
  // [10 0 30 20] below must give this rectangle, and the rectangle must give 10, 0, 30, 20 again.
  const KSFixedRect rect{10 * k1, 20 * k1, 30 * k1, 0};
  // The second value also sets the target kind. Doubles are cut towards zero (-1.5 gives -1) and
  // clamped, while PDF reals round halves up (2.5 gives 3, -2.5 gives -2). The centre of -3 and 0
  // is -1, and that of two kFixedMax edges must not overflow. Missing list elements are zero in a
  // rectangle but leave a matrix's d at one. Map keys 2 and 0 become list positions with an empty
  // value between them.
  const std::pair<CAgg, CAgg> cases[] = {
      {Str("42abc"), 42},
      {Str("TRUE"), Bool(true)},
      {Str("yes"), Bool(false)},
      {CKSText("2.5"), 2.5},
      {CKSText("Name"), Atom("Name")},
      {Bool(true), CKSText("true")},
      {1.5, Str("1.500000")},
      {-1.5, -1},
      {1e300, INT32_MAX},
      {double{NAN}, 0},
      {Pdf("2.5"), 3},
      {Pdf("-2.5"), -2},
      {Pdf("/Name"), 0},
      {Pdf("[10 0 30 20]"), rect},
      {Pdf("[1 0.5 0]"), PDColorValueRec{PDColorSpace::kRGB, {k1, k1 / 2, 0}}},
      {Pdf("(no array)"), PDColorValueRec{}},
      {Pdf("[1 2 3 4]"), PDTextSelectRangeRec{1, 3, 2, 4}},
      {Pdf("[1 2]"), PDTextSelectRangeRec{}},
      {rect, List({10.0, 0.0, 30.0, 20.0})},
      {KSFixedRect{-3, kFixedMax, 0, kFixedMax}, KSFixedPoint{-1, kFixedMax}},
      {KSFixedPoint{1, 2}, KSFixedQuad{{1, 2}, {1, 2}, {1, 2}, {1, 2}}},
      {KSFixedQuad{{0, 4}, {8, 6}, {2, 0}, {6, 2}}, KSFixedPoint{4, 3}},
      {PDColorValueRec{PDColorSpace::kNone}, List({Str("T")})},
      {PDColorValueRec{}, CKSText("")},
      {List({Str("cmyk"), 1}), PDColorValueRec{PDColorSpace::kCMYK, {k1}}},
      {List({7}), PDColorValueRec{PDColorSpace::kNone}},
      {List({1, 2, 3}), CFPRect()},
      {List({1, 2, 3}), KSFixedRect{k1, 0, 3 * k1, 2 * k1}},
      {List({2}), KSFixedMatrix{.a = 2 * k1, .d = k1}},
      {List({5, 6}), Dict({{"0", 5}, {"1", 6}})},
      {Dict({{"2", 5}, {"0", 6}}), List({6, {}, 5})},
  };
  for (const auto& [source, expected] : cases) {
    CAgg value = source;
    value.convert(expected.getType());
    EXPECT_TRUE(value == expected) << "from kind " << int{source.getType()} << " to kind " << int{expected.getType()};
  }
}

TEST_F(Conversions, EveryKindBecomesEveryOther) {
  MoxDoc doc = PDDocGetMoxDoc(OnePage());
  for (size_t from = 0; from < CAgg::kKindCount; ++from) {
    for (size_t to = 0; to < CAgg::kKindCount; ++to) {
      CAgg value;
      value.convert(static_cast<CAgg::CAggType>(from));
      // The null object is no annotation, which the host says by raising.
      const bool raised = RaisedBy([&] { value.convert(static_cast<CAgg::CAggType>(to), doc); }) != 0;
      // Raising passes for kPDAnnot as the target and for no other; without it the value must have
      // the kind asked for.
      EXPECT_TRUE(raised ? to == kPDAnnot : value.getType() == to) << from << " to " << to;
    }
  }
}

TEST_F(Conversions, FollowTheSourcesOrderOfPreference) {
  CAgg number = 1;
  // The double is listed last and still chosen, so the source's preference decides and not the
  // order of the list.
  number.convert({kKSBool, kEStr, kDouble});
  EXPECT_EQ(number.getType(), kDouble);
  number.convert({kEStr, kCKSText});
  EXPECT_EQ(number.getType(), kCKSText);

  CAgg color = PDColorValueRec{};
  color.convert({kKSAtom, kKSInt32});
  EXPECT_EQ(color.getType(), kKSInt32);
}

TEST_F(Conversions, AValueSurvivesTheTripToAPdfDictionary) {
  // FE FF marks the text as UTF-16, which ends with two zero bytes: the written one and the
  // literal's own.
  const CAgg original =
      Dict({{"Count", 3}, {"Title", Str("\xFE\xFF\x03\xA9\0")}, {"Kids", List({Atom("A"), Bool(true), 0.5})}});
  CAgg value = original;
  EXPECT_EQ(MoxObjGetType(CAgg(value).toMoxObj(nullptr)), MoxType::kNull) << "Without a document nothing is made.";
  ASSERT_EQ(MoxObjGetType(value.toMoxObj(PDDocGetMoxDoc(OnePage()))), MoxType::kDict);

  value["Count"].toKSInt32();
  value["Title"].toEStr();
  value["Kids"][0].toKSAtom();
  value["Kids"][1].toKSBool();
  value["Kids"][2].todouble();
  EXPECT_TRUE(value == original);
}

TEST_F(Conversions, APageValueHoldsItsOwnReference) {
  PDDoc doc = OnePage();
  PDPage page = PDDocAcquirePage(doc, 0);
  CAgg value = page;
  // From here on the page is held through the reference that value took.
  PDPageRelease(page);

  CAgg viaObject = value;
  viaObject.toMoxObj(nullptr);
  viaObject.toPDPage();
  EXPECT_TRUE(viaObject == value);
  EXPECT_EQ(value.toPDDoc(), doc);
}

TEST_F(Conversions, AStreamIsReadWholeAndClosedOnce) {
  const std::string bytes = std::string(5000, 'a') + "\0b"s;
  CAgg value = List({});
  value[0] = CAgg(host::NewReadStream(bytes), true);
  const CAgg copy = value;
  value.makeIndependent();
  EXPECT_EQ(value[0].toEStr().bytes(), bytes);
}

}  // namespace
