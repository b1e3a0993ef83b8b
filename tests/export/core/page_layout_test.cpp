/*
 * Exports small tagged pages and checks the paper size, margins, page breaks and, once
 * KeepPageLayout has been called, the frames around paragraphs. PDF points become twips, 20 to a
 * point, and heights are turned over, since PDF counts from the bottom edge and frames from the
 * top. Some tests search the raw RTF, while others read it back through RtfDocument.
 */
#include "tests/export/support/export_test.h"

namespace {

class PageLayout : public ExportTest {
 protected:
  /// A page whose content is the rectangle `content`, with a word in it.
  std::string ExportPage(const std::string& pageEntries, const std::string& content, const std::string& entries = "") {
    TaggedPdf pdf(pageEntries);
    // The operands of the rectangle are x, y, width and height. The word starts inside every
    // rectangle used here, so the rectangle sets the margins.
    return Export(pdf.Tagged({pdf.Drawing("Private", content + " re f"), pdf.At(110, 150, "P", "word", entries)}));
  }
};

TEST_F(PageLayout, TakesSizeAndMarginsFromThePageAndItsContent) {
  const std::string rtf = ExportPage("", "100 50 400 700");
  // On a page of 612 by 792 the rectangle ends at x 500 and y 750, so the right margin is (612 -
  // 500) * 20 = 2240 and the top one (792 - 750) * 20 = 840.
  EXPECT_THAT(rtf, HasSubstr(R"(\paperh15840\paperw12240\margt840\margb1000\margr2240\margl2000)"));
  // The section's page is 500 twips taller and its top margin larger by the same 500, which leaves
  // the height for text unchanged.
  EXPECT_THAT(rtf, HasSubstr(R"(\pghsxn16340\pgwsxn12240\margtsxn1340\margbsxn1000\margrsxn2240\marglsxn2000)"));
}

TEST_F(PageLayout, ReplacesMarginsThatWouldNotServe) {
  // The content touches the left, right and top edges, and each margin of 0 becomes 900.
  EXPECT_THAT(ExportPage("", "0 100 612 692"), HasSubstr(R"(\margt900\margr900\margl900)"));
  // Margins of 2 points on the left and 460 on the right both give way to 1440 twips, one inch.
  EXPECT_THAT(ExportPage("", "2 100 150 600"), HasSubstr(R"(\margrsxn1440\marglsxn1440)"));
  // A negative indent keeps every margin out of the file.
  EXPECT_THAT(ExportPage("", "100 50 400 700", Attributes("Layout", "/StartIndent -5")), Not(HasSubstr("\\marg")));
}

TEST_F(PageLayout, WritesPagesOfUnusualShapes) {
  // Sizes are held at 32767, the largest signed 16-bit value: 3000 points would be 60000 twips.
  // The section height stops sooner, at 31500.
  const struct {
    const char* page;
    const char* paper;
    const char* section;
  } cases[] = {
      {"/Rotate 90", R"(\paperh12240\paperw15840)", R"(\pghsxn12240\pgwsxn15840 \lndscpsxn)"},
      {"/MediaBox [0 0 2000 792]", R"(\paperh15840\paperw14768)", R"(\pghsxn16340\pgwsxn12768)"},
      {"/MediaBox [0 0 3000 792]", R"(\paperh15840\paperw32767)", R"(\pghsxn16340\pgwsxn32767)"},
      {"/MediaBox [0 0 612 3300]", R"(\paperh32767\paperw12240)", R"(\pghsxn31500\pgwsxn12240)"},
  };
  for (const auto& c : cases) {
    const std::string rtf = ExportPage(c.page, "100 100 400 600");
    EXPECT_THAT(rtf, HasSubstr(c.paper));
    EXPECT_THAT(rtf, HasSubstr(c.section));
  }
}

TEST_F(PageLayout, BreaksThePageWhereTheDocumentDoes) {
  TaggedPdf pdf;
  // A braced list is evaluated from left to right, so NewPage takes effect after "one" and "three"
  // shares the page of "two".
  const RtfDocument read =
      ExportAndRead(pdf.Tagged({pdf.Line("P", "one"), pdf.NewPage().Line("P", "two"), pdf.Line("P", "three")}));
  EXPECT_FALSE(read.RunOf("one")["pagebb"]);
  EXPECT_TRUE(read.RunOf("two")["pagebb"]);
  EXPECT_FALSE(read.RunOf("three")["pagebb"]);
}

TEST_F(PageLayout, PutsEachParagraphInAFrameWhenTheLayoutIsKept) {
  KeepPageLayout();
  TaggedPdf pdf;
  const RtfRun run =
      ExportAndRead(pdf.Tagged({pdf.Font("/F1 14").At(200, 500, "P", "framed",
                                                      Attributes("Layout", "/LineHeight 12 /StartIndent 9"))}))
          .RunOf("framed");
  EXPECT_NEAR(run["posx"], 200 * 20, 20);
  EXPECT_NEAR(run["posy"], (792 - 500 - 12) * 20, 80);
  EXPECT_GT(run["absw"], 40 * 20);
  // In a frame the type is set smaller: 14 points would be 28 half-points, but 13 are written.
  // Line spacing likewise drops from 240 twips to 200, and the start indent is left out.
  EXPECT_EQ(run["fs"], 26);
  EXPECT_EQ(run["sl"], 200);
  EXPECT_EQ(run["li"], 0);
}

TEST_F(PageLayout, GivesEachPartOfAParagraphOnTwoPagesItsOwnFrame) {
  TaggedPdf pdf;
  const PdfBuilder tagged = pdf.Tagged(
      {pdf.Line("P", "before"), Group("P", {pdf.Line("Span", "foot "), pdf.NewPage().Line("Span", "head")})});
  EXPECT_THAT(ExportAndRead(tagged).Texts(), ElementsAre("before", "foot head"));
  KeepPageLayout();
  const RtfDocument read = ExportAndRead(tagged);
  EXPECT_THAT(read.Texts(), ElementsAre("before", "foot", "head"));
  // The page break sits in an empty paragraph of its own, between the two parts.
  EXPECT_THAT(Export(tagged), HasSubstr(R"(\par\pard\par\pard\pagebb\par\pard)")) << "No frame holds the break.";
}

TEST_F(PageLayout, BringsTheLookOfAParagraphSpanIntoTheHeader) {
  KeepPageLayout();
  TaggedPdf pdf;
  const std::string look = Attributes("AutoTextStyle", "/Color [0 1 0] /FontFamily (Garden) /FontWeight 700");
  // The look is set only on the inner span, yet its colour and font must reach the header's
  // tables.
  const std::string rtf = Export(
      pdf.Tagged({Group("P", {pdf.Line("ParagraphSpan", "left", look), pdf.At(300, 720, "ParagraphSpan", "right")})},
                 "/RoleMap << /ParagraphSpan /Span >>"));
  EXPECT_THAT(RtfDocument(rtf).Texts(), ElementsAre("left", "right"));
  EXPECT_THAT(rtf, HasSubstr("\\red0\\green255\\blue0;"));
  EXPECT_THAT(rtf, HasSubstr(" Garden;}"));
}

}  // namespace
