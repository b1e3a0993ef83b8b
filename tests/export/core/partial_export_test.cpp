// The runs that export less than a whole tree in one go.

#include "export/core/run/manager.h"
#include "export/core/structure/node.h"
#include "export/core/structure/structure_doc.h"
#include "export/core/writer/write_stream.h"
#include "host/viewer/conversions.h"
#include "host/viewer/status.h"
#include "tests/export/support/export_test.h"

namespace {

// Gives the tests an open two-page document, a status monitor and a memory stream to write to.
class PartialExport : public ExportTest {
 protected:
  static PdfBuilder Sample() {
    TaggedPdf pdf;
    return pdf.Tagged({pdf.Line("P", "one"), Group("Div", {pdf.NewPage().Line("P", "two"), pdf.Line("P", "three")},
                                                   Attributes("Layout", "/TextDecorationType /Underline"))});
  }

  /// Exports the paragraph "three" through the handler.
  KVConversionStatus ConvertNode() {
    // The handler takes a viewer's node, so the test casts its own node to that type and replaces
    // the conversion entry with the cast back.
    ReplaceEntry<TrelliNodeFromViewerNode>([](KVStructNode node) { return reinterpret_cast<TrelliNode>(node); });
    // The node belongs to this structure, which therefore has to live until the handler returns.
    const StructureDoc structure(doc, {.flags = kTrelliFlagsDocument}, {.makeSpans = true, .makeStyles = true});
    // From the root this goes to its first kid, then to the Div at index 1, then to the Div's
    // second line.
    TrelliNode node = Kids(Kids(Kids(TrelliDocGetRoot(structure.get()))[0])[1])[1];
    return host::FindConversionHandler("rtf")->convertStructNode(settings(), 0, reinterpret_cast<KVStructNode>(node),
                                                                 output.stream(), nullptr, &monitor);
  }

  PDDoc doc = OpenPdf(Sample()).Handle();
  KVStatusMonitorProcs monitor = host::StatusMonitor();
  CKSWriteStm output;
};

TEST_F(PartialExport, OfANodeHasTheFormattingOfItsAncestors) {
  ASSERT_EQ(ConvertNode(), KVConversionStatus::kSuccess);
  const RtfDocument read(output.bytes());
  EXPECT_THAT(read.Texts(), ElementsAre("three"));
  // The underline is set on the Div, not on the paragraph that is exported.
  EXPECT_TRUE(read.RunOf("three")["ul"]);
  EXPECT_FALSE(read.RunOf("three")["pagebb"]);
}

TEST_F(PartialExport, OfANodeNeedsThePermissionToCopy) {
  // A result other than zero refuses the request; nothing may then reach the stream.
  ReplaceEntry<PDDocPermRequest>([](PDDoc, PDPermObject, PDPermOperation, void*) { return 1; });
  EXPECT_EQ(ConvertNode(), KVConversionStatus::kFailed);
  EXPECT_EQ(output.size(), 0U);
}

TEST_F(PartialExport, OfASelectionHoldsTheSelectedTextWithoutFrames) {
  KeepPageLayout();
  // Left, top, right and bottom in fixed point: a strip from 792 down to 715, high enough for
  // "two" but not for "three".
  const KSFixedRect firstLine{0, 792 * kFixedOne, 612 * kFixedOne, 715 * kFixedOne};
  // Page numbers count from zero, so this is the second page.
  PDTextSelect selection = PDDocCreateTextSelect(doc, 1, &firstLine);
  ASSERT_TRUE(RTFManager::Create()->Process(settings(), doc, selection, output.stream(), &monitor));
  const RtfDocument read(output.bytes());
  EXPECT_THAT(read.Texts(), ElementsAre("two"));
  // The page layout is on, yet a selection gets no frame width.
  EXPECT_FALSE(read.RunOf("two")["absw"]);
}

TEST_F(PartialExport, PageByPageJoinsThePagesInOneDocument) {
  ASSERT_TRUE(RTFManager::Create()->ProcessUnTaggedDoc(settings(), doc, output.stream(), &monitor));
  EXPECT_THAT(RtfDocument(output.bytes()).Texts(), ElementsAre("one", "two", "three"));
}

}  // namespace
