/*
 * Checks how the text of tagged paragraphs is broken into lines, spaced, aligned and styled,
 * whatever operators and matrices painted it. Most tests reflow a short string of operators and
 * compare the lines, or the places of single words, with sums of character widths. Those that need
 * annotations, layers or fonts with streams prepare a PdfBuilder first and hand it to Reflow().
 * The narrow page of 76 gives a column of 60, or ten characters. The last test collects inputs for
 * which the page is refused with a stated reason.
 */
#include "tests/reflow/layout/layout_test.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class TextLayoutTest : public LayoutTest {
 protected:
  /// The lines of one paragraph of one sequence, in a column of 10 characters.
  Texts NarrowLines(std::string_view operators) {
    Reflow({.content = Shown(0, operators), .elements = {{"P", {0}}}, .width = 76});
    return Lines();
  }
};

struct LinesCase {
  std::string_view operators;
  Texts lines;
};

// Ten characters fit, so "three four" just fills a line, while the sixteen of "incomprehensible"
// are cut after the tenth. A break may fall inside a string, between strings or at an escape: \040
// is a blank, and \145 an "e". The adjustments of 80 and -900 inside "one" and "two" do not split
// them. /BR forces a break, and /WB allows one inside twelve letters.
TEST_F(TextLayoutTest, BreaksLinesInEveryFormOfString) {
  const LinesCase cases[] = {
      {"(one two three four) Tj", {"one two", "three four"}},
      {"<6F6E652074776F207468726565> Tj", {"one two", "three"}},
      {"[(on) 80 (e tw) -900 <6F2074> (hree)] TJ", {"one two", "three"}},
      {"(well-trodden) Tj", {"well-", "trodden"}},
      {"(a incomprehensible) Tj", {"a", "incomprehe", "nsible"}},
      {"(one (two three) four) Tj", {"one (two", "three)", "four"}},
      {R"((one \(two\040thr\145e) Tj)", {"one (two", "three"}},
      {"(one) Tj /BR MP (two) Tj", {"one", "two"}},
      {"(abcdef) Tj /WB MP (ghijkl) Tj", {"abcdef", "ghijkl"}},
      {"(one two ) Tj () Tj (three) Tj", {"one two", "three"}},
      {"() Tj (one) Tj 18 0 Td () Tj (s) Tj", {"ones"}},
      {"200 Tz (one two) Tj", {"one", "two"}},
      {"3 Tc 20 Tw (one two ab) Tj", {"one two ab"}},
  };
  for (const auto& [operators, lines] : cases) EXPECT_EQ(NarrowLines(operators), lines) << operators;
}

// A step to a new line or a wide gap counts as one blank, but none is added after a hyphen.
// Letters set 8 apart leave gaps of 2, too small to part them. The raised "2" reads as "x2"
// because it is put on the baseline of "x".
TEST_F(TextLayoutTest, KeepsWordsApartThatOnlyTheirPlacesSeparated) {
  const LinesCase cases[] = {
      {"(one) Tj 0 -12 Td (two) Tj", {"one two"}},
      {"12 TL (one) Tj T* (two) Tj (three) ' 4 2 (four) \"", {"one two", "three four"}},
      {"(one) Tj 60 0 Td (two) Tj", {"one two"}},
      {"(ab-) Tj 0 -12 Td (cd) Tj", {"ab-cd"}},
      {"(o) Tj 8 0 Td (n) Tj 8 0 Td (e) Tj", {"one"}},
      {"(x) Tj 6 4 Td (2) Tj", {"x2"}},
  };
  for (const auto& [operators, lines] : cases) EXPECT_EQ(NarrowLines(operators), lines) << operators;

  // The string already ends with a blank, and the new line must not add a second: one blank is 6
  // wide.
  NarrowLines("(one ) Tj 0 -12 Td (two) Tj");
  EXPECT_NEAR(Find("two").left - Find("one").right, 6, 0.01);
}

