/*
 * Checks links and figures in the exported RTF, from the target of an annotation to the look of a
 * picture in other programs. Links supplies annotated elements, and Figures adds pictures drawn
 * with page operators. The smaller tests search for exact RTF words or parse the text; the larger
 * ones have LibreOffice and AbiWord turn the RTF into a PDF and measure the ink on its pages.
 * Tests that draw a new document in each round replace pdf_ first.
 */
#include <algorithm>
#include <functional>
#include <regex>
#include <utility>

#include "sdk/pixwend.h"
#include "tests/export/support/export_test.h"
#include "tests/support/abiword.h"
#include "tests/support/office.h"
#include "tests/support/pictured_pages.h"

namespace {

using testing::ContainsRegex;

/// Two by one pixels, drawn 144 by 72 points large at (100, 500).
constexpr std::string_view kImage = "144 0 0 72 100 500 cm BI /W 2 /H 1 /BPC 8 /CS /G /F /AHx ID 00ff> EI";
/// The same all black, so that its ink shows where it is drawn.
constexpr std::string_view kBlackImage = "144 0 0 72 100 500 cm BI /W 2 /H 1 /BPC 8 /CS /G /F /AHx ID 0000> EI";
constexpr std::string_view kTwoShapes = "100 500 20 20 re f 150 500 22 36 re f";
constexpr std::string_view kField = R"({\field{\*\fldinst {HYPERLINK "http://example.org/"}}{\fldrslt {)";

class Links : public ExportTest {
 protected:
  /// Gives `link` an annotation with these entries.
  Element Annotated(Element link, std::string_view entries = "/A << /S /URI /URI (http://example.org/) >>") {
    const PdfBuilder::Ref annotation =
        pdf_.builder().Add("<< /Type /Annot /Subtype /Link /Rect [0 0 9 9] " + std::string(entries) + " >>");
    // Appends, so a further call on the same link gives it one more annotation, in the order of
    // the calls.
    link.moreKids += " << /Type /OBJR /Obj " + annotation + " >>";
    return link;
  }

  std::string Rtf(const Elements& elements) { return Export(pdf_.Tagged(elements)); }

