// Reflowed pages of a word processor, as a reader that shares no code with the project sees them.

#include <gmock/gmock.h>

#include <iterator>
#include <sstream>

#include "tests/support/browser.h"
#include "tests/support/office.h"

namespace {

// Splits at whitespace of whatever kind, so comparing two of these lists checks the words and
// their order while line breaks, indents and blank lines drop out. The empty braces make the
// default iterator that marks the end of the stream.
std::vector<std::string> WordsOf(const std::string& text) {
  std::istringstream words(text);
  return {std::istream_iterator<std::string>(words), {}};
}

TEST(ReflowRoundTrip, KeepsEveryWordOfTwoColumnsInOrderAndOnThePage) {
  std::string text;
  std::string body;
  for (int number = 0; number < 14; ++number) {
    std::string words = " Paragraph" + std::to_string(number);
    // Four words a turn, so a paragraph holds 1 + 17 * 4 + 1 = 70 words with its number and its
    // last one, and the fourteen make 980 for the comparison.
    for (int i = 0; i < 17; ++i) words += " café (λόγος слово) AVATAR";
    text += words + " bold";
    body +=
        R"(<text:p text:style-name="Body">)" + words + R"( <text:span text:style-name="B">bold</text:span></text:p>)";
  }

  const TempFolder folder;
  for (const Tagging tagging : {Tagging::kTagged, Tagging::kUntagged}) {
    const std::string pdf = OfficePdf(folder, "columns.fodt", FlatText(body, /*columns=*/2), tagging);
    const std::string narrow = folder / "narrow.pdf";
    const ProgramResult result = RunProgram({ProgramPath("kxhost"), "reflow", pdf, narrow, "--width", "180"});
    ASSERT_EQ(result.status, 0);
    // A warning fails the test too, even where the program ends with status 0.
    EXPECT_EQ(result.err, "");
    // This reader leaves out what lies beside the page.
    EXPECT_EQ(WordsOf(RunProgram({"pdftotext", "-layout", narrow, "-"}).out), WordsOf(text));
    EXPECT_EQ(RunProgram({"qpdf", "--check", narrow}).status, 0);
  }
}

/// How many shapes the PDF file fills or strokes.
int ShapesOf(const std::string& pdf) {
  // The trace names one drawing operation a line, and a line adds at most one to the count. A
  // failed run shows as a count of 0, since the status isn't looked at here.
  std::istringstream trace(RunProgram({"mutool", "trace", pdf}).out);
  int shapes = 0;
  for (std::string line; std::getline(trace, line);)
    shapes += line.find("<fill_path") != line.npos || line.find("<stroke_path") != line.npos ? 1 : 0;
  return shapes;
}

TEST(ReflowRoundTrip, KeepsTheBulletsThatABrowserDrewBeforeItsItems) {
  const TempFolder folder;
  const std::string pdf = BrowserPdf(folder, "list.html", R"(<html><body style="font: 12pt sans-serif">
<p>The society keeps these records.</p>
<ul><li>Gauges along the river</li><li>Maps of every station<ul><li>Posted each morning</li>
<li>Kept for a year<ul><li>Bound in leather</li></ul></li></ul></li></ul></body></html>)",
                                     Tagging::kUntagged);
  const std::string narrow = folder / "narrow.pdf";
  const ProgramResult result = RunProgram({ProgramPath("kxhost"), "reflow", pdf, narrow, "--width", "200"});
  ASSERT_EQ(result.status, 0) << result.err;
  // One shape for each of the five list items, over three levels of nesting. The same count on the
  // source page shows that the browser drew them as shapes to begin with.
  EXPECT_EQ(ShapesOf(narrow), 5);
  EXPECT_EQ(ShapesOf(pdf), 5);
  EXPECT_EQ(WordsOf(RunProgram({"pdftotext", narrow, "-"}).out), WordsOf(RunProgram({"pdftotext", pdf, "-"}).out));
}

}  // namespace
