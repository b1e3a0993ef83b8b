/*
 * Checks what an exported file says ahead of its text: colours, the font table, numbered styles
 * and document information. The first two tests call RTFColor and RTFFontMgr directly. The others
 * export a small tagged PDF and search the output as a string, so the spelling and order of the
 * control words matter there.
 */
#include "export/core/header/color_table.h"
#include "export/core/header/font_table.h"
#include "tests/export/support/export_test.h"

namespace {

using Header = ExportTest;

TEST_F(Header, ConvertsColours) {
  const auto fromArray = [](const char* source) { return RTFColor(ParseObject(source)); };
  // Array components are cut, not rounded: 0.5 * 255 = 127.5 gives 127, whereas the fixed-point
  // half below gives 128.
  EXPECT_EQ(fromArray("[1 0.5 0]"), RTFColor(255, 127, 0));
  // Values outside 0 to 1 are clamped, and the missing third component counts as 0.
  EXPECT_EQ(fromArray("[2 -1]"), RTFColor(255, 0, 0));
  EXPECT_TRUE(fromArray("/Red").IsBlack());

  constexpr KSFixed kHalf = kFixedOne / 2;
  EXPECT_EQ(RTFColor(PDColorValueRec{PDColorSpace::kGray, {kHalf}}), RTFColor(128, 128, 128));
  EXPECT_EQ(RTFColor(PDColorValueRec{PDColorSpace::kCMYK, {}}), RTFColor(255, 255, 255));
  // Full cyan removes the red, and half black halves the green and blue that remain.
  EXPECT_EQ(RTFColor(PDColorValueRec{PDColorSpace::kCMYK, {kFixedOne, 0, 0, kHalf}}), RTFColor(0, 128, 128));
  EXPECT_TRUE(RTFColor(PDColorValueRec{PDColorSpace::kNone, {kHalf}}).IsBlack());
}

TEST_F(Header, ListsEachFontOnceAndLetsNoNameOutOfItsEntry) {
  RTFFontMgr fonts;
  const KSAtom sansSerif = KSAtomFromString("sans-serif");
  EXPECT_EQ(fonts.GetFontAtIndex(0), nullptr);
  EXPECT_EQ(fonts.FindOrAddFont({{}, CKSText("A-Bold"), CKSText("A"), CKSText("B"), sansSerif}), 0);
  // A known name is enough to find the entry, and the entry keeps its first family, as the table
  // below shows.
  EXPECT_EQ(fonts.FindOrAddFont({.name = CKSText("A-Bold"), .family = CKSText("Other")}), 0);
  EXPECT_EQ(fonts.FindOrAddFont({.family = CKSText("A")}), 0);
  EXPECT_EQ(fonts.FindOrAddFont({.name = CKSText("x;}\\par")}), 1);
  EXPECT_EQ(fonts.FindRTFFont({.name = CKSText("A-Light"), .family = CKSText("A")}), -1);
  // A raw semicolon would end the entry early and a raw brace would close its group, so both are
  // escaped.
  EXPECT_EQ(fonts.EmitFontTable(), R"({\fonttbl{\f0\fswiss A{\*\falt B};}{\f1\fnil x\'3B\}\\par;}})");

  EXPECT_EQ(fonts.FindOrAddFont({.family = CKSText("C")}), 2);
  // The family matches although its case differs, so no fourth font is added.
  EXPECT_EQ(fonts.FindOrAddFont({.name = CKSText("C-Bold"), .family = CKSText("c")}), 2);
}

// Paragraph and character styles share one counter: class A takes 1 as \s and 2 as \cs, and the
// next class takes 3. LineHeight 12 becomes 240 twips, and 9 points become 18 half-points.
TEST_F(Header, NumbersTheStylesOfBothKindsAsTheyAreMet) {
  TaggedPdf pdf;
  const std::string rtf = Export(pdf.Tagged(
      {pdf.Line("P", "one", "/C /A"), Group("P", {pdf.Font("/F2 9", "1 0 0").Line("Span", "two", "/C /A")}),
       pdf.Font("/F1 10").Line("P", "three", "/C /a#3B#7D")},
      "/ClassMap << /A << /O /Layout /LineHeight 12 >> /a#3B#7D << /O /Layout /TextDecorationType /Underline >> >>"));

  EXPECT_THAT(rtf, HasSubstr(R"(Default;}{\s1\sl240\slmult0\sbasedon0\snext0 A;})"
                             R"({\*\cs2\sl240\slmult0\f1 \fs18 \cf1 \b \sbasedon0\snext0 A;})"
                             R"({\s3\ul\sbasedon0\snext0 a\'3B\};}})"));
  const RtfDocument read(rtf);
  EXPECT_EQ(read.RunOf("one")["s"], 1);
  EXPECT_EQ(read.RunOf("two")["cs"], 2);
  EXPECT_EQ(read.RunOf("three")["s"], 3);
}

TEST_F(Header, TellsOfTheDocument) {
  TaggedPdf pdf;
  const auto info = pdf.builder().Add(
      "<< /Title <FEFF0141> /Author (A & {B}) /CreationDate (D:20240131120000) /ModDate (yesterday) >>");
  // The expected \id258 is 0x0102, so the last byte of the identifier, 03, has no part in it.
  pdf.builder().AddToTrailer("/Info " + info + " /ID [<00010203> <00010203>]");
  const PdfBuilder tagged = pdf.Tagged({Group("Table", {Group("TR", {pdf.Line("TD", "x")})})});

  // The date that cannot be parsed leaves no entry, so \id directly follows \creatim.
  EXPECT_THAT(Export(tagged), HasSubstr(R"({\info{\upr{\title ?}{\*\ud\uc1{\title {\u321 \'3F}}}}{\author A & \{B\}})"
                                        R"({\creatim\yr2024\mo1\dy31\hr12\min0\sec0}{\id258}})"));
  EXPECT_THAT(Export(tagged, "xml"),
              HasSubstr("<LastAuthor>A &amp; {B}</LastAuthor>\r  <Created>2024-01-31T12:00:00Z</Created>"));
}

}  // namespace
