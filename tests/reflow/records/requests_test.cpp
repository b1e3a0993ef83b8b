/*
 * Checks what a request to reflow a page to a given width does: the new boxes and content, the
 * pages it refuses and the reason it gives, and what happens when the host steps in halfway. A
 * test opens a document in a window with Show, asks through Reflows, Reflow or ReflowPageToWidth,
 * and then inspects the page or has IsAsStored compare the document with its stored state.
 * Replaced host entries serve as hooks that run inside a request. The hooks capture nothing, so
 * they share state with their test through static locals.
 */
#include <tuple>
#include <utility>

#include "foundation/entry/plug_in_main.h"
#include "host/viewer/notifications.h"
#include "reflow/engine/entry/host_procedures.h"
#include "reflow/engine/records/document_list.h"
#include "sdk/kest_view_ui.h"
#include "sdk/reflow.h"
#include "sdk/tectra.h"
#include "tests/reflow/records/request_test.h"

namespace {

using testing::HasSubstr;
using testing::Not;
using ReflowRequests = RequestTest;

// Both paragraphs use MCID 0, which is no clash because these numbers count per page; `.page = 1`
// ties the second paragraph to the second page. The parameter lets a test spoil the second page
// alone.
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
  // The new box starts at 0 and is as wide as requested, but keeps the top edge 780 of the old
  // CropBox.
  EXPECT_EQ(std::tuple(box.x0, box.x1, box.y1), std::tuple(0, 150, 780));
  const host::Rect ink = InkBounds(Draw(page()));
  // The margins expected here are a tenth of the width: 15 at a width of 150, so the ink has to
  // end by 150 - 15 = 135.
  EXPECT_NEAR(ink.x0, 15, 1);
  EXPECT_LE(ink.x1, 135);
  EXPECT_NEAR(ink.y0, 15, 6);
  EXPECT_NEAR(box.Height() - ink.y1, 15, 6);

  EXPECT_FALSE(Reflows(150)) << "it is up to date";
  // Tiny widths are raised to a minimum: a request for 1 succeeds and gives a box 3 wide.
  ASSERT_TRUE(Reflows(1));
  EXPECT_EQ(page().CropBox().Width(), 3);
}

TEST_F(ReflowRequests, SetATurnedPageUpright) {
  Show(OneParagraph("/Rotate 90"));
  // The parent gets a rotation of its own, so deleting the page's entry would not be enough: the
  // page would then inherit 270 instead of standing upright.
  page().Dict().Get("Parent").Put("Rotate", host::Object::Integer(270));
  ASSERT_TRUE(Reflows(200));
  EXPECT_EQ(page().Rotation(), 0);
  EXPECT_EQ(Draw(page()).size.width, 200);
}

TEST_F(ReflowRequests, RemoveWhatIsPaintedOutsideMarkedContent) {
  // A filled rectangle, a string and an inline image lie outside marked content and must go, while
  // the operators that only set state (rg, BT, ET, q, cm, Q) stay in balance. DP marks a point and
  // opens no sequence, so its MCID 9 does not get the page refused.
  Show(OneParagraph("",
                    "1 0 0 rg 0 0 612 792 re f BT (naked) Tj ET q 612 0 0 792 0 0 cm "
                    "BI /W 1 /H 1 /BPC 8 /CS /G ID x EI Q /P <</MCID 9>> DP"));
  ASSERT_TRUE(Reflows(200));
  const std::string content = ContentOf(page());
  EXPECT_THAT(content, HasSubstr("1 0 0 rg BT ET q 612 0 0 792 0 0 cm Q"));
}

TEST_F(ReflowRequests, FindContentThroughReferencesWithAndWithoutAPage) {
  PdfBuilder pdf;
  const std::string self = pdf.AddPage(MarkedText(0, 72, 700, "one") + MarkedText(1, 72, 680, "two"));
  pdf.Tag({{"P", {0, 1}}});
  Show(pdf);
  const host::Object paragraph = document().Catalog().Get("StructTreeRoot").Get("K").Get("K").At(0);
  // Replaces the plain numbers by reference dictionaries. The first has no Pg, so its page must
  // come from elsewhere in the structure; the second gets its own Pg on the next line.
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
  // The first four cases spoil the page dictionary, the last four its content. The null before the
  // 3D annotation checks that an empty entry does not end the search through the array.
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
    // A refusal must also leave no trace, whether it came from the dictionary or from halfway
    // through the content.
    EXPECT_TRUE(IsAsStored());
  }
}

TEST_F(ReflowRequests, SayThatADynamicFormIsDrawnOnlyByItsOwnProgram) {
  PdfBuilder pdf = OneParagraph();
  // This entry is in the catalog, so the page itself has nothing wrong with it and the refusal
  // concerns the whole document.
  pdf.AddToCatalog("/NeedsRendering true");
  Show(pdf);
  EXPECT_EQ(Reflow(200).reason, "It belongs to a dynamic form, which only its own program can draw.");
}

