/*
 * Checks how text set side by side becomes RTF sections with columns, from the geometry up. The
 * first tests call the rectangle and histogram functions directly on small intervals. The others
 * draw tagged blocks into pdf_, export them and read the section words from the result, which
 * Sections keeps in rtf_ so that a test can search it further.
 */
#include "export/features/columns/column_finder.h"
#include "export/features/pages/rects.h"
#include "tests/export/support/export_test.h"

namespace {

using Intervals = std::vector<std::pair<KSFixed, KSFixed>>;

RTFHistogram Projected(const Intervals& intervals) {
  RTFHistogram histogram;
  for (const auto& [left, right] : intervals) histogram.ProjectRect({.left = left, .right = right});
  return histogram;
}

Intervals SegmentsOf(const RTFHistogram& histogram) {
  Intervals intervals;
  for (const auto& [start, end] : histogram.Segments()) intervals.emplace_back(start, end);
  return intervals;
}

TEST(Rects, MeetOnlyInAnArea) {
  const KSFixedRect box{0, 10, 10, 0};
  const KSFixedRect touching{10, 10, 20, 0};
  const KSFixedRect crossing{5, 20, 20, 5};
  // Left and right are both 5, so this has no width: it passes through the box, yet neither meets
  // it nor merges with it.
  const KSFixedRect line{5, 20, 5, -20};
  EXPECT_TRUE(IntersectRect(&box, &crossing));
  EXPECT_FALSE(IntersectRect(&box, &touching));
  EXPECT_FALSE(IntersectRect(&box, &line));

  KSFixedRect merged = box;
  EXPECT_FALSE(MergeRects(&merged, &line));
  EXPECT_TRUE(MergeRects(&merged, nullptr));
  EXPECT_TRUE(MergeRects(&merged, &crossing));
  // The bottom is 0 and not the line's -20, so the refused merge changed nothing; neither did
  // merging null, which reports success.
  EXPECT_EQ(merged, (KSFixedRect{0, 20, 20, 0}));
}

TEST(Rects, TurnByQuarters) {
  // A quarter turn moves the four sides one place round, from {1, 2, 3, 4} to {4, 1, 2, 3}; 45
  // leaves them as they are.
  const std::pair<int16_t, KSFixedRect> cases[] = {
      {90, {4, 1, 2, 3}}, {180, {3, 4, 1, 2}}, {-90, {2, 3, 4, 1}}, {45, {1, 2, 3, 4}}};
  for (const auto& [angle, turned] : cases) {
    KSFixedRect rect{1, 2, 3, 4};
    KSFixedRectRotate(&rect, angle);
    EXPECT_EQ(rect, turned) << angle;
  }
}

using Histogram = FoundationTest;

TEST_F(Histogram, JoinsWhatOverlapsAndKeepsTheOrderOfArrival) {
  // {10, 20} arrives last and touches two segments, so it joins them into {0, 30}, which keeps the
  // place of {0, 10}. Nothing is sorted.
  EXPECT_EQ(SegmentsOf(Projected({{50, 60}, {0, 10}, {90, 99}, {20, 30}, {10, 20}})),
            (Intervals{{50, 60}, {0, 30}, {90, 99}}));
  EXPECT_EQ(Projected({{kFixedMin, kFixedMax}}).GetSegWidth(0), kFixedMax);
}

TEST_F(Histogram, ClosesTheGapsUpToTheAverage) {
  // The gaps are 2 (98 to 100) and 78 (10 to 88), 40 on average, so only the first one closes.
  RTFHistogram rows = Projected({{100, 110}, {88, 98}, {0, 10}});
  CloseGaps(rows, true, 0);
  EXPECT_EQ(SegmentsOf(rows), (Intervals{{88, 110}, {0, 10}}));
}

TEST_F(Histogram, TellsWhetherColumnsLineUp) {
  const RTFHistogram columns = Projected({{0, 10}, {20, 30}});
  EXPECT_TRUE(TestMergeSegs(columns, Projected({{2, 12}, {22, 28}})));
  EXPECT_FALSE(TestMergeSegs(columns, Projected({{0, 22}, {25, 30}})));
  EXPECT_TRUE(TestAddBlock(columns, 0, 19));
  // Touching is enough here: 10 and 20 are ends of two different columns, whereas 0 to 19 stops
  // short of the second.
  EXPECT_FALSE(TestAddBlock(columns, 10, 20));
}

class Columns : public ExportTest {
 protected:
  /// A block of this size, with its text at the top.
  Element Block(const std::string& type, int left, int top, int width, int height, std::string_view text = "text") {
    // The re operator takes the lower left corner, hence top - height: Wide(700) fills 50 640 500
    // 60. The area gives the block an extent that its short text lacks.
    const std::string area = std::to_string(left) + " " + std::to_string(top - height) + " " + std::to_string(width) +
                             " " + std::to_string(height) + " re f";
    return Group(type, {Group("Quote", {pdf_.Drawing("Span", area), pdf_.At(left, top - 12, "Span", text)})});
  }

