/*
 * Checks what is read from a page's content: its text, text styles, fonts and bounding box. Most
 * tests build a page around a short piece of content, let InterpretPage turn it into glyphs and
 * ReadPassage turn those into pieces of text, and compare the joined text. The expected strings
 * thus cover the whole path from character codes through font encodings to reading order and
 * blanks.
 */
#include <numeric>

#include "host/pdf/content/interpreter.h"
#include "host/pdf/content/text_flow.h"
#include "host/runtime/encodings.h"
#include "sdk/core_tool.h"
#include "tests/support/documents.h"
#include "tests/support/host_test.h"

namespace host {
namespace {

// Passes the numbers 0 to n - 1, so that the passage covers every glyph of the page.
Passage ReadAll(const PageContent& content) {
  std::vector<uint32_t> glyphs(content.glyphs.size());
  std::iota(glyphs.begin(), glyphs.end(), 0);
  return ReadPassage(content, glyphs);
}

std::string TextOf(const PdfBuilder& pdf) {
  std::u16string text;
  // The pieces are joined before the conversion, so the expected text does not show where one
  // piece ends.
  for (const TextPiece& piece : ReadAll(InterpretPage(OpenPdf(pdf).PageAt(0))).pieces) text += piece.text;
  return ToUtf8(text);
}

/// A page whose font /U has codes of two bytes that are their own Unicode values, and glyphs one em wide.
PdfBuilder PageWithUnicodeFont(const std::string& content, const std::string& encoding = "/Identity-H") {
  PdfBuilder pdf;
  // Maps the codes from 0020 to themselves and the code 0001 to the three letters ffl, which lets
  // a test show one glyph that stands for several characters.
  const auto map = pdf.AddStream(
      "/CIDInit /ProcSet findresource begin 12 dict begin begincmap 1 begincodespacerange <0000> <FFFF> "
      "endcodespacerange 1 beginbfrange <0020> <FFFD> <0020> endbfrange 1 beginbfchar <0001> <00660066006C> endbfchar "
      "endcmap end end");
  // /DW 1000 makes each glyph as wide as the font size, so at size 10 the text moves on by 10
  // units per glyph and the tests can work out positions.
  const auto font =
      pdf.Add("<< /Type /Font /Subtype /Type0 /BaseFont /Plain /Encoding " + encoding + " /ToUnicode " + map +
              " /DescendantFonts [<< /Type /Font /Subtype /CIDFontType2 /BaseFont /Plain /DW 1000 "
              "/CIDSystemInfo << /Registry (Test) /Ordering (Identity) /Supplement 0 >> "
              "/FontDescriptor << /FontName /Plain /Flags 4 >> >>] >>");
  pdf.AddPage("BT /U 10 Tf 300 700 Td " + content + " ET", "/Resources << /Font << /U " + font + " >> >>");
  return pdf;
}

std::string Hex(std::u16string_view text) {
  std::string hex = "<";
  for (const char16_t unit : text) {
    // Takes four bits at a time, highest first: U+05D0 becomes 05D0. A character above FFFF would
    // come out as two codes, one for each surrogate.
    for (const int shift : {12, 8, 4, 0}) hex += "0123456789ABCDEF"[unit >> shift & 0xF];
  }
  return hex + ">";
}

using PageContentTest = HostTest;

TEST_F(PageContentTest, WordGapsAndLineEndsBecomeBlanks) {
  // Numbers in TJ move the pen back by thousandths of the font size, so -333 at size 12 opens a
  // gap of 4 units, read as a blank, while -30 is mere kerning. A blank already shown is not
  // doubled, a line end counts as a blank except after a word's hyphen, and even letter spacing
  // makes none. Invisible text is read too. A non-empty ActualText replaces its glyphs, and a soft
  // hyphen vanishes at the line end.
  const std::pair<const char*, const char*> cases[] = {
      {"[(Ker) 40 (ned) -333 (and) -250 (spa) -30 (ced)] TJ", "Kerned and spaced"},
      {"[(one ) -500 (blank)] TJ", "one blank"},
      {"(first) Tj 0 -14 Td (second ) Tj 14 TL (third) '", "first second third"},
      {"(well-) Tj 0 -14 Td (known -) Tj 0 -14 Td (dash) Tj", "well-known - dash"},
      {"3 Tc (TRACKED TITLE) Tj", "TRACKED TITLE"},
      {"50 Tz (narrow) Tj [-300 (type)] TJ", "narrow type"},
      {"3 Tr (unseen) Tj 2 Tr ( once) Tj 7 Tr ( clip) Tj", "unseen once clip"},
      {"/Span << /ActualText (fine) >> BDC [(x) -900 (y)] TJ EMC (ly) Tj", "finely"},
      {"(hy) Tj /Span << /ActualText <FEFF00AD> >> BDC (-) Tj EMC 0 -14 Td (phen) Tj", "hyphen"},
      {"[(op ) 250 (tion)] TJ /Span << /ActualText <FEFF00AD> >> BDC ( ) Tj EMC (-) Tj 0 -14 Td (al) Tj", "optional"},
      {"/Span << /ActualText () >> BDC (kept) Tj EMC", "kept"},
      // The second text is placed where the blank begins, as a page's next content stream may place it.
      {"(authority ) Tj ET BT /F4 12 Tf 115.4 700 Td (that) Tj", "authority that"},
      {"0 1 -1 0 300 300 Tm [(up) -300 (the)] TJ 0 -14 Td (page) Tj", "up the page"},
  };
  for (const auto& [shown, text] : cases) {
    PdfBuilder pdf;
    pdf.AddPage(std::string("BT /F4 12 Tf 72 700 Td ") + shown + " ET");
    EXPECT_EQ(TextOf(pdf), text);
  }
}

TEST_F(PageContentTest, ReadsOtherScriptsInLogicalOrder) {
  const std::string nextLine = " Tj 0 -14 Td ";
  // An accent set under the following letter joins it: the 1000 in TJ moves back one whole glyph,
  // so the e lands on the acute accent. Gaps and line ends between Japanese characters give no
  // blank. Hebrew is shown from left to right as it looks and must come out in reading order, with
  // Latin words and numbers inside it kept forwards.
  const std::pair<std::string, const char*> cases[] = {
      {Hex(u"\uFB01n ba\u0001e") + " Tj", "fin baffle"},
      {"[" + Hex(u"caf\u00B4") + " 1000 " + Hex(u"es") + "] TJ", "cafés"},
      {"[" + Hex(u"日本") + " -250 " + Hex(u"語") + "] TJ 0 -14 Td " + Hex(u"です") + " Tj", "日本語です"},
      {Hex(u"\u05D3\u05D2 12 ab cd \u05D1\u05D0") + nextLine + Hex(u".\u05D6\u05D5\u05D4") + " Tj",
       "\u05D0\u05D1 ab cd 12 \u05D2\u05D3 \u05D4\u05D5\u05D6."},
      {Hex(u"say \u05D3\u05D2 \u05D1\u05D0, please") + " Tj", "say \u05D0\u05D1 \u05D2\u05D3, please"},
  };
  for (const auto& [shown, text] : cases) EXPECT_EQ(TextOf(PageWithUnicodeFont(shown)), text);

  // Moving 15 units to the left starts the next column, which must join the first without a blank.
  const PdfBuilder vertical = PageWithUnicodeFont(Hex(u"縦書") + " Tj -15 0 Td " + Hex(u"き") + " Tj", "/Identity-V");
  EXPECT_EQ(TextOf(vertical), "縦書き");
  const Rect bounds = ContentBounds(OpenPdf(vertical).PageAt(0));
  // The glyphs of a column are centred on its x, so the second column, at 300 - 15 = 285, begins
  // at 280. The first column holds two glyphs of 10 units and ends at 700 - 20 = 680.
  EXPECT_NEAR(bounds.x0, 280, 0.01);
  EXPECT_NEAR(bounds.y0, 680, 0.01);
}

TEST_F(PageContentTest, ReadsTheStandardDingbatsByTheirGlyphNames) {
  // The codes shown are 33, 34 and 52. /Differences changes only the first two of them, so 52
  // keeps its check mark. A /ToUnicode map goes before the glyph names: it starts with A at
  // hexadecimal 21, so 34 gives T. Courier shows that other fonts keep their ordinary characters.
  const std::pair<const char*, const char*> cases[] = {
      {"/BaseFont /ZapfDingbats", "\u2701\u2702\u2714"},
      {"/BaseFont /Dingbats", "\u2701\u2702\u2714"},
      {"/BaseFont /ABCDEF+ZapfDingbats /Encoding << /Differences [33 /a10 /a1] >>", "\u2721\u2701\u2714"},
      {"/BaseFont /ZapfDingbats /ToUnicode", "ABT"},
      {"/BaseFont /Courier", "!\"4"},
  };
  for (const auto& [entries, text] : cases) {
    PdfBuilder pdf;
    const auto map = pdf.AddStream(
        "/CIDInit /ProcSet findresource begin 12 dict begin begincmap 1 begincodespacerange <00> <FF> "
        "endcodespacerange 1 beginbfrange <21> <34> <0041> endbfrange endcmap end end");
    // The map's reference exists only once it is in this builder, so it is appended here to the
    // case that ends in /ToUnicode.
    const std::string font =
        std::string(entries) + (std::string_view(entries).ends_with("/ToUnicode") ? " " + map : "");
    pdf.AddPage("BT /Z 12 Tf 72 700 Td (!\"4) Tj ET",
                "/Resources << /Font << /Z << /Type /Font /Subtype /Type1 " + font + " >> >> >>");
    EXPECT_EQ(TextOf(pdf), text) << entries;
  }
}

TEST_F(PageContentTest, ReadsTheSymbolFontsPrivateCharactersByItsEncoding) {
  // Some writers map each code of the font to the private character F000 above it. The codes shown are those of +, =,
  // alpha, an arrow and a piece of a radical sign, which has no character of its own.
  const auto simple = [](std::string_view name) { return "/Subtype /TrueType /BaseFont /" + std::string(name); };
  const std::string composite =
      "/Subtype /Type0 /BaseFont /SymbolMT-Identity-H /Encoding /Identity-H /DescendantFonts [<< /Type /Font "
      "/Subtype /CIDFontType2 /BaseFont /ABCDEF+SymbolMT /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) "
      "/Supplement 0 >> /FontDescriptor << /FontName /ABCDEF+SymbolMT /Flags 4 >> >>]";
  constexpr const char* kRead = "+=\u03B1\u2192\uF060";
  // Code 2B maps to F02B, which the Symbol encoding turns into a plus sign, whatever subset
  // prefix, style suffix or composite form the name has. F060 has no counterpart and stays
  // private, as do all the characters of a font that is not Symbol.
  const std::pair<std::string, const char*> cases[] = {
      {simple("Symbol"), kRead},
      {simple("ABCDEF+SymbolMT"), kRead},
      {simple("Symbol,Bold"), kRead},
      {composite, kRead},
      {simple("Wingdings"), "\uF02B\uF03D\uF061\uF0AE\uF060"},
  };
  for (const auto& [entries, text] : cases) {
    // The composite font reads two bytes per code, so the map's ranges and the string shown must
    // both be written in that width.
    const bool twoBytes = entries == composite;
    const std::string low = twoBytes ? "<0000>" : "<00>";
    const std::string high = twoBytes ? "<FFFF>" : "<FF>";
    PdfBuilder pdf;
    const auto map = pdf.AddStream(
        "/CIDInit /ProcSet findresource begin 12 dict begin begincmap 1 begincodespacerange " + low + " " + high +
        " endcodespacerange 1 beginbfrange " + low + " " + high + " <F000> endbfrange endcmap end end");
    const std::string shown = twoBytes ? "<002B003D006100AE0060>" : "(+=a\\256`)";
    pdf.AddPage("BT /S 12 Tf 72 700 Td " + shown + " Tj ET",
                "/Resources << /Font << /S << /Type /Font " + entries + " /ToUnicode " + map + " >> >> >>");
    EXPECT_EQ(TextOf(pdf), text) << entries;
  }
}

TEST_F(PageContentTest, ReadsAnEmbeddedDingbatProgramByTheGlyphsThatItsOwnEncodingDraws) {
  // The installed dingbat font, encoded as a subset may be: its first code draws a star of David, not a pair of
  // scissors.
  std::string program = ReadFile("/usr/share/fonts/type1/urw-base35/D050000L.t1");
  const size_t first = program.find("dup 33 /a1 put");
  // Stops the test if the font program has no such line, because replace would throw for a
  // position of npos.
  ASSERT_NE(first, std::string::npos);
  // The 14 characters replaced become 15, so the lengths below are measured only after this
  // change.
  program.replace(first, 14, "dup 33 /a10 put");
  for (const char* encoding : {"", "/Encoding << /Differences [34 /a12] >>"}) {
    PdfBuilder pdf;
    // /Length1 covers the readable part of the program: up to eexec, its five letters and the line
    // end after it.
    const auto file = pdf.AddStream(program, "/Length1 " + std::to_string(program.find("eexec") + 6) + " /Length2 " +
                                                 std::to_string(program.size()) + " /Length3 0");
    pdf.AddPage("BT /Z 12 Tf 72 700 Td (!\"4) Tj ET",
                "/Resources << /Font << /Z << /Type /Font /Subtype /Type1 /BaseFont /ABCDEF+ZapfDingbats " +
                    std::string(encoding) +
                    " /FontDescriptor << /FontName /ABCDEF+ZapfDingbats /Flags 4 /FontBBox [0 -143 981 820] "
                    "/FontFile " +
                    file + " >> >> >> >>");
    // Without /Encoding the program's own table applies, so code 33 gives the star. With it,
    // /Differences changes code 34 alone and the star must remain.
    EXPECT_EQ(TextOf(pdf), *encoding == '\0' ? "\u2721\u2702\u2714" : "\u2721\u261E\u2714") << encoding;
  }
}

TEST_F(PageContentTest, StylesAreThoseThatTheEyeSees) {
  PdfBuilder pdf;
  // The page matrix doubles everything, so text of size 6 counts as 12 and text of size 4 as 8.
  // Filling and stroking together makes b bold, and the slanted text matrix makes c italic. The
  // baseline of d lies 2 units higher, which is a shift of 4, and that of f 1 unit lower, a shift
  // of -2.
  pdf.AddPage(
      "2 0 0 2 0 0 cm BT /F1 1 Tf 6 0 0 6 30 300 Tm 0 1 1 0 k (a) Tj 0 g 2 Tr (b) Tj 0 Tr 6 0 1.5 6 40 300 Tm (c) Tj "
      "4 0 0 4 43 302 Tm (d) Tj 6 0 0 6 50 300 Tm (e) Tj 4 0 0 4 53.3 299 Tm (f) Tj ET");
  const Passage passage = ReadAll(InterpretPage(OpenPdf(pdf).PageAt(0)));
  // Must stop the test on failure, since the lines below index the pieces and the six expected
  // styles.
  ASSERT_EQ(passage.pieces.size(), 6U);
  const FontFace* face = passage.pieces[0].style.face;
  const TextStyle expected[] = {
      {.face = face, .size = 12, .color = 0xFF0000},
      {.face = face, .size = 12, .bold = true},
      {.face = face, .size = 12, .italic = true},
      {.face = face, .size = 8, .baselineShift = 4},
      {.face = face, .size = 12},
      {.face = face, .size = 8, .baselineShift = -2},
  };
  for (size_t i = 0; i < passage.pieces.size(); ++i) EXPECT_EQ(passage.pieces[i].style, expected[i]) << i;
}

TEST_F(PageContentTest, DescribesFontsByNameAndDescriptor) {
  using enum FamilyClass;
  // The subset prefix is dropped, and the family, class, weight and slant come from the rest of
  // the name. The name F7 tells nothing, so there the descriptor decides: weight 700 is bold, and
  // flags 72 are 8 for script plus 64 for italic.
  const std::pair<std::string, FontFace> cases[] = {
      {"/ABCDEF+TimesNewRomanPS-BoldItalicMT", {"TimesNewRomanPS-BoldItalicMT", "Times New Roman", kSerif, true, true}},
      {"/Arial,Bold", {"Arial,Bold", "Arial", kSansSerif, true, false}},
      {"/DejaVuSansMono-Oblique", {"DejaVuSansMono-Oblique", "DejaVu Sans Mono", kMonospace, false, true}},
      {"/CMBX10", {"CMBX10", "Times", kSerif, true, false}},
      {"/NimbusSanL-Regu", {"NimbusSanL-Regu", "Helvetica", kSansSerif, false, false}},
      {"/MS-Mincho", {"MS-Mincho", "MS Mincho", kSerif, false, false}},
      {"/Symbol", {"Symbol", "Symbol", kSymbol, false, false}},
      {"/F7 /FontDescriptor << /FontFamily (Quill) /FontWeight 700 /Flags 72 >>",
       {"F7", "Quill", kCursive, true, true}},
  };
  for (const auto& [entries, face] : cases)
    EXPECT_EQ(DescribeFont(ParseObject("<< /BaseFont " + entries + " >>")), face) << entries;
}

TEST_F(PageContentTest, TheContentBoxFollowsClipsFormsAndEdits) {
  PdfBuilder pdf;
  // The form paints 500 by 500 but is clipped to its /BBox, which the matrix moves to 300 to 310
  // across and 400 to 420 up.
  const auto form = pdf.AddStream("0 0 500 500 re f", "/Subtype /Form /BBox [0 0 10 20] /Matrix [1 0 0 1 300 400]");
  // The white fill of the whole page does not count, and the second fill counts only within its
  // clip, 100 to 150 by 200 to 250. Together with the form this gives 100, 200, 310, 420.
  pdf.AddPage("1 g 0 0 612 792 re f 0 g q 100 200 50 50 re W n 0 0 612 792 re f Q /X Do",
              "/Resources << /XObject << /X " + form + " >> >>");
  Document& document = OpenPdf(pdf);
  Page& page = document.PageAt(0);
  KSFixedRect box;
  PDPageGetBBox(page.Handle(), &box);
  EXPECT_EQ(FromFixedRect(box), (Rect{100, 200, 310, 420}));

  // The box was already asked for once, so a value kept from before the edit would show here.
  page.Dict().Put("Contents", document.NewStream("1 2 3 4 re f"));
  PDPageGetBBox(page.Handle(), &box);
  EXPECT_EQ(FromFixedRect(box), (Rect{1, 2, 4, 6}));
}

TEST_F(PageContentTest, FormsNestedWithoutEndAreRefused) {
  PdfBuilder pdf;
  auto form = pdf.AddStream("", "/Subtype /Form /BBox [0 0 9 9]");
  // Each form draws the one inside it twice, so without a limit the innermost would be drawn 2^50
  // times although the file holds only 51 small forms.
  for (int level = 0; level < 50; ++level) {
    form =
        pdf.AddStream("/X Do /X Do", "/Subtype /Form /BBox [0 0 9 9] /Resources << /XObject << /X " + form + " >> >>");
  }
  pdf.AddPage("/X Do", "/Resources << /XObject << /X " + form + " >> >>");
  const Page& page = OpenPdf(pdf).PageAt(0);
  EXPECT_EQ(MessageOf([&] { InterpretPage(page); }), "a page draws too many forms within forms");
}

TEST_F(PageContentTest, ASelectionNeedsTextAndIsNotCopiedWithoutAPlugIn) {
  PdfBuilder pdf;
  pdf.AddPage(MarkedText(0, 72, 700, "Words"));
  PDDoc doc = OpenPdf(pdf).Handle();
  const KSFixedRect empty = ToFixedRect({0, 0, 612, 600});
  // The area ends at 600, below the text at 700, and an area without text gives no selection.
  EXPECT_EQ(PDDocCreateTextSelect(doc, 0, &empty), nullptr);

  const KSFixedRect top = ToFixedRect({0, 600, 612, 792});
  PDTextSelect selection = PDDocCreateTextSelect(doc, 0, &top);
  EXPECT_EQ(PDTextSelectGetDoc(selection), doc);
  EXPECT_EQ(PDTextSelectGetNext(selection), nullptr);
  // Without a plug-in to supply the rich text, the result is -1 and not a length of 0.
  EXPECT_EQ(PDTextSelectGetRTF(selection, nullptr, 0), -1);
}

}  // namespace
}  // namespace host