// The hyphen is painted as "-", while its /ActualText is U+00AD. With ten characters to a line,
// "ab cdefghij" has eleven, so it breaks there and shows the hyphen; in the wide column the hyphen
// disappears and the word closes up.
TEST_F(TextLayoutTest, ShowsASoftHyphenOnlyAtTheEndOfALine) {
  const auto linesAt = [&](double width) {
    // The hyphen stands at 42, right after the seven characters of "ab cdef".
    Reflow({.content = Marked(0, "BT /C 10 Tf (ab cdef) Tj ET") + Marked(1, "BT 42 0 Td (-) Tj ET") +
                       Marked(2, "BT 0 -12 Td (ghij) Tj ET"),
            .elements = {{"P", {}, {{"Span", {0}}, {"Span", {1}, {}, "/ActualText <FEFF00AD>"}, {"Span", {2}}}}},
            .width = width});
    return Lines();
  };
  EXPECT_EQ(linesAt(76), (Texts{"ab cdef-", "ghij"}));
  EXPECT_EQ(linesAt(kWidth), Texts{"ab cdefghij"});
}

// Each setting comes to 10 points by another way, such as 0.24 * 3.125 * 13.3333, or 0.01 * 1000.
// Mirrored, turned and negative sizes have to give the same upright word, 24 wide, on nearly the
// same baseline.
TEST_F(TextLayoutTest, SetsTextUprightAtItsSizeUnderAnyMatrix) {
  const std::string_view settings[] = {
      "BT /C 10 Tf",
      ".24 0 0 -.24 0 792 cm 0 0 9 9 re W n 3.125 0 0 3.125 50 50 cm BT /C 13.3333 Tf 1 0 0 -1 8 41 Tm",
      "BT /C 1 Tf 0 10 -10 0 300 100 Tm",
      "0.01 0 0 0.01 0 0 cm BT /C 1000 Tf",
      "BT /C -10 Tf -1 0 0 -1 50 50 Tm",
  };
  Reflow({.content = Plain(0, "word"), .elements = {{"P", {0}}}});
  const double baseline = Find("word").baseline;
  EXPECT_THAT(kTop - baseline, testing::AllOf(testing::Gt(7), testing::Lt(10)));
  for (const std::string_view setting : settings) {
    SCOPED_TRACE(setting);
    Reflow({.content = std::string(setting) + Marked(0, "(word) Tj") + "ET", .elements = {{"P", {0}}}});
    const Word word = Find("word");
    EXPECT_NEAR(word.left, kLeft, 0.05);
    EXPECT_NEAR(word.right, kLeft + 24, 0.05);
    EXPECT_NEAR(word.baseline, baseline, 0.5);
  }
}

// The first line holds 180 of 200, and "short" needs 30, so it goes to the second. At the end less
// 5, the lines start at 200 - 5 - 180 = 15 and 200 - 5 - 30 = 165; centred, at 10 and 85.
// /TextIndent adds to /StartIndent on the first line alone. The trailing blank takes no part in
// the sums, and the last justified line is not stretched.
TEST_F(TextLayoutTest, IndentsAndAlignsLines) {
  const struct {
    std::string_view attributes;
    double first;
    double second;
  } cases[] = {
      {"/StartIndent 6 /TextIndent 3", 9, 6},
      {"/StartIndent 8 /TextIndent -8", 0, 8},
      {"/TextAlign /End /EndIndent 5", 15, 165},
      {"/TextAlign /Center", 10, 85},
      {"/TextAlign /Justify", 0, 0},
  };
  const std::string full(30, 'x');
  for (const auto& [attributes, first, second] : cases) {
    SCOPED_TRACE(attributes);
    Reflow({.content = Plain(0, full + " short "), .elements = {{"P", {0}, {}, Layout(attributes)}}});
    EXPECT_NEAR(Find(full).left - kLeft, first, 0.01);
    EXPECT_NEAR(Find("short").left - kLeft, second, 0.01);
  }
}