TEST_F(ReflowRequests, AreTurnedDownWhileARefusedPageIsInView) {
  // Only the second page has a widget. Once it was refused, CanReflowDoc answers no for the
  // document, yet a request for the first page still succeeds, so the refusal of one page must not
  // be stored as a verdict on all.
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
    // While this object lives, the host sees the stored pages and requests are turned down. Its
    // destructor ends that state, so the checks after the block see the reflow again.
    const host::StoredPagesScope stored(document().Handle());
    EXPECT_FALSE(Reflows(300, 1));
    EXPECT_TRUE(IsAsStored());
  }
  EXPECT_EQ(page(0).CropBox().Width(), 612);
  // The page is back at 200 without a new request, and the 300 that was turned down inside the
  // scope has left nothing behind.
  EXPECT_EQ(page(1).CropBox().Width(), 200);
}

TEST_F(ReflowRequests, FromInsideARequestAreTurnedDown) {
  static host::Page* other = nullptr;
  static int calls = 0;
  Show(TwoPages());
  other = &page(1);
  // Statics outlive the test, so they are set again here for the case that it runs more than once
  // in a process.
  calls = 0;
  gFlowReflowHFT = KSGetHFT(KSAtomFromString(FlowReflowTable::kName), 1);
  // The host entry is called in the middle of a reflow, which makes it a place to send a nested
  // request. That one must be turned down before it changes anything; the count of 1 below shows
  // that it did not get as far as this entry again.
  ReplaceEntry<KVPageViewWillChangeContent>([](KVPageView /*view*/) {
    ++calls;
    EXPECT_TRUE(IsReflowReflowing());
    EXPECT_FALSE(ReflowPageToWidth(other->Handle(), 100 * kFixedOne));
  });
  // Set beforehand to show that the reflow does not clear the mark of earlier edits.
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
  // The notice that the window closes arrives while the request still uses the record of the
  // document. The record must therefore outlive the request, which even reports success, and go
  // only afterwards. ReplaceEntry returns the former procedure, which is put back below so that no
  // later change of content sends the notice again.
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
    // Raises on the first call only: exchange returns the old false once and true from then on.
    if (!std::exchange(noteFailed, true)) host::Raise(kErrGeneral);
  });
  EXPECT_FALSE(Reflows(200));
  EXPECT_TRUE(noteFailed);
  // The deferred removal of the record must also happen when the request is left by an error
  // instead of a normal return. A null pointer means that the list no longer knows the document.
  EXPECT_EQ(GetTheDocList().GetDocumentInfo(document().Handle()), nullptr);
}

TEST_F(ReflowRequests, ToUnreflowEndWithTheWindowThatClosedMeanwhile) {
  static host::View* shown = nullptr;
  Show(TwoPages());
  shown = &view();
  ASSERT_TRUE(Reflows(200));
  // Redrawing is part of taking the reflow back, so here the window closes inside Unreflow, which
  // must still finish, report success and then drop the record.
  const auto redraw = ReplaceEntry<KVDocRedrawPage>(
      [](PDDoc /*doc*/, int32_t /*page*/) { host::Notify(kViewDocWillClose, shown->Handle()); });
  EXPECT_TRUE(host::Unreflow(view()));
  ReplaceEntry<KVDocRedrawPage>(redraw);
  EXPECT_EQ(GetTheDocList().GetDocumentInfo(document().Handle()), nullptr);
}

TEST_F(ReflowRequests, ZoomOutWhileThePageIsTooNarrowAndStaysLegible) {
  PdfBuilder pdf;
  // The ten Ms are the base of a ruby and the small m above them is its text. A width of 80 is too
  // narrow for this group, 300 is enough.
  pdf.AddPage(MarkedText(0, 72, 700, "MMMMMMMMMM") + MarkedText(1, 72, 712, "m"));
  pdf.Tag({{.type = "P", .kids = {{.type = "Ruby", .kids = {{"RB", {0}}, {"RT", {1}}}}}}});
  // Sets a zoom, makes a request that must fail, and returns the zoom that the failure leaves
  // behind.
  const auto zoomAfterFailure = [&](KSFixed zoom) {
    view().zoom = zoom;
    EXPECT_FALSE(ReflowPageToWidth(page().Handle(), 80 * kFixedOne));
    EXPECT_TRUE(IsAsStored());
    return view().zoom;
  };
  constexpr KSFixed kQuarter = kFixedOne / 4;

  Show(pdf);
  // The zoom is cut from 1.5 to 0.75, which gives the next request more room.
  EXPECT_EQ(zoomAfterFailure(6 * kQuarter), 3 * kQuarter);
  ASSERT_TRUE(Reflows(300));
  EXPECT_EQ(zoomAfterFailure(16 * kQuarter), 3 * kQuarter) << "it goes back to where the page last fitted";
  EXPECT_TRUE(CanReflowDoc(document().Handle()));
  // At 1.25 the zoom stays as it is, and with no smaller zoom to try the document now counts as
  // one that cannot be reflowed.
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
  // Inference works again, but the page is still refused, because the earlier failure is
  // remembered. Only the tagging below, which changes the document, gets it another try.
  EXPECT_FALSE(Reflows(200));

  const TectraOptions options;
  ASSERT_TRUE(TectraTagDocument(document().Handle(), &options));
  EXPECT_TRUE(Reflows(200));
}

