#include <cmath>

#include "foundation/errors/guard.h"
#include "foundation/geometry/fixed_geometry.h"
#include "foundation/geometry/fp_geometry.h"
#include "foundation/smart_page.h"
#include "host/viewer/preferences.h"
#include "tests/support/documents.h"
#include "tests/support/host_test.h"

namespace {

using Geometry = FoundationTest;
using PageHolder = FoundationTest;

constexpr KSFixed Fixed(int number) { return number * kFixedOne; }

TEST_F(Geometry, ConvertsThroughSinglePrecisionAndSaturates) {
  const KSFixedRect fixed{0, Fixed(10), Fixed(20), 0};
  EXPECT_EQ(CFPRect(fixed), CFPRect(0, 0, 20, 10));
  EXPECT_EQ(CFPRect(fixed).toFixedRect(), fixed);
  EXPECT_EQ(CFPRect(fixed).toFixedQuad().bottomRight, (KSFixedPoint{Fixed(20), 0}));
  EXPECT_EQ(CFPPoint(KSFixedPoint{Fixed(1000) + 1, 0}).h, 1000);
  EXPECT_EQ(CFPRect(-1e9, NAN, INFINITY, 40000).toFixedRect(), (KSFixedRect{0, kFixedMax, kFixedMax, kFixedMin}));
}

TEST_F(Geometry, TurnsByRightAnglesOnly) {
  const std::pair<int16_t, CFPRect> cases[] = {
      {0, {1, 2, 5, 3}}, {90, {2, -3, -1, 5}}, {180, {-3, -5, -2, -1}}, {270, {-5, 1, 3, -2}}};
  for (const auto& [degrees, turned] : cases) {
    CFPRect rect(1, 2, 5, 3);
    rect.rotate(degrees);
    EXPECT_EQ(rect, turned) << degrees;
  }
  EXPECT_EQ(RaisedBy([] { CFPRect().rotate(45); }), kErrGeneral);
}

TEST_F(Geometry, RectanglesMeetAndConstrain) {
  const CFPRect square(0, 0, 10, 10);
  CFPRect result;
  EXPECT_TRUE(square.intersect({15, 12, 4, 6}, result));
  EXPECT_EQ(result, CFPRect(6, 4, 10, 10));
  EXPECT_FALSE(square.intersect({0, 10, 20, 10}, result));
  CFPRect inner = square;
  inner.inset(1, 2).diff(square, result);
  EXPECT_EQ(inner.outset(result), square);

  CFPPoint end(20, 35);
  EXPECT_TRUE(square.constrainRaySegment({5, 5}, end));
  EXPECT_EQ(end, CFPPoint(7.5, 10));
  EXPECT_TRUE(square.pointLiesOnTopSide(end, 0.1));
  EXPECT_FALSE(square.constrain(end));
  EXPECT_EQ(RaisedBy([&] { square.constrainRaySegment({11, 5}, end); }), kErrGeneral);
}

TEST_F(Geometry, SnapsOnlyWhenTheUserWants) {
  PdfBuilder pdf;
  pdf.AddPage("");
  ShowPdf(pdf);
  KVPageView view = KVDocGetPageView(KVAppGetActiveDoc());
  CFPPoint point(17, 37);
  EXPECT_FALSE(point.maybeSnapToGrid(view, true));
  host::State<host::Preferences>().integers[{"Originals", "SnapToGrid"}] = 1;
  EXPECT_TRUE(point.maybeSnapToGrid(view, false));
  EXPECT_EQ(point, CFPPoint(18, 36));
  EXPECT_EQ(RaisedBy([&] { point.maybeSnapToGrid(nullptr, true); }), kErrBadParameter);
}

TEST_F(Geometry, FixedMatricesApplyEachStepAfterTheLast) {
  KSFixedMatrix matrix = kFixedIdentity;
  KFFixedMatrixTranslate(&matrix, Fixed(1), 0);
  KFFixedMatrixScale(&matrix, Fixed(2), Fixed(3));
  KFFixedMatrixRotate(&matrix, 90);
  EXPECT_EQ(std::tuple(matrix.a, matrix.b, matrix.h, matrix.v), std::tuple(0, Fixed(2), 0, Fixed(2)));
  EXPECT_NEAR(matrix.c, Fixed(-3), 3);
}

TEST_F(Geometry, FixedRectanglesCountTheirEdgesAndSaturate) {
  KSFixedRect rect;
  KFFixedRectSet(&rect, 0, 0, 10, 10);
  const KSFixedRect beside{10, 10, 20, 0};
  EXPECT_TRUE(KFFixedRectIntersect(&rect, &rect, &beside));
  KFFixedRectInset(&rect, kFixedMin, 0);
  EXPECT_EQ(rect.right, kFixedMax);

  const KSFixedQuad diamond{{0, 10}, {10, 0}, {-10, 0}, {0, -10}};
  const KSFixedPoint onEdge{5, 5};
  const KSFixedPoint outside{6, 5};
  EXPECT_TRUE(KFFixedPointInQuad(&diamond, &onEdge));
  EXPECT_FALSE(KFFixedPointInQuad(&diamond, &outside));
}

TEST_F(Geometry, DistanceIsToTheNearestPointOfTheSegment) {
  EXPECT_EQ(KFLineToPointDist(0, 0, 10, 0, 5, 3), 3);
  EXPECT_EQ(KFLineToPointDist(0, 0, 10, 0, -4, 3), 5);
  EXPECT_EQ(KFLineToPointDist(0, 0, 10, 0, 14, 3), 5);
  EXPECT_EQ(KFLineToPointDist(1, 1, 1, 1, 4, 5), 5);
}

TEST_F(PageHolder, ReleasesEachPageOnceHoweverItsScopeEnds) {
  PdfBuilder pdf;
  pdf.AddPage("");
  PDDoc doc = OpenPdf(pdf).Handle();
  EXPECT_NE(miTry([&] {
              CSmartPDPage page(doc, 0);
              page.AcquirePage(doc, 0);
              CSmartPDPage moved(std::move(page));
              moved.AcquirePage(doc, 1);
            }),
            0);

  const auto release = FailEntry<PDPageRelease>();
  PDPage handle = nullptr;
  EXPECT_EQ(RaisedBy([&] { handle = CSmartPDPage(doc, 0); }), 0);
  release(handle);
}

}  // namespace
