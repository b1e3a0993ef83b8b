/*
 * Runs page reflow again and again while one allocation after another is made to fail, and checks
 * that a page is either reflowed in full or left as it was. Each round opens a new view, arms
 * FailingAllocator with the next index and reads HasFailed straight after the reflow. The loops
 * end with the first round in which nothing failed, so the number of allocations need not be
 * known. A second case checks that a lack of memory never turns a refusal into a reflow that loses
 * text.
 */
#include <string>
#include <string_view>

#include "host/viewer/reflow.h"
#include "tests/reflow/layout/layout_test.h"

namespace {

class ReflowWithoutMemory : public PlugInTest, public testing::WithParamInterface<bool> {
 protected:
  /// A paragraph with a link, a list, a table and a figure, and a folio that lies outside the tags. A page follows,
  /// which tells where the body stands.
  static PdfBuilder Sample(bool tagged) {
    PdfBuilder pdf;
    const std::string link = pdf.Add("<< /Subtype /Link /Rect [72 675 110 692] >>");
    std::string content;
    int mcid = 0;
    for (const char* text : {"Some words that need more than one line", "link", "1.", "item", "left", "right"}) {
      // Each piece stands 20 below the one before. The word "link" has number 1 and its baseline
      // at 680, inside the annotation's rectangle from 675 to 692.
      content += MarkedText(mcid, 72, 700 - 20 * mcid, text);
      ++mcid;
    }
    // After the loop mcid is 6, the number under which the structure below lists the figure.
    pdf.AddPage(content + Marked(mcid, "100 400 40 40 re f") + "BT /F1 9 Tf 300 40 Td (1) Tj ET",
                "/Annots [" + link + "]");
    pdf.AddPage(MarkedText(0, 72, 700, "More words"));
    // Both variants show the same pages; only the structure tree is missing here.
    if (!tagged) return pdf;
    pdf.Tag({{"P", {0}, {{.type = "Link", .mcids = {1}, .moreKids = "<< /Type /OBJR /Obj " + link + " >>"}}},
             {"L", {}, {{"LI", {}, {{"Lbl", {2}}, {"LBody", {3}}}}}},
             {"Table", {}, {{"TR", {}, {{"TD", {4}}, {"TD", {5}}}}}},
             {"Figure", {6}, {}, Layout("/BBox [100 400 140 440]")},
             {.type = "P", .mcids = {0}, .page = 1}});
    return pdf;
  }
};

TEST_P(ReflowWithoutMemory, IsWholeOrLeavesThePageAtEveryAllocation) {
  constexpr double kWidth = 150;
  const PdfBuilder pdf = Sample(GetParam());
  host::View& sound = ShowPdf(pdf);
  // Read before the reflow, which replaces the content of this page. Failed rounds are compared
  // with it.
  const std::string stored = ContentOf(sound.document.PageAt(0));
  ASSERT_TRUE(host::ReflowPage(sound, 0, kWidth).reflowed);
  const host::Bitmap whole = Draw(sound.document.PageAt(0));

  bool failed = true;
  for (long failAt = 0; failed; ++failAt) {
    SCOPED_TRACE(failAt);
    host::View& view = ShowPdf(pdf);
    const FailingAllocator allocator(failAt);
    const bool reflowed = host::ReflowPage(view, 0, kWidth).reflowed;
    // Read before the checks below, so that it speaks of the reflow and not of allocations made
    // while drawing.
    failed = FailingAllocator::HasFailed();
    if (reflowed) {
      // A reflow may get over a failed allocation, but then its page must look exactly like the
      // one made with enough memory.
      EXPECT_TRUE(Draw(view.document.PageAt(0)).samples == whole.samples);
    } else {
      // Only a failed allocation excuses a refusal. The assertion also ends the test, as the loop
      // would otherwise stop without having seen a full reflow.
      ASSERT_TRUE(failed);
      EXPECT_EQ(ContentOf(view.document.PageAt(0)), stored);
      EXPECT_FALSE(view.document.IsModified());
    }
    host::CloseView(view);
  }
}

using ReflowBesideAPageWithoutMemory = PlugInTest;

TEST_F(ReflowBesideAPageWithoutMemory, RefusesAPageThatWouldLoseTextWhereThePageBeforeSetsItsBody) {
  // The page before sets its body down to 72; the page ends early, and shows a stamp within that reach outside its
  // tags. Judged as if the page before told nothing, the stamp would lie in the margin, and go.
  constexpr std::string_view kRefusal = "Text or Pictures Outside Marked Content";
  PdfBuilder pdf;
  pdf.AddPage(MarkedText(0, 72, 720, "Words of the body") + MarkedText(1, 72, 72, "Words of the body"));
  // The stamp's baseline at 120 lies above 72, where the body of the page before ends, so it
  // counts as body text outside the tags.
  pdf.AddPage(MarkedText(0, 72, 720, "Words") + "BT /F1 12 Tf 72 120 Td (Approved: J. Smith, 3 May) Tj ET");
  pdf.Tag({{.type = "P", .mcids = {0, 1}, .page = 0}, {.type = "P", .mcids = {0}, .page = 1}});

  bool failed = true;
  for (long failAt = 0; failed; ++failAt) {
    SCOPED_TRACE(failAt);
    host::View& view = ShowPdf(pdf);
    // Taken before the allocator is armed, so that this read cannot fail.
    const std::string stored = ContentOf(view.document.PageAt(1));
    const FailingAllocator allocator(failAt);
    const host::ReflowOutcome outcome = host::ReflowPage(view, 1, 150);
    failed = FailingAllocator::HasFailed();
    EXPECT_FALSE(outcome.reflowed);
    if (failed) {
      // Either reason will do when memory fails, but the page must still be refused.
      EXPECT_THAT(outcome.reason, testing::AnyOf(kRefusal, "Out of memory."));
    } else {
      EXPECT_EQ(outcome.reason, kRefusal);
    }
    EXPECT_EQ(ContentOf(view.document.PageAt(1)), stored);
    host::CloseView(view);
  }
}

// The parameter decides whether Sample adds the structure tree, and the names show which variant
// failed.
INSTANTIATE_TEST_SUITE_P(, ReflowWithoutMemory, testing::Bool(),
                         [](const auto& info) { return info.param ? "Tagged" : "Untagged"; });

}  // namespace
