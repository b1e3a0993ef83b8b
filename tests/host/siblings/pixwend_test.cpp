/*
 * Has Pixwend write parts of small made pages as JPEG and PNG, then checks them with a decoder
 * that shares no code with the host. A test builds a page with PageWith, describes the picture
 * through AskForImage or AskForArea, and lets ExpectPicture write and decode it. The request
 * cabinet carries everything between these steps, so asking has to come before expecting.
 */
#include "sdk/pixwend.h"

#include <gmock/gmock.h>

#include <sstream>

#include "host/pdf/content/content_element.h"
#include "host/pdf/content/interpreter.h"
#include "host/runtime/owned.h"
#include "host/runtime/paths.h"
#include "tests/support/documents.h"
#include "tests/support/host_test.h"

namespace host {
namespace {

/// Colours by their initials, in the order top left, top right, bottom left, bottom right.
using Corners = std::string;

/// A picture file as another decoder reads it.
struct Decoded {
  PixelSize size;
  Corners corners;
};

Decoded Decode(const std::string& path) {
  // Each channel counts as on from 128 up, and the three bits index the string of initials: red is
  // 4, R, and white is 7, W. This coarse reading lets the slight colour shifts of JPEG pass.
  const std::string script = R"(
import sys
from PIL import Image
picture = Image.open(sys.argv[1]).convert("RGB")
width, height = picture.size
corners = [picture.getpixel((x, y)) for y in (0, height - 1) for x in (0, width - 1)]
print(width, height, "".join("KBGCRMYW"[r // 128 * 4 + g // 128 * 2 + b // 128] for r, g, b in corners))
)";
  Decoded decoded;
  std::istringstream(RunProgram({"/usr/bin/python3", "-c", script, path}).out) >> decoded.size.width >>
      decoded.size.height >> decoded.corners;
  return decoded;
}

// Holds the request together with the image and the rectangle that it points to, so that they
// outlive the call that asks and are still there when the picture is written.
class PixwendTest : public HostTest {
 protected:
  /// With the image /Quad, whose 200 by 100 pixels are red, green, blue and black, and /Masked, which is the same with
  /// a transparent left half.
  static Page& PageWith(const std::string& content, const std::string& entries = "") {
    std::string samples;
    for (int y = 0; y < 100; ++y) {
      // Whole-number division picks the quadrant: the pixel at x 150, y 20 gets 0 * 2 + 1, which
      // is green in the palette.
      for (int x = 0; x < 200; ++x) samples += static_cast<char>(y / 50 * 2 + x / 100);
    }
    const std::string image =
        "/Subtype /Image /Width 200 /Height 100 /BitsPerComponent 8"
        " /ColorSpace [/Indexed /DeviceRGB 3 <FF0000 00FF00 0000FF 000000>]";
    PdfBuilder pdf;
    // A soft mask may differ in size from its image and is stretched over it, so one row of 100
    // clear and 100 opaque samples serves all 100 rows.
    const auto mask = pdf.AddStream(std::string(100, '\0') + std::string(100, '\xFF'),
                                    "/Subtype /Image /Width 200 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceGray");
    const auto quad = pdf.AddStream(samples, image);
    const auto masked = pdf.AddStream(samples, image + " /SMask " + mask);
    pdf.AddPage(content, entries + " /Resources << /XObject << /Quad " + quad + " /Masked " + masked + " >> >>");
    return OpenPdf(pdf).PageAt(0);
  }

  void Ask(Page& page, int32_t resolution) {
    // A new cabinet for each request keeps an Image, Rect or ColorSpace of an earlier one from
    // lingering. The path's handle is released to the cabinet, so nothing here frees it.
    request_.reset(KSCabNew());
    KSCabPutPathName(request_.get(), "OutputFile", nullptr, NewPath(path_).release());
    KSCabPutPointer(request_.get(), "Page", "PDPage", page.Handle(), nullptr);
    KSCabPutInt(request_.get(), "Resolution", resolution);
  }

  void AskForImage(Page& page, int32_t resolution = -1) {
    Ask(page, resolution);
    // The first thing that the page draws is the image asked for; at() throws if the page draws
    // nothing.
    image_ = ContentElement::Of(InterpretPage(page).drawings.at(0));
    KSCabPutPointer(request_.get(), "Image", "PDEImage", image_.Handle(), nullptr);
  }

  void AskForArea(Page& page, const Rect& area, int32_t resolution) {
    Ask(page, resolution);
    area_ = ToFixedRect(area);
    KSCabPutPointer(request_.get(), "Rect", "KSFixedRect *", &area_, nullptr);
  }

  /// Expects the same picture in both formats.
  void ExpectPicture(PixelSize size, const Corners& corners) {
    // Both formats go to the same path, so the second write has to replace the first file.
    for (const bool png : {false, true}) {
      ASSERT_TRUE(png ? PixwendWritePNG(request_.get(), 0) : PixwendWriteJPEG(request_.get(), 0));
      EXPECT_THAT(ReadFile(path_), testing::StartsWith(png ? "\x89PNG" : "\xFF\xD8"));
      // The size that the writer reports in the request is checked apart from the size found in
      // the file.
      KSCab info = KSCabGetCab(request_.get(), "ImageInfo");
      EXPECT_EQ((PixelSize{KSCabGetInt(info, "Width", 0), KSCabGetInt(info, "Height", 0)}), size);
      const Decoded decoded = Decode(path_);
      EXPECT_EQ(decoded.size, size);
      EXPECT_EQ(decoded.corners, corners);
    }
  }

  const std::string path_ = folder() / "picture";
  OwnedCab request_;

 private:
  ContentElement image_;
  KSFixedRect area_;
};

TEST_F(PixwendTest, AnImageComesAsThePageShowsIt) {
  // At 72 points the image is one inch wide, so 96 gives 96 pixels, while 600 does not enlarge it
  // beyond its own 200. A negative height swaps the rows, and a quarter turn clockwise brings blue
  // to the top left. In the image mask, zero bits paint blue and set bits leave the white page, so
  // one row reads BW at top and bottom alike.
  const struct {
    const char* content;
    const char* entries;
    int32_t resolution;
    PixelSize size;
    Corners corners;
  } cases[] = {
      {"72 0 0 36 9 9 cm /Quad Do", "", -1, {200, 100}, "RGBK"},
      {"72 0 0 36 9 9 cm /Quad Do", "", 96, {96, 48}, "RGBK"},
      {"72 0 0 36 9 9 cm /Quad Do", "", 600, {200, 100}, "RGBK"},
      {"72 0 0 -36 9 99 cm /Quad Do", "", -1, {200, 100}, "BKRG"},
      {"72 0 0 36 9 9 cm /Quad Do", "/Rotate 90", -1, {100, 200}, "BRKG"},
      {"72 0 0 36 9 9 cm /Masked Do", "", -1, {200, 100}, "WGWK"},
      {"0 0 1 rg 16 0 0 16 9 9 cm BI /IM true /W 16 /H 1 /F /AHx ID 00FF> EI", "", -1, {16, 1}, "BWBW"},
  };
  for (const auto& [content, entries, resolution, size, corners] : cases) {
    SCOPED_TRACE(std::string(content) + entries);
    AskForImage(PageWith(content, entries), resolution);
    ExpectPicture(size, corners);
  }
}

TEST_F(PixwendTest, AnAreaIsMeasuredFromTheCropBoxAndCutToIt) {
  Page& page = PageWith("144 0 0 72 100 200 cm /Quad Do", "/CropBox [100 200 400 400]");
  // Cut to the crop box, the area is 144 by 72 points, and 300 by 150 pixels make that 150 to the
  // inch.
  AskForArea(page, {-500, -500, 144, 72}, -1);
  ExpectPicture({300, 150}, "RGBK");

  // This starts in the middle of the image's lower half: 72 points of black, then 72 points of
  // bare page.
  AskForArea(page, {72, 0, 216, 36}, 72);
  // This has to follow AskForArea, which starts a new cabinet.
  KSCabPutInt(request_.get(), "ColorSpace", kPixwendGray);
  ExpectPicture({144, 36}, "KWKW");

  // The crop box is only 300 by 200 points, so nothing of this area is left to write.
  AskForArea(page, {900, 900, 950, 950}, -1);
  EXPECT_FALSE(PixwendWritePNG(request_.get(), 0));
}

}  // namespace
}  // namespace host
