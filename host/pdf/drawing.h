// Drawing pages and images into pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/pdf/geometry.h"

struct fz_image;

namespace host {

class Page;

/// The value is the number of bytes in a pixel.
enum class PixelFormat : int32_t { kGray = 1, kRGB = 3 };

struct PixelSize {
  int32_t width = 0;
  int32_t height = 0;

  bool operator==(const PixelSize&) const = default;
};

/// Opaque pixels in rows from the top, without padding.
struct Bitmap {
  PixelSize size;
  PixelFormat format = PixelFormat::kRGB;
  std::vector<uint8_t> samples;

  bool operator==(const Bitmap&) const = default;
};

/// An image of a page's content, not yet decoded. Copies share it.
class Image {
 public:
  /// Takes a reference of its own.
  explicit Image(fz_image* image);

  PixelSize Size() const;
  /// Whether it is only a shape, which the page paints in a colour of its own.
  bool IsStencil() const;
  /// Decodes it onto white and resamples it. `placement` maps the unit square, with the image's first row at y = 0, to
  /// a space with y down; only the way in which it turns and mirrors the image counts.
  Bitmap Draw(const Matrix& placement, PixelSize size, PixelFormat format) const;

 private:
  std::shared_ptr<fz_image> image_;
};

/// Draws `area` of the page's content, without annotations, onto white. `area` is in the space of
/// `Page::DefaultMatrix`.
Bitmap DrawPage(const Page& page, const Rect& area, PixelSize size, PixelFormat format);

/// The bytes of a PNG file.
std::string EncodePNG(const Bitmap& bitmap);

}  // namespace host
