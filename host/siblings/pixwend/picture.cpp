#include "host/siblings/pixwend/picture.h"

#include <cmath>

#include "host/pdf/page.h"
#include "host/siblings/pixwend/jpeg.h"

namespace host {
namespace {

constexpr double kPointsPerInch = 72;
constexpr double kDefaultResolution = 150;
/// Bounds the memory that one picture takes.
constexpr double kMaxPixelCount = 24e6;

/// Whole pixels, reduced in proportion where there would be too many.
PixelSize Bounded(double width, double height) {
  const double scale =
      std::min({1.0, std::sqrt(kMaxPixelCount / (width * height)), kMaxJPEGSide / std::max(width, height)});
  const auto pixels = [&](double side) { return static_cast<int32_t>(std::max(std::round(side * scale), 1.0)); };
  return {pixels(width), pixels(height)};
}

/// How many of the image's own pixels lie across and down its bounds, once it is turned.
Point TurnedSize(PixelSize size, const Matrix& placement) {
  const double perRowUnit = size.width / std::hypot(placement.a, placement.b);
  const double perColumnUnit = size.height / std::hypot(placement.c, placement.d);
  return {std::abs(placement.a) * perRowUnit + std::abs(placement.c) * perColumnUnit,
          std::abs(placement.b) * perRowUnit + std::abs(placement.d) * perColumnUnit};
}

}  // namespace

std::optional<Bitmap> PictureOfArea(const Page& page, const Rect& area, const PictureStyle& style) {
  const Rect visible = Intersection(area, page.DefaultMatrix().Apply(page.CropBox()));
  if (!visible.HasArea()) return std::nullopt;
  const double scale = style.resolution.value_or(kDefaultResolution) / kPointsPerInch;
  return DrawPage(page, visible, Bounded(visible.Width() * scale, visible.Height() * scale), style.format);
}

std::optional<Bitmap> PictureOfImage(const Image& image, const Matrix& matrix, const Page* page,
                                     const PictureStyle& style) {
  constexpr Rect kUnitSquare{0, 0, 1, 1};
  if (!std::isnormal(matrix.a * matrix.d - matrix.b * matrix.c)) return std::nullopt;
  const Matrix placement = matrix.Then(page != nullptr ? page->FlippedMatrix() : Matrix::Scale(1, -1));
  const Rect bounds = placement.Apply(kUnitSquare);
  if (!bounds.HasArea()) return std::nullopt;

  Point pixels = TurnedSize(image.Size(), placement);
  if (style.resolution) {
    const double scale = *style.resolution / kPointsPerInch;
    pixels = {std::min(pixels.x, bounds.Width() * scale), std::min(pixels.y, bounds.Height() * scale)};
  }
  const PixelSize size = Bounded(pixels.x, pixels.y);
  // Only the page knows the colour of a stencil.
  if (image.IsStencil() && page != nullptr) {
    return DrawPage(*page, matrix.Then(page->DefaultMatrix()).Apply(kUnitSquare), size, style.format);
  }
  return image.Draw(placement, size, style.format);
}

}  // namespace host
