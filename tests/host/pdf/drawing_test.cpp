/*
 * Builds small PDF documents in memory, draws them and compares single samples of the pictures,
 * where 0 is black and 255 is white. For the soft masks, SpotShadings stores the colour functions
 * in a builder, MaskedBySpotShading adds a page for each shading to that same builder, and the
 * document is opened only once all its pages are there. The later tests draw chosen areas of
 * pages, after edits and after other pictures, so that anything kept from an earlier picture would
 * show as a wrong sample.
 */
#include "host/pdf/drawing.h"

#include <gmock/gmock.h>

#include "tests/support/documents.h"
#include "tests/support/host_test.h"

namespace host {
namespace {

using DrawingTest = HostTest;

/// A gradient from no ink to full ink in a colour space of spot colours.
struct SpotShading {
  const char* name;
  // PDF source of the colour space array, holding a reference to a function in the builder that
  // made it, so it is valid only in that builder's document.
  std::string space;
  // The /C0 and /C1 entries, with one number for each spot colour in `space`.
  std::string ends;
};

std::vector<SpotShading> SpotShadings(PdfBuilder& pdf) {
  // The function finds the tint t on the stack and leaves 0 t 0 0, so a tint of 1 becomes full
  // magenta without cyan, yellow or black.
  const auto tintToMagenta = pdf.AddStream("{ 0 exch 0 0 }", "/FunctionType 4 /Domain [0 1] /Range [0 1 0 1 0 1 0 1]");
  // Takes two tints and uses their mean as magenta: 1 and 1 give 0 1 0 0, the same end colour as
  // the single spot colour.
  const auto tintsToMagenta =
      pdf.AddStream("{ add 2 div 0 exch 0 0 }", "/FunctionType 4 /Domain [0 1 0 1] /Range [0 1 0 1 0 1 0 1]");
  return {{"Separation", "[/Separation /Spot /DeviceCMYK " + tintToMagenta + "]", "/C0 [0] /C1 [1]"},
          {"DeviceN", "[/DeviceN [/SpotA /SpotB] /DeviceCMYK " + tintsToMagenta + "]", "/C0 [0 0] /C1 [1 1]"}};
}

/// A red square that shows through a soft mask of type `mask`, a form that paints the shading across it from left to
/// right.
PdfBuilder::Ref MaskedBySpotShading(PdfBuilder& pdf, const SpotShading& shading, std::string_view mask = "Luminosity",
                                    std::string_view pageEntries = "") {
  // The tint grows linearly from x = 100 to x = 500, the sides of the square, so it is 0.5 at x =
  // 300. /Extend paints beyond both ends as well, which leaves no part of the form without paint.
  const auto shade = pdf.Add("<< /ShadingType 2 /ColorSpace " + shading.space +
                             " /Coords [100 0 500 0] /Extend [true true] /Function << /FunctionType 2 /Domain [0 1] " +
                             shading.ends + " /N 1 >> >>");
  const auto form = pdf.AddStream("/Sh sh",
                                  "/Type /XObject /Subtype /Form /BBox [0 0 612 792] /Group << /S "
                                  "/Transparency /CS /DeviceGray >> /Resources << /Shading << /Sh " +
                                      shade + " >> >>");
  // Q drops the mask before the black rule is drawn above the square. The rule therefore shows
  // that the page goes on being drawn normally after the masked fill.
  return pdf.AddPage("q /Masked gs 1 0 0 rg 100 100 400 400 re f Q 0 g 100 596 400 8 re f",
                     "/Resources << /ExtGState << /Masked << /SMask << /S /" + std::string(mask) + " /G " + form +
                         " >> >> >> >> " + std::string(pageEntries));
}

uint8_t GreyAt(const Bitmap& bitmap, int32_t x, int32_t y) {
  // Holds for pictures with one byte per pixel and rows without padding: at a width of 153, the
  // point (27, 120) is sample 120 * 153 + 27 = 18387. The cast comes first so that the product is
  // formed in size_t, and at() throws for an index past the end.
  return bitmap.samples.at(static_cast<size_t>(y) * bitmap.size.width + x);
}

TEST_F(DrawingTest, DrawsSpotColourShadingsInALuminosityMask) {
  PdfBuilder pdf;
  for (const SpotShading& shading : SpotShadings(pdf)) MaskedBySpotShading(pdf, shading);
  Document& document = OpenPdf(pdf);
  for (int32_t number = 0; number < document.PageCount(); ++number) {
    SCOPED_TRACE(number);
    const Bitmap bitmap = Draw(document.PageAt(number), 0.25);
    // In device space y is down: the square spans rows 73 to 173, the rule lies at row 48.
    EXPECT_LT(GreyAt(bitmap, 50, 48), 64);
    // At a scale of 0.25, column 27 is x = 108 on the page, where the tint is about 0.02, and
    // column 123 is x = 492, where it is about 0.98. No ink is light and lets the square through;
    // magenta is darker and holds it back.
    const uint8_t opaque = GreyAt(bitmap, 27, 120);
    const uint8_t translucent = GreyAt(bitmap, 123, 120);
    EXPECT_LT(opaque, translucent) << "the mask makes the square fade from left to right";
    // Even full magenta has some luminosity, so the right end of the square must still leave a
    // trace on the white page.
    EXPECT_LT(translucent, 255);
  }
}

TEST_F(DrawingTest, DrawsSpotColourShadingsInAnAlphaMask) {
  PdfBuilder pdf;
  for (const SpotShading& shading : SpotShadings(pdf)) MaskedBySpotShading(pdf, shading, "Alpha");
  Document& document = OpenPdf(pdf);
  for (int32_t number = 0; number < document.PageCount(); ++number) {
    SCOPED_TRACE(number);
    const Bitmap bitmap = Draw(document.PageAt(number), 0.25);
    // The shading is opaque wherever it paints, and so is the square.
    EXPECT_LT(GreyAt(bitmap, 27, 120), 128);
    // An alpha mask takes only the opacity of the form, not its colours, so both ends of the
    // gradient must give exactly the same sample.
    EXPECT_EQ(GreyAt(bitmap, 123, 120), GreyAt(bitmap, 27, 120));
  }
}

TEST_F(DrawingTest, DrawsAPageThatIsATransparencyGroupInTheGroupsColourSpace) {
  PdfBuilder pdf;
  pdf.AddPage("1 0 0 rg 0 0 612 792 re f", "/Group << /S /Transparency /CS /DeviceGray >>");
  const Page& page = OpenPdf(pdf).PageAt(0);
  // The picture is asked for in RGB while the page's group blends in grey, so the colour has to
  // pass through grey on its way. The area is the crop box after the default matrix, squeezed into
  // 4 by 4 pixels.
  const Bitmap bitmap = DrawPage(page, page.DefaultMatrix().Apply(page.CropBox()), {4, 4}, PixelFormat::kRGB);
  const uint8_t* const pixel = &bitmap.samples.at(0);
  EXPECT_LT(pixel[0], 128) << "red, blended in grey, is a dark grey";
  // Three equal channels prove the passage through grey; red drawn straight into RGB would leave
  // the first channel far above the other two.
  EXPECT_EQ(pixel[0], pixel[1]);
  EXPECT_EQ(pixel[0], pixel[2]);
}

TEST_F(DrawingTest, DrawsEachPartOfAPageAsThePageIsNow) {
  PdfBuilder pdf;
  pdf.AddPage("0 0 306 792 re f");
  pdf.AddPage("306 0 306 792 re f");
  Document& document = OpenPdf(pdf);
  // Looks the page up anew for each call and reduces the area to 2 by 2 pixels, of which it reads
  // the first.
  const auto inkOf = [&](int32_t number, const Rect& area) {
    return GreyAt(DrawPage(document.PageAt(number), area, {2, 2}, PixelFormat::kGray), 0, 0);
  };
  // The two areas leave out the strip from 300 to 312, because the edge of the filled half lies at
  // 306 and would blend into grey there.
  const Rect left{0, 0, 300, 792};
  const Rect right{312, 0, 612, 792};
  EXPECT_EQ(inkOf(0, left), 0);
  EXPECT_EQ(inkOf(0, right), 255);
  EXPECT_EQ(inkOf(1, left), 255) << "another page draws its own content";
  EXPECT_EQ(inkOf(1, right), 0);
  // Page 0 is asked for again after page 1, so content kept from the other page would give 255
  // here.
  EXPECT_EQ(inkOf(0, left), 0);
  // The new content fills the right half instead of the left, so both expected values swap.
  document.PageAt(0).Dict().Put("Contents", document.NewStream("306 0 306 792 re f"));
  EXPECT_EQ(inkOf(0, left), 255) << "an edit is drawn";
  EXPECT_EQ(inkOf(0, right), 0);
}

TEST_F(DrawingTest, DrawsEachOfManyPartsOfAPageAsItDrawsAlone) {
  // Strokes, a clip, fills and 60 lines of text all cross the borders of the areas below, so an
  // object left out or cut wrongly in one part changes its samples.
  std::string content = "0.5 g 0 396 612 60 re f 0 g 2 w 0 0 m 612 792 l S 612 0 m 0 792 l S ";
  content += "q 150 150 312 492 re W n 0.3 g 0 300 612 40 re f Q ";
  for (int line = 0; line < 60; ++line)
    content +=
        "BT /F1 9 Tf 20 " + std::to_string(760 - 12 * line) + " Td (Words in a line that crosses the page) Tj ET ";
  PdfBuilder pdf;
  pdf.AddPage(content);
  std::vector<Rect> areas;
  // Gives 13 rows of 12 areas. Each is 50 by 70 but the steps are 47 and 57, so neighbours overlap
  // by 3 and 13 units.
  for (double y = 5; y < 720; y += 57) {
    for (double x = 3; x < 560; x += 47) areas.push_back({x, y, x + 50, y + 70});
  }
  Document& document = OpenPdf(pdf);
  for (const Rect& area : areas) {
    SCOPED_TRACE(testing::Message() << area.x0 << " " << area.y0);
    // The picture to compare with comes from a freshly opened document that has drawn nothing
    // before, while `document` stays open through the loop and carries along whatever it keeps
    // from earlier areas.
    const Bitmap alone = DrawPage(OpenPdf(pdf).PageAt(0), area, {100, 140}, PixelFormat::kGray);
    EXPECT_TRUE(DrawPage(document.PageAt(0), area, {100, 140}, PixelFormat::kGray) == alone);
  }
}

}  // namespace
}  // namespace host
