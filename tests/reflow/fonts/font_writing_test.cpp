/*
 * Checks how new character codes are added to simple fonts and how the ToUnicode CMap is written.
 * Insert finds or makes a code for a glyph with a text value and updates the font's dictionary;
 * WrittenCMap stores the record's values as a stream, and Reload reads the dictionary back to show
 * what was kept. Insert alone writes no CMap, so WrittenCMap has to come before a Reload that
 * should still know the new values.
 */
#include "reflow/content/fonts/writing/code_insertion.h"
#include "reflow/content/fonts/writing/to_unicode_writer.h"
#include "tests/reflow/fonts/font_test.h"

namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

const std::string kType1 = "/Type /Font /Subtype /Type1 /BaseFont /Helvetica ";
const std::string kABC = " /FirstChar 65 /LastChar 67 /Widths [600 700.5 800]" + kDescriptor;

class FontWriting : public FontTest {
 protected:
  // Returns 0 if no code can be had, with the reason in error_, and found_ tells that the code was
  // there already. An error can also come with a code, when the host fails.
  uint16_t Insert(const char* glyph, std::u16string_view value) {
    return InsertCharCodeEx(nullptr, context_, value.data(), std::ssize(value), glyph, &found_, &error_);
  }

  host::Object Dict() const { return font().fontDict; }

  std::string WrittenCMap() {
    EXPECT_TRUE(WriteToUni(nullptr, context_));
    return std::string(Dict().Get("ToUnicode").StreamData(MoxOpenMode::kDecoded));
  }

  /// Forgets the record, and makes a new one from what the dictionary now says.
  void Reload() {
    FontError error = FontError::kNone;
    ASSERT_NE(FontedTextSetFontEx(nullptr, context_, Dict(), font().resourceName, &error, nullptr), nullptr);
  }

  KSBool found_ = false;
  FontError error_ = FontError::kNone;
};

TEST_F(FontWriting, OtherProgramsReadTheNewCodes) {
  const PdfBuilder::Ref ref = pdf_.Add(
      "<< /Type /Font /Subtype /Type1 /BaseFont /Odd#29#20N#5Cme#28 /Encoding /WinAnsiEncoding" + kABC + " >>");
  // The page shows codes 31 and 30 before they have a meaning, as those are the ones that the two
  // inserts will take.
  pdf_.AddPage(R"(BT /T 12 Tf 72 700 Td (AB\037\036C) Tj ET)", "/Resources << /Font << /T " + ref + " >> >>");
  host::Document& document = OpenPdf(pdf_);
  ASSERT_EQ(Select(ObjectAt(document, ref)), FontError::kNone);
  EXPECT_EQ(Insert("A", u"\u0391"), 037);
  EXPECT_EQ(Insert("B", u"\U0001D401x"), 036);
  EXPECT_FALSE(HasToUni(&font(), context_));
  // The base name decodes to Odd) N\me( and is escaped anew in two ways: with backslashes in the
  // string, and with # codes in the name, where the backslash stays as it is.
  EXPECT_THAT(WrittenCMap(), HasSubstr("/Registry (Odd\\) N\\\\me\\(+0) def\r/Ordering (T1UV) def\r/Supplement 0 def\r"
                                       ">> def\r/CMapName /Odd#29#20N\\me#28+0 def\r"));
  EXPECT_TRUE(HasToUni(&font(), context_));

  const std::string path = folder().Write("written.pdf", SavedBytes(document));
  const ProgramResult check = RunProgram({"qpdf", "--check", path});
  EXPECT_EQ(check.status, 0) << check.out << check.err;
  const ProgramResult text = RunProgram({"pdftotext", "-raw", path, "-"});
  EXPECT_THAT(text.out, HasSubstr("AB\u0391\U0001D401xC"));
  EXPECT_EQ(text.err, "");
}

TEST_F(FontWriting, FurtherCodesKeepTheWidthsAlignedAndSharedObjectsUntouched) {
  const PdfBuilder::Ref widths = pdf_.Add("[600 700.5 800]");
  const PdfBuilder::Ref differences = pdf_.Add("[66 /Beta]");
  const PdfBuilder::Ref encoding = pdf_.Add("<< /BaseEncoding /StandardEncoding /Differences " + differences + " >>");
  Load(kType1 + "/Encoding " + encoding + " /FirstChar 65 /LastChar 67 /Widths " + widths + kDescriptor);
  EXPECT_EQ(Insert("C", u"x"), 127);
  const host::Object ownWidths = Dict().Get("Widths");
  EXPECT_EQ(Insert("Beta", u"y"), 128);
  EXPECT_EQ(Insert("C", u"x"), 127);
  EXPECT_TRUE(found_);
  EXPECT_EQ(Dict().Get("Widths"), ownWidths);
  // Codes 65 to 128 make 64 widths, in the array that the first insert made and the second
  // extended.
  EXPECT_EQ(ownWidths.Size(), 64);
  EXPECT_EQ(Dict().Get("LastChar").AsInteger(), 128);
  // Other fonts may refer to the original arrays, so these must keep their three widths and two
  // entries.
  EXPECT_EQ(ObjectAt(*Dict().Owner(), widths).Size(), 3);
  EXPECT_EQ(ObjectAt(*Dict().Owner(), differences).Size(), 2);

  WrittenCMap();
  Reload();
  // The 800 of C goes to 127 and the 700.5 of Beta to 128, while D lies in the gap between and
  // gets 0.
  EXPECT_THAT(WidthsOf("ABCD\x7F\x80"), ElementsAre(600, 701, 800, 0, 800, 701));
  EXPECT_EQ(TextOf("AB\x7F\x80"), u"A\u0392xy");
  EXPECT_EQ(font().glyphNames[128], "Beta");
}

