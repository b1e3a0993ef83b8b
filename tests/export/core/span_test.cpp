/*
 * Checks the formatting of text runs inside a paragraph: font, size, colour, shifts, and the
 * special forms for ruby, warichu and symbol fonts. The tests draw spans with chosen fonts and
 * attributes, export them and compare the control words in force at a given text. Where a case
 * cannot be drawn, an entry of the structure service is replaced. Those replacements are lambdas
 * without captures, so what they need is kept in static variables.
 */
#include "foundation/atoms.h"
#include "sdk/trelli.h"
#include "tests/export/support/export_test.h"

namespace {

using Spans = ExportTest;

// Whole maps are compared, so a word left over from the run before fails the test as well.
TEST_F(Spans, GiveEachRunItsOwnLook) {
  TaggedPdf pdf;
  const RtfDocument read = ExportAndRead(pdf.Tagged(
      {Group("P", {
                      pdf.Font("/F2 12").Line("Span", "bold"),
                      pdf.Font("/F3 100", "1 0 0").Inline("Span", "i"),
                      pdf.Font("/F4 9").Inline("Span", "plain", Attributes("Layout", "/TextDecorationType /Underline")),
                      pdf.Inline("Span", "bare"),
                  })}));
  using Words = std::map<std::string, int>;
  EXPECT_EQ(read.RunOf("bold").words, (Words{{"b", 1}, {"fs", 23}}));
  // The size of 100 points is written as 144 half points, which is 72 points.
  EXPECT_EQ(read.RunOf("i").words, (Words{{"i", 1}, {"fs", 144}, {"cf", 1}, {"f", 1}}));
  EXPECT_EQ(read.RunOf("plain").words, (Words{{"ul", 1}, {"fs", 18}, {"f", 2}}));
  // The bare run keeps font and size of the run before it but not its underline, which was an
  // attribute of that span alone.
  EXPECT_EQ(read.RunOf("bare").words, (Words{{"fs", 18}, {"f", 2}}));
}

TEST_F(Spans, WriteTheirActualTextInPlaceOfTheirContent) {
  TaggedPdf pdf;
  // \351 is octal for 0xE9, so the replacement text holds an accented letter, and "drawn" must not
  // appear.
  const RtfDocument read =
      ExportAndRead(pdf.Tagged({Group("P", {pdf.Line("Span", "drawn", "/ActualText (m\\351ant)")})}));
  EXPECT_THAT(read.Texts(), ElementsAre("m<U+00E9>ant"));
}

TEST_F(Spans, ComeBackToTheSizeBeforeEachShift) {
  TaggedPdf pdf;
  const std::string raised = Attributes("Layout", "/BaselineShift 3");
  const std::string lowered = Attributes("Layout", "/BaselineShift -2.5");
  const RtfDocument read = ExportAndRead(pdf.Tagged({
      Group("P", {pdf.Font("/F1 20").Line("Span", "big"), pdf.Inline("Span", "up", raised)}),
      Group("P", {pdf.Font("/F1 8").Line("Span", "small"), pdf.Font("/F1 5").Inline("Span", "down", lowered),
                  pdf.Font("/F1 8").Inline("Span", "again")}),
  }));
  // Shifts are written in half points: 3 points give 6, and -2.5 give -5.
  EXPECT_EQ(read.RunOf("up")["up"], 6);
  EXPECT_EQ(read.RunOf("small")["fs"], 16);
  EXPECT_EQ(read.RunOf("down")["up"], -5);
  // After the shifted run at 5 points the size has to return to 8, with no shift left over.
  EXPECT_EQ(read.RunOf("again").words, read.RunOf("small").words);
}

TEST_F(Spans, WithoutASizeOfTheirOwnGetTheOneBeforeTheLatestShift) {
  // The structure service gives its own spans no size here, so that only the stored ones have one.
  static decltype(TrelliNodeFindAttr)::Procedure find = nullptr;
  find = ReplaceEntry<TrelliNodeFindAttr>([](TrelliNode node, KSAtom name, KSAtom owner) {
    return name == FontSize_K && TrelliNodeGetType(node) == AutoSpan_K ? nullptr : find(node, name, owner);
  });
  TaggedPdf pdf;
  const auto paragraph = [&](const std::string& size) {
    // Size and shift have different owners, so they need two attribute objects in an array.
    const std::string raised = "/A [<< /O /AutoTextStyle /FontSize 5 >> << /O /Layout /BaselineShift 2.5 >>]";
    return Group("P", {pdf.Line("Span", "before", Attributes("AutoTextStyle", "/FontSize " + size)),
                       pdf.Inline("Span", "up", raised), pdf.Inline("Span", "after " + size)});
  };
  // The last span of each paragraph has no size. It must get the 20 or 9 points from before the
  // shift in its own paragraph, not the 5 of the raised span and not the 20 remembered from the
  // first paragraph.
  const RtfDocument read = ExportAndRead(pdf.Tagged({paragraph("20"), paragraph("9")}));
  EXPECT_EQ(read.RunOf("after 20")["fs"], 40);
  EXPECT_EQ(read.RunOf("after 9")["fs"], 18);
}

// These elements are written as groups, and the end of a group undoes the font and colour that
// were set inside. The run after it uses the same font and colour, so they must be written again,
// without a blank that would split the word.
TEST_F(Spans, RepeatWhatAClosedGroupHasUndoneAndSplitNoWord) {
  for (const char* group : {"Quote", "Link", "WT"}) {
    TaggedPdf pdf;
    const RtfDocument read = ExportAndRead(
        pdf.Tagged({Group("P", {pdf.Line("Span", "un"), pdf.Font("/F4 10", "0 0 1").Inline(group, "break"),
                                pdf.Inline("Span", "able")})}));
    EXPECT_THAT(read.Texts(), ElementsAre("unbreakable"));
    EXPECT_EQ(read.RunOf("able")["f"], 1);
    EXPECT_EQ(read.RunOf("able")["cf"], 1);
  }
}

// Each RB is paired with the RT that follows it. The brackets in RP are dropped, and a base
// without a note is written as ordinary text, the only text outside a field here.
TEST_F(Spans, OfARubyBecomeOneFieldForEachPair) {
  TaggedPdf pdf;
  const std::string rtf = Export(pdf.Tagged({Group("P", {Group("Ruby", {
                                                                           pdf.Line("RB", "base"),
                                                                           pdf.Inline("RP", "["),
                                                                           pdf.Inline("RT", "note"),
                                                                           pdf.Inline("RP", "]"),
                                                                           pdf.Inline("RB", "second"),
                                                                           pdf.Inline("RT", "gloss"),
                                                                           pdf.Inline("RB", "alone"),
                                                                       })})}));
  EXPECT_THAT(
      rtf, HasSubstr(R"({\field{\*\fldinst {EQ \\* jc2 \\o\\ad(\\s\\up 17(}{\fs20 note}),{\fs20 base})}{\fldrslt }})"));
  EXPECT_THAT(rtf, HasSubstr(R"({\fs20 gloss}),{\fs20 second})"));
  EXPECT_THAT(RtfDocument(rtf).Texts(), ElementsAre("alone"));
}

// A ruby inside the base of another, and a note outside any ruby, come out as plain text.
TEST_F(Spans, OfARubyAreNotLostWhereNoFieldCanHoldThem) {
  TaggedPdf pdf;
  const Element inner = Group("Ruby", {pdf.Line("RB", "in"), pdf.Inline("RT", "ner")});
  const RtfDocument read = ExportAndRead(
      pdf.Tagged({Group("P", {Group("Ruby", {Group("RB", {inner})})}), Group("P", {pdf.Line("RT", "stray")})}));
  EXPECT_THAT(read.Texts(), ElementsAre("inner", "stray"));
}

// The closing punctuation decides the kind of bracket, and a character that is no bracket gives 0.
// The punctuation itself is not written as text.
TEST_F(Spans, OfAWarichuTakeTheirBracketsFromItsPunctuation) {
  const std::pair<const char*, int> cases[] = {{"\\)", 1}, {"]", 2}, {">", 3}, {"}", 4}, {"!", 0}};
  for (const auto& [punctuation, kind] : cases) {
    TaggedPdf pdf;
    const RtfDocument read = ExportAndRead(
        pdf.Tagged({Group("P", {Group("Warichu", {pdf.Font("/F1 5").Line("WT", "two"), pdf.Inline("WT", "fold"),
                                                  pdf.Inline("WP", punctuation)})})}));
    EXPECT_THAT(read.Texts(), ElementsAre("twofold"));
    EXPECT_EQ(read.RunOf("fold")["twoinone"], kind);
    EXPECT_EQ(read.RunOf("two")["twoinone"], kind);
    // Five points are 10 half points; the run is written at twice that.
    EXPECT_EQ(read.RunOf("two")["fs"], 20);
  }
}

TEST_F(Spans, ShrinkInALongParagraphThatJustOverlapsItsNeighbour) {
  // The long paragraph reaches from 700 down to 580, eleven lines of its size. Other elements begin at `nextTop`.
  static KSFixed nextTop = 0;
  ReplaceEntry<TrelliNodeGetBBox>([](TrelliNode node, KSFixedRect* box) {
    const bool isLong = TrelliNodeGetType(node) == P_K;
    *box = {0, isLong ? 700 * kFixedOne : nextTop, 400 * kFixedOne, (isLong ? 580 : 560) * kFixedOne};
  });
  TaggedPdf pdf;
  const PdfBuilder tagged = pdf.Tagged({pdf.Line("P", "long"), pdf.Line("H1", "next")});
  // At 579 the next element starts below the paragraph, and the size stays at 20 half points. At
  // 580.5 they overlap by half a point, and one point less of font size is used. An overlap of 10
  // points is too much to count as a near miss, so nothing shrinks.
  for (const auto& [top, size] : {std::pair{579.0, 20}, {580.5, 18}, {590.0, 20}}) {
    nextTop = static_cast<KSFixed>(top * kFixedOne);
    EXPECT_EQ(ExportAndRead(tagged).RunOf("long")["fs"], size) << top;
  }
}

TEST_F(Spans, ReadTheSymbolFontByItsEncodingWhereItsCodesAreMappedToPrivateCharacters) {
  TaggedPdf pdf;
  // Maps the codes 20 to FF to private characters from F020 on, so "a" is extracted as F061, which
  // says nothing about its look.
  const PdfBuilder::Ref map = pdf.builder().AddStream(
      "/CIDInit /ProcSet findresource begin 12 dict begin begincmap 1 begincodespacerange <00> <FF> "
      "endcodespacerange 1 beginbfrange <20> <FF> <F020> endbfrange endcmap end end");
  // The page with this font has to exist before the line below is drawn in /S.
  pdf.NewPage("/Resources << /Font << /S << /Type /Font /Subtype /TrueType /BaseFont /ABCDEF+SymbolMT /ToUnicode " +
              map + " >> >> >>");
  const PdfBuilder tagged = pdf.Tagged({pdf.Font("/S 12").Line("P", "a + b = g\\256")});
  // Each private character is taken back to its code and read in the Symbol encoding: 61 is alpha,
  // and octal 256 is the arrow.
  EXPECT_THAT(ExportAndRead(tagged).Texts(), ElementsAre("<U+03B1> + <U+03B2> = <U+03B3><U+2192>"));
  EXPECT_EQ(Export(tagged, "txt"), "\u03B1 + \u03B2 = \u03B3\u2192\n\f\n");
}

}  // namespace
