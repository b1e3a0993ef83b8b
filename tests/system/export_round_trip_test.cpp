// Exports as a word processor reads them back.

#include <gmock/gmock.h>

#include "tests/support/office.h"

namespace {

using testing::ContainsRegex;
using testing::HasSubstr;

class ExportRoundTrip : public testing::Test {
 protected:
  // A failed export is recorded but does not stop the test, so the path comes back either way.
  std::string Export(const std::string& pdf, const std::string& name) {
    const ProgramResult result = RunProgram({ProgramPath("kxhost"), "export", pdf, folder / name});
    EXPECT_EQ(result.status, 0) << result.err;
    return folder / name;
  }

  TempFolder folder;
};

TEST_F(ExportRoundTrip, KeepsTheStructureOfTheSample) {
  const std::string read =
      ReadFile(OfficeConvert(folder, Export(SourcePath("examples/sample.pdf"), "out.rtf"), "fodt"));
  // With the tags on both sides, the phrase must fill a span by itself, neither split nor joined
  // to its neighbours.
  EXPECT_THAT(read, HasSubstr(">six hours of sun</text:span>"));
  // As [^\n]* cannot cross a line, the words must stand on the line where the item's paragraph
  // opens.
  EXPECT_THAT(read, ContainsRegex("<text:list-item>\\s*<text:p[^\n]*Rake the bed level"));
  EXPECT_THAT(read, ContainsRegex("<table:table-cell[^\n]*\\s*<text:p[^\n]*Runner bean"));
  EXPECT_THAT(read, HasSubstr("href=\"https://example.org/sowing-calendar\""));
}

TEST_F(ExportRoundTrip, KeepsParagraphsWholeAcrossColumnsAndPages) {
  std::vector<std::string> paragraphs;
  std::string body;
  for (int number = 0; number < 14; ++number) {
    std::string text = "Paragraph " + std::to_string(number);
    // Braces and backslashes are RTF's own syntax and the accented, Greek and Cyrillic letters lie
    // outside ASCII, so each must be escaped to come back unchanged.
    for (int i = 0; i < 17; ++i) text += " café λόγος слово {a\\b}";
    body += "<text:p text:style-name=\"Body\">" + paragraphs.emplace_back(text) + "</text:p>";
  }
  const std::string pdf = OfficePdf(folder, "columns.fodt", FlatText(body, /*columns=*/2), Tagging::kTagged);

  const std::string read = ReadFile(OfficeConvert(folder, Export(pdf, "out.rtf"), "txt:Text (encoded):UTF8"));
  // The whole paragraph is sought as one string, so a break put in where a column or page ends
  // would fail here.
  for (const std::string& paragraph : paragraphs) EXPECT_THAT(read, HasSubstr(paragraph));
}

}  // namespace
