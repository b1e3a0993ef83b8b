/*
 * Checks that a reflow can be taken back without a trace, whether by Unreflow, by a failure on the
 * way or by a closing window. Assorted builds documents with as many special cases as possible,
 * the tests put them through mixes of requests and failures, and IsAsStored compares the result
 * with the stored state. A successful Unreflow uses up what there is to undo, so a second one
 * returns false; one that fails must keep enough to be tried again. The last test watches the
 * memory over many widths.
 */
#include <malloc.h>

#include <random>

#include "host/viewer/notifications.h"
#include "tests/reflow/records/request_test.h"

// The sanitizer's allocator keeps its own count.
extern "C" [[gnu::weak]] size_t __sanitizer_get_current_allocated_bytes();  // NOLINT(bugprone-reserved-identifier)

namespace {

using ReflowUndo = RequestTest;

// Counted from zero, this is the last page of Assorted, so it also gives the range from which the
// random test draws its pages.
constexpr int kRefusedPage = 3;

size_t BytesInUse() {
  // The symbol is weak: its address is null unless the sanitizer is linked in, and then the C
  // library's own count is used.
  return __sanitizer_get_current_allocated_bytes != nullptr ? __sanitizer_get_current_allocated_bytes()
                                                            : mallinfo2().uordblks;
}

/// Pages with own, inherited and shared entries and all kinds of annotations, and a last one that fails late. Untagged,
/// the document still has a structure tree.
PdfBuilder Assorted(bool tagged) {
  PdfBuilder pdf;
  // The long fractions here and in the boxes of the second page give rounding a chance to show
  // after an undo.
  const std::string link = pdf.Add("<< /Subtype /Link /F 4 /Rect [72.123456 695 200 712] >>");
  const std::string markup =
      pdf.Add("<< /Subtype /Highlight /F 4 /Rect [72 595 200 612] /QuadPoints [72 612 200 612 72 595 200 595] >>");
  // The flags and the rectangle are indirect objects, so the undo has to bring back the references
  // and not just equal values.
  const std::string caret = pdf.Add("<< /Subtype /Caret /F " + pdf.Add("4") + " /Rect " + pdf.Add("[1 2 3 4]") + " >>");
  const std::string resources = pdf.Add(
      "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Courier >> "
      "/Vertical << /Type /Font /Subtype /Type0 /BaseFont /V /Encoding /Identity-V /DescendantFonts [<< >>] >> >> >>");
  const std::string text = MarkedText(0, 72, 700, kProse) + MarkedText(1, 72, 600, kProse);

  // The caret stands in the array twice, so work done once per entry meets an annotation that it
  // has already changed. The null entry must be passed over and kept.
  pdf.AddPage(text, "/Annots [" + link + " " + markup + " null " + caret + " " + caret +
                        " << /Subtype /Text /Rect [10 10 30.5 30] >>]");
  pdf.AddPage(text, "/MediaBox [0 0 595.275591 841.889764] /CropBox " + pdf.Add("[10 10 590 830]") +
                        " /Rotate 90 /Resources " + resources);
  pdf.AddPage(text, "/Resources " + resources);
  // The string opened at the very end is never closed, so reading fails only after the two
  // paragraphs, when there is already work to undo.
  pdf.AddPage(text + "/ReversedChars BMC EMC (", "/Annots [<< /Subtype /Ink /Rect [1 1 9 9] >>]");

  const auto reference = [](const std::string& annot) { return "<< /Type /OBJR /Obj " + annot + " >>"; };
  if (tagged) {
    // The link is shared: structure on the first and on the third page refers to it, though only
    // the first page lists it among its annotations.
    pdf.Tag({{.type = "P", .kids = {{.type = "Link", .mcids = {0}, .moreKids = reference(link)}}},
             {.type = "P", .kids = {{.type = "Annot", .mcids = {1}, .moreKids = reference(markup)}}},
             {.type = "P", .mcids = {0, 1}, .page = 1},
             {.type = "P", .kids = {{.type = "Link", .mcids = {0, 1}, .moreKids = reference(link), .page = 2}}},
             {.type = "P", .mcids = {0, 1}, .page = kRefusedPage}});
  } else {
    // Not marked as tagged, but the tree is there with an entry of its own, so a structure
    // inferred for the reflow must not take its place for good.
    pdf.AddToCatalog("/StructTreeRoot << /Type /StructTreeRoot /Note (foreign) >>");
  }
  return pdf;
}

TEST_F(ReflowUndo, GivesBackAllObjectsAfterAnyMixOfRequests) {
  for (const bool tagged : {true, false}) {
    SCOPED_TRACE(tagged ? "tagged" : "untagged");
    Show(Assorted(tagged));
    // The seed is fixed and the standard defines the generator's sequence, so a failure can be
    // repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 8; ++round) {
      for (int request = 0; request < 6; ++request) {
        const auto number = static_cast<int32_t>(random() % (kRefusedPage + 1));
        // The width differs for each request (100 to 105 in the first round, 150 to 155 in the
        // second), because a page that already has the requested width is not reflowed again and
        // would report false.
        const host::ReflowOutcome outcome = Reflow(100 + round * 50 + request, number);
        EXPECT_EQ(outcome.reflowed, number != kRefusedPage) << number << outcome.reason;
        EXPECT_FALSE(document().IsModified());
      }
      // Every other round also looks at the stored pages in between, so the undo is tested both
      // after such a switch and without one.
      if (round % 2 == 0) {
        view().GoToPage(0);
        const host::StoredPagesScope stored(document().Handle());
        ASSERT_TRUE(IsAsStored());
      }
      EXPECT_TRUE(host::Unreflow(view()));
      ASSERT_TRUE(IsAsStored());
    }
    // Nothing is reflowed any more, so there is nothing to take back.
    EXPECT_FALSE(host::Unreflow(view()));
  }
}