// The replacement text is "1" and a tab, so the tab stands for the painted underscore. At 5 points
// the two characters are 6 wide, but the tab carries the text on to the indent at 9.
TEST_F(TextLayoutTest, ATabOnAHangingLineLeadsToTheIndent) {
  Reflow({.content = Marked(0, "BT /C 5 Tf (1_text) Tj ET"),
          .elements = {{"P", {0}, {}, Layout("/StartIndent 9 /TextIndent -9") + " /ActualText <FEFF00310009>"}}});
  EXPECT_NEAR(Find("text").left, kLeft + 9, 0.01);
}

// Between "a" and "b" the larger of 6 and 11 counts. Before "c" the section's 4 and its first
// paragraph's 1 add up to 5, since both open at the same place. After "c" come its line height of
// 30 and the section's 8; the additional height lies below the baseline, so the distance from "b"
// is still one plain line and 5.
TEST_F(TextLayoutTest, SpacesBetweenParagraphsCollapseAndAddUpThroughTheirBlocks) {
  const Element opener{"P", {2}, {}, Layout("/SpaceBefore 1 /LineHeight 30")};
  Reflow({.content = Plain(0, "a") + Plain(1, "b") + Plain(2, "c") + Plain(3, "d"),
          .elements = {{"P", {0}, {}, Layout("/SpaceAfter 6")},
                       {"P", {1}, {}, Layout("/SpaceBefore 11")},
                       {"Sect", {}, {opener}, Layout("/SpaceBefore 4 /SpaceAfter 8")},
                       {"P", {3}}}});
  EXPECT_NEAR(Find("a").baseline - Find("b").baseline, kLine + 11, 0.01);
  EXPECT_NEAR(Find("b").baseline - Find("c").baseline, kLine + 5, 0.01);
  EXPECT_NEAR(Find("c").baseline - Find("d").baseline, 30 + 8, 0.01);
}

// "under lined" breaks after "under", so it needs two bars. Each runs from the first to the last
// letter of its word, which leaves out the blanks around it.
TEST_F(TextLayoutTest, InlineStylesRaiseAndUnderlineTheirOwnTextOnEveryLine) {
  const Element raised{"Span", {1}, {}, Layout("/BaselineShift 2")};
  const Element underlined{"Span", {2}, {}, Layout("/TextDecorationType /Underline")};
  Reflow({.content = "BT /C 10 Tf" + Marked(0, "(x) Tj") + Marked(1, "(2 ) Tj") + Marked(2, "(under lined) Tj") +
                     Marked(3, "( no) Tj") + "ET",
          .elements = {{"P", {}, {{"Span", {0}}, raised, underlined, {"Span", {3}}}}},
          .width = 76});
  EXPECT_NEAR(Find("2").baseline - Find("x").baseline, 2, 0.01);
  const auto barOf = [](const Word& word) {
    return IsRect(word.left, word.baseline - 2, word.right, word.baseline - 1.3);
  };
  EXPECT_THAT(Drawings(), ElementsAre(barOf(Find("under")), barOf(Find("lined"))));
}

// The flags add up from bits. With 0 the four characters take 24. Bit 1 keeps the letter spacing,
// 3 * 0.5, as that after the last glyph is not measured. Bit 2 keeps the adjustment at the blank,
// 1000 / 1000 * 10 = 10, and bit 4 the one between letters, 50 / 1000 * 10 = 0.5.
TEST_F(TextLayoutTest, KeepsTheSpacingThatTheDocumentVouchesFor) {
  const auto widthWith = [&](std::string_view flags) {
    Reflow({.content = Shown(0, "0.5 Tc [(a) -50 (b ) -1000 (c)] TJ"),
            .elements = {{"P", {0}, {}, Layout("/TextAlign /End")}},
            .markInfo = "/LetterspaceFlags " + std::string(flags)});
    // The tolerance leaves room for the letter spacing of 0.5 that may follow the last character.
    EXPECT_NEAR(Find("c").right, kRight, 0.51);
    return Find("c").right - Find("ab").left;
  };
  EXPECT_NEAR(widthWith("0"), 24, 0.01);
  EXPECT_NEAR(widthWith("1"), 25.5, 0.01);
  EXPECT_NEAR(widthWith("2"), 34, 0.01);
  EXPECT_NEAR(widthWith("4"), 24.5, 0.01);
}