  TaggedPdf pdf_;
};

class Figures : public Links {
 protected:
  Element Figure(std::string_view attributes = "", std::string_view drawing = kImage) {
    return pdf_.Drawing("Figure", drawing, Attributes("Layout", attributes));
  }
};

TEST_F(Links, TakesTheTargetFromTheAnnotation) {
  // /PreviousAction counts only where /A gives no address. Quotation mark, backslash and line feed
  // become %22, %5C and %0A, so that they cannot end or break the quoted argument, while braces
  // are escaped for RTF. A zero character ends the address. An empty address, a number or a /Dest
  // gives no field, yet the text stays.
  const std::pair<const char*, const char*> cases[] = {
      {"/A << /URI (http://a.org/) >> /PreviousAction << /URI (http://old.org/) >>", "http://a.org/"},
      {"/A << /S /GoTo >> /PreviousAction << /URI (http://old.org/) >>", "http://old.org/"},
      {R"(/A << /URI (http://a.org/" \\l {x}\n) >>)", R"(http://a.org/%22 %5Cl \{x\}%0A)"},
      {R"(/A << /URI (http://a.org/\000rest) >>)", "http://a.org/"},
      {"/A << /URI () >>", nullptr},
      {"/A << /URI 7 >>", nullptr},
      {"/Dest [0 /Fit]", nullptr},
  };
  for (const auto& [entries, target] : cases) {
    SCOPED_TRACE(entries);
    pdf_ = TaggedPdf();
    const std::string rtf = Rtf({Group("P", {Annotated(pdf_.Line("Link", "text"), entries)})});
    EXPECT_THAT(RtfDocument(rtf).Texts(), ElementsAre("text"));
    if (target != nullptr) {
      EXPECT_THAT(rtf, HasSubstr("{HYPERLINK \"" + std::string(target) + "\"}}"));
    } else {
      EXPECT_THAT(rtf, Not(HasSubstr("\\field")));
    }
  }
}

TEST_F(Links, TakesTheFirstAnnotationThatHasATarget) {
  // The innermost call comes first: an annotation without an action, then one with the default
  // address, then (later). The first is skipped and the second wins.
  const Element link = Annotated(Annotated(Annotated(pdf_.Line("Link", "text"), "")), "/A << /URI (later) >>");
  EXPECT_THAT(Rtf({Group("P", {link})}), HasSubstr(kField));
}

TEST_F(Links, LeavesTheTextAfterItItsOwnLook) {
  // The text is drawn in the order of these lines and a font lasts until the next call of Font. So
  // alike still has the link's font and blue, while black returns to the font of before without
  // its red.
  const Element before = pdf_.Font("/F4 10", "1 0 0").Line("Span", "before ");
  const Element link = Annotated(pdf_.Font("/F1 10", "0 0 1").Inline("Link", "link"));
  const Element alike = pdf_.Inline("Span", " alike");
  const Element black = pdf_.Font("/F4 10").Inline("Span", " black");
  const RtfDocument read(Rtf({Group("P", {before, link, alike, black})}));
  EXPECT_EQ(read.RunOf("alike").words, read.RunOf("link").words);
  EXPECT_EQ(read.RunOf("black")["cf"], 0);
  EXPECT_EQ(read.RunOf("black")["f"], read.RunOf("before")["f"]);
}

TEST_F(Figures, WritesTheImageInAFrameAtItsPlace) {
  const std::string rtf = Rtf({pdf_.Line("P", "before"), Figure()});
  // 100 points from the left are 2000 twips. The image's top is at 500 + 72 = 572 points, and
  // \posy counts down from the top of the page: at a height of 792 points that leaves 220 points,
  // or 4400 twips.
  EXPECT_THAT(rtf, HasSubstr(R"(\par\pard\absw3680\phpg\posx2000\pvpg\posy4400{\*\shppict{\pict)"));
  EXPECT_THAT(rtf, HasSubstr(R"({\sp{\sn posh}{\sv Center}}})"));
  // \picw and \pich are the 2 by 1 pixels times 20, the goals are 144 by 72 points in twips, and
  // ffd8 is how JPEG data begins.
  EXPECT_THAT(rtf, ContainsRegex(R"(\\picw40\\pich20\\picwgoal2880\\pichgoal1440\{\\\*\\blipuid [0-9a-f]{32}\})"
                                 R"(\\jpegblip\\bliptag[0-9]+ ffd8)"));
}

TEST_F(Figures, AreDrawnByBothReadersAtTheirSize) {
  // The other image has a white pixel, which would leave no ink and make the picture seem half as
  // wide.
  const std::string rtf = folder().Write("figure.rtf", Rtf({Figure("", kBlackImage)}));
  const std::pair<const char*, std::string> readers[] = {{"LibreOffice", OfficeConvert(folder(), rtf, "pdf")},
                                                         {"AbiWord", AbiWordConvert(folder(), rtf, "pdf")}};
  for (const auto& [reader, pdf] : readers) {
    SCOPED_TRACE(reader);
    const host::Rect ink = InkBounds(Draw(OpenPdfFile(pdf).PageAt(0)));
    EXPECT_NEAR(ink.Width(), 144, 3);
    EXPECT_NEAR(ink.Height(), 72, 3);
  }
}

TEST_F(Figures, BeginNoParagraphWhenTheyShowNothing) {
  // Takes a function and not the elements themselves, because the figures have to be drawn into
  // the document that replaces pdf_ here.
  const auto parsBefore = [&](const std::function<Elements()>& figures) {
    pdf_ = TaggedPdf();
    Elements elements = figures();
    elements.push_back(pdf_.Line("P", "text"));
    const std::string rtf = Rtf(elements);
    // This also matches \pard, so the count means something only beside another one; alone is the
    // count without a figure.
    return CountOf(rtf.substr(0, rtf.find("text")), "\\par");
  };
  const int alone = parsBefore([] { return Elements(); });
  EXPECT_EQ(parsBefore([] { return Elements{Group("Figure", {}), Group("Figure", {}, "/BBox [0 0 0 0]")}; }), alone);
  EXPECT_EQ(parsBefore([&] { return Elements{pdf_.Drawing("Figure", "")}; }), alone);
  // With images off, a figure that has a picture still adds one to the count, unlike those with
  // nothing to show. The setting lasts, so this case comes at the end.
  KSCabPutBool(settings(), setting::kIncludeImages, false);
  EXPECT_EQ(parsBefore([&] { return Elements{Figure()}; }), alone + 1);
}

TEST_F(Figures, FollowsItsAttributes) {
  // Points become twips: a width of 100 gives 2000 and a space of 3 gives \sa60. With the negative
  // width, the size comes from the /BBox instead, 10 by 20 points or 200 by 400 twips.
  const std::pair<const char*, const char*> cases[] = {
      {"/Width 100 /Height 50", R"(\picwgoal2000\pichgoal1000)"},
      {"/Width -5 /Height 50 /BBox [0 0 10 20]", R"(\picwgoal200\pichgoal400)"},
      {"/Placement /Block", R"({\sn posv}{\sv Center})"},
      {"/Placement /End", R"({\sn posh}{\sv Right})"},
      {"/InlineAlign /Justify /SpaceAfter 3 /SpaceBefore 2", R"(\qj\sa60\sb40{\*\shppict)"},
  };
  for (const auto& [attributes, words] : cases) {
    pdf_ = TaggedPdf();
    EXPECT_THAT(Rtf({Figure(attributes)}), HasSubstr(words)) << attributes;
  }
}

TEST_F(Figures, DrawsAnAreaAsTheSettingsAsk) {
  KSCabPutInt(settings(), setting::kImageFormat, static_cast<int32_t>(ImageFormat::kPNG));
  KSCabPutBool(settings(), setting::kChangeResolution, true);
  KSCabPutInt(settings(), setting::kImageResolution, static_cast<int32_t>(ImageResolution::k300));
  const std::string rtf = Rtf({Figure("/BBox [100 500 172 536]", kTwoShapes)});
  // The area is 72 by 36 points, so the goals are 1440 and 720. At 300 pixels to the inch it has
  // 300 by 150 pixels, which are written times 20 as 6000 and 3000.
  EXPECT_THAT(rtf, HasSubstr(R"(\picw6000\pich3000\picwgoal1440\pichgoal720{)"));
  EXPECT_THAT(rtf, ContainsRegex(R"(\\pngblip\\bliptag[0-9]+ 89504e47)"));
}

TEST_F(Figures, KeepsTheTextWhenThereIsNoPicture) {
  const Elements elements = {pdf_.Line("P", "before"), Figure(), pdf_.Line("P", "after")};
  const auto expectTextAlone = [&](const char* when) {
    const std::string rtf = Rtf(elements);
    EXPECT_THAT(rtf, Not(HasSubstr("\\pict"))) << when;
    EXPECT_THAT(RtfDocument(rtf).Texts(), ElementsAre("before", "after")) << when;
  };
  KSCabPutBool(settings(), setting::kIncludeImages, false);
  expectTextAlone("Images are off.");
  // Images have to be on again, or the cases below would pass without the converter being the
  // reason.
  KSCabPutBool(settings(), setting::kIncludeImages, true);
  FailEntry<PixwendWriteJPEG>();
  expectTextAlone("The converter raises.");
  // Reports success but writes nothing, so the export cannot go by the returned value alone.
  ReplaceEntry<PixwendWriteJPEG>([](KSCab, uint32_t) -> KSBool { return true; });
  expectTextAlone("The converter leaves no file.");
}

TEST_F(Figures, StandsInItsCellWithoutAFrame) {
  const std::string rtf = Rtf({Group("Table", {Group("TR", {Group("TD", {Figure()})})})});
  EXPECT_THAT(rtf, HasSubstr(R"(\pard\plain\intbl{\*\shppict)"));
  EXPECT_THAT(rtf, HasSubstr(R"(}}\cell)"));
}

TEST_F(Figures, GoesInsideTheFieldOfItsLink) {
  const std::string rtf = Rtf({Group("Figure", {Annotated(pdf_.Drawing("Link", kImage))}), pdf_.Line("P", "after")});
  const size_t field = rtf.find(kField);
  ASSERT_NE(field, std::string::npos);
  EXPECT_LT(field, rtf.find("\\pict"));
  // ffd9 ends the JPEG data. Of the five braces behind it, two close \pict and \shppict and three
  // close the groups that kField leaves open, so the picture lies inside the field's result.
  EXPECT_THAT(rtf, HasSubstr("ffd9}}}}}"));
  EXPECT_THAT(RtfDocument(rtf).Texts(), ElementsAre("after"));
}

TEST_F(Figures, IsWrittenWhenItsLinkLeadsNowhere) {
  const std::string rtf = Rtf({Group("Figure", {pdf_.Drawing("Link", kImage)}), pdf_.Line("P", "after")});
  EXPECT_EQ(CountOf(rtf, "{\\pict"), 1);
  EXPECT_THAT(RtfDocument(rtf).Texts(), ElementsAre("after"));
}

TEST_F(Figures, TakesAwayOnlyTheParagraphsThatItCoversWithACaption) {
  for (const bool captioned : {false, true}) {
    pdf_ = TaggedPdf();
    Element figure = Figure();
    if (captioned) figure.kids.push_back(pdf_.At(100, 490, "Caption", "caption"));
    const Element covered = Group("NonStruct", {pdf_.At(120, 530, "P", "covered")});
    KeepPageLayout();
    const RtfDocument read(Rtf({figure, covered, pdf_.At(120, 300, "P", "free")}));
    // At 120 points the paragraph has its own place, 2400 twips. With a caption it stands at 2000
    // instead, the left edge of the figure, whose image spans 100 to 244 across and 500 to 572 up.
    EXPECT_EQ(read.RunOf("covered")["posx"], captioned ? 2000 : 2400);
    EXPECT_EQ(read.RunOf("free")["posx"], 2400);
  }
}

/// The sizes at which the pictures are shown, in twips.
std::vector<std::pair<int, int>> GoalSizes(const std::string& rtf) {
  std::vector<std::pair<int, int>> sizes;
  const std::regex goal(R"(\\picwgoal(\d+)\\pichgoal(\d+))");
  for (auto match = std::sregex_iterator(rtf.begin(), rtf.end(), goal); match != std::sregex_iterator(); ++match)
    sizes.emplace_back(std::stoi((*match)[1]), std::stoi((*match)[2]));
  return sizes;
}

TEST_F(Figures, ShowADrawingLetteredInPicturesAsOnePicture) {
  const std::string rtf = folder().Write("drawing.rtf", Export(LetteredDrawing(2400)));
  ASSERT_THAT(GoalSizes(ReadFile(rtf)), testing::SizeIs(1));
  const std::pair<const char*, std::string> readers[] = {{"LibreOffice", OfficeConvert(folder(), rtf, "pdf")},
                                                         {"AbiWord", AbiWordConvert(folder(), rtf, "pdf")}};
  for (const auto& [reader, pdf] : readers) {
    SCOPED_TRACE(reader);
    // The page of the drawing stays one page, with the empty paragraph that begins every document.
    host::Document& read = OpenPdfFile(pdf);
    ASSERT_EQ(read.PageCount(), 1);
    const host::Bitmap drawn = Draw(read.PageAt(0));
    const host::Rect ink = InkBounds(drawn);
    // Within the margins, as it stands.
    EXPECT_GT(ink.Width(), 0.8 * kLetteredFrame.Width());
    EXPECT_NEAR(ink.Width() / ink.Height(), kLetteredFrame.Width() / kLetteredFrame.Height(), 0.01);
    // The lettering stands in rows of words across the drawing, and not in a column of single letters.
    int inked = 0;
    int area = 0;
    for (double y = 0.05; y < 0.75; y += 0.002) {
      // x and y are fractions of the ink's box, so the same part of the drawing is sampled at
      // whatever scale the reader chose. area counts the samples along with x.
      for (double x = 0.35; x < 0.65; x += 0.002, ++area) {
        const size_t at = static_cast<size_t>(ink.y0 + y * ink.Height()) * drawn.size.width +
                          static_cast<size_t>(ink.x0 + x * ink.Width());
        inked += drawn.samples.at(at) < 128 ? 1 : 0;
      }
    }
    EXPECT_GT(inked, area / 20);
  }
}

TEST_F(Figures, ShowAScanAsOnePageForEachPageInFlowingTextAndInThePagesLayout) {
  constexpr int kPages = 3;
  for (const bool pageLayout : {false, true}) {
    SCOPED_TRACE(pageLayout ? "the page's layout" : "flowing text");
    // Nothing turns this off again, so flowing text has to be tried first.
    if (pageLayout) KeepPageLayout();
    const std::string rtf = folder().Write("scan.rtf", Export(ScannedPages(kPages)));
    ASSERT_THAT(GoalSizes(ReadFile(rtf)), testing::SizeIs(kPages));
    const std::pair<const char*, std::string> readers[] = {{"LibreOffice", OfficeConvert(folder(), rtf, "pdf")},
                                                           {"AbiWord", AbiWordConvert(folder(), rtf, "pdf")}};
    for (const auto& [reader, pdf] : readers) {
      SCOPED_TRACE(reader);
      host::Document& read = OpenPdfFile(pdf);
      ASSERT_EQ(read.PageCount(), kPages);
      for (int32_t page = 0; page < kPages; ++page) {
        const host::Rect ink = InkBounds(Draw(read.PageAt(page)));
        // The lines of type fill the picture but for its margins, as large as the page would let them.
        EXPECT_GT(ink.Height(), 0.6 * read.PageAt(page).CropBox().Height()) << "page " << page + 1;
      }
    }
  }
}

TEST_F(Figures, ShowEveryPhotographWhereTheInferenceRunsOutOfSearches) {
  // Drawn at a pixel to the point, a picture of an area keeps the size that the page gives it in its pixels, where the
  // RTF's page is too small to show it as large.
  KSCabPutBool(settings(), setting::kChangeResolution, true);
  KSCabPutInt(settings(), setting::kImageResolution, static_cast<int32_t>(ImageResolution::k72));
  const std::string rtf = Export(PhotographSheet(2100, false));
  double shown = 0;
  const std::regex sizes(R"(\\picw(\d+)\\pich(\d+)\\picwgoal(\d+)\\pichgoal(\d+))");
  for (auto match = std::sregex_iterator(rtf.begin(), rtf.end(), sizes); match != std::sregex_iterator(); ++match) {
    // The arguments are group numbers of the match: 1 and 2 give the pixels, 3 and 4 the goal.
    // Both are in twips here, since a pixel is a point and \picw is written times 20.
    const auto area = [&](int width, int height) {
      return static_cast<double>(std::stoi((*match)[width])) * std::stoi((*match)[height]);
    };
    // The goal shrinks where the RTF's page is too small, so the larger of the two areas is the
    // one to count.
    shown += std::max(area(1, 2), area(3, 4));
  }
  // A photograph counts as 40 by 30 points, or 800 by 600 twips, and 2100 of them make
  // 1,008,000,000 square twips. Comparing areas and not the number of pictures lets several
  // photographs share one.
  EXPECT_GE(shown, 2100.0 * (40 * 20) * (30 * 20));
}

}  // namespace
