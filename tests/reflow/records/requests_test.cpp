#include <array>
#include <cstdio>
#include <utility>

#include "foundation/entry/plug_in_main.h"
#include "host/viewer/notifications.h"
#include "reflow/engine/entry/host_procedures.h"
#include "reflow/engine/records/document_list.h"
#include "sdk/reflow.h"
#include "sdk/tectra.h"
#include "tests/reflow/records/request_test.h"

namespace {

using testing::HasSubstr;
using testing::Not;
using ReflowRequests = RequestTest;

PdfBuilder TwoPages(std::string_view secondEntries = "") {
  PdfBuilder pdf;
  pdf.AddPage(MarkedText(0, 72, 700, kProse));
  pdf.AddPage(MarkedText(0, 72, 700, kProse), secondEntries);
  pdf.Tag({{"P", {0}}, {.type = "P", .mcids = {0}, .page = 1}});
  return pdf;
}

TEST_F(ReflowRequests, GiveThePageTheWidthAndTheHeightOfItsText) {
  Show(OneParagraph("/MediaBox [0 800 612 0] /CropBox [20 20 600 780]"));
  ASSERT_TRUE(Reflows(150));
  const host::Rect box = page().CropBox();
  EXPECT_EQ(std::tuple(box.x0, box.x1, box.y1), std::tuple(0, 150, 780));
  const host::Rect ink = InkBounds(Draw(page()));
  EXPECT_NEAR(ink.x0, 15, 1);
  EXPECT_LE(ink.x1, 135);
  EXPECT_NEAR(ink.y0, 15, 6);
  EXPECT_NEAR(box.Height() - ink.y1, 15, 6);

  EXPECT_FALSE(Reflows(150)) << "it is up to date";
  ASSERT_TRUE(Reflows(1));
  EXPECT_EQ(page().CropBox().Width(), 3);
}

TEST_F(ReflowRequests, SetATurnedPageUpright) {
  Show(OneParagraph("/Rotate 90"));
  page().Dict().Get("Parent").Put("Rotate", host::Object::Integer(270));
  ASSERT_TRUE(Reflows(200));
  EXPECT_EQ(page().Rotation(), 0);
  EXPECT_EQ(Draw(page()).size.width, 200);
}

TEST_F(ReflowRequests, RemoveWhatIsPaintedOutsideMarkedContent) {
  Show(OneParagraph("",
                    "1 0 0 rg 0 0 612 792 re f BT (naked) Tj ET q 612 0 0 792 0 0 cm "
                    "BI /W 1 /H 1 /BPC 8 /CS /G ID x EI Q /P <</MCID 9>> DP"));
  ASSERT_TRUE(Reflows(200));
  const std::string content = ContentOf(page());
  EXPECT_THAT(content, HasSubstr("1 0 0 rg BT ET q 612 0 0 792 0 0 cm Q"));
}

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
      {"BT /F1 10 Tf 72 500 Td " + Repeated("( ) Tj ", 100) + "(Total 1234.50) Tj ( ) Tj ET ", false},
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

/// Two tagged paragraphs of a letter, with `unmarked` between them in the content.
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
      // A running head, a folio and a stamp along the edge.
      {"BT /F1 9 Tf 72 760 Td (Northwind Traders - Annual Report 2026) Tj ET BT /F1 9 Tf 300 40 Td (12) Tj ET "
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
      for (const std::string_view word : {"Northwind", "(12)", "DRAFT", "Printed", "Job"}) {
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

TEST_F(ReflowRequests, FindContentThroughReferencesWithAndWithoutAPage) {
  PdfBuilder pdf;
  const std::string self = pdf.AddPage(MarkedText(0, 72, 700, "one") + MarkedText(1, 72, 680, "two"));
  pdf.Tag({{"P", {0, 1}}});
  Show(pdf);
  const host::Object paragraph = document().Catalog().Get("StructTreeRoot").Get("K").Get("K").At(0);
  paragraph.Put("K", document().Copy(ParseObject("[<< /Type /MCR /MCID 0 >> << /Type /MCR /MCID 1 >>]"), false));
  paragraph.Get("K").At(1).Put("Pg", ObjectAt(document(), self));
  EXPECT_TRUE(Reflows(200));
}

TEST_F(ReflowRequests, SayWhyAPageIsRefused) {
  struct Case {
    std::string_view pageEntries;
    std::string_view moreContent;
    std::string_view reason;
  };
  const Case cases[] = {
      {"/Annots [<< /Subtype /Widget >>]", "",
       "Cannot reflow this page because it contains interactive annotation(s)."},
      {"/Annots [null << /Subtype /3D >>]", "", "interactive"},
      {"/MediaBox [0 0 /x]", "", "No MediaBox"},
      {"/Resources 1", "", "No Resources"},
      {"", "/ReversedChars BMC EMC", "Right-to-Left"},
      {"", "/TagSuspect << /TagSuspect /Ordering >> BDC EMC", "correct content order"},
      {"", "/P << /MCID 1 >> BDC EMC", "Bad Page MCID number-value"},
      {"", "(unended", "cannot be read"},
  };
  for (const auto& [pageEntries, moreContent, reason] : cases) {
    Show(OneParagraph(pageEntries, moreContent));
    EXPECT_THAT(Reflow(200).reason, HasSubstr(reason));
    EXPECT_TRUE(IsAsStored());
  }
}

TEST_F(ReflowRequests, SayThatADynamicFormIsDrawnOnlyByItsOwnProgram) {
  PdfBuilder pdf = OneParagraph();
  pdf.AddToCatalog("/NeedsRendering true");
  Show(pdf);
  EXPECT_EQ(Reflow(200).reason, "It belongs to a dynamic form, which only its own program can draw.");
}

TEST_F(ReflowRequests, AreTurnedDownWhileARefusedPageIsInView) {
  Show(TwoPages("/Annots [<< /Subtype /Widget >>]"));
  EXPECT_FALSE(Reflows(200, 1));
  EXPECT_FALSE(CanReflowDoc(document().Handle()));
  EXPECT_TRUE(Reflows(200, 0));
  EXPECT_FALSE(ReflowPageToWidth(OpenPdf(TwoPages()).PageAt(0).Handle(), 200 * kFixedOne)) << "it has no window";
}

TEST_F(ReflowRequests, WaitWhileTheHostUsesTheStoredPages) {
  Show(TwoPages());
  ASSERT_TRUE(Reflows(200, 1));
  {
    const host::StoredPagesScope stored(document().Handle());
    EXPECT_FALSE(Reflows(300, 1));
    EXPECT_TRUE(IsAsStored());
  }
  EXPECT_EQ(page(0).CropBox().Width(), 612);
  EXPECT_EQ(page(1).CropBox().Width(), 200);
}

TEST_F(ReflowRequests, FromInsideARequestAreTurnedDown) {
  static host::Page* other = nullptr;
  static int calls = 0;
  Show(TwoPages());
  other = &page(1);
  calls = 0;
  gFlowReflowHFT = KSGetHFT(KSAtomFromString(FlowReflowTable::kName), 1);
  ReplaceEntry<KVPageViewWillChangeContent>([](KVPageView /*view*/) {
    ++calls;
    EXPECT_TRUE(IsReflowReflowing());
    EXPECT_FALSE(ReflowPageToWidth(other->Handle(), 100 * kFixedOne));
  });
  document().SetModified(true);
  EXPECT_TRUE(Reflows(200));
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(IsReflowReflowing());
  EXPECT_TRUE(document().IsModified());
}

TEST_F(ReflowRequests, OutliveTheClosingOfTheirWindowAndEndWithIt) {
  static host::View* shown = nullptr;
  Show(TwoPages());
  shown = &view();
  const auto changeContent = ReplaceEntry<KVPageViewWillChangeContent>(
      [](KVPageView /*view*/) { host::Notify(kViewDocWillClose, shown->Handle()); });
  EXPECT_TRUE(Reflows(200));
  ReplaceEntry<KVPageViewWillChangeContent>(changeContent);
  // The record went, and with it the reflow, once the request ended.
  EXPECT_TRUE(IsAsStored());
}

TEST_F(ReflowRequests, EndWithTheirClosedWindowAlsoWhenTheyRaise) {
  static host::View* shown = nullptr;
  static bool noteFailed = false;
  Show(TwoPages());
  shown = &view();
  noteFailed = false;
  // The window closes while the page is laid out, the page fails, and then the note that says why fails.
  ReplaceEntry<KVPageViewWillChangeContent>([](KVPageView /*view*/) {
    host::Notify(kViewDocWillClose, shown->Handle());
    host::Raise(kErrGeneral);
  });
  ReplaceEntry<KVAlertNote>([](const char* /*message*/) {
    if (!std::exchange(noteFailed, true)) host::Raise(kErrGeneral);
  });
  EXPECT_FALSE(Reflows(200));
  EXPECT_TRUE(noteFailed);
  EXPECT_EQ(GetTheDocList().GetDocumentInfo(document().Handle()), nullptr);
}

TEST_F(ReflowRequests, ZoomOutWhileThePageIsTooNarrowAndStaysLegible) {
  PdfBuilder pdf;
  pdf.AddPage(MarkedText(0, 72, 700, "MMMMMMMMMM") + MarkedText(1, 72, 712, "m"));
  pdf.Tag({{.type = "P", .kids = {{.type = "Ruby", .kids = {{"RB", {0}}, {"RT", {1}}}}}}});
  const auto zoomAfterFailure = [&](KSFixed zoom) {
    view().zoom = zoom;
    EXPECT_FALSE(ReflowPageToWidth(page().Handle(), 80 * kFixedOne));
    EXPECT_TRUE(IsAsStored());
    return view().zoom;
  };
  constexpr KSFixed kQuarter = kFixedOne / 4;

  Show(pdf);
  EXPECT_EQ(zoomAfterFailure(6 * kQuarter), 3 * kQuarter);
  ASSERT_TRUE(Reflows(300));
  EXPECT_EQ(zoomAfterFailure(16 * kQuarter), 3 * kQuarter) << "it goes back to where the page last fitted";
  EXPECT_TRUE(CanReflowDoc(document().Handle()));
  EXPECT_EQ(zoomAfterFailure(5 * kQuarter), 5 * kQuarter);
  EXPECT_FALSE(CanReflowDoc(document().Handle()));
}

TEST_F(ReflowRequests, TryARefusedPageAgainOnceTagwrightHasChangedTheDocument) {
  PdfBuilder pdf;
  pdf.AddPage("BT /F1 12 Tf 72 700 Td (text) Tj ET");
  Show(pdf);
  const auto infer = FailEntry<TectraInferPage>();
  EXPECT_FALSE(Reflows(200));
  ReplaceEntry<TectraInferPage>(infer);
  EXPECT_FALSE(Reflows(200));

  const TectraOptions options;
  ASSERT_TRUE(TectraTagDocument(document().Handle(), &options));
  EXPECT_TRUE(Reflows(200));
}

TEST_F(ReflowRequests, InferTheStructureOfAnUntaggedPageOnce) {
  static decltype(TectraInferPage)::Procedure infer = nullptr;
  static int inferences = 0;
  inferences = 0;
  infer = ReplaceEntry<TectraInferPage>([](PDPage pdPage, const TectraOptions* options) {
    ++inferences;
    return infer(pdPage, options);
  });
  PdfBuilder pdf;
  pdf.AddPage("BT /F1 12 Tf 72 700 Td (" + std::string(kProse) + ") Tj ET");
  Show(pdf);
  ASSERT_TRUE(Reflows(300) && Reflows(120));
  EXPECT_EQ(inferences, 1);
  const host::Rect ink = InkBounds(Draw(page()));
  EXPECT_LE(ink.x1, 108);
  EXPECT_GT(ink.Height(), 50);

  host::Unreflow(view());
  ReplaceEntry<TectraInferPage>(
      [](PDPage pdPage, const TectraOptions* options) -> KSBool { return infer(pdPage, options) && false; });
  EXPECT_EQ(Reflow(300).reason, "Failed to obtain inferred structure from Tagwright");
  EXPECT_TRUE(IsAsStored());
}

using ReflowEntry = HostTest;

TEST_F(ReflowEntry, OffersItsTableUnderAFreeName) {
  LoadLinked();
  const auto table = [](const char* name, uint32_t version) { return KSGetHFT(KSAtomFromString(name), version); };
  EXPECT_NE(table("FLOWReflow", 1), nullptr);
  EXPECT_EQ(table("FLOWReflow", 0), table("FLOWReflow", 1));
  EXPECT_EQ(table("FLOWReflow", 2), nullptr);
  EXPECT_EQ(table("$FLOWReflow", 1), nullptr);

  PIHandshakeRec record;
  EXPECT_FALSE(PIHandshake(0x10000, &record));
  EXPECT_EQ(record.init, nullptr);
}

TEST_F(ReflowEntry, NeedsTagsWithoutTagwright) {
  host::Withhold(TectraTable::kName);
  LoadLinked();
  const std::pair<std::string_view, bool> cases[] = {{"true", true}, {"1", true}, {"2", false}, {"/true", false}};
  for (const auto& [marked, can] : cases) {
    PdfBuilder pdf;
    pdf.AddPage("");
    pdf.AddToCatalog("/MarkInfo << /Marked " + std::string(marked) + " >>");
    EXPECT_EQ(CanReflowDoc(OpenPdf(pdf).Handle()), can) << marked;
  }
}

}  // namespace