TEST_F(FontWriting, ANewCodeHasTheWidthOfItsGlyph) {
  struct Case {
    std::string entries;
    const char* glyph;
    int32_t code;
    double width;
  };
  // Without widths the A is 667 wide from the standard Helvetica metrics, and a FirstChar far out
  // of range must lead to the same. Bullet is at 149 and its new code at 31, so that array has to
  // grow at its front.
  const Case cases[] = {
      {"", "A", 127, 667},
      {"/FirstChar 65 /LastChar 65 /Widths [667]", "A", 127, 667},
      {"/FirstChar 2000000000 /Widths [667]", "A", 127, 667},
      {"/Encoding /WinAnsiEncoding /FirstChar 149 /LastChar 149 /Widths [350]" + kDescriptor, "bullet", 31, 350},
      {"/Encoding << /Differences [66 /.notdef] >>" + kABC, "C", 66, 800},
  };
  for (const auto& [entries, glyph, code, width] : cases) {
    Load(kType1 + entries);
    EXPECT_EQ(Insert(glyph, u"z"), code) << entries;
    const int32_t first = Dict().Get("FirstChar").AsInteger();
    EXPECT_EQ(Dict().Get("Widths").At(code - first).AsInteger(), width) << entries;
    EXPECT_EQ(Dict().Get("Widths").Size(), Dict().Get("LastChar").AsInteger() - first + 1) << entries;
  }
}

TEST_F(FontWriting, SaysWhyThereIsNoNewCode) {
  Load("/Subtype /TrueType /BaseFont /Any" + kABC);
  EXPECT_EQ(Insert("A", u"z"), 0);
  EXPECT_EQ(error_, FontError::kWrongFontKind);

  Load(kType1 + "/Encoding /WinAnsiEncoding" + kABC);
  EXPECT_EQ(Insert("D", u"z"), 0);
  EXPECT_EQ(error_, FontError::kCodeOutOfRange);
  // Each unit is a new value and so takes a fresh code, from 31 down to 1, until none is left.
  for (char16_t unit = 1; unit <= 31; ++unit) EXPECT_EQ(Insert("A", {&unit, 1}), 32 - unit);
  EXPECT_EQ(Insert("A", u"z"), 0);
  EXPECT_EQ(error_, FontError::kNoRoom);

  Load(kType1);
  FailEntry<MoxDictPut>();
  // The code is still returned when the host refuses the dictionary entry, so a caller has to look
  // at the error as well.
  EXPECT_EQ(Insert("A", u"z"), 127);
  EXPECT_EQ(error_, FontError::kHostError);
  EXPECT_FALSE(WriteToUni(nullptr, context_));
}

TEST_F(FontWriting, ASimpleFontHasAnEntryForEachRunOfItsCodes) {
  Load(kType1 + "/FirstChar 65 /LastChar 71 /Widths [1 1 1 1 1 1 1]" + kDescriptor);
  UnicodeTable& values = context_->currentFont->unicode;
  // Two units, an empty value and the step from 00ff to 0100 each break the run that A to C form,
  // as a range may only count up in its last byte.
  values.Set('D', u"fi");
  values.Set('E', u"");
  values.Set('F', u"\u00FF");
  values.Set('G', u"\u0100");
  EXPECT_THAT(WrittenCMap(),
              testing::EndsWith("  1 begincodespacerange\r<41> <47>\rendcodespacerange\r  5 beginbfrange\r"
                                "<41> <43> <0041>\r<44> <44> <00660069>\r<45> <45> <>\r<46> <46> <00ff>\r"
                                "<47> <47> <0100>\rendbfrange\rendcmap\r"
                                "CMapName currentdict /CMap defineresource pop\rend end\r\r\0"s));
}

TEST_F(FontWriting, ACompositeFontListsItsKnownCodesInBlocksOfAHundred) {
  const PdfBuilder::Ref cmap = pdf_.AddStream("2 begincodespacerange <00> <7f> <8000> <ffff> endcodespacerange");
  ASSERT_EQ(
      Load("/Subtype /Type0 /BaseFont /C /Encoding " + cmap +
           " /DescendantFonts [<< /CIDSystemInfo << /Registry (Any) /Ordering (Identity) >>" + kDescriptor + " >>]"),
      FontError::kNone);
  UnicodeTable& values = context_->currentFont->unicode;
  // An empty table makes each code unknown, so no range is written at all.
  values = UnicodeTable(kCompositeCodeCount);
  EXPECT_THAT(WrittenCMap(), Not(HasSubstr("bfrange")));

  values.Set('a', u"b");
  // Together with the a these are 150 entries, hence blocks of 100 and 50. Neighbours share one
  // value instead of counting up, so they form no run.
  for (int code = 0x8000; code < 0x8000 + 149; ++code) values.Set(code, u"x");
  const std::string written = WrittenCMap();
  EXPECT_THAT(written, HasSubstr("  2 begincodespacerange\r<00> <7f>\r<8000> <ffff>\rendcodespacerange\r"
                                 "100 beginbfrange\r<61> <61> <0062>\r<8000> <8000> <0078>\r"));
  EXPECT_THAT(written, HasSubstr("endbfrange\r 50 beginbfrange\r"));
}

}  // namespace
