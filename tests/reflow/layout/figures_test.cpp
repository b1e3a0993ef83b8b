/*
 * Reflows one-page documents whose figures, inline pictures and page artifacts have known boxes,
 * and compares the boxes drawn afterwards with places worked out by hand. The helpers write the
 * page content and the matching structure elements separately, tied by the marked-content number,
 * so a test can make the two disagree on purpose. Expected numbers come from a column 200 wide
 * that starts at kLeft and kTop; a picture 400 wide is therefore halved. A reflow has to come
 * before the drawings, words or annotations are read, since these are taken from the page as it
 * stands.
 */
#include "tests/reflow/layout/layout_test.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using FigureLayoutTest = LayoutTest;

/// A figure at (100, 100).
Element Figure(std::vector<int> mcids, int width, int height, const std::string& attributes = "") {
  // The box comes from the arguments alone and not from what the sequences paint, so a test can
  // declare a box larger than its ink.
  const std::string box = "/BBox [100 100 " + std::to_string(100 + width) + " " + std::to_string(100 + height) + "] ";
  return {"Figure", std::move(mcids), {}, Layout(box + attributes)};
}

// Shares the corner (100, 100) with Figure(), so that equal sizes make the painted rectangle fill
// the declared box exactly.
std::string Block(int mcid, int width, int height) {
  return Marked(mcid, "100 100 " + std::to_string(width) + " " + std::to_string(height) + " re f");
}

// A width of 400 is scaled by 200 / 400, which turns a height of 40 into 20, while a width of 100
// keeps its size. The 100 left over go half to the left under /Center, and wholly to the left
// under /End. /FullWidth enlarges instead: 100 by 40 becomes 200 by 80. Under /Rotate 90 the 400
// by 40 block stands 40 wide and 400 high, which fits without scaling.
TEST_F(FigureLayoutTest, ABlockShrinksToTheColumnAndIsAligned) {
  const struct {
    int width;
    std::string attributes;
    std::string pageEntries;
    host::Rect place;
  } cases[] = {
      {400, "", "", {kLeft, kTop - 20, kRight, kTop}},
      {100, "", "", {kLeft, kTop - 40, kLeft + 100, kTop}},
      {100, "/InlineAlign /Center", "", {kLeft + 50, kTop - 40, kLeft + 150, kTop}},
      {100, "/InlineAlign /End", "", {kLeft + 100, kTop - 40, kRight, kTop}},
      {100, "/InlineAlign /FullWidth", "", {kLeft, kTop - 80, kRight, kTop}},
      {400, "", "/Rotate 90", {kLeft, kTop - 400, kLeft + 40, kTop}},
  };
  for (const auto& [width, attributes, pageEntries, place] : cases) {
    SCOPED_TRACE(attributes + pageEntries);
    Reflow({Block(0, width, 40) + Plain(1, "below"), {Figure({0}, width, 40, attributes), {"P", {1}}}, pageEntries});
    EXPECT_THAT(Drawings(), ElementsAre(IsRect(place.x0, place.y0, place.x1, place.y1)));
    // The next paragraph has to start at the lower edge of the figure: its baseline may lie 7 to
    // 10 below that edge, which is where a first line of this font falls.
    EXPECT_NEAR(Find("below").baseline, place.y0 - 8.5, 1.5);
  }
}

// The block fills just the lower left corner of a 100 by 40 box. A clockwise quarter turn brings
// that corner to the upper left, so the block touches kTop; unturned it would sit 30 lower.
TEST_F(FigureLayoutTest, AFigureIsTurnedAsItsPageWasShown) {
  Reflow({Block(0, 10, 10), {Figure({0}, 100, 40)}, "/Rotate 90"});
  EXPECT_THAT(Drawings(), ElementsAre(IsRect(kLeft, kTop - 10, kLeft + 10, kTop)));
}

