#include "host/siblings/pixwend/pixwend.h"

#include <fstream>

#include "host/pdf/content/content_element.h"
#include "host/pdf/page.h"
#include "host/runtime/owned.h"
#include "host/runtime/paths.h"
#include "host/runtime/table.h"
#include "host/siblings/pixwend/jpeg.h"
#include "host/siblings/pixwend/picture.h"
#include "sdk/pixwend.h"

namespace host {
namespace {

PictureStyle StyleOf(KSCab request) {
  PictureStyle style;
  if (KSCabGetInt(request, "ColorSpace", kPixwendColor) == kPixwendGray) style.format = PixelFormat::kGray;
  if (const int32_t resolution = KSCabGetInt(request, "Resolution", 0); resolution > 0) style.resolution = resolution;
  return style;
}

std::optional<Bitmap> PictureFor(KSCab request) {
  auto* const pageHandle = static_cast<PDPage>(KSCabGetPointer(request, "Page", "PDPage"));
  const Page* const page = pageHandle != nullptr ? &Page::From(pageHandle) : nullptr;
  if (auto* const image = static_cast<PDEImage>(KSCabGetPointer(request, "Image", "PDEImage"))) {
    const PlacedImage& placed = ImageOf(image);
    return PictureOfImage(placed.image, placed.matrix, page, StyleOf(request));
  }
  const auto* const area = static_cast<const KSFixedRect*>(KSCabGetPointer(request, "Rect", "KSFixedRect *"));
  if (page == nullptr || area == nullptr) return std::nullopt;
  return PictureOfArea(*page, FromFixedRect(*area), StyleOf(request));
}

template <std::string (*Encode)(const Bitmap&)>
KSBool WritePicture(KSCab request, uint32_t /*flags*/) {
  const std::string& path = PathString(static_cast<KSPathName>(KSCabGetPointer(request, "OutputFile", "KSPathName")));
  const std::optional<Bitmap> picture = PictureFor(request);
  if (!picture) return false;
  const std::string bytes = Encode(*picture);
  std::ofstream file(path, std::ios::binary);
  file << bytes;
  file.close();
  if (!file) Fail("The picture could not be stored.");

  OwnedCab info(KSCabNew());
  KSCabPutInt(info.get(), "Width", picture->size.width);
  KSCabPutInt(info.get(), "Height", picture->size.height);
  KSCabPutCab(request, "ImageInfo", info.release());
  return true;
}

}  // namespace

void ServePixwend() {
  const auto table = Table<PixwendTable>::Serve();
  table.Bind<PixwendWriteJPEG>(&WritePicture<EncodeJPEG>);
  table.Bind<PixwendWritePNG>(&WritePicture<EncodePNG>);
}

}  // namespace host
