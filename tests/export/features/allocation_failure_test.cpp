#include "tests/export/features/table_test.h"

namespace {

using RichExport = TableTest;

TEST_F(RichExport, LeaksNothingWhereverMemoryRunsOut) {
  const Element list = Group("L", {Group("LI", {pdf_.Line("Lbl", "1."), pdf_.Inline("LBody", "item")})});
  host::Document& document = OpenPdf(pdf_.Tagged({list, pdf_.Drawing("Figure", "100 400 9 9 re f"),
                                                  Table({Row({Spanning("a", "/RowSpan 2")}), Row({Cell("b")})})}));
  for (const char* extension : {"rtf", "xml"}) {
    for (long failAt = 0;; ++failAt) {
      const FailingAllocator allocator(failAt);
      const bool saved = Save(document, extension) == KVConversionStatus::kSuccess;
      if (saved && std::string_view(extension) == "rtf") {
        EXPECT_THAT(RtfDocument(ReadFile(Target(extension))).Texts(), ElementsAre("item", "a", "b")) << failAt;
      }
      if (FailingAllocator::HasFailed()) continue;
      EXPECT_TRUE(saved);
      break;
    }
  }
}

}  // namespace