// One scale of 0.5 and one shift have to serve both sequences. The image at x 460 to 500 lands 180
// to 200 from the left, the label at (300, 120) lands 100 across and 10 above the lower edge, and
// its size falls from 20 to 10.
TEST_F(FigureLayoutTest, AllPiecesOfAllItsSequencesMoveTogether) {
  const std::string image = "q 40 0 0 20 460 100 cm BI /W 1 /H 1 /BPC 8 /CS /G ID x EI Q";
  // The fill is far larger than the clip, and the expected box is that of the clip, 40 by 40
  // before scaling.
  const std::string clipped = "q 100 100 40 40 re W n 0 0 600 600 re f Q";
  // The artifact lies inside the figure's second sequence, but is no part of the picture: the two
  // drawings expected below leave no place for it.
  const std::string stray = "/Artifact << /Type /Layout >> BDC 0 0 9 9 re f EMC";
  Reflow({Marked(0, image + " BT /C 20 Tf 300 120 Td (label) Tj ET") + Marked(1, clipped + stray) + Plain(2, "below"),
          {Figure({0, 1}, 400, 40), {"P", {2}}}});
  EXPECT_THAT(Drawings(), ElementsAre(IsRect(kRight - 20, kTop - 20, kRight, kTop - 10),
                                      IsRect(kLeft, kTop - 20, kLeft + 20, kTop)));
  EXPECT_NEAR(Find("label").left, kLeft + 100, 0.01);
  EXPECT_NEAR(Find("label").baseline, kTop - 10, 0.01);
  EXPECT_NEAR(Find("label").size, 10, 0.01);
  EXPECT_NEAR(Find("below").baseline, kTop - 28.5, 1.5);
}

// The scale is 200 / 471, which has no short decimal form. A remainder left by one text object
// would add up over 500 of them, and the text after the figure must still stand within 0.2 of the
// column's edge.
TEST_F(FigureLayoutTest, ManyScaledTextObjectsLeaveTheMatrixAsItWas) {
  std::string labels;
  for (int count = 0; count < 500; ++count) labels += "BT /C 9 Tf 100 100 Td (.) Tj ET ";
  Reflow({Marked(0, labels) + Plain(1, "below"), {Figure({0}, 471, 10), {"P", {1}}}});
  EXPECT_NEAR(Find("below").left, kLeft, 0.2);
  // The figure is 10 * 200 / 471, about 4.25, high; the other 8.5 lead down to the first baseline.
  EXPECT_NEAR(Find("below").baseline, kTop - 4.25 - 8.5, 1.5);
}

// The sequence sets a clip without q and Q, and paints nothing itself. Ink can therefore come only
// from the paragraph below, which lies outside the clipped square.
TEST_F(FigureLayoutTest, AClipThatOutlastsItsFigureHidesNothingElse) {
  Reflow({Marked(0, "100 100 40 40 re W n") + Plain(1, "below"), {Figure({0}, 40, 40), {"P", {1}}}});
  EXPECT_TRUE(InkBounds(Draw(page())).HasArea());
}

// The box runs from 124 to 142, the place of "a+b" after the four characters of "let " at 6 each.
// The formula shares one BT and ET with its neighbours, so it has to be moved without breaking
// their text object.
TEST_F(FigureLayoutTest, AFormulaInTheMiddleOfATextObjectFlowsWithItsLine) {
  const Element formula{"Formula", {1}, {}, Layout("/Placement /Inline /BBox [124 100 142 110]")};
  Reflow({"BT /C 10 Tf 100 100 Td" + Marked(0, "(let ) Tj") + Marked(1, "(a+b) Tj") + Marked(2, "( be) Tj") + "ET",
          {{"P", {}, {{"Span", {0}}, formula, {"Span", {2}}}}}});
  EXPECT_EQ(Lines(), Texts{"let a+b be"});
  EXPECT_NEAR(Find("a+b").left, kLeft + 24, 0.01);
}

