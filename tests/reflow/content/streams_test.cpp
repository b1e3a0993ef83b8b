#include <string>
#include <vector>

#include "reflow/content/streams/memory_istream.h"
#include "reflow/content/streams/page_content.h"
#include "reflow/content/streams/patch_istream.h"
#include "reflow/content/tokens/token_cursor.h"
#include "tests/support/documents.h"
#include "tests/support/host_test.h"

namespace {

using ContentStreams = FoundationTest;

struct Patch {
  int32_t offset;
  int32_t length;
  std::string_view bytes;
};

TEST_F(ContentStreams, PatchesMergeIntoTheirSource) {
  const std::pair<std::vector<Patch>, std::string_view> cases[] = {
      {{{2, 2, "XY"}, {0, 0, "<"}}, "<abXYef"},
      {{{1, 3, "Z"}, {2, 1, "W"}}, "aZWef"},
      {{{1, 2, "2"}, {1, 0, "1"}}, "a12def"},
      {{{3, 0, "1"}, {3, 0, ""}, {3, 0, "2"}, {3, 0, "3"}}, "abc123def"},
      {{{0, 3, ""}, {2, 2, ""}}, "ef"},
      {{{9, 0, "!"}, {6, 0, " END"}, {5, INT32_MAX, ""}}, "abcde END!"},
      // Those added after one at a later offset fall in among the rest, in the order of their adding at one place.
      {{{0, 0, "<"}, {4, 0, "4"}, {2, 0, "2"}, {5, 1, "F"}, {2, 1, "C"}, {4, 0, "+"}}, "<ab2Cd4+eF"},
  };
  for (const auto& [patches, patched] : cases) {
    const auto stream = PatchedIStreamOpen(std::make_unique<MemoryIStream>("abcdef"));
    for (const auto& [offset, length, bytes] : patches) stream->AddPatch(offset, length, bytes);
    stream->AddPatch(1, 1, "taken back");
    stream->DropPatchesAfter(patches.size());
    EXPECT_EQ(IStream_ReadAll(*stream), patched);

    stream->Seek(1);
    EXPECT_EQ(stream->GetByte(), patched[1]);
    EXPECT_EQ(IStream_ReadAll(*stream), patched.substr(2));
  }
  EXPECT_EQ(IStream_OpenCount(), 0);
}

TEST_F(ContentStreams, PageThatIsReadAndWrittenBackDrawsAsBefore) {
  PdfBuilder pdf;
  pdf.AddPage("");
  const std::string first = pdf.AddStream("q 0.5 g 20 20 100 50 re f");
  const std::string second =
      pdf.AddStream("Q BX 1 xyz EX q 40 0 0 40 200 200 cm BI /W 2 /H 1 /BPC 8 /CS /G ID (a EI Q");
  const std::string third =
      pdf.AddStream("4254202F463120333020546620353020353030205464202848692920546A204554>", "/Filter /ASCIIHexDecode");
  const std::string parts = pdf.Add("[" + first + " null " + second + " " + third + "]");
  host::Document& document = OpenPdf(pdf);
  host::Page& page = document.PageAt(0);
  page.Dict().Put("Contents", ObjectAt(document, parts));
  const host::Bitmap before = Draw(page);
  ASSERT_GT(InkBounds(before).Height(), 400);

  TokenStuffRec tokens;
  tokens.CreateTokenizer(PageIStreamOpen(page.Handle()), page.Handle());
  while (tokens.NextOrEnd()) EXPECT_FALSE(tokens.CurrentTokenIsOp("fQ"));
  PDPage_IStreamToPageContent(page.Handle(), *PatchedIStreamOpen(tokens.DestroyTokenizer()));

  EXPECT_TRUE(page.Dict().Get("Contents").IsStream());
  EXPECT_TRUE(Draw(page) == before);
}

TEST_F(ContentStreams, FailedWriteRaisesAndLeavesTheContent) {
  PdfBuilder pdf;
  pdf.AddPage("q Q");
  host::Page& page = OpenPdf(pdf).PageAt(0);
  MemoryIStream content("n");
  FailEntry<MoxNewStream>();
  EXPECT_EQ(RaisedBy([&] { PDPage_IStreamToPageContent(page.Handle(), content); }), kErrGeneral);
  EXPECT_EQ(ContentOf(page), "q Q");
}

}  // namespace
