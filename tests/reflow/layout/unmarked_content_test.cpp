#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "tests/reflow/records/request_test.h"

namespace {

using testing::HasSubstr;
using testing::Not;
using ReflowRequests = RequestTest;

/// A tagged heading and `paragraphs` over what a sheet of an office program draws outside its tags: `unmarked`, which
/// may show the picture /Im1, and the forms /Words and /Rule, which leave the page's resources to their content.
PdfBuilder Sheet(std::string_view unmarked, int paragraphs = 2) {
  PdfBuilder pdf;
  const PdfBuilder::Ref picture = pdf.AddStream(
      "\x80", "/Type /XObject /Subtype /Image /Width 1 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceGray");
  const PdfBuilder::Ref words = pdf.AddStream("BT /F1 10 Tf 10 100 Td (" + std::string(kProse) + ") Tj ET",
                                              "/Type /XObject /Subtype /Form /BBox [0 0 400 200]");
  const PdfBuilder::Ref rule = pdf.AddStream("0 0 m 400 0 l S", "/Type /XObject /Subtype /Form /BBox [0 0 400 200]");
  std::string content = MarkedText(0, 72, 740, "Sales by region");
  std::vector<PdfBuilder::Element> elements = {{"H1", {0}}};
  for (int mcid = 1; mcid <= paragraphs; ++mcid) {
    content += MarkedText(mcid, 72, 740 - 20 * mcid, kProse);
    elements.push_back({"P", {mcid}});
  }
  pdf.AddPage(content + std::string(unmarked),
              "/Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> /XObject << /Im1 " +
                  picture + " /Words " + words + " /Rule " + rule + " >> >>");
  pdf.Tag(elements);
  return pdf;
}

std::string Repeated(std::string_view text, int count) {
  std::string repeated;
  while (count-- > 0) repeated += text;
  return repeated;
}

std::string Cells(int rows, int columns) {
  std::string cells;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      cells += "BT /F1 10 Tf " + std::to_string(72 + 120 * column) + " " + std::to_string(700 - 14 * row) + " Td (R" +
               std::to_string(row) + "C" + std::to_string(column) + " 1234.50) Tj ET ";
    }
  }
  return cells;
}

std::string Decimal(double value, int places) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%.*f", places, value);
  return text.data();
}

/// A scan in `count` strips down the page, placed with `places` decimals as its producer rounds them.
std::string Strips(int count, int places) {
  std::string strips;
  const double height = 792.0 / count;
  for (int strip = 0; strip < count; ++strip) {
    strips += "q 612 0 0 " + Decimal(height, places) + " 0 " + Decimal(strip * height, places) + " cm /Im1 Do Q ";
  }
  return strips;
}

/// Four photographs in two rows and two columns, `gutter` apart, over the whole page.
std::string Photographs(double gutter) {
  const double width = (612 - gutter) / 2;
  const double height = (792 - gutter) / 2;
  std::string photographs;
  for (const double x : {0.0, width + gutter}) {
    for (const double y : {0.0, height + gutter}) {
      photographs += "q " + Decimal(width, 3) + " 0 0 " + Decimal(height, 3) + " " + Decimal(x, 3) + " " +
                     Decimal(y, 3) + " cm /Im1 Do Q ";
    }
  }
  return photographs;
}