// The first picture follows "a ", which is 12 wide, and stands on the baseline, so its height of
// 50 pushes that baseline down to kTop - 50. The second is scaled to 200 by 20 and fills a line
// alone. The /LineHeight of 12 does not hold either line down.
TEST_F(FigureLayoutTest, InlineFiguresWrapAndMakeTheirLinesHighEnough) {
  const std::string inLine = "/Placement /Inline";
  Reflow({Plain(0, "a ") + Block(1, 120, 50) + Block(2, 400, 40) + Plain(3, "b"),
          {{"P",
            {0},
            {Figure({1}, 120, 50, inLine), Figure({2}, 400, 40, inLine), {"Span", {3}}},
            Layout("/LineHeight 12")}}});
  EXPECT_THAT(Drawings(), ElementsAre(IsRect(kLeft + 12, kTop - 50, kLeft + 132, kTop),
                                      IsRect(kLeft, kTop - 70, kRight, kTop - 50)));
  EXPECT_NEAR(Find("a").baseline, kTop - 50, 0.01);
  EXPECT_LT(Find("b").baseline, kTop - 77);
}

// Each word has 23 characters, or 138, so one fits in the 160 beside a cap 40 wide, and two do
// not. Lines begin 0, 12 and 24 below the top; the first two begin within the cap's height of 20,
// and the third returns to the left edge. A cap of 400 shrinks to the whole column, and the text
// starts beneath it.
TEST_F(FigureLayoutTest, LinesRunBesideADropCapThatLeavesThemRoom) {
  const auto reflowWith = [&](int width) {
    const std::string line(22, 'x');
    Reflow({Block(0, width, 20) + Plain(1, "1" + line + " 2" + line + " 3" + line),
            {{"P", {}, {Figure({0}, width, 20, "/Placement /Start"), {"Span", {1}}}}}});
    return Words();
  };
  const auto at = [](double left) { return testing::Field(&Word::left, testing::DoubleNear(left, 0.01)); };
  EXPECT_THAT(reflowWith(40), ElementsAre(at(kLeft + 40), at(kLeft + 40), at(kLeft)));
  EXPECT_THAT(Drawings(), ElementsAre(IsRect(kLeft, kTop - 20, kLeft + 40, kTop)));
  EXPECT_THAT(reflowWith(400), ElementsAre(at(kLeft), at(kLeft), at(kLeft)));
  EXPECT_LT(Words().at(0).baseline, kTop - 17);
}

// The link's rectangle equals the figure's box, so it follows the picture to 200 by 20. The stamp
// belongs to an inline element after "see ", 24 wide, and keeps its size of 30 by 20 there.
// Nothing is painted for it, so its rectangle alone makes the room.
TEST_F(FigureLayoutTest, ItsLinkAndItsAnnotationGoWithAFigure) {
  PdfBuilder pdf;
  // The annotations are added before the reflow because the page entries and the structure tree
  // both have to name them.
  const PdfBuilder::Ref link = pdf.Add("<< /Subtype /Link /Rect [100 100 500 140] >>");
  const PdfBuilder::Ref stamp = pdf.Add("<< /Subtype /Stamp /Rect [300 300 330 320] >>");
  const auto reference = [](const PdfBuilder::Ref& annot) { return "<< /Type /OBJR /Obj " + annot + " >>"; };
  Reflow({Block(0, 400, 40) + Plain(1, "see "),
          {{"Link", {}, {Figure({0}, 400, 40)}, "", reference(link)},
           {"P", {1}, {{"Form", {}, {}, "", reference(stamp)}}}},
          "/Annots [" + link + " " + stamp + "]"},
         pdf);
  const auto rectOf = [&](size_t index) {
    return page().Annotations().at(index).Get("Rect").AsRect().value_or(host::Rect{});
  };
  EXPECT_THAT(rectOf(0), IsRect(kLeft, kTop - 20, kRight, kTop));
  EXPECT_THAT(rectOf(1), IsRect(kLeft + 24, kTop - 40, kLeft + 54, kTop - 20));
}

