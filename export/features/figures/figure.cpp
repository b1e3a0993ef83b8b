#include "export/features/figures/figure.h"

#include <algorithm>
#include <utility>

#include "export/core/properties/units.h"
#include "export/core/writer/markup.h"
#include "export/features/figures/figure_frame.h"
#include "export/features/pages/node_position.h"
#include "export/features/pages/page_breaks.h"
#include "export/features/pages/rects.h"
#include "foundation/atoms.h"
#include "sdk/pixwend.h"

namespace {

std::string_view PositionProperty(KSAtom placement) {
  if (placement == Block_K) return R"({\sp{\sn posv}{\sv Center}})";
  if (placement == Inline_K) return R"({\sp{\sn posh}{\sv Center}})";
  if (placement == Start_K || placement == Before_K) return R"({\sp{\sn posh}{\sv Left}})";
  if (placement == End_K || placement == After_K) return R"({\sp{\sn posh}{\sv Right}})";
  return "";
}

bool IsLength(KSFixed value) { return value > 0 && value < kFixedMax; }

}  // namespace

bool RTFFigure::Enter(RTFContext& ctx) {
  if (ctx.IsTextSelection()) return true;
  if (ctx.collecting) return linkFigure_ = HoldsOnlyLink();
  if (!ctx.IsImagesIncluded()) return false;
  if (!linkFigure_) {
    CheckOverlappedElements(Node(), TrelliNodeGetNextSibling(Node()), true, false);
    DoImage(ctx);
    return false;
  }
  sideStream_ = std::make_unique<CKSWriteStm>();
  if (!ctx.server.RedirectStm(sideStream_->stream())) {
    // Another element is collecting the output, so the picture goes ahead of the link.
    sideStream_.reset();
    DoImage(ctx);
  }
  return true;
}

void RTFFigure::Exit(RTFContext& ctx) {
  if (ctx.collecting) return;
  if (sideStream_) WriteLinkAroundImage(ctx);
  // The first paragraph does not end what stands before it. A figure that shows nothing stands nowhere.
  if (ctx.firstParagraph && !ctx.InTable() && HasDrawing()) CopyTag(ctx, "\\par");
}

bool RTFFigure::HoldsOnlyLink() const {
  const Kids kids(Node());
  return kids.size() == 1 && IsStructureElement(kids[0]) &&
         (HasStandardType(kids[0], Link_K) || TrelliNodeGetType(kids[0]) == Link_K);
}

void RTFFigure::WriteLinkAroundImage(RTFContext& ctx) {
  ctx.server.EndRedirectStm();
  const std::unique_ptr<CKSWriteStm> collected = std::move(sideStream_);
  const std::string_view link = collected->bytes();
  // The last group to open lies in the field's result. A link without a field may open none.
  const size_t brace = link.rfind('{');
  const size_t split = brace == std::string_view::npos ? 0 : brace + 1;
  CopyTag(ctx, link.substr(0, split), CopyMode::kCollected);
  DoImage(ctx);
  CopyTag(ctx, link.substr(split), CopyMode::kCollected);
}

void RTFFigure::DoImage(RTFContext& ctx) const {
  if (gPixwendHFT == nullptr || Kids(Node()).empty()) return;
  if (const std::optional<ConvertedImage> image = ConvertImage(ctx)) {
    ImageMetadata metadata = GetImageMetadata(*image, ctx);
    const bool framed = (metadata.placement == Block_K || metadata.placement == Inline_K) && !ctx.InTable();
    if (framed) WriteFigureFrame(*this, ctx);
    FitIntoPage(metadata, ctx);
    CopyImageDataFromFile(*image, metadata, ctx);
  }
  CheckPageNumberChange(Node(), ctx);
}

RTFFigure::ImageMetadata RTFFigure::GetImageMetadata(const ConvertedImage& image, const RTFContext& ctx) const {
  const FixedSize shown = ShownSize(ctx);
  const KSAtom placement = Props().GetPropAsName(Placement_K);
  ImageMetadata metadata{.pictureWidth = KSInt32ToTwips(image.width),
                         .pictureHeight = KSInt32ToTwips(image.height),
                         .goalWidth = PageLengthBetween(0, shown.width),
                         .goalHeight = PageLengthBetween(0, shown.height),
                         .placement = placement != kNoAtom ? placement : Inline_K,
                         .blipTag = GenUniqueTag(),
                         .blipUid = GenUUIDAsStr()};
  if (metadata.goalWidth < 1 || metadata.goalHeight < 1) {
    metadata.goalWidth = metadata.pictureWidth;
    metadata.goalHeight = metadata.pictureHeight;
  }
  return metadata;
}

void RTFFigure::FitIntoPage(ImageMetadata& metadata, const RTFContext& ctx) {
  // Its own frame's, which goes on after the picture, and a page break's.
  constexpr int32_t kEmptyParagraphsAfter = 2;
  const int32_t height = ctx.section.textHeight - ctx.server.Reader().EmptyLinesOnPage() -
                         kEmptyParagraphsAfter * LineHeightOf(kDefaultRunFormat.size);
  const int32_t width = ctx.section.textWidth;
  if (height <= 0 || width <= 0 || (metadata.goalHeight <= height && metadata.goalWidth <= width)) return;
  const double scale =
      std::min(static_cast<double>(height) / metadata.goalHeight, static_cast<double>(width) / metadata.goalWidth);
  metadata.goalWidth = std::max(1, static_cast<int32_t>(scale * metadata.goalWidth));
  metadata.goalHeight = std::max(1, static_cast<int32_t>(scale * metadata.goalHeight));
}

FixedSize RTFFigure::ShownSize(const RTFContext& ctx) const {
  const FixedSize stated{Props().GetPropAsFixed(Width_K), Props().GetPropAsFixed(Height_K)};
  if (IsLength(stated.width) && IsLength(stated.height)) return stated;
  const std::optional<KSFixedRect> box = Props().GetBBox();
  return UprightSize(box && IsBBoxValid(&*box) ? *box : NodeBox(Node()), Node(), ctx);
}

void RTFFigure::CopyImageDataFromFile(const ConvertedImage& image, const ImageMetadata& metadata, RTFContext& ctx) {
  // A reader may drop a picture whose uid stands between the blip kind and the data.
  CopyTag(ctx,
          Markup(R"({\*\shppict{\pict{\*\picprop{\sp{\sn shapeType}{\sv 75}})", PositionProperty(metadata.placement),
                 R"(}\picscalex100\picscaley100\picw)", metadata.pictureWidth, "\\pich", metadata.pictureHeight,
                 "\\picwgoal", metadata.goalWidth, "\\pichgoal", metadata.goalHeight, "{\\*\\blipuid ",
                 metadata.blipUid, "}\\", image.blipKind, "\\bliptag", metadata.blipTag, ' '));
  CopyTag(ctx, image.bytes, CopyMode::kHexData);
  CopyTag(ctx, "}}");
}
