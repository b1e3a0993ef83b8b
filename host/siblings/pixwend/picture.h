// Choosing the pixels of a picture.
#pragma once

#include <optional>

#include "host/pdf/drawing.h"

namespace host {

struct PictureStyle {
  PixelFormat format = PixelFormat::kRGB;
  /// In dots per inch of the page.
  std::optional<double> resolution;
};

/// `area`, in the space of `Page::DefaultMatrix`, as far as it is on the page. Nothing when none of it is.
std::optional<Bitmap> PictureOfArea(const Page& page, const Rect& area, const PictureStyle& style);

/// An image, turned as `page` shows it. `matrix` maps it to user space. A resolution only ever reduces its pixels.
/// Nothing when it covers no area.
std::optional<Bitmap> PictureOfImage(const Image& image, const Matrix& matrix, const Page* page,
                                     const PictureStyle& style);

}  // namespace host
