// The lists of what a page draws, kept for its pictures.

#include "host/pdf/kept_display.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "host/pdf/document.h"
#include "host/pdf/page.h"
#include "tests/support/documents.h"
#include "tests/support/host_test.h"

namespace host {
namespace {

using KeptDisplayTest = HostTest;

TEST_F(KeptDisplayTest, ServesPicturesOnTheMiddleOfThePageFromAQuarterOnceAsManyHaveWantedOne) {
  // A grid of small squares over the page, which is 612 by 792.
  std::string squares;
  for (int x = 6; x < 612; x += 12) {
    for (int y = 6; y < 792; y += 12) squares += std::to_string(x) + " " + std::to_string(y) + " 4 4 re f ";
  }
  PdfBuilder pdf;
  pdf.AddPage(squares);
  const Page& page = OpenPdf(pdf).PageAt(0);
  // With y down from the top.
  const fz_display_list* const whole = &KeptDisplay::Around(page, {0, -792, 612, 0});
  // Across the middle of the page's width, in its upper half.
  std::vector<const fz_display_list*> served;
  for (int n = 0; n < 4; ++n) {
    const float top = -700 + 20.0F * static_cast<float>(n);
    served.push_back(&KeptDisplay::Around(page, {300, top, 312, top + 10}));
  }
  EXPECT_THAT(std::vector(served.begin(), served.end() - 1), testing::Each(whole));
  EXPECT_NE(served.back(), whole);
}

}  // namespace
}  // namespace host
