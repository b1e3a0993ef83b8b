/*
 * Checks the step that lifts TJ arrays out of page content before the library reads it.
 * TakeTextArrays either returns rewritten content, in which numbered marks stand for the arrays,
 * or nothing, in which case the content goes to the library unchanged. InterpretPage must give the
 * same result both ways, so the tests compare the two routes and pin down which content is
 * refused.
 */
#include "host/pdf/content/text_arrays.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/pdf/content/interpreter.h"
#include "tests/support/documents.h"
#include "tests/support/exact_fields.h"
#include "tests/support/host_test.h"

namespace host {
namespace {

/// Draws nothing, and has the reading leave the whole page to the library: an inline image outside its clip.
constexpr std::string_view kLeftToLibrary = "q 1000 1000 1 1 re W n BI /W 1 /H 1 /BPC 8 /CS /G ID A EI Q\n";

using TextArraysTest = HostTest;

TEST_F(TextArraysTest, ShowsWhatTheLibraryShowsOfTheArraysThatItTakes) {
  struct Case {
    std::string content;
    size_t taken;
  };
  // The count covers only arrays that are replaced. An empty array counts, whereas a dash array or
  // one inside a comment does not.
  const Case cases[] = {
      {"BT /F1 10 Tf 72 700 Td [(Ker) 40 (ned) -333 (and) -250.5 (spa) -.5 (ced) 7.] TJ ET", 1},
      {R"(BT /F4 12 Tf 72 700 Td [<4B65726E>-20<65 64 0a>27(\(nested (parens)\) and \\)-3(\101\60\0618\t)] TJ ET)", 1},
      {"BT /F1 10 Tf 2 Tw 1 Tc 90 Tz 3 Ts 72 700 Td [(word spaced) -100 (and tracked)] TJ T* [] TJ ET", 2},
      {"BT /F1 10 Tf 0 1 -1 0 300 300 Tm[(turned)-500(text)]TJ ET BT /F2 9 Tf 1 0 0 1 72 650 Tm [(a)]TJ ET", 2},
      {"/P <</MCID 0>> BDC BT /F2 9 Tf 72 700 Td [(marked)-200(text)] TJ ET EMC "
       "/Artifact BMC BT /F1 8 Tf 300 40 Td [(7)] TJ ET EMC",
       2},
      {"BT /F5 10 Tf 72 700 Td [(mono) -600 (spaced)] TJ ( plain) Tj (quote) ' 1 2 (dquote) \" ET % [(x)] TJ\n", 1},
      {"[3 2] 0 d 72 600 m 300 600 l S BT /F1 10 Tf 72 700 Td [(after a dash) 3] TJ ET", 1},
      // Left in place: an escape that readers take differently, an odd digit, an array that is no operand of its own.
      {"BT /F1 10 Tf 72 700 Td [(line\\\nbreak) 1] TJ [<414> 2] TJ 5 [(x)] TJ [(shown)] Tj [(kept)] TJ ET", 1},
      // Left to the library whole: an operator within an array, and unbalanced syntax.
      {"BT /F1 10 Tf 72 700 Td [(a) 5 Tw (b)] TJ ET", 0},
      {"BT /F1 10 Tf 72 700 Td [(a) (b)] TJ ET ]", 0},
  };
  for (const auto& [content, taken] : cases) {
    SCOPED_TRACE(content);
    const std::optional<TextArrays> arrays = TakeTextArrays(content);
    EXPECT_EQ(arrays ? arrays->arrays.size() : 0, taken);
    // This guards the comparison below: if the prefix no longer caused a refusal, both pages would
    // take the same route and their agreement would prove nothing.
    ASSERT_FALSE(TakeTextArrays(std::string(kLeftToLibrary) + content));

    PdfBuilder pdf;
    pdf.AddPage(content);
    pdf.AddPage(std::string(kLeftToLibrary) + content);
    Document& document = OpenPdf(pdf);
    const PageContent read = InterpretPage(document.PageAt(0));
    const PageContent byLibrary = InterpretPage(document.PageAt(1));
    // Page 0 may go through lifted arrays, while page 1 is read by the library throughout.
    EXPECT_EQ(ExactFieldsOf(read), ExactFieldsOf(byLibrary));
  }
}

TEST_F(TextArraysTest, LeavesContentThatMightBeReadOtherwiseToTheLibrary) {
  // Each of these refuses the whole content, not just one array. The second already contains a
  // name of the kind used for the marks, which could be confused with a real one.
  const char* const contents[] = {
      "/OC /Layer BDC BT /F1 10 Tf [(hidden)] TJ ET EMC",
      "BT /F1 10 Tf [(a)] TJ ET /KxTextArray0 MP",
      "BT /F1 10 Tf [(unended) TJ ET",
      "BT /F1 10 Tf [(a) +5 (b)] TJ ET",
      "<< /A [1 2 >> BT [(a)] TJ ET",
      "{ BT [(a)] TJ ET }",
  };
  for (const char* content : contents) EXPECT_FALSE(TakeTextArrays(content)) << content;
}

TEST_F(TextArraysTest, AreShownOnlyAtThePointsOfThePagesOwnContent) {
  PdfBuilder pdf;
  // The form carries marks of its own and is drawn before the page's array. If they were obeyed,
  // "once" would appear twice, or its glyphs would be given another operation number.
  const auto form = pdf.AddStream("/KxTextArray0 MP /KxOperation3 MP", "/Subtype /Form /BBox [0 0 612 792]");
  pdf.AddPage("/X Do BT /F1 10 Tf 72 700 Td [(once)] TJ ET",
              "/Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> /XObject << /X " +
                  form + " >> >>");
  const PageContent content = InterpretPage(OpenPdf(pdf).PageAt(0));
  EXPECT_TRUE(content.text == u"once");
  EXPECT_EQ(content.glyphs.back().operation, 0U);
}

TEST_F(TextArraysTest, PutsAPointInPlaceOfEachArrayAndItsOperator) {
  const std::optional<TextArrays> arrays = TakeTextArrays("BT [(ab) -20 <6364> -20 (ab)]TJ ET");
  ASSERT_TRUE(arrays);
  // The mark has a space on each side, hence the doubled spaces; without them it could run into a
  // neighbour, as in "Tm[(a)]TJ".
  EXPECT_EQ(arrays->content, "BT  /KxTextArray0 MP  ET");
  ASSERT_EQ(arrays->arrays.size(), 1U);
  const auto elements = arrays->ElementsOf(arrays->arrays[0]);
  ASSERT_EQ(elements.size(), 5U);
  // Strings come back decoded: the hex digits 63 64 are "cd".
  EXPECT_EQ(elements[2].String(), "cd");
  EXPECT_EQ(elements[1].number, elements[3].number) << "a number is spelled once";
  EXPECT_EQ(arrays->numbers, std::vector<std::string>{"-20"});
}

}  // namespace
}  // namespace host