TEST_F(ReflowUndo, RefusedPageLeavesNothingBehind) {
  for (const bool tagged : {true, false}) {
    Show(Assorted(tagged));
    EXPECT_FALSE(Reflows(200, kRefusedPage));
    EXPECT_TRUE(IsAsStored());
  }
}

TEST_F(ReflowUndo, PageThatFailsAtItsSecondWidthIsAsStored) {
  Show(Assorted(true));
  ASSERT_TRUE(Reflows(200));
  // The first width has succeeded, and now no new stream can be made. The page must go back to its
  // stored state, not stay at the width of 200.
  FailEntry<MoxNewStream>();
  EXPECT_FALSE(Reflows(300));
  EXPECT_TRUE(IsAsStored());
}

TEST_F(ReflowUndo, SurvivesTheFailureOfAnyAllocation) {
  for (const bool tagged : {true, false}) {
    bool failed = true;
    // Fails a later allocation in each pass: one by one up to 32, then in steps that grow by about
    // a thirty-second (32, 34, 36) to keep the run short. The loop ends with the first pass that
    // needed fewer allocations than failAt.
    for (long failAt = 0; failed; failAt += 1 + failAt / 32) {
      Show(Assorted(tagged));
      {
        const FailingAllocator allocator(failAt);
        Reflow(200);
        Reflow(300);
        host::Unreflow(view());
        // Read before the allocator's scope ends. The three calls above may fail in any way, so
        // their results are not checked.
        failed = FailingAllocator::HasFailed();
      }
      // With memory available again, this finishes an undo that was cut short. It may find nothing
      // to do, so only the state is checked.
      host::Unreflow(view());
      ASSERT_TRUE(IsAsStored()) << "allocation " << failAt;
      host::CloseView(view());
    }
  }
}

TEST_F(ReflowUndo, ReportsAPageThatItCannotRestore) {
  Show(Assorted(true));
  ASSERT_TRUE(Reflows(200, 0) && Reflows(200, 1));
  static decltype(PDDocAcquirePage)::Procedure acquire = nullptr;
  // Asks for page -1 whenever page 0 is wanted, so that exactly one of the two reflowed pages
  // cannot be restored.
  acquire =
      ReplaceEntry<PDDocAcquirePage>([](PDDoc doc, int32_t number) { return acquire(doc, number == 0 ? -1 : number); });
  EXPECT_FALSE(host::Unreflow(view()));
  ReplaceEntry<PDDocAcquirePage>(acquire);
  // Succeeds only if the failed attempt kept its record of the page that it could not reach.
  EXPECT_TRUE(host::Unreflow(view()));
  EXPECT_TRUE(IsAsStored());
}

