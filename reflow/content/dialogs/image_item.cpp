/*
 * Drawing goes into an offscreen image that is kept from one draw to the next and made anew when
 * the item's size changes; without an image or its drawer, the item draws directly.
 */
#include "reflow/content/dialogs/image_item.h"

#include <utility>

#include "foundation/holders.h"

void BaseWDGImageItem::BaseDraw(IWDGDrawer drawer) {
  if (!UseImage() || !FitImage(BoundsOf(drawer))) return Draw(drawer);
  const bool drawn = DrawIntoImage();
  drawer.DrawWDGImage(image_, {});
  if (!drawn) Draw(drawer);
}

bool BaseWDGImageItem::FitImage(const IWDGRect& bounds) {
  if (getWDGImage() == nullptr) return false;
  if (image_ != nullptr && (image_.GetWidth() != bounds.Width() || image_.GetHeight() != bounds.Height())) {
    DestroyImage();
  }
  if (image_ == nullptr) image_ = WDGImageCreate(bounds.Width(), bounds.Height(), imageOptions_);
  return image_ != nullptr;
}

bool BaseWDGImageItem::DrawIntoImage() {
  const IWDGDrawer drawer = image_.BeginWDGDrawer();
  if (drawer == nullptr) return false;
  // Ends the image's drawer when the scope is left, even by an exception, so `BaseDraw` shows the
  // image only after drawing has ended.
  const HostHandle<WDGImageRef, WDGImageEndDrawer> drawing(image_);
  drawer.ClearRect(BoundsOf(drawer));
  Draw(drawer);
  return true;
}

void BaseWDGImageItem::DestroyImage() noexcept {
  miIgnoreErrors([image = std::exchange(image_, {})] {
    if (image != nullptr && getWDGImage() != nullptr) WDGImageDestroy(image);
  });
}
