/*
 * Builds small tagged PDFs, exports them and checks how structure elements turn into RTF
 * paragraphs. A TaggedPdf supplies the lines, Group nests them, and the result goes through Export
 * for the raw markup or ExportAndRead for a parsed document. Breaks and order are then checked
 * through Texts(), formatting through RunOf() or pieces of the markup. Braced lists are evaluated
 * from left to right, so the lines enter the PDF in the order in which they are written.
 */
#include "tests/export/support/export_test.h"

namespace {

using Paragraphs = ExportTest;

// Text directly in a span, in nested sections and below an unknown type still gives paragraphs,
// while everything below Private is left out.
TEST_F(Paragraphs, ComeOutOneForEachInReadingOrder) {
  TaggedPdf pdf;
  const RtfDocument read = ExportAndRead(pdf.Tagged({
      pdf.Line("Span", "loose"),
      pdf.Line("H1", "heading"),
      Group("Sect", {pdf.Line("P", "nested"), Group("Unknown", {pdf.Line("BlockQuote", "quoted")})}),
      Group("Private", {pdf.Line("P", "hidden")}),
      Group("TOC", {pdf.Line("TOCI", "first"), pdf.Line("TOCI", "second")}),
  }));
  EXPECT_THAT(read.Texts(), ElementsAre("loose", "heading", "nested", "quoted", "first", "second"));
}

TEST_F(Paragraphs, BreakALineBeforeTheLastOfOneCharacter) {
  // The writer drops a line feed in the last two places of a run, which is where the last line's break stands.
  TaggedPdf pdf;
  const std::string rtf = Export(pdf.Tagged(
      {Group("P", {pdf.Line("Span", "open"), pdf.Line("Span", "the longest of the lines"), pdf.Line("Span", "}")})}));
  // The closing brace arrives escaped as \}, and a font size may stand between the text and the
  // break.
  EXPECT_THAT(rtf, testing::ContainsRegex(R"(lines(\\fs[0-9]+)?\\line \\\})"));
}

// Attributes on the element win over those of its class, and the class fills in the rest.
TEST_F(Paragraphs, KeepTheirSpacingIndentsAndAlignment) {
  TaggedPdf pdf;
  const std::string rtf = Export(pdf.Tagged(
      {pdf.Line("P", "set",
                "/C /Wide " + Attributes("Layout", "/SpaceAfter 6 /TextIndent -9 /StartIndent 18 /EndIndent 4")),
       pdf.Line("P", "squeezed", Attributes("Layout", "/StartIndent 400 /EndIndent 300 /TextAlign /Justify"))},
      "/ClassMap << /Wide << /O /Layout /SpaceAfter 99 /SpaceBefore 3 /TextAlign /Center >> >>"));
  // Points become twips, times 20: SpaceAfter 6 gives \sa120, not the 99 of the class, and
  // TextIndent -9 gives \fi-180. SpaceBefore 3 and the centring come from /Wide.
  EXPECT_THAT(rtf, HasSubstr(R"(\sa120\sb60\fi-180\ri80\li360\qc)"));
  // Indents of 400 and 300 points take 700 together. Both are written as zero, and the
  // justification stays.
  EXPECT_THAT(rtf, HasSubstr(R"(\ri0\li0\qj)"));
}

// With the page layout kept, the frame's \posy places the paragraph. The 20 points of space
// before, \sb400, must not be written as well, or the text would start lower than its frame.
TEST_F(Paragraphs, BeginAtTheTopOfTheirFrame) {
  TaggedPdf pdf;
  KeepPageLayout();
  const std::string rtf = Export(pdf.Tagged({pdf.Line("P", "framed", Attributes("Layout", "/SpaceBefore 20"))}));
  EXPECT_THAT(rtf, HasSubstr("\\posy"));
  EXPECT_THAT(rtf, Not(HasSubstr("\\sb400")));
}

// Both spellings of the body type must work. The first paragraph carries the list number and the
// second, in the same item, has none; the label "1." does not appear as text.
TEST_F(Paragraphs, ContinueTheirListItemOnlyAtItsStart) {
  for (const char* body : {"LBody", "Lbody"}) {
    TaggedPdf pdf;
    const Element item =
        Group("LI", {pdf.Line("Lbl", "1."), Group(body, {pdf.Inline("P", " first"), pdf.Line("P", "second")})});
    const RtfDocument read =
        ExportAndRead(pdf.Tagged({Group("L", {item}, Attributes("List", "/ListNumbering /Decimal"))}));
    EXPECT_THAT(read.Texts(), ElementsAre("first", "second"));
    EXPECT_EQ(read.RunOf("first")["ls"], 1);
    EXPECT_EQ(read.RunOf("second")["ls"], 0);
  }
}

// A nested section must neither merge the two paragraphs nor take the second one out of its cell.
TEST_F(Paragraphs, StayApartInsideACell) {
  TaggedPdf pdf;
  const Element cell = Group("TD", {pdf.Line("P", "one"), Group("Sect", {pdf.Line("P", "two")})});
  const RtfDocument read = ExportAndRead(pdf.Tagged({Group("Table", {Group("TR", {cell})})}));
  EXPECT_THAT(read.Texts(), ElementsAre("one", "two"));
  EXPECT_TRUE(read.RunOf("two")["intbl"]);
}

// A caption may hold its text directly or in a paragraph of its own. Either way it appears once
// and joins neither its neighbours nor the other caption.
TEST_F(Paragraphs, OfACaptionAreWrittenOnceAndByThemselves) {
  TaggedPdf pdf;
  const auto figure = [&](Element caption) { return Group("Figure", {pdf.Drawing("Div", "9 9 9 9 re f"), caption}); };
  const RtfDocument read = ExportAndRead(pdf.Tagged({
      pdf.Line("P", "before"),
      figure(pdf.Line("Caption", "bare")),
      figure(Group("Caption", {pdf.Line("P", "wrapped")})),
      pdf.Line("P", "after"),
  }));
  EXPECT_THAT(read.Texts(), ElementsAre("before", "bare", "wrapped", "after"));
}

// The second paragraph says nothing about weight, so the bold has to be ended by the writer and
// not by an attribute.
TEST_F(Paragraphs, EndTheBoldThatTheirStyleBegan) {
  TaggedPdf pdf;
  const std::string bold = "/C /Loud " + Attributes("AutoTextStyle", "/FontWeight 700");
  const RtfDocument read = ExportAndRead(pdf.Tagged({pdf.Line("P", "loud", bold), pdf.Line("P", "quiet")}));
  EXPECT_TRUE(read.RunOf("loud")["b"]);
  EXPECT_FALSE(read.RunOf("quiet")["b"]);
}

// The bare text of the section continues the paragraph before it, but a blank must keep the words
// apart: "one two", not "onetwo".
TEST_F(Paragraphs, DoNotRunIntoTheBareTextOfASection) {
  TaggedPdf pdf;
  EXPECT_THAT(ExportAndRead(pdf.Tagged({pdf.Line("P", "one"), pdf.Line("Sect", "two")})).Texts(),
              ElementsAre("one two"));
}

// Everything in one box joins into a single paragraph, with a blank where a line ended, whether
// the next piece is a run or a link. The second box starts a paragraph of its own.
TEST_F(Paragraphs, OfABoxWithoutMeaningHoldItsRunsAndLinksOnEveryLine) {
  TaggedPdf pdf;
  const auto run = [&](const char* text) { return Group("NonStruct", {pdf.Line("NonStruct", text)}); };
  // Each line is as full as the next word lets it be.
  const Element box = Group("NonStruct", {run("one run of words that fills all its line"),
                                          pdf.Line("Link", "a link of words that fills its own line"), run("two"),
                                          pdf.Inline("Link", " and more words than one"), run("three")});
  EXPECT_THAT(ExportAndRead(pdf.Tagged({box, Group("NonStruct", {run("own")})})).Texts(),
              ElementsAre("one run of words that fills all its line a link of words that fills its own line two and "
                          "more words than one three",
                          "own"));
}

TEST_F(Paragraphs, OfAnOutermostSectionGetAPageLayoutUnlessItIsInACell) {
  TaggedPdf pdf;
  const auto section = [&](const char* text) { return Group("Sect", {pdf.Line("P", text)}); };
  const std::string rtf = Export(pdf.Tagged(
      {section("one"), section("two"), Group("Table", {Group("TR", {Group("TD", {section("in"), section("cell")})})})},
      "/RoleMap << /Document /NonStruct >>"));
  const RtfDocument read(rtf);
  EXPECT_EQ(CountOf(rtf, "\\pghsxn"), 2);
  EXPECT_THAT(read.Texts(), ElementsAre("one", "two", "in", "cell"));
  EXPECT_TRUE(read.RunOf("cell")["intbl"]);
}

}  // namespace