TEST_F(ReflowUndo, KeepsTheMarkOfTheUsersEdits) {
  Show(Assorted(false));
  document().SetModified(true);
  // A reflow, a refusal and an undo each restore objects, and none of them may clear the mark that
  // the user's own edit has set.
  EXPECT_TRUE(Reflows(200) && !Reflows(200, kRefusedPage) && host::Unreflow(view()));
  EXPECT_TRUE(document().IsModified());
}

TEST_F(ReflowUndo, ComesBeforeTheDocumentIsForgotten) {
  Show(Assorted(false));
  ASSERT_TRUE(Reflows(200));
  // Only the notice is sent and the document stays open, so the test can still look at it. The
  // undo must happen on the notice itself.
  host::Notify(kViewDocWillClose, view().Handle());
  EXPECT_TRUE(IsAsStored());
}

TEST_F(ReflowUndo, KeepsTheTreeOfADocumentThatIsNoLongerMarkedAsTagged) {
  Show(OneParagraph());
  const host::Object root = document().Catalog().Get("StructTreeRoot");
  ASSERT_TRUE(Reflows(200));
  // The reflow began with the document's own tree; from here on the document counts as untagged.
  // The undo must bring back the first tree, whatever the second request did about structure.
  document().Catalog().Get("MarkInfo").Put("Marked", host::Object::Integer(0));
  ASSERT_TRUE(Reflows(300));
  EXPECT_TRUE(host::Unreflow(view()));
  EXPECT_TRUE(document().Catalog().Get("StructTreeRoot") == root);
}

TEST_F(ReflowUndo, RemovesTheEntriesThatAreMarkedAsTemporary) {
  Show(OneParagraph());
  ASSERT_TRUE(Reflows(200));
  // The test adds this entry itself, and Unreflow still has to remove it. The mark of modification
  // is cleared next because this edit was not the user's.
  page().Dict().Put("FLOWOnly_MediaBox", host::Object::Integer(1));
  document().SetModified(false);
  EXPECT_TRUE(host::Unreflow(view()));
  EXPECT_TRUE(IsAsStored());
}

TEST_F(ReflowUndo, WorksOnAFileThatWasSavedWhileReflowed) {
  Show(Assorted(true));
  // Drawn before any reflow, to serve as the reference for the reopened file. After another reflow
  // and its undo there, nothing of the width 200 at which it was saved may show.
  const host::Bitmap before = Draw(page(1));
  ASSERT_TRUE(Reflows(200, 1));

  host::View& reopened = host::OpenView(PdfFile(SavedBytes(document())));
  EXPECT_TRUE(host::ReflowPage(reopened, 1, 300).reflowed);
  EXPECT_EQ(reopened.document.PageAt(1).CropBox().Width(), 300);
  EXPECT_TRUE(host::Unreflow(reopened));
  EXPECT_TRUE(Draw(reopened.document.PageAt(1)) == before);
}

TEST_F(ReflowUndo, ManyWidthsDoNotGrowTheProcess) {
  // The host never uses a handle twice, which costs it a few words for each object that there has been.
  constexpr size_t kHandleBytesPerReflow = 400;
  constexpr int kWidths = 200;
  for (const bool tagged : {true, false}) {
    Show(Assorted(tagged));
    for (const int32_t number : {0, 1}) {
      // Two reflows come first, so that whatever is set up once is not counted as growth.
      ASSERT_TRUE(Reflows(99, number) && Reflows(100, number));
      const size_t before = BytesInUse();
      // Each width is new, from 101 to 300, so each pass does a full reflow. Together they may add
      // 200 * 400 = 80000 bytes.
      for (int i = 1; i <= kWidths; ++i) ASSERT_TRUE(Reflows(100 + i, number));
      EXPECT_LT(BytesInUse(), before + kWidths * kHandleBytesPerReflow) << number;
    }
  }
}

}  // namespace