TEST_F(ReflowRequests, RefuseAPageThatWouldLoseMoreThanStrayMarksOutsideItsTags) {
  const std::string cells = Cells(6, 4);
  const std::string picture = "q 300 0 0 200 72 300 cm /Im1 Do Q ";
  struct Case {
    std::string unmarked;
    bool refused;
  };
  const Case cases[] = {
      {cells, true},
      {picture, true},
      {"q 300 0 0 200 72 300 cm BI /W 1 /H 1 /BPC 8 /CS /G ID x EI Q ", true},
      {"/Span BMC " + cells + "EMC ", true},
      {"/Span << /Lang (en) >> BDC " + picture + "EMC ", true},
      // Rules, a background, a page number and a bullet.
      {"0 0 1 RG 72 500 m 540 500 l S 0.9 g 0 0 612 792 re f q 612 0 0 792 0 0 cm /Im1 Do Q "
       "BT /F1 9 Tf 300 30 Td (Page 3 of 7) Tj ET q 8 0 0 8 60 700 cm /Im1 Do Q ",
       false},
      {"/Artifact BMC " + cells + picture + "EMC ", false},
      {"/Artifact /Pagination BDC " + cells + "EMC ", false},
      // Spaces between tagged words, each shown apart, show nothing.
      {"BT /F1 10 Tf 72 500 Td " + Repeated("( ) Tj ", 100) + "[(  ) -250 ( )] TJ ET ", false},
      {"BT /F1 10 Tf 72 40 Td " + Repeated("( ) Tj ", 100) + "(Total 1234.50) Tj ( ) Tj ET ", false},
      {"BT /F1 10 Tf 72 500 Td " + Repeated("( ) Tj (12.50) Tj ", 20) + "ET ", true},
      // A background in two halves, and then a picture over it.
      {"q 612 0 0 396 0 0 cm /Im1 Do Q q 612 0 0 396 0 396 cm /Im1 Do Q ", false},
      {"q 612 0 0 396 0 0 cm /Im1 Do Q q 612 0 0 396 0 396 cm /Im1 Do Q " + picture, true},
      {"q 612 0 0 396 0 0 cm /Im1 Do Q " + picture, true},
      // Strips and tiles of a scan lie edge to edge, within the rounding of their places; photographs leave gutters.
      {Strips(7, 2), false},
      {Strips(12, 3), false},
      {Strips(5000, 4), false},
      {Photographs(0), false},
      {Photographs(12), true},
      {Photographs(1), true},
      {Strips(2, 0) + "q 612 0 0 100 0 396 cm /Im1 Do Q ", true},
      // A form without resources of its own shows what its content does.
      {"q 1 0 0 1 72 300 cm /Words Do Q ", true},
      {"q 1 0 0 1 72 300 cm /Rule Do Q ", false},
  };
  for (const auto& [unmarked, refused] : cases) {
    Show(Sheet(unmarked));
    const host::ReflowOutcome outcome = Reflow(200);
    const std::string_view start = std::string_view(unmarked).substr(0, 200);
    EXPECT_EQ(outcome.reflowed, !refused) << start;
    if (refused) {
      EXPECT_EQ(outcome.reason, "Text or Pictures Outside Marked Content");
      EXPECT_TRUE(IsAsStored());
    } else {
      EXPECT_THAT(ContentOf(page()), Not(HasSubstr("Im1 Do"))) << start;
    }
  }
}

/// Two tagged paragraphs at the top of a letter, with `unmarked` between them in the content.
PdfBuilder Letter(std::string_view unmarked) {
  PdfBuilder pdf;
  pdf.AddPage(MarkedText(0, 72, 700, kProse) + std::string(unmarked) + MarkedText(1, 72, 660, kProse));
  pdf.Tag({{"P", {0}}, {"P", {1}}});
  return pdf;
}

TEST_F(ReflowRequests, LetTextGoOnlyFromTheMarginsAndFromOutsideTheCropBox) {
  struct Case {
    std::string unmarked;
    bool refused;
  };
  const Case cases[] = {
      {"BT /F1 12 Tf 72 680 Td (Payment is due within thirty days.) Tj ET ", true},
      {"BT /F1 12 Tf 72 680 Td [(Payment is due) -250 (within thirty days.)] TJ ET ", true},
      {"BT /F1 12 Tf 300 680 Td (Paid) Tj ET ", true},
      // The second string follows the first one beside the paragraphs, into their lines.
      {"BT /F1 12 Tf 10 680 Td (Amount:) Tj (  1234.50) Tj ET ", true},
      // The letter ends early, but the page's body does not.
      {"BT /F1 12 Tf 72 396 Td (Approved: J. Smith, 3 May) Tj ET ", true},
      {"BT /F1 9 Tf 300 40 Td (12) Tj ET ", false},
      // A running head, and a stamp along the edge.
      {"BT /F1 9 Tf 72 760 Td (Harrowgate Mills - Annual Report 2026) Tj ET "
       "BT /F1 8 Tf 0 1 -1 0 590 300 Tm (DRAFT) Tj ET ",
       false},
      {"BT /F1 9 Tf 0 1 -1 0 40 100 Tm (Printed 29 December 2026) Tj ET ", false},
      // A slug above the page, which shows nothing.
      {"BT /F1 12 Tf 72 900 Td (" + Repeated("Job 2026-117, plate 4 of 4. ", 6) + ") Tj ET ", false},
  };
  for (const auto& [unmarked, refused] : cases) {
    Show(Letter(unmarked));
    const host::ReflowOutcome outcome = Reflow(200);
    EXPECT_EQ(outcome.reflowed, !refused) << unmarked;
    if (refused) {
      EXPECT_EQ(outcome.reason, "Text or Pictures Outside Marked Content");
      EXPECT_TRUE(IsAsStored());
    } else {
      for (const std::string_view word : {"Harrowgate", "(12)", "DRAFT", "Printed", "Job"}) {
        EXPECT_THAT(ContentOf(page()), Not(HasSubstr(word))) << unmarked;
      }
    }
  }
}

