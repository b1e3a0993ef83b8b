/*
 * Serves the drawer and image suites by recording texts instead of painting. Drawing an image
 * appends its texts to those of the drawer. Ports, images and created drawers are heap objects
 * that live until the caller hands them back to the matching release or destroy function, and each
 * carries a counter for its kind.
 */
#include "host/dialogs/drawing.h"

#include <algorithm>
#include <utility>

#include "host/dialogs/suites/serve.h"
#include "host/dialogs/text_metrics.h"
#include "host/runtime/live_handles.h"

namespace {

host::HandleCount gLiveImages("dialog image");
host::HandleCount gLivePorts("port");
host::HandleCount gLiveDrawers("drawer");

}  // namespace

struct _Opaque_WDGPort {
  host::Counted<gLivePorts> counted;
};

struct _Opaque_WDGImage {
  host::Drawer surface;
  bool beingDrawn = false;
  host::Counted<gLiveImages> counted;
};

namespace host {
namespace {

// Only drawers made by WDGDrawerCreate are of this type. WDGDrawerDestroy casts to it and deletes,
// so it must not be given the surface that lies inside an image.
struct PortDrawer : Drawer {
  Counted<gLiveDrawers> counted;
};

void ClearRect(WDGDrawerRef drawer, const WDGRect* area) {
  // The texts are recorded without positions, so they can be dropped only when the area covers the
  // whole drawer. With bounds of (0, 0, 100, 50), clearing (0, 0, 100, 40) keeps them all.
  const WDGRect& all = drawer->bounds;
  if (area->left <= all.left && area->top <= all.top && area->right >= all.right && area->bottom >= all.bottom) {
    drawer->texts.clear();
  }
}

void ServeDrawers() {
  const auto suite = ServeSuite<WDGDrawerSuite>();
  suite.Bind<WDGDrawerAcquirePort>([](void* /*platformWindow*/) { return new _Opaque_WDGPort(); });
  suite.Bind<WDGDrawerReleasePort>([](WDGPortRef port) { delete port; });
  suite.Bind<WDGDrawerCreate>([](WDGPortRef /*port*/, const WDGRect* bounds, WDGFont /*font*/) -> WDGDrawerRef {
    return new PortDrawer{{*bounds}};
  });
  suite.Bind<WDGDrawerDestroy>([](WDGDrawerRef drawer) { delete static_cast<PortDrawer*>(drawer); });
  suite.Bind<WDGDrawerGetBounds>([](WDGDrawerRef drawer, WDGRect* bounds) { *bounds = drawer->bounds; });
  suite.Bind<WDGDrawerClearRect>(&ClearRect);
  suite.Bind<WDGDrawerDrawImage>([](WDGDrawerRef drawer, WDGImageRef image, const WDGPoint* /*topLeft*/) {
    std::ranges::copy(image->surface.texts, std::back_inserter(drawer->texts));
  });
  suite.Ignore<WDGDrawerSetFont>();
  suite.Bind<WDGDrawerGetTextHeight>(
      [](WDGDrawerRef /*drawer*/, const char16_t* text, int16_t width) { return WrappedHeight(text, width); });
}

void ServeImages() {
  const auto suite = ServeSuite<WDGImageSuite>();
  suite.Bind<WDGImageCreate>([](int32_t width, int32_t height, int32_t /*options*/) {
    // A width or height of 0 or less gives null instead of an image.
    return width > 0 && height > 0 ? new _Opaque_WDGImage{{{0, 0, width, height}}} : nullptr;
  });
  suite.Bind<WDGImageDestroy>([](WDGImageRef image) { delete image; });
  suite.Bind<WDGImageGetWidth>([](WDGImageRef image) { return image->surface.bounds.Width(); });
  suite.Bind<WDGImageGetHeight>([](WDGImageRef image) { return image->surface.bounds.Height(); });
  // An image lends out its surface once at a time: a second begin before the end returns null.
  suite.Bind<WDGImageBeginDrawer>(
      [](WDGImageRef image) { return std::exchange(image->beingDrawn, true) ? nullptr : &image->surface; });
  suite.Bind<WDGImageEndDrawer>([](WDGImageRef image) { image->beingDrawn = false; });
}

}  // namespace

void ServeDrawing() {
  ServeDrawers();
  ServeImages();
}

}  // namespace host
