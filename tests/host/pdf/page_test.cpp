/*
 * Builds small PDFs as text, opens them, and checks what the C-style calls and the C++ classes
 * behind them answer about pages, annotations, fonts, number trees and optional content. A test
 * first adds its objects to a PdfBuilder, whose references are strings that can be spliced into
 * later objects, and opens the result only when nothing more is to be added. Much of the input is
 * malformed on purpose, so the expected values fix the fallbacks as well as the normal answers.
 */
#include <gmock/gmock.h>

#include "host/pdf/date.h"
#include "host/runtime/atoms.h"
#include "host/runtime/encodings.h"
#include "host/runtime/fixed.h"
#include "tests/support/documents.h"
#include "tests/support/host_test.h"

namespace host {
namespace {

using PageTest = HostTest;

// The entries are spliced as they stand into the page's dictionary, and the content becomes its
// stream. The builder ends with this function, so the returned page must depend on the opened
// document alone.
Page& PageWith(const std::string& entries, const std::string& content = "") {
  PdfBuilder pdf;
  pdf.AddPage(content, entries);
  return OpenPdf(pdf).PageAt(0);
}

TEST_F(PageTest, BoxesAreInheritedPutInOrderAndNeverRemembered) {
  // Corners may come in either order, so [100 200 0 0] becomes 0 0 100 200. A crop box is cut to
  // the media box: -10..700 becomes 0..612. One that lies wholly outside gives way to the media
  // box, and a media box with an element that is no number gives way to 612 by 792.
  const std::pair<const char*, Rect> cases[] = {
      {"", {0, 0, 612, 792}},
      {"/MediaBox [100 200 0 0]", {0, 0, 100, 200}},
      {"/CropBox [-10 20 700 30]", {0, 20, 612, 30}},
      {"/CropBox [900 900 950 950]", {0, 0, 612, 792}},
      {"/MediaBox [0 0 0 /X]", {0, 0, 612, 792}},
  };
  for (const auto& [entries, crop] : cases) EXPECT_EQ(PageWith(entries).CropBox(), crop) << entries;

  Page& page = PageWith("");
  KSFixedRect box;
  PDPageGetMediaBox(page.Handle(), &box);
  // Asking for the box must not write the inherited or default value into the page's own
  // dictionary. The Put that follows must show at the next call, so no earlier answer may be kept.
  EXPECT_TRUE(page.Dict().Get("MediaBox").IsNull());
  page.Dict().Put("MediaBox", page.Owner().NewRect({0, -50, 200, 792}));
  PDPageGetMediaBox(page.Handle(), &box);
  // Rect lists its lower corner first, while KSFixedRect runs left, top, right, bottom; hence 792
  // stands before -50.
  EXPECT_EQ(box, (KSFixedRect{0, ToFixed(792), ToFixed(200), ToFixed(-50)}));
}

TEST_F(PageTest, MatricesAgreeWithThePageAsItIsDrawn) {
  // The crop box is 200 wide and 100 high, and the rectangle fills 20 by 10 at its lower left.
  // With y running down, it is shown at y 90 to 100 unrotated; a quarter turn brings it to the top
  // left as 10 by 20. 540 counts as 180, and -90 as 270.
  const std::pair<const char*, Rect> cases[] = {
      {"0", {0, 90, 20, 100}}, {"90", {0, 0, 10, 20}}, {"540", {180, 0, 200, 10}}, {"-90", {90, 180, 100, 200}}};
  for (const auto& [rotation, shown] : cases) {
    const Page& page = PageWith(std::string("/CropBox [50 60 250 160] /Rotate ") + rotation, "50 60 20 10 re f");
    EXPECT_EQ(page.FlippedMatrix().Apply(Rect{50, 60, 70, 70}), shown) << rotation;
    // The matrix is checked against the ink of a real drawing, so the two cannot drift apart
    // unnoticed.
    EXPECT_EQ(InkBounds(Draw(page)), shown) << rotation;
  }
}

TEST_F(PageTest, PagesAreFoundByNumberAndByDictionary) {
  PdfBuilder pdf;
  pdf.AddPage("");
  pdf.AddPage("");
  Document& document = OpenPdf(pdf);
  PDPage page = PDDocAcquirePage(document.Handle(), 1);
  // Page numbers start at zero: number 1 is the second page, and 2 is already out of range below.
  EXPECT_EQ(PDPageNumFromMoxObj(PDPageGetMoxObj(page)), 1);
  PDPageRelease(page);
  EXPECT_LT(PDPageNumFromMoxObj(document.Catalog()), 0);
  // The page was given back above, so a second release has to raise an error instead of upsetting
  // the count of holders.
  EXPECT_NE(RaisedBy([&] { PDPageRelease(page); }), 0);
  EXPECT_NE(RaisedBy([&] { PDDocAcquirePage(document.Handle(), 2); }), 0);
}

TEST_F(PageTest, AnnotationsGiveTheirColourDateAndTexts) {
  PDPage page = PageWith(
                    "/Annots [<< /Subtype /Text /C [1 .5 2] /M (soon) /CreationDate (D:20240229) /T <EFBBBFCEA9> >>"
                    " null << /C [] >>]")
                    .Handle();
  // The null element is counted too, which keeps the indexes equal to positions in the array; it
  // merely yields an annotation that is not valid.
  ASSERT_EQ(PDPageGetNumAnnots(page), 3);
  const PDAnnot note = PDPageGetAnnot(page, 0);
  EXPECT_EQ(PDAnnotGetSubtype(note), Atom("Text"));
  EXPECT_FALSE(PDAnnotIsValid(PDPageGetAnnot(page, 1)));

  PDColorValueRec color;
  PDAnnotGetColor(note, &color);
  EXPECT_EQ(color.space, PDColorSpace::kRGB);
  // The component 2 is clamped to one, and the fourth value, which RGB does not use, is zero.
  EXPECT_THAT(color.value, testing::ElementsAre(kFixedOne, kFixedOne / 2, kFixedOne, 0));
  PDAnnotGetColor(PDPageGetAnnot(page, 2), &color);
  EXPECT_EQ(color.space, PDColorSpace::kNone);

  KSTimeRec date;
  // /M holds no date, so the answer comes from /CreationDate. The third annotation has neither and
  // yields false.
  EXPECT_TRUE(PDAnnotGetDate(note, &date));
  EXPECT_EQ(date.day, 29);
  EXPECT_FALSE(PDAnnotGetDate(PDPageGetAnnot(page, 2), &date));

  char title[8];
  // The title is stored as UTF-8 with its byte order mark and comes out as big-endian UTF-16 with
  // one: CE A9 becomes 03 A9.
  EXPECT_EQ(std::string(title, PDAnnotGetTitle(note, title, sizeof title)), "\xFE\xFF\x03\xA9");
}

TEST(Date, ParsesWhatExistsAndFindsTheDayOfTheWeek) {
  // The last two fields are the day of the week, with Sunday as 0, and the offset from UTC in half
  // hours: +05'30' gives 11 and -08 gives -16. Parts left out take their lowest value, so 2001
  // means the first of January. A day or hour that does not exist, such as 29 February 2023 or
  // hour 25, rejects the whole text.
  const std::pair<const char*, std::optional<KSTimeRec>> cases[] = {
      {"D:20240229131415+05'30'", KSTimeRec{2024, 2, 29, 13, 14, 15, 0, 4, 11}},
      {"D:199912262359-08", KSTimeRec{1999, 12, 26, 23, 59, 0, 0, 0, -16}},
      {"2001Z", KSTimeRec{2001, 1, 1, 0, 0, 0, 0, 1, 0}},
      {"D:20230229", std::nullopt},
      {"D:2023010125", std::nullopt},
      {"yesterday", std::nullopt},
  };
  for (const auto& [text, time] : cases) EXPECT_EQ(ParseDate(text), time) << text;
}

TEST_F(PageTest, FontsAreListedOnceThroughFormsAndDecodeTheirCodes) {
  PdfBuilder pdf;
  const auto simple = pdf.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
  const auto composite = pdf.Add(
      "<< /Type /Font /Subtype /Type0 /BaseFont /Gothic /Encoding /90ms-RKSJ-H /DescendantFonts [<< /Type /Font"
      " /Subtype /CIDFontType0 /BaseFont /Gothic /CIDSystemInfo << /Registry (R) /Ordering (Japan1) >> >>] >>");
  // The number is reserved before the form is written because its resources name the form itself.
  // The listing must survive that cycle, and must report the simple font once although both page
  // and form name it.
  const auto form = pdf.Reserve();
  const auto resources =
      pdf.Add("<< /Font << /A " + simple + " /B " + composite + " >> /XObject << /X " + form + " >> >>");
  pdf.Set(form, "<< /Resources " + resources + " /Length 0 >>\nstream\n\nendstream");
  pdf.AddPage("", "/Resources << /Font << /A " + simple + " >> /XObject << /X " + form + " >> >>");

  std::vector<PDFont> fonts;
  // It captures nothing, so that it converts to a plain C callback; the vector travels through the
  // data pointer. Returning true asks for the next font.
  const auto collect = [](PDFont font, void*, void* data) -> KSBool {
    static_cast<std::vector<PDFont>*>(data)->push_back(font);
    return true;
  };
  PDDocEnumFonts(OpenPdf(pdf).Handle(), 0, 0, collect, &fonts, nullptr, nullptr);
  ASSERT_EQ(fonts.size(), 2U);

  char units[4];
  // Code 0x80 is the euro sign in WinAnsi, so two codes give two UTF-16 units, or four bytes.
  ASSERT_EQ(PDFontCodesToUnicode(fonts[0], "A\x80", 2, units, sizeof units), 4);
  EXPECT_EQ(FromBigEndian({units, sizeof units}), u"A\u20AC");
  EXPECT_EQ(PDFontGetEncodingIndex(fonts[0]), kPDWinAnsiEncodingIndex);
  PDFontWidthsRec* widths = PDFontAcquireWidths(fonts[0]);
  EXPECT_NEAR(ToDouble(widths->measure(widths, 'A')), 0.667, 0.0015);
  widths->release(widths);

  EXPECT_EQ(PDFontGetCodeScript(fonts[1]), kScriptJapanese);
  EXPECT_EQ(PDFontGetCIDSystemInfo(fonts[1]), Atom("R-Japan1"));
}

TEST_F(PageTest, NumberTreesAreSearchedThroughDisorderAndCycles) {
  PdfBuilder pdf;
  pdf.AddPage("");
  const auto root = pdf.Reserve();
  // The root is among its own kids. The second leaf has no limits, its keys are out of order, and
  // its last key, 8, lacks a value and so counts as absent.
  pdf.Set(root, "<< /Kids [" + root + " << /Limits [0 4] /Nums [0 10 2 12 4 14] >> << /Nums [9 19 7 17 8] >>] >>");
  const PDNumTree tree = PDNumTreeFromMoxObj(ObjectAt(OpenPdf(pdf), root));
  for (const int key : {0, 2, 4, 7, 9}) EXPECT_EQ(MoxIntegerValue(PDNumTreeGet(tree, key)), key + 10);
  for (const int key : {-1, 3, 8, 10}) EXPECT_EQ(MoxObjGetType(PDNumTreeGet(tree, key)), MoxType::kNull);
}

TEST_F(PageTest, OptionalContentFollowsTheDefaultConfiguration) {
  PdfBuilder pdf;
  pdf.AddPage("");
  const auto on = pdf.Add("<< /Type /OCG /Name (on) >>");
  const auto off = pdf.Add("<< /Type /OCG /Name (off) >>");
  const auto membership = [&](const std::string& entries) { return pdf.Add("<< /Type /OCMD " + entries + " >>"); };
  const std::string both = "/OCGs [" + on + " " + off + "]";
  // Without /P a membership is visible if any of its groups is on. A list with no real group hides
  // nothing. In the case with /VE the groups alone would give true, so the false shows that the
  // expression takes precedence: on, and not (on or off).
  const std::pair<PdfBuilder::Ref, bool> cases[] = {
      {on, true},
      {off, false},
      {membership(both), true},
      {membership(both + " /P /AllOn"), false},
      {membership(both + " /P /AnyOff"), true},
      {membership(both + " /P /AllOff"), false},
      {membership("/OCGs " + off), false},
      {membership("/OCGs [null]"), true},
      {membership(both + " /VE [/And " + on + " [/Not [/Or " + on + " " + off + "]]]"), false},
      {pdf.Add("<< /Lang (en) >>"), true},
  };
  pdf.AddToCatalog("/OCProperties << " + both + " /D << /OFF [" + off + "] >> >>");
  Document& document = OpenPdf(pdf);
  for (const auto& [ref, visible] : cases) {
    EXPECT_EQ(PDOCIsVisible(ObjectAt(document, ref), PDDocGetOCContext(document.Handle())), visible) << ref;
  }
}

}  // namespace
}  // namespace host
