#include <gdk-pixbuf/gdk-pixbuf.h>

#include "foundation/entry/plug_in_main.h"
#include "foundation/platform/platform.h"
#include "foundation/resources/icon_bundles.h"
#include "host/viewer/icons.h"
#include "tests/support/host_test.h"

namespace {

using Icon = FoundationTest;

TEST_F(Icon, ComesOutOfItsBundleAsAValidPNG) {
  mdSetLocaleDependentResourceHandle(gHandle);
  KVIconBundle bundle = miGetIconBundle6FromName("Ruvelo.png");
  ASSERT_NE(bundle, nullptr);
  const std::string png = folder().Write("icon.png", bundle->pictures.at(KVIconState::kNormal));

  const std::unique_ptr<GdkPixbuf, decltype(&g_object_unref)> image(gdk_pixbuf_new_from_file(png.c_str(), nullptr),
                                                                    &g_object_unref);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(std::pair(gdk_pixbuf_get_width(image.get()), gdk_pixbuf_get_height(image.get())), std::pair(16, 16));
  ASSERT_EQ(gdk_pixbuf_get_n_channels(image.get()), 4);
  const guint8* pixels = gdk_pixbuf_read_pixels(image.get());
  EXPECT_EQ(std::pair(+pixels[3], +pixels[7]), std::pair(0, 255)) << "The page begins at the second pixel.";
}

}  // namespace
