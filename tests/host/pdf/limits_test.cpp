// Small files that would take without end.

#include <gmock/gmock.h>

#include "host/pdf/content/interpreter.h"
#include "tests/host/siblings/structure_test.h"

namespace host {
namespace {

using LimitsTest = StructureTest;
using testing::HasSubstr;

// A count of zero or less gives an empty string.
std::string Repeated(std::string_view text, int count) {
  std::string repeated;
  while (count-- > 0) repeated += text;
  return repeated;
}

// Returns an empty string when drawing succeeds, so the tests can check both sides of a limit. The
// small scale keeps the picture itself cheap; the cost comes from the content.
std::string FailureToDraw(const PdfBuilder& pdf) {
  return MessageOf([&] { Draw(OpenPdf(pdf).PageAt(0), 0.1); });
}

TEST_F(LimitsTest, GivesUpDrawingAPatternOfMinuteCells) {
  const auto filledWithCells = [](const std::string& step) {
    PdfBuilder pdf;
    const auto pattern =
        pdf.AddStream("0 0 1 1 re f", "/PatternType 1 /PaintType 1 /BBox [0 0 1 1] /XStep " + step + " /YStep " + step);
    pdf.AddPage("/Pattern cs /P scn 0 0 32000 32000 re f", "/Resources << /Pattern << /P " + pattern + " >> >>");
    return pdf;
  };
  // On a page of 612 by 792, a step of 2 puts about 121,000 cells in view and must still draw. A
  // step of 0.001 would put about 4.8 * 10^11 there.
  EXPECT_EQ(FailureToDraw(filledWithCells("2")), "");
  EXPECT_THAT(FailureToDraw(filledWithCells("0.001")), HasSubstr("too long to draw"));
}

TEST_F(LimitsTest, GivesUpDrawingMasksWithinMasks) {
  const auto masked = [](int depth) {
    PdfBuilder pdf;
    const std::string content = "/G gs " + Repeated("0 0 9 9 re f ", 4);
    std::string resources = "/Resources << /ExtGState << /G << >> >> >>";
    // Works from the innermost form outwards: each turn wraps the resources so far in a mask for
    // the next level. With four fills per level and a mask drawn anew for each fill, depth 2 costs
    // 4^3 = 64 fills, but depth 16 costs 4^17, about 1.7 * 10^10.
    while (depth-- > 0) {
      const auto mask = pdf.AddStream(content, "/Subtype /Form /BBox [0 0 9 9] " + resources);
      resources = "/Resources << /ExtGState << /G << /SMask << /S /Alpha /G " + mask + " >> >> >> >>";
    }
    pdf.AddPage(content, resources);
    return pdf;
  };
  EXPECT_EQ(FailureToDraw(masked(2)), "");
  EXPECT_THAT(FailureToDraw(masked(16)), HasSubstr("too long to draw"));
}

TEST_F(LimitsTest, RefusesContentsThatRepeatOneStreamOverAndOver) {
  PdfBuilder pdf;
  // One stored mebibyte of blanks, listed 10,000 times, would expand to about 10 GB.
  const auto stream = pdf.AddStream(std::string(1 << 20, ' '));
  pdf.AddPage("", "/Contents [" + Repeated(stream + " ", 10'000) + "]");
  EXPECT_THAT(MessageOf([&] { InterpretPage(OpenPdf(pdf).PageAt(0)); }), HasSubstr("too much"));
}

TEST_F(LimitsTest, RefusesAnElementWithCountlessAttributesOrClasses) {
  PdfBuilder pdf;
  const auto shared = pdf.Add("<< /O /Layout /Width 1 /Height 1 >>");
  pdf.AddPage(MarkedText(0, 72, 700, "text"));
  // A thousand references to one small dictionary keep the file short while the element's lists
  // grow long. Attributes and classes are read by separate calls, so each must raise its own
  // error.
  pdf.Tag({{"P", {0}, {}, "/A [" + Repeated(shared + " ", 1000) + "] /C [" + Repeated("/Wide ", 1000) + "]"}});
  Document& document = OpenPdf(pdf);
  EXPECT_THAT(MessageOf([&] { TrelliNodeGetAttrs(BlocksOf(document).at(0)); }), HasSubstr("too many attributes"));
  EXPECT_THAT(MessageOf([&] { TrelliNodeGetNumClasses(BlocksOf(document).at(0)); }), HasSubstr("too many classes"));
}

}  // namespace
}  // namespace host
