#include "export/features/figures/illustration.h"

#include <memory>
#include <utility>

#include "export/features/figures/figure_image.h"
#include "export/features/pages/rects.h"
#include "foundation/callback.h"
#include "foundation/memory/host_memory.h"
#include "foundation/policy/ruvelo/errors.h"
#include "foundation/smart_page.h"
#include "sdk/pd_model.h"
#include "sdk/pixwend.h"

namespace {

constexpr int32_t kOwnResolution = -1;
constexpr int32_t kTwipsPerInch = 1440;

// The names under which a cabinet keeps pointers of these types.
constexpr const char* TypeName(PDEImage) { return "PDEImage"; }
constexpr const char* TypeName(KSFixedRect*) { return "KSFixedRect *"; }
constexpr const char* TypeName(PDPage) { return "PDPage"; }

template <typename Pointer>
void KSCabPutPointerTypeSafe(KSCab cab, const char* key, Pointer pointer, KSCabPointerDestroyProc destroy = nullptr) {
  KSCabPutPointer(cab, key, TypeName(pointer), pointer, destroy);
}

int32_t DotsPerInch(ImageResolution resolution) {
  constexpr int32_t kDots[] = {72, 96, 150, 300, 600};
  const auto index = static_cast<size_t>(resolution);
  return index < std::size(kDots) ? kDots[index] : kOwnResolution;
}

/// Empty when the file cannot be read.
miString ReadImageFile(const CKSPathName& path) {
  KSItemPropsRec props;
  KSFile opened = nullptr;
  if (KSFileSysGetItemProps(path.fileSys(), path.path(), &props) != 0 || props.fileSize > INT32_MAX ||
      KSFileSysOpenFile(path.fileSys(), path.path(), kFileRead, &opened) != 0) {
    return {};
  }
  const ScopedFile file(opened);
  const ScopedStm stream(KSFileStmRdOpen(file.get(), 0));
  const auto size = static_cast<int32_t>(props.fileSize);
  miString bytes(props.fileSize, '\0');
  if (KSStmRead(bytes.data(), 1, size, stream.get()) != size) bytes.clear();
  return bytes;
}

}  // namespace

class RTFIllustrationLSE::TempImageFile {
 public:
  explicit TempImageFile(const RTFContext& ctx) : path_(RetrieveTempImgPath(ctx)) {}
  TempImageFile(const TempImageFile&) = delete;
  TempImageFile& operator=(const TempImageFile&) = delete;
  ~TempImageFile() { ReleaseTempImgPath(path_); }

  const CKSPathName& path() const { return path_; }

 private:
  CKSPathName path_;
};

void CabPointerDestroyProc(void* block) { KSIfNotNullFree(block); }

int32_t RTFIllustrationLSE::ConvertPixelsToTwips(int32_t pixels, bool onScreen) {
  return SaturateToInt32(int64_t{pixels} * kTwipsPerInch / (onScreen ? 96 : 72));
}

std::optional<ConvertedImage> RTFIllustrationLSE::ConvertImage(const RTFContext& ctx) const {
  if (GetPageNumber() < 0) return std::nullopt;
  const CSmartPDPage page(ctx.doc, GetPageNumber());
  const CallBackProc<KSCabPointerDestroyProc> destroy(&CabPointerDestroyProc);
  const ScopedCab request(KSCabNew());
  FetchUserSettings(request.get(), ctx);
  if (page.get() == nullptr || !FetchImageSettings(request.get(), destroy.get(), page)) return std::nullopt;

  const TempImageFile file(ctx);
  if (file.path().path() == nullptr) return std::nullopt;
  KSCabPutPathName(request.get(), "OutputFile", file.path().fileSys(), file.path().copyOfPath());
  KSCabPutPointerTypeSafe(request.get(), "Page", page.get());
  bool converted = false;
  // The text is worth having even without a picture that cannot be drawn.
  miTry([&] { converted = ExtractImage(request.get(), ctx); });
  if (!converted) return std::nullopt;

  KSCab info = KSCabGetCab(request.get(), "ImageInfo");
  ConvertedImage image{.bytes = ReadImageFile(file.path()),
                       .blipKind = ctx.GetImageFormat() == ImageFormat::kPNG ? "pngblip" : "jpegblip",
                       .width = KSCabGetInt(info, "Width", 0),
                       .height = KSCabGetInt(info, "Height", 0)};
  if (image.bytes.empty()) return std::nullopt;
  return image;
}

bool RTFIllustrationLSE::HasDrawing() const {
  return !Kids(Node()).empty() && (GetImagePDEObject(Node()) != nullptr || FindArea());
}

void RTFIllustrationLSE::FetchUserSettings(KSCab request, const RTFContext& ctx) {
  KSCabPutInt(request, "ColorSpace", ctx.GetImageColorspace() == ImageColorSpace::kGray ? kPixwendGray : kPixwendColor);
  KSCabPutInt(request, "Resolution", ctx.DoChangeResolution() ? DotsPerInch(ctx.GetImageResolution()) : kOwnResolution);
}

bool RTFIllustrationLSE::FetchImageSettings(KSCab request, KSCabPointerDestroyProc destroy, PDPage page) const {
  if (PDEImage image = GetImagePDEObject(Node())) {
    KSCabPutPointerTypeSafe(request, "Image", image);
    return true;
  }
  const std::optional<KSFixedRect> area = FindArea();
  if (!area) return false;
  HostBlock<KSFixedRect> shown(new (KSSureMalloc(sizeof(KSFixedRect))) KSFixedRect(*area));
  miTry([&] {
    KSFixedMatrix matrix;
    PDPageGetDefaultMatrix(page, &matrix);
    KSFixedMatrixTransformRect(shown.get(), &matrix, shown.get());
  });
  KSCabPutPointerTypeSafe(request, "Rect", shown.release(), destroy);
  return true;
}

std::optional<KSFixedRect> RTFIllustrationLSE::FindArea() const {
  if (const std::optional<KSFixedRect> stated = Props().GetBBox()) return stated;
  KSFixedRect box = NodeBox(Node());
  if (IsBBoxValid(&box)) return box;
  for (TrelliNode kid : Kids(Node())) {
    if (!IsMarkedContent(kid)) continue;
    TrelliContentGetBBox(TrelliNodeGetContent(kid), &box);
    if (IsBBoxValid(&box)) return box;
  }
  return std::nullopt;
}

bool RTFIllustrationLSE::ExtractImage(KSCab request, const RTFContext& ctx) {
  return (ctx.GetImageFormat() == ImageFormat::kPNG ? PixwendWritePNG(request, 0) : PixwendWriteJPEG(request, 0)) == 1;
}

CKSPathName RTFIllustrationLSE::RetrieveTempImgPath(const RTFContext& ctx) {
  KSFileSys fileSys = KSGetPreferredFileSys();
  if (fileSys == nullptr) fileSys = KSGetDefaultFileSys();
  if (fileSys == nullptr) throw internal_error(ctx.doc, __LINE__, __FILE__);
  CKSPathName path;
  path.put(KSFileSysGetTempPathName(fileSys, nullptr), fileSys);
  return path;
}

void RTFIllustrationLSE::ReleaseTempImgPath(CKSPathName& path) noexcept {
  if (path.path() != nullptr) miIgnoreErrors([&path] { path.rmFile(); });
  path = CKSPathName();
}
