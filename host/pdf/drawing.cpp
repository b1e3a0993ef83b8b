/*
 * Renders page content or a single image into a bitmap, and encodes bitmaps as PNG. Both kinds of
 * drawing compute a matrix that makes their area fill the requested pixels, then hand a paint
 * callback to one helper that owns the white bitmap and the device over it. Page drawing replays a
 * display list under a budget, so that it can be given up midway.
 */
#include "host/pdf/drawing.h"

#include <cmath>

#include "host/pdf/drawing_budget.h"
#include "host/pdf/kept_display.h"
#include "host/pdf/mask_shadings.h"
#include "host/pdf/mupdf.h"
#include "host/pdf/page.h"
#include "host/runtime/errors.h"

namespace host {
namespace {

using mupdf::Call;
using mupdf::Native;
using mupdf::Own;

constexpr uint8_t kWhite = 0xFF;

/// A pixmap over the bitmap's own samples.
mupdf::Owned<fz_pixmap> PixmapOver(const Bitmap& bitmap) {
  return Own([&](fz_context* context) {
    fz_colorspace* const space = bitmap.format == PixelFormat::kGray ? fz_device_gray(context) : fz_device_rgb(context);
    // The pixmap borrows the samples, so the bitmap must outlive it and its vector must not
    // reallocate. Rows are packed: 10 RGB pixels take a stride of 30 bytes.
    return fz_new_pixmap_with_data(context, space, bitmap.size.width, bitmap.size.height, nullptr, /*alpha=*/0,
                                   bitmap.size.width * static_cast<int>(bitmap.format),
                                   const_cast<uint8_t*>(bitmap.samples.data()));
  });
}

/// Has `paint` draw onto a white bitmap, through a device whose units are pixels.
template <typename Paint>
Bitmap Paper(PixelSize size, PixelFormat format, Paint paint) {
  if (size.width <= 0 || size.height <= 0) Raise(kErrBadParameter);
  // Widened before multiplying, since the product of large sizes could overflow 32 bits.
  const size_t byteCount =
      static_cast<size_t>(size.width) * static_cast<size_t>(size.height) * static_cast<size_t>(format);
  Bitmap bitmap{size, format, std::vector<uint8_t>(byteCount, kWhite)};
  const auto pixmap = PixmapOver(bitmap);
  const auto device = Own([&](fz_context* context) { return fz_new_draw_device(context, fz_identity, pixmap.get()); });
  paint(device.get());
  // Closing finishes the device's pending work, so it has to come before the bitmap is returned.
  Call([&](fz_context* context) { fz_close_device(context, device.get()); });
  return bitmap;
}

/// Moves and scales `area` so that it fills `size`.
Matrix Fitting(const Rect& area, PixelSize size) {
  // An area without width or height would divide by zero below. For example, x from 10 to 110 on a
  // width of 200 moves by -10 and scales by 2, giving 0 to 200.
  if (!area.HasArea()) Raise(kErrBadParameter);
  return Matrix::Translation(-area.x0, -area.y0)
      .Then(Matrix::Scale(size.width / area.Width(), size.height / area.Height()));
}

void PaintImage(fz_context* context, fz_device* device, fz_image* image, fz_matrix matrix) {
  if (image->imagemask != 0) {
    const float black = 0;
    fz_fill_image_mask(context, device, image, matrix, fz_device_gray(context), &black, 1, fz_default_color_params);
    return;
  }
  // The image's own mask becomes a clip around the fill, and needs the matching pop afterwards.
  if (image->mask != nullptr) fz_clip_image_mask(context, device, image->mask, matrix, fz_infinite_rect);
  fz_fill_image(context, device, image, matrix, 1, fz_default_color_params);
  if (image->mask != nullptr) fz_pop_clip(context, device);
}

}  // namespace

Image::Image(fz_image* image) : image_(fz_keep_image(mupdf::Context(), image), mupdf::Drop()) {}

PixelSize Image::Size() const { return {image_->w, image_->h}; }
bool Image::IsStencil() const { return image_->imagemask != 0; }

Bitmap Image::Draw(const Matrix& placement, PixelSize size, PixelFormat format) const {
  // Fitting the box of the placed unit square cancels the placement's offset and size, and leaves
  // its turning and mirroring.
  const fz_matrix matrix = Native(placement.Then(Fitting(placement.Apply(Rect{0, 0, 1, 1}), size)));
  return Paper(size, format, [&](fz_device* device) {
    Call([&](fz_context* context) { PaintImage(context, device, image_.get(), matrix); });
  });
}

Bitmap DrawPage(const Page& page, const Rect& area, PixelSize size, PixelFormat format) {
  // The list is addressed with y negated: an area with y from 0 to 100 becomes -100 to 0.
  const Rect listed = Matrix::Scale(1, -1).Apply(area);
  fz_display_list& list = KeptDisplay::Around(page, Native(listed));
  const fz_matrix matrix = Native(Fitting(listed, size));
  return Paper(size, format, [&](fz_device* device) {
    const fz_rect paper = fz_rect_from_irect({0, 0, size.width, size.height});
    DrawingBudget budget(*device, paper);
    const MaskShadings shadings(*device);
    const bool drawn = mupdf::Try(
        [&](fz_context* context) { fz_run_display_list(context, &list, device, matrix, paper, budget.Cookie()); });
    // Tested before `drawn`, so that a spent budget gets this message whether or not the run
    // itself reported an error.
    if (budget.IsSpent()) Fail("a page takes too long to draw");
    if (!drawn) mupdf::RaiseLastError();
  });
}

std::string EncodePNG(const Bitmap& bitmap) {
  const auto pixmap = PixmapOver(bitmap);
  const auto file = Own([&](fz_context* context) {
    return fz_new_buffer_from_pixmap_as_png(context, pixmap.get(), fz_default_color_params);
  });
  return std::string(mupdf::Bytes(*file));
}

}  // namespace host
