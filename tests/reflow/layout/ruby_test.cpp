/*
 * Checks how a ruby, a base text with a small annotation above it, is placed in lines. The helpers
 * pair two sequences as RB and RT; the annotation is set at half the size of the base, so the
 * expected indents follow from the two widths. Lines() reports the annotation as a line of its
 * own, above the line of its base. The later tests change the order of the content, the graphics
 * state, the structure and the width of the base.
 */
#include "tests/reflow/layout/layout_test.h"

namespace {

using RubyLayoutTest = LayoutTest;

Element Ruby(int base, int annotation, const std::string& attributes = "") {
  return {"Ruby", {}, {{"RB", {base}}, {"RT", {annotation}}}, Layout(attributes)};
}

// The second Tf overrides the 10 points that Shown() sets, so a character is 3 wide and "ann" is
// 9.
std::string Small(int mcid, const std::string& text) { return Shown(mcid, "/C 5 Tf (" + text + ") Tj"); }

TEST_F(RubyLayoutTest, TheAnnotationStandsAboveItsBaseInRoomOfItsOwn) {
  // The base is 24 wide and the annotation 9, which leaves 15: half of it goes to the left by
  // default, none under /Start, and all of it under /End.
  const std::pair<std::string, double> cases[] = {{"", 7.5}, {"/RubyAlign /Start", 0}, {"/RubyAlign /End", 15}};
  for (const auto& [attributes, indent] : cases) {
    SCOPED_TRACE(attributes);
    Reflow({Plain(0, "above") + Plain(1, "a") + Plain(2, "base") + Small(3, "ann") + Plain(4, "z"),
            {{"P", {0}}, {"P", {1}, {Ruby(2, 3, attributes), {"Span", {4}}}}}});
    EXPECT_EQ(Lines(), (Texts{"above", "ann", "a base z"}));
    EXPECT_NEAR(Find("ann").left - Find("base").left, indent, 0.01);
    // The annotation must push its line down, so the distance has to exceed a plain line by more
    // than 5.
    EXPECT_GT(Find("above").baseline - Find("base").baseline, kLine + 5);
  }
}

// The filler takes 180 of 200, and the base needs 24. Base and annotation have to move on
// together, whichever of them the content paints first.
TEST_F(RubyLayoutTest, ARubyThatDoesNotFitTakesItsAnnotationToTheNextLine) {
  const std::string filler(30, 'x');
  const std::string base = Plain(1, "base");
  const std::string annotation = Small(2, "ann");
  for (const std::string& ruby : {base + annotation, annotation + base}) {
    Reflow({Plain(0, filler) + ruby, {{"P", {0}, {Ruby(1, 2)}}}});
    EXPECT_EQ(Lines(), (Texts{filler, "ann", "base"}));
    EXPECT_NEAR(Find("ann").left, kLeft + 7.5, 0.01);
  }
}

// The scaling stands between the two readings, and the font is set outside both. The annotation is
// thus 10 * 0.5 = 5 points and 9 wide, which gives the indent of 7.5. The cell after them, 20 *
// 0.5 = 10 points, still depends on that scaling.
TEST_F(RubyLayoutTest, TheSecondReadingStartsFromTheStateOfTheFirst) {
  Reflow({"/C 10 Tf" + Marked(0, "BT (base) Tj ET") + "0.5 0 0 0.5 0 0 cm" + Marked(1, "BT (ann) Tj ET") +
              Marked(2, "BT /C 20 Tf (cell) Tj ET"),
          {{"P", {}, {Ruby(0, 1)}}, {"Table", {}, {{"TR", {}, {{"TD", {2}}}}}}}});
  EXPECT_EQ(Lines(), (Texts{"ann", "base", "cell"}));
  EXPECT_NEAR(Find("ann").left, kLeft + 7.5, 0.01);
  EXPECT_NEAR(Find("base").left, kLeft, 0.01);
}

TEST_F(RubyLayoutTest, AMalformedRubyBecomesInlineTextAndTheNextIsTriedAgain) {
  // In turn: a base without an annotation, a Span where the RT belongs, and a second RT.
  const std::vector<Element> malformed[] = {
      {{"RB", {0, 1}}}, {{"RB", {0}}, {"Span", {1}}}, {{"RB", {0}}, {"RT", {1}}, {"RT"}}};
  for (const std::vector<Element>& kids : malformed) {
    Reflow({Plain(0, "a") + Plain(1, "b") + Plain(2, "base") + Small(3, "ann"),
            {{"P", {}, {{"Ruby", {}, kids}, Ruby(2, 3)}}}});
    EXPECT_EQ(Lines(), (Texts{"ann", "a b base"}));
  }
}

// The base has 41 characters, or 246, against a column of 200. Its blank is no place to break,
// since a base stays in one piece, and so the page is refused.
TEST_F(RubyLayoutTest, ABaseWiderThanTheColumnMakesThePageTooNarrow) {
  const Source source{Plain(0, std::string(20, 'x') + " " + std::string(20, 'y')) + Small(1, "ann"),
                      {{"P", {}, {Ruby(0, 1)}}}};
  EXPECT_EQ(Refusal(source), "Page is Too Narrow");
}

}  // namespace
