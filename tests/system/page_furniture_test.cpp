// What belongs to the page and not to its text, through the commands a user runs on a file without tags.

#include <gmock/gmock.h>

#include <iterator>
#include <sstream>

#include "tests/support/office.h"
#include "tests/support/pdf_builder.h"

namespace {

using testing::IsEmpty;

std::vector<std::string> WordsOf(const std::string& text) {
  std::istringstream words(text);
  return {std::istream_iterator<std::string>(words), {}};
}

std::string Text(double x, double y, const std::string& text, const std::string& font = "/F1 10") {
  return "BT " + font + " Tf " + std::to_string(x) + " " + std::to_string(y) + " Td (" + text + ") Tj ET\n";
}

/// Three pages set as a book's proofs: a running head, a folio, and each line numbered in the margin. The words of
/// the text alone are in `words`.
PdfBuilder Proofs(std::vector<std::string>& words) {
  const std::string fonts =
      "/Resources << /Font << /F1 << /Subtype /Type1 /BaseFont /Times-Roman >> "
      "/F2 << /Subtype /Type1 /BaseFont /Helvetica >> >> >>";
  PdfBuilder pdf;
  int number = 0;
  for (int page = 0; page < 3; ++page) {
    std::string content = Text(72, 760, "A Harbour Chronicle", "/F2 9") + Text(300, 40, std::to_string(page + 17));
    for (int line = 0; line < 12; ++line) {
      ++number;
      const std::string shown = "tide and wind bring boats home to the quay at dusk while the gulls cry" +
                                std::string(line % 4 == 3 ? " loudly." : "");
      // Flush right, as line numbers are set.
      content += Text(number < 10 ? 49 : 44.5, 720 - 13.0 * line, std::to_string(number), "/F2 8");
      content += Text(72, 720 - 13.0 * line, shown);
      for (std::string& word : WordsOf(shown)) words.push_back(word);
    }
    pdf.AddPage(content, fonts);
  }
  return pdf;
}

TEST(PageFurniture, StaysOutOfTheTextAndOfTheReflowedPagesAndRefusesNone) {
  const TempFolder folder;
  std::vector<std::string> words;
  const std::string pdf = folder.Write("proofs.pdf", Proofs(words).Bytes());

  for (const char* extension : {"rtf", "txt"}) {
    SCOPED_TRACE(extension);
    const std::string exported = folder / (std::string("proofs.") + extension);
    const ProgramResult result = RunProgram({ProgramPath("kxhost"), "export", pdf, exported});
    ASSERT_EQ(result.status, 0) << result.err;
    std::string text = ReadFile(std::string(extension) == "rtf" ? OfficeConvert(folder, exported, "txt") : exported);
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    EXPECT_EQ(WordsOf(text), words);
  }

  const std::string narrow = folder / "narrow.pdf";
  const ProgramResult result = RunProgram({ProgramPath("kxhost"), "reflow", pdf, narrow, "--width", "240"});
  ASSERT_EQ(result.status, 0);
  EXPECT_THAT(result.err, IsEmpty()) << "no page is refused";
  EXPECT_EQ(WordsOf(RunProgram({"pdftotext", narrow, "-"}).out), words);
}

}  // namespace
