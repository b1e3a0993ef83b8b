/*
 * Puts the export's page questions to small tagged PDFs: is a sheet a spread, is a break due, how
 * far down is the next sibling, is the page turned. Open makes the PDF the context's document and
 * returns its nodes; most answers land in the shared context, so calls within a test build on each
 * other.
 */
#include "export/features/pages/page_breaks.h"

#include "export/core/run/context.h"
#include "export/core/structure/node.h"
#include "export/core/structure/structure_doc.h"
#include "export/core/writer/write_stream.h"
#include "export/features/pages/node_position.h"
#include "export/features/pages/page_rotation.h"
#include "tests/export/support/export_test.h"

namespace {

class PageQuestions : public ExportTest {
 protected:
  /// The nodes of `elements`, in a document that becomes the context's.
  Kids Open(const Elements& elements) {
    ctx_.doc = OpenPdf(pdf_.Tagged(elements)).Handle();
    structure_.emplace(ctx_.doc, TrelliConfigRec{.flags = kTrelliFlagsDocument}, TrelliPrivConfigRec{});
    return Kids(Kids(TrelliDocGetRoot(structure_->get()))[0]);
  }

  TaggedPdf pdf_;
  CKSWriteStm output_;
  RTFContext ctx_{settings(), output_.stream()};
  PageState& page_ = ctx_.server.page;

 private:
  std::optional<StructureDoc> structure_;
};

TEST_F(PageQuestions, OnlyAWidthBeyondTheLimitMakesASpread) {
  DoPaperWidth(-15840, ctx_);
  EXPECT_FALSE(page_.spread);
  DoPaperWidth(-20000, ctx_);
  EXPECT_TRUE(page_.spread && page_.breakDue);
  EXPECT_EQ(page_.splitPosition, 12000);
}

TEST_F(PageQuestions, ABreakIsDueWhereTextMovesToTheRightHalfOfASpread) {
  const Kids nodes = Open({pdf_.At(72, 700, "P", "left"), pdf_.At(400, 700, "P", "right"),
                           pdf_.At(290, 600, "P", "across the split"), pdf_.At(400, 500, "P", "right")});
  // 6000 twips are 300 points, so 72 lies left of the split, 400 right, and the text at 290
  // reaches across. The case without a break runs first because the test never clears breakDue.
  page_.splitPosition = 6000;
  CheckPageNumberChange(nodes[2], ctx_);
  EXPECT_TRUE(page_.spread);
  EXPECT_FALSE(page_.breakDue);
  CheckPageNumberChange(nodes[0], ctx_);
  EXPECT_TRUE(page_.breakDue);
}

TEST_F(PageQuestions, OnlyAListIsToldOfANewPage) {
  const Kids nodes = Open({Group("Div", {pdf_.Line("Table", "one")}), pdf_.NewPage().Line("P", "two"),
                           pdf_.NewPage("/CropBox [0 0 500 750]").Line("L", "three")});
  // A paragraph on the next page follows the table, and no break is due. In the second call a list
  // follows, and the cropped height is that of the list's page.
  CheckPageNumberChange(Kids(nodes[0])[0], ctx_);
  EXPECT_FALSE(page_.breakDue);
  page_.current = 1;
  CheckPageNumberChange(nodes[1], ctx_);
  EXPECT_TRUE(page_.breakDue);
  EXPECT_EQ(page_.croppedHeight, 750 * kFixedOne);
}

TEST_F(PageQuestions, TheDistanceToASiblingCountsOnlyDownTheSameColumn) {
  const auto box = [this](const char* area) { return pdf_.Drawing("P", std::string(area) + " re f"); };
  const Kids nodes = Open({box("50 700 100 20"), box("50 650 100 20"), box("300 300 100 20"), box("300 400 100 20")});
  // The first box ends at 700 and the next has its top at 650 + 20 = 670: 30 points, or 600 twips.
  EXPECT_EQ(GetDistanceToNextSibling(nodes[0]), 600);
  for (const int index : {1, 2, 3}) EXPECT_EQ(GetDistanceToNextSibling(nodes[index]), std::nullopt) << index;
}

TEST_F(PageQuestions, ATallStackOnATurnedPageIsVerticalText) {
  struct Case {
    const char* page;
    int blocks;
    bool rotated;
    bool vertical;
  };
  for (const auto& [page, blocks, rotated, vertical] :
       {Case{"/Rotate 90", 11, true, true}, {"/Rotate 270", 4, true, false}, {"/Rotate 180", 11, false, false}}) {
    pdf_ = TaggedPdf(page);
    Elements elements;
    for (int i = 0; i < blocks; ++i) elements.push_back(pdf_.Line("P", "text"));
    // Starts from the opposite answer, so the check has to write the flag even where it returns
    // false.
    ctx_.rotation.verticalText = !vertical;
    EXPECT_EQ(CheckPageRotate(Open(elements)[0], ctx_), rotated) << page;
    EXPECT_EQ(ctx_.rotation.verticalText, vertical) << page;
  }
}

}  // namespace