// The fill, the shading and the image inside the text's sequence have to go, and so does the
// layout artifact, while the text of the pagination artifact stays in the line. The clip of 5 by 5
// has to go too: left in force it would hide the text, which the ink at the end rules out.
TEST_F(TextLayoutTest, RemovesWhatASequenceOfTextPaintsBesideItsText) {
  Reflow({.content = Marked(0,
                            "0 0 99 99 re f 0 0 5 5 re W n /S sh BI /W 1 /H 1 /BPC 8 /CS /G ID x EI "
                            "BT /C 10 Tf (kept ) Tj /Artifact << /Type /Layout >> BDC (gone) Tj EMC "
                            "/Artifact << /Type /Pagination >> BDC (too) Tj EMC ET"),
          .elements = {{"P", {0}}},
          .resources = "/Shading << /S << /ShadingType 2 /ColorSpace /DeviceGray /Coords [0 0 1 1] /Extend [true true] "
                       "/Function << /FunctionType 2 /Domain [0 1] /N 1 >> >> >>"});
  EXPECT_EQ(Lines(), Texts{"kept too"});
  EXPECT_THAT(Drawings(), IsEmpty());
  EXPECT_TRUE(InkBounds(Draw(page())).HasArea());
}

// The layer is off in the default configuration, so "b" follows directly on "a ", which is 12
// wide.
TEST_F(TextLayoutTest, HiddenTextTakesNoRoom) {
  PdfBuilder pdf;
  const PdfBuilder::Ref layer = pdf.Add("<< /Type /OCG /Name (off) >>");
  pdf.AddToCatalog("/OCProperties << /OCGs [" + layer + "] /D << /OFF [" + layer + "] >> >>");
  Reflow({.content = Shown(0, "(a ) Tj /OC /L BDC (hidden) Tj EMC (b) Tj"),
          .elements = {{"P", {0}}},
          .resources = "/Properties << /L " + layer + " >>"},
         pdf);
  EXPECT_NEAR(Find("b").left, kLeft + 12, 0.01);
}

// The column breaks between "this" and "very", so the link needs two quadrilaterals of eight
// numbers each. The first ends with "this", because the blank at the end of a line takes no room;
// the second covers the blank after "very" and so reaches the start of "link".
TEST_F(TextLayoutTest, ALinkCoversItsTextOnEachLine) {
  PdfBuilder pdf;
  const PdfBuilder::Ref link = pdf.Add("<< /Subtype /Link /Rect [0 0 9 9] >>");
  Reflow({.content = Plain(0, "see ") + Plain(1, "this very ") + Plain(2, "link"),
          .elements = {{"P",
                        {},
                        {{"Span", {0}}, {"Link", {1}, {}, "", "<< /Type /OBJR /Obj " + link + " >>"}, {"Span", {2}}}}},
          .pageEntries = "/Annots [" + link + "]",
          .width = 76},
         pdf);
  const host::Object quads = page().Annotations().at(0).Get("QuadPoints");
  ASSERT_EQ(quads.Size(), 16);
  EXPECT_NEAR(quads.At(0).AsNumber(), Find("this").left, 0.01);
  EXPECT_NEAR(quads.At(2).AsNumber(), Find("this").right, 0.01);
  EXPECT_NEAR(quads.At(8).AsNumber(), Find("very").left, 0.01);
  EXPECT_NEAR(quads.At(10).AsNumber(), Find("link").left, 0.01);
  EXPECT_NEAR(quads.At(1).AsNumber() - quads.At(9).AsNumber(), kLine, 0.01);
}

