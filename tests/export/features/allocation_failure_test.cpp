/*
 * Exports one document again and again, letting a later allocation fail on each pass, until a pass
 * meets no failure. A first export without failures gives the reference, and each later one must
 * either match it or fail with a report. The document itself must come through unchanged. The
 * parameters repeat this for several formats, with and without tags.
 */
#include <regex>

#include "tests/export/features/table_test.h"

namespace {

// One export to test; the name becomes the suffix of the test's name.
struct Case {
  const char* name;
  const char* extension;
  bool tagged = true;
  bool keepsPageLayout = false;
};

class ExportWithoutMemory : public TableTest, public testing::WithParamInterface<Case> {
 protected:
  /// A list, a link, a comment, a field, a figure and, on a second page, a table.
  PdfBuilder Sample() {
    const Elements elements = {
        Group("L", {Group("LI", {pdf_.Line("Lbl", "1."), pdf_.Inline("LBody", "item")})}),
        Group("P", {Annotated(pdf_.Line("Link", "link"), "/Subtype /Link /A << /URI (http://example.org/) >>"),
                    Annotated(pdf_.Inline("Annot", " noted"), "/Subtype /Text /T (Ann) /RC (<p><b>note</b></p>)"),
                    Annotated(Group("Form", {}), "/Subtype /Widget /FT /Ch /T (size) /V (m) /Opt [(s) (m)]")}),
        pdf_.Drawing("Figure", "40 0 0 40 100 500 cm BI /W 2 /H 1 /BPC 8 /CS /G /F /AHx ID 00ff> EI", "/Alt (dots)"),
        pdf_.NewPage().Line("H1", "heading"),
        Table({Row({Spanning("a", "/RowSpan 2"), Cell("12.5")}), Row({Cell("b")})})};
    return GetParam().tagged ? pdf_.Tagged(elements) : pdf_.Untagged();
  }

  /// Without line breaks, and without the identifiers that differ from one export to the next.
  std::string Written() const {
    static const std::regex kIdentifier("blipuid [0-9a-f]+|[0-9]{6}");
    std::string file = ReadFile(Target(GetParam().extension));
    // Line breaks go first, since one inside an identifier would keep the pattern from matching.
    // The pattern also removes any other run of six digits, but does so on both sides of the
    // comparison.
    std::erase(file, '\n');
    return std::regex_replace(file, kIdentifier, "");
  }

 private:
  Element Annotated(Element element, const std::string& entries) {
    // Ties the annotation to the element through an object reference among its kids.
    element.moreKids = "<< /Type /OBJR /Obj " + pdf_.builder().Add("<< /Rect [0 0 9 9] " + entries + " >>") + " >>";
    return element;
  }
};

TEST_P(ExportWithoutMemory, IsWholeOrFailsCleanlyAtEveryAllocation) {
  const std::string extension = GetParam().extension;
  if (GetParam().keepsPageLayout) KeepPageLayout();
  host::Document& document = OpenPdf(Sample());
  // Taken before the first export, to show at the end that no pass changed the document.
  const std::string stored = SavedBytes(document);
  ASSERT_EQ(Save(document, extension), KVConversionStatus::kSuccess);
  const std::string whole = Written();

  bool failed = true;
  // Ends after the first pass in which the allocator had nothing to fail, so the number of
  // allocations need not be known.
  for (long failAt = 0; failed; ++failAt) {
    SCOPED_TRACE(failAt);
    // Removes the file of the pass before, so that the check for a leftover file speaks of this
    // pass alone.
    std::remove(Target(extension).c_str());
    const size_t earlierReports = Reports().size();
    const FailingAllocator allocator(failAt);
    const bool saved = Save(document, extension) == KVConversionStatus::kSuccess;
    failed = FailingAllocator::HasFailed();
    // An export may get over a failed allocation, but then its output has to be complete.
    if (saved) {
      EXPECT_EQ(Written(), whole);
      continue;
    }
    // Without a failed allocation there is no excuse for an export that did not succeed.
    ASSERT_TRUE(failed);
    EXPECT_GT(Reports().size(), earlierReports);
    // Only a text file keeps the pages that were written.
    EXPECT_TRUE(extension == "txt" || !FileExists(Target(extension)));
  }
  EXPECT_FALSE(document.IsModified());
  EXPECT_EQ(SavedBytes(document), stored);
}

INSTANTIATE_TEST_SUITE_P(, ExportWithoutMemory,
                         testing::Values(Case{"Rtf", "rtf"}, Case{"RtfPages", "rtf", true, true},
                                         Case{"Workbook", "xml"}, Case{"Text", "txt"},
                                         Case{"UntaggedRtf", "rtf", false}, Case{"UntaggedText", "txt", false}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