  Element Wide(int top) { return Block("P", 50, top, 500, 60); }
  Element Left(const std::string& type = "P") { return Block(type, 50, 600, 200, 400); }
  Element Right(const std::string& type = "P") { return Block(type, 300, 600, 250, 400); }

  /// The number of columns of each section that is begun.
  std::vector<int> Sections(const Elements& elements) {
    rtf_ = Export(pdf_.Tagged(elements));
    std::vector<int> counts;
    constexpr std::string_view kWords = "\\sbknone\\cols";
    for (size_t at = rtf_.find(kWords); at != std::string::npos; at = rtf_.find(kWords, at + 1)) {
      // Reads one digit, so this holds for up to nine columns.
      counts.push_back(rtf_[at + kWords.size()] - '0');
    }
    return counts;
  }

  TaggedPdf pdf_;
  std::string rtf_;
};

TEST_F(Columns, BecomeASectionWithTheirWidths) {
  const Elements page = {Left(), Right()};
  EXPECT_THAT(Sections(page), ElementsAre(2));
  // Twips are twentieths of a point: widths of 200 and 250 points give 4000 and 5000.
  EXPECT_THAT(rtf_, HasSubstr(R"(\colno1\colw4000\colsr331\colno2\colw5000\colsr331)"));
  KeepPageLayout();
  EXPECT_THAT(Sections(page), IsEmpty());
}

TEST_F(Columns, BeginBelowAHeadingThatSpansThem) {
  Elements page = {Block("H1", 50, 760, 500, 40, "heading")};
  for (const int left : {50, 300}) {
    for (int top = 700; top > 200; top -= 100) page.push_back(Block("P", left, top, 200, 80));
  }
  EXPECT_THAT(Sections(page), ElementsAre(2));
  EXPECT_LT(rtf_.find("heading"), rtf_.find("\\cols2"));
}

TEST_F(Columns, AreNotBridgedByAParagraphThatGoesOnInTheNext) {
  const Element left = Left();
  Element turning = pdf_.At(50, 180, "P", "foot");
  // Borrows only the marked content of a second element, so one paragraph has text at the foot of
  // the left column and at the head of the right. A box around both would cross the gap.
  turning.mcids.push_back(pdf_.At(300, 610, "P", "head").mcids.front());
  EXPECT_THAT(Sections({left, turning, Right()}), ElementsAre(2));
}

TEST_F(Columns, AreNotMadeOfTheTwoEndsOfALine) {
  EXPECT_THAT(Sections({Block("P", 50, 760, 100, 20), Block("P", 400, 760, 100, 20), Block("P", 50, 700, 200, 400)}),
              IsEmpty());
}

TEST_F(Columns, EndWhateverTheirBlockBeginsOrEndsOn) {
  EXPECT_THAT(Sections({Wide(700), Left(), Right(), Wide(150)}), ElementsAre(2, 1));
  pdf_ = TaggedPdf();
  EXPECT_THAT(Sections({Wide(700), Group("L", {Left("LI")}), Group("L", {Right("LI")}), Wide(150)}), ElementsAre(2, 1));
  pdf_ = TaggedPdf();
  EXPECT_THAT(Sections({Wide(700), Left(), Group("Table", {Group("TR", {Group("TD", {Right()})})}), Wide(150)}),
              ElementsAre(2, 1));
}

TEST_F(Columns, EndOnTheNextPageDespiteANodeWithoutAPage) {
  // The last group has neither content nor a page. It stands between the columns and the next
  // page's text, where the one-column section must still begin.
  Elements elements = {Left(), Right(), Group("P", {Group("Span", {}, "/Pg null")}, "/Pg null")};
  pdf_.NewPage();
  elements.push_back(Wide(700));
  EXPECT_THAT(Sections(elements), ElementsAre(2, 1));
}

}  // namespace