TEST_F(ReflowRequests, InferTheStructureOfAnUntaggedPageOnce) {
  static decltype(TectraInferPage)::Procedure infer = nullptr;
  static int inferences = 0;
  inferences = 0;
  // Counts the calls and passes them on to the real procedure, which `infer` keeps for the second
  // hook below as well.
  infer = ReplaceEntry<TectraInferPage>([](PDPage pdPage, const TectraOptions* options) {
    ++inferences;
    return infer(pdPage, options);
  });
  PdfBuilder pdf;
  pdf.AddPage("BT /F1 12 Tf 72 700 Td (" + std::string(kProse) + ") Tj ET");
  Show(pdf);
  // Two widths need only one inference, so its result must be kept between requests.
  ASSERT_TRUE(Reflows(300) && Reflows(120));
  EXPECT_EQ(inferences, 1);
  const host::Rect ink = InkBounds(Draw(page()));
  // At 120 the margin is 12, so the ink ends by 108. The height shows that the text really runs
  // over several lines.
  EXPECT_LE(ink.x1, 108);
  EXPECT_GT(ink.Height(), 50);

  // Drops the kept structure; otherwise the next request would not ask for an inference and the
  // failing hook would not run.
  host::Unreflow(view());
  ReplaceEntry<TectraInferPage>(
      [](PDPage pdPage, const TectraOptions* options) -> KSBool { return infer(pdPage, options) && false; });
  EXPECT_EQ(Reflow(300).reason, "Failed to obtain inferred structure from Tagwright");
  EXPECT_TRUE(IsAsStored());
}

TEST_F(ReflowRequests, SeeAnEditToAnUntaggedPageThatWasReadForThePageBefore) {
  PdfBuilder pdf;
  for (const char* words : {"Words of the first page", "Words of the second page"})
    pdf.AddPage("BT /F1 12 Tf 72 700 Td (" + std::string(words) + ") Tj ET");
  Show(pdf);
  ASSERT_TRUE(Reflows(300, 0));
  // The second page was already read along with the first, so its content is replaced behind the
  // back of whatever was kept from that reading. The next request has to notice and use the new
  // stream.
  page(1).Dict().Put("Contents", document().NewStream("BT /F1 12 Tf 72 700 Td (Edited since) Tj ET"));
  ASSERT_TRUE(Reflows(300, 1));
  EXPECT_THAT(page(1).Content(), testing::HasSubstr("Edited since"));
  EXPECT_THAT(page(1).Content(), testing::Not(testing::HasSubstr("second page")));
}

using ReflowEntry = HostTest;

TEST_F(ReflowEntry, OffersItsTableUnderAFreeName) {
  LoadLinked();
  const auto table = [](const char* name, uint32_t version) { return KSGetHFT(KSAtomFromString(name), version); };
  EXPECT_NE(table("FLOWReflow", 1), nullptr);
  // A request for version 0 gets the same table as version 1, while a version above the one
  // offered gets none.
  EXPECT_EQ(table("FLOWReflow", 0), table("FLOWReflow", 1));
  EXPECT_EQ(table("FLOWReflow", 2), nullptr);
  EXPECT_EQ(table("$FLOWReflow", 1), nullptr);

  PIHandshakeRec record;
  EXPECT_FALSE(PIHandshake(0x10000, &record));
  // A handshake that is turned down must not leave procedures in the record for the host to call.
  EXPECT_EQ(record.init, nullptr);
}

TEST_F(ReflowEntry, NeedsTagsWithoutTagwright) {
  // Must come before LoadLinked, so that the other plug-in's table is already missing when this
  // one starts.
  host::Withhold(TectraTable::kName);
  LoadLinked();
  // Without inference only tagged documents qualify. The number 1 is accepted in place of true;
  // the number 2 and the name /true are not.
  const std::pair<std::string_view, bool> cases[] = {{"true", true}, {"1", true}, {"2", false}, {"/true", false}};
  for (const auto& [marked, can] : cases) {
    PdfBuilder pdf;
    pdf.AddPage("");
    pdf.AddToCatalog("/MarkInfo << /Marked " + std::string(marked) + " >>");
    EXPECT_EQ(CanReflowDoc(OpenPdf(pdf).Handle()), can) << marked;
  }
}

}  // namespace
