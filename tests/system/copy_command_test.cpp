/*
 * Runs the kxhost copy command on a small generated PDF and checks its exit status and both output
 * streams. Each run gets a one-page file, tagged or not, with a page number and a rectangle as
 * text. The RTF that comes back on standard output is converted to fodt, where table cells and
 * bold type can be looked up.
 */
#include <gmock/gmock.h>

#include "tests/support/files.h"
#include "tests/support/office.h"
#include "tests/support/pdf_builder.h"

namespace {

using testing::AllOf;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

class CopyCommand : public testing::Test {
 protected:
  /// A paragraph, a table of two rows and another paragraph.
  std::string Sample(bool tagged) {
    PdfBuilder pdf;
    // The first number of each piece is the id by which the tags below refer to it, so the two
    // must change together.
    pdf.AddPage(MarkedText(0, 72, 700, "Before") + MarkedText(1, 72, 650, "Apples", "/F2 12") +
                MarkedText(2, 300, 650, "Twelve") + MarkedText(3, 72, 630, "Pears") + MarkedText(4, 300, 630, "Seven") +
                MarkedText(5, 72, 580, "After"));
    // A row takes two ids in sequence: row(3) has the cells 3 and 4, Pears and Seven.
    const auto row = [](int first) -> PdfBuilder::Element {
      return {.type = "TR",
              .kids = {{.type = "TD", .kids = {{"P", {first}}}}, {.type = "TD", .kids = {{"P", {first + 1}}}}}};
    };
    if (tagged) pdf.Tag({{"P", {0}}, {.type = "Table", .kids = {row(1), row(3)}}, {"P", {5}}});
    return folder_.Write("in.pdf", pdf.Bytes());
  }

  static ProgramResult Copy(const std::string& pdf, const std::string& page, const std::string& rect) {
    return RunProgram({ProgramPath("kxhost"), "copy", pdf, "--page", page, "--rect", rect});
  }

  TempFolder folder_;
};

TEST_F(CopyCommand, ARectangleAcrossATableOpensWithJustThatText) {
  // From 645 to 720 the rectangle takes in the baselines at 700 and 650 but not those at 630 and
  // 580, so it cuts the table after its first row.
  const ProgramResult result = Copy(Sample(true), "1", "0,645,612,720");
  ASSERT_EQ(result.status, 0) << result.err;
  const std::string read = ReadFile(OfficeConvert(folder_, folder_.Write("copy.rtf", result.out), "fodt"));
  // The bold type is looked for in the whole file instead, since fodt keeps such properties in
  // styles ahead of the body.
  const std::string body = read.substr(read.find("<office:body>"));
  EXPECT_THAT(body, ContainsRegex("Before.*<table:table-cell.*Apples.*<table:table-cell.*Twelve"));
  EXPECT_THAT(body, AllOf(Not(HasSubstr("Pears")), Not(HasSubstr("After"))));
  EXPECT_THAT(read, HasSubstr("fo:font-weight=\"bold\""));
}

// Status 1 means that the file or the area gives no text, 2 that an argument is wrong: a page past
// the last, or a rectangle of three or five numbers.
TEST_F(CopyCommand, SaysWhyNothingWasCopied) {
  const struct {
    bool tagged;
    const char* page;
    const char* rect;
    int status;
    const char* message;
  } cases[] = {{false, "1", "0,0,612,792", 1, "tagged"},
               {true, "1", "0,0,9,9", 1, "no text"},
               {true, "2", "0,0,9,9", 2, "last page"},
               {true, "1", "0,0,9", 2, "--rect"},
               {true, "1", "0,0,9,9,9", 2, "--rect"}};
  for (const auto& [tagged, page, rect, status, message] : cases) {
    const ProgramResult result = Copy(Sample(tagged), page, rect);
    EXPECT_EQ(result.status, status);
    EXPECT_THAT(result.err, HasSubstr(message));
    EXPECT_EQ(result.out, "");
  }
}

}  // namespace