// The codes 1 and 2 map to U+3042 and U+3044, and come back as these values, so the font in use
// afterwards is another one with other codes. The literal string stays literal, \060\102 being 30
// 42, and the hexadecimal one stays hexadecimal. Two characters of 10 each run to the right.
TEST_F(TextLayoutTest, VerticalTextRunsInLinesWithTheTwinOfItsFont) {
  PdfBuilder pdf;
  const std::string font =
      "/V << /Subtype /Type0 /BaseFont /Mincho /Encoding /Identity-V /DescendantFonts [<< /Subtype /CIDFontType0 "
      "/BaseFont /Mincho /CIDSystemInfo << /Registry (Any) /Ordering (Identity) >> "
      "/FontDescriptor << /FontBBox [0 -200 1000 900] /Lang /ja >> >>] /ToUnicode " +
      pdf.AddStream("2 beginbfchar <0001> <3042> <0002> <3044> endbfchar") + " >>";
  Reflow(
      {.content = "/V 10 Tf" + Marked(0, R"(BT (\000\001) Tj <0002> Tj ET)"), .elements = {{"P", {0}}}, .fonts = font},
      pdf);
  EXPECT_THAT(ContentOf(page()), testing::AllOf(testing::HasSubstr(R"(\060\102))"), testing::HasSubstr("3044>")));
  ASSERT_THAT(Words(), testing::SizeIs(1));
  EXPECT_NEAR(Words().front().right, kLeft + 20, 0.01);
}

// The font size is 0.1, so the glyphs are 5 wide and 7 high. Line height has to follow from the
// glyphs and not from that size, which by itself would give lines about 0.1 high. The second word
// joins the first, but the third would need 13 characters of room, so it starts a line.
TEST_F(TextLayoutTest, SetsABitmapFontUprightAndAtTheSizeOfItsGlyphs) {
  // Glyphs 50 pixels wide and 70 high, which the text matrix must mirror. One has the name of a carriage return.
  PdfBuilder pdf;
  const PdfBuilder::Ref glyph = pdf.AddStream("50 0 0 0 50 70 d1 0 0 50 70 re f");
  const std::string font =
      "/B << /Type /Font /Subtype /Type3 /FontMatrix [1 0 0 -1 0 0] /FontBBox [0 0 50 70] /FirstChar 98 /LastChar 99 "
      "/Widths [50 50] /Encoding << /Differences [98 /CQ /CR] >> /CharProcs << /CQ " +
      glyph + " /CR " + glyph + " >> >>";
  Reflow({.content = Marked(0, "BT /B 0.1 Tf 1 0 0 -1 72 700 Tm (bcb) Tj 0 12 Td (bbb) Tj 0 12 Td (bbbbbb) Tj ET"),
          .elements = {{"P", {0}}},
          .fonts = font,
          .width = 76},
         pdf);
  EXPECT_THAT(Lines(), ElementsAre("bcb bbb", "bbbbbb"));
  EXPECT_NEAR(Find("bcb").baseline - Find("bbbbbb").baseline, kLine, 0.01);
  // The output matrix still has to mirror, as the font's own matrix turns the glyphs over.
  EXPECT_THAT(ContentOf(page()), testing::ContainsRegex(R"( -1\.0000 [0-9. ]+ Tm \(bcb\))"));
}

TEST_F(TextLayoutTest, RefusesWhatItCannotLayOut) {
  Element nested{"Span", {0}};
  // Gives 41 nested spans, the innermost with the text.
  for (int depth = 0; depth < 40; ++depth) nested = {"Span", {}, {nested}};
  // In turn: a text object inside another, a dictionary without a tag before it, half a UTF-16
  // unit in the replacement text, too many nested inline elements, and lines so high that the page
  // cannot hold them.
  const std::pair<Source, std::string_view> cases[] = {
      {{Shown(0, "BT"), {{"P", {0}}}}, "Illegal Use of BT-ET"},
      {{Shown(0, "<< >>"), {{"P", {0}}}}, "Unexpected Dict: No Tag"},
      {{Plain(0, "a"), {{"P", {0}, {}, "/ActualText <FEFF00>"}}}, "Illegal Unicode String"},
      {{Plain(0, "a"), {{"P", {}, {nested}}}}, "Overflowed InlineStyle Stack"},
      {{Shown(0, "/C 9000 Tf (abcd) Tj"), {{"P", {0}}}}, "Reflowed Page is Too Tall"},
  };
  for (const auto& [source, reason] : cases) EXPECT_EQ(Refusal(source), reason);
}

}  // namespace
