// The element of a figure, which becomes a picture.
#pragma once

#include <memory>

#include "export/core/writer/write_stream.h"
#include "export/features/figures/illustration.h"
#include "export/features/pages/page_rotation.h"

/// Its content is not walked, unless that is a single link: the picture then goes inside the link's field.
class RTFFigure : public RTFIllustrationLSE {
 public:
  static constexpr RTFLSEClass kClass = RTFLSEClass::kFigure;

  RTFLSEClass Class() const override { return kClass; }
  bool Enter(RTFContext& ctx) override;
  void Exit(RTFContext& ctx) override;

 private:
  /// The sizes are in twips.
  struct ImageMetadata {
    int32_t pictureWidth = 0;
    int32_t pictureHeight = 0;
    int32_t goalWidth = 0;
    int32_t goalHeight = 0;
    KSAtom placement = kNoAtom;
    uint32_t blipTag = 0;
    miString blipUid;
  };

  bool HoldsOnlyLink() const;
  void WriteLinkAroundImage(RTFContext& ctx);

  /// Writes the picture, if one can be made.
  void DoImage(RTFContext& ctx) const;
  ImageMetadata GetImageMetadata(const ConvertedImage& image, const RTFContext& ctx) const;
  /// A picture larger than the room that its page leaves it is shown as large as that room, as it stands, so that a
  /// page stays one page: the room within the margins, less the empty paragraphs on the page before the picture and
  /// those after it.
  static void FitIntoPage(ImageMetadata& metadata, const RTFContext& ctx);
  /// The size at which the page shows the figure.
  FixedSize ShownSize(const RTFContext& ctx) const;
  static void CopyImageDataFromFile(const ConvertedImage& image, const ImageMetadata& metadata, RTFContext& ctx);

  bool linkFigure_ = false;
  /// Collects what the link writes.
  std::unique_ptr<CKSWriteStm> sideStream_;
};
