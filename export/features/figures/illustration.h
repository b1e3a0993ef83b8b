// The base of the elements that have a part of a page turned into a picture.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "export/core/elements/base.h"
#include "foundation/files/path_name.h"
#include "foundation/holders.h"

/// A JPEG or PNG file.
struct ConvertedImage {
  miString bytes;
  std::string_view blipKind;  ///< The control word for its format, without the backslash.
  int32_t width = 0;          ///< In pixels; 0 when the converter does not tell.
  int32_t height = 0;
};

/// The destroy procedure of a cabinet's pointer to a host block.
void CabPointerDestroyProc(void* block);

class RTFIllustrationLSE : public RTFBaseLSE {
 public:
  RTFLSEClass Class() const override { return RTFLSEClass::kIllustration; }

  /// At the 72 pixels to the inch of a page, or the 96 of a screen.
  static int32_t ConvertPixelsToTwips(int32_t pixels, bool onScreen = false);

 protected:
  /// Has Pixwend convert the node's one image, or else the area that it covers. Nothing when that fails.
  std::optional<ConvertedImage> ConvertImage(const RTFContext& ctx) const;
  /// Whether the node has content, and in it an image or an area that a picture can be made of.
  bool HasDrawing() const;

 private:
  class TempImageFile;

  static void FetchUserSettings(KSCab request, const RTFContext& ctx);
  /// Names the image or the area. False when the node has neither.
  bool FetchImageSettings(KSCab request, KSCabPointerDestroyProc destroy, PDPage page) const;
  std::optional<KSFixedRect> FindArea() const;
  static bool ExtractImage(KSCab request, const RTFContext& ctx);

  /// A new temporary path, or none. Throws when there is no file system.
  static CKSPathName RetrieveTempImgPath(const RTFContext& ctx);
  /// Removes the file, and releases the path.
  static void ReleaseTempImgPath(CKSPathName& path) noexcept;
};