// The element has no /A entry at all; the size of a figure is not measured from its ink.
TEST_F(FigureLayoutTest, AFigureWithoutABoxRefusesThePage) {
  EXPECT_EQ(Refusal({Block(0, 9, 9), {{"Figure", {0}}}}), "No BBox");
}

using ArtifactLayoutTest = LayoutTest;

std::string Artifact(const std::string& properties, const std::string& content = "100 100 40 10 re f") {
  return "/Artifact << " + properties + " >> BDC " + content + " EMC\n";
}

// The box equals the rectangle that Artifact() paints by default, 40 wide and 10 high.
std::string Pagination(const std::string& sides) {
  return Artifact("/Type /Pagination /BBox [100 100 140 110] /Attached [" + sides + "]");
}

// Neither a pagination artifact without sides nor a background attached to three of the four sides
// is kept. The baseline shows that the deleted ones leave no empty band above the text.
TEST_F(ArtifactLayoutTest, DecorationIsDeleted) {
  for (const std::string properties : {"/Type /Layout /BBox [0 0 9 9]", "/Type /Pagination",
                                       "/Type /Background /BBox [0 0 9 9] /Attached [/Top /Left /Right]"}) {
    Reflow({Artifact(properties) + Plain(0, "text"), {{"P", {0}}}});
    EXPECT_THAT(Drawings(), IsEmpty()) << properties;
    EXPECT_GT(Find("text").baseline, kTop - kLine);
  }
}

// The left and the first right head share a band 10 high. The second right head would cover the
// first, so it opens another band. The foot names no left or right side and is centred, at (200 -
// 40) / 2 = 80.
TEST_F(ArtifactLayoutTest, HeadsShareABandAndFeetKeepTheirDistance) {
  Reflow({Pagination("/Top /Left") + Pagination("/Top /Right") + Pagination("/Top /Right") + Plain(0, "text") +
              Pagination("/Bottom"),
          {{"P", {0}}}});
  // Down from kTop: two bands of 10, a distance of 10, the line of 12, and a distance of 10 again,
  // 52 in all.
  const double foot = kTop - 20 - 10 - kLine - 10;
  EXPECT_THAT(
      Drawings(),
      ElementsAre(IsRect(kLeft, kTop - 10, kLeft + 40, kTop), IsRect(kRight - 40, kTop - 10, kRight, kTop),
                  IsRect(kRight - 40, kTop - 20, kRight, kTop - 10), IsRect(kLeft + 80, foot - 10, kLeft + 120, foot)));
}

// An artifact attached to opposite sides is stretched between them and reaches the page's edges
// instead of the column's. The background grows both ways; the one at the right stretches in
// height and keeps its width of 40.
TEST_F(ArtifactLayoutTest, WhatSpansThePageIsFittedToTheNewOneEvenAcrossATable) {
  const std::string whole = "/Type /Background /BBox [0 0 612 792] /Attached [/Top /Bottom /Left /Right]";
  Reflow({Artifact(whole, "0 0 612 792 re f") + Pagination("/Top /Bottom /Right") + Plain(0, "cell"),
          {{"Table", {}, {{"TR", {}, {{"TD", {0}}}}}}}});
  // The new page ends 16 below its single line, as much as the margin above it.
  const double bottom = kTop - kLine - 16;
  EXPECT_THAT(Drawings(), ElementsAre(IsRect(0, bottom, kWidth, 792), IsRect(kWidth - 40, bottom, kWidth, 792)));

  // The content of such an artifact is still checked: text needs a text object, and the artifact
  // may not begin inside one.
  EXPECT_EQ(Refusal({Artifact(whole, "(text) Tj"), {{"P"}}}), "Show-String Outside BT-ET");
  EXPECT_EQ(Refusal({"BT " + Artifact(whole) + "ET", {{"P"}}}), "This BDC not allowed inside BT-ET");
}

}  // namespace