TEST_F(ReflowRequests, LetAFolioGoHoweverLittleElseThePageShows) {
  // A part title, and its page number.
  Show(Sheet("BT /F1 9 Tf 300 30 Td (Page 3 of 7) Tj ET", 0));
  EXPECT_TRUE(Reflows(200));
}

/// Two pages of a report whose body runs from 720 down to 72, then its last page, which ends after one line and shows
/// `unmarked` too.
PdfBuilder Report(std::string_view unmarked) {
  PdfBuilder pdf;
  std::vector<PdfBuilder::Element> elements;
  for (int page = 0; page < 2; ++page) {
    pdf.AddPage(MarkedText(0, 72, 720, kProse) + MarkedText(1, 72, 72, kProse));
    elements.push_back({.type = "P", .mcids = {0, 1}, .page = page});
  }
  pdf.AddPage(MarkedText(0, 72, 720, kProse) + std::string(unmarked));
  elements.push_back({.type = "P", .mcids = {0}, .page = 2});
  pdf.Tag(elements);
  return pdf;
}

TEST_F(ReflowRequests, LetTextGoFromAShortPageOnlyBeyondWhereThePagesAroundSetTheirBody) {
  const struct {
    std::string_view unmarked;
    bool refused;
  } cases[] = {
      {"BT /F1 12 Tf 72 120 Td (Approved: J. Smith, 3 May) Tj ET ", true},
      {"BT /F1 9 Tf 300 40 Td (12) Tj ET ", false},
  };
  // The pages around are laid out first, or read only to tell where their body stands.
  for (const bool aroundFirst : {true, false}) {
    for (const auto& [unmarked, refused] : cases) {
      Show(Report(unmarked));
      if (aroundFirst) {
        ASSERT_TRUE(Reflows(200, 0));
        ASSERT_TRUE(Reflows(200, 1));
      }
      const host::ReflowOutcome outcome = Reflow(200, 2);
      EXPECT_EQ(outcome.reflowed, !refused) << unmarked << aroundFirst;
      if (refused) {
        EXPECT_EQ(outcome.reason, "Text or Pictures Outside Marked Content");
      } else {
        EXPECT_THAT(ContentOf(page(2)), Not(HasSubstr("(12)")));
      }
    }
  }
}

TEST_F(ReflowRequests, TakeTaggedTextAtItsFullThicknessWhicheverWayItStands) {
  // Glyphs 50 units wide and 70 high of a bitmap font, which hang head down in its glyph space.
  PdfBuilder pdf;
  const PdfBuilder::Ref glyph = pdf.AddStream("50 0 0 0 50 70 d1 0 0 50 70 re f");
  const std::string resources =
      "/Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> /B << /Type /Font /Subtype "
      "/Type3 /FontMatrix [1 0 0 -1 0 0] /FontBBox [0 0 50 70] /FirstChar 98 /LastChar 98 /Widths [50] /CharProcs << "
      "/b " +
      glyph + " >> /Encoding << /Differences [98 /b] >> >> >> >>";
  // A tagged line with a mark among its glyphs: one that reads down the right edge, its glyphs standing right of its
  // baseline, and one of the bitmap font, whose text matrix mirrors its glyphs upright, 14 points high above 700.
  const std::string lines[] = {
      "BT /F1 12 Tf 0 -1 1 0 560 700 Tm (" + std::string(kProse) + ") Tj ET EMC BT /F1 9 Tf 563 600 Td (x) Tj ET ",
      "BT /B 0.2 Tf 1 0 0 -1 72 700 Tm (bbbbbbbbbb) Tj ET EMC BT /F1 4 Tf 90 706 Td (x) Tj ET ",
  };
  for (const std::string& line : lines) {
    PdfBuilder page = pdf;
    page.AddPage(MarkedText(0, 72, 600, kProse) + "/P << /MCID 1 >> BDC " + line, resources);
    page.Tag({{"P", {0}}, {"P", {1}}});
    Show(page);
    EXPECT_EQ(Reflow(200).reason, "Text or Pictures Outside Marked Content") << line;
  }
}

}  // namespace
