// A dialog item that draws itself through an offscreen image, so that it does not flicker.
#pragma once

#include "foundation/dialogs/base_item.h"

class IWDGImage : public WDGHandle<WDGImageRef> {
 public:
  using WDGHandle::WDGHandle;

  int32_t GetWidth() const { return WDGImageGetWidth(ref_); }
  int32_t GetHeight() const { return WDGImageGetHeight(ref_); }
  /// A drawer into the image, until `EndWDGDrawer`; null when there is none to be had.
  IWDGDrawer BeginWDGDrawer() const { return WDGImageBeginDrawer(ref_); }
  void EndWDGDrawer() const { WDGImageEndDrawer(ref_); }
};

class BaseWDGImageItem : public BaseWDGItem {
 public:
  /// The host gets `imageOptions` whenever an image is made.
  BaseWDGImageItem(IWDGItem item, void* userData, int32_t imageOptions)
      : BaseWDGItem(item, userData), imageOptions_(imageOptions) {}
  ~BaseWDGImageItem() override { DestroyImage(); }

  /// Has `Draw` draw into the image, or straight to `drawer` where there can be none.
  void BaseDraw(IWDGDrawer drawer) override;
  /// A subclass answers false to draw directly.
  virtual bool UseImage() { return true; }

 private:
  /// Keeps an image that has the size of `bounds`. False when none can be made.
  bool FitImage(const IWDGRect& bounds);
  /// False when the image gives no drawer.
  bool DrawIntoImage();
  void DestroyImage() noexcept;

  IWDGImage image_;
  int32_t imageOptions_;
};
