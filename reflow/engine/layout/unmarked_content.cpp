#include "reflow/engine/layout/unmarked_content.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <span>
#include <utility>

#include "foundation/atoms.h"
#include "foundation/errors/guard.h"
#include "foundation/util/rounding.h"
#include "reflow/content/errors/error_families.h"
#include "reflow/content/fonts/char_codes.h"
#include "reflow/content/fonts/unicode_table.h"
#include "reflow/content/geometry/fixed_rect.h"
#include "reflow/content/geometry/float_matrix.h"
#include "reflow/content/objects/mox_access.h"
#include "reflow/content/streams/page_content.h"
#include "reflow/content/tokens/tokenizer.h"
#include "reflow/engine/context/context_rec.h"
#include "reflow/engine/layout/background_tiles.h"
#include "reflow/engine/layout/body_band.h"

namespace {

// A folio, a running head and a stamp along the edge, in bytes of shown strings, so that a font of two-byte codes
// allows half as many characters.
constexpr int64_t kStrayTextBytes = 80;
// Ornaments, bullets and small logos together cover less than this part of the page.
constexpr double kStrayPictureShare = 0.02;
// A background covers at least this part of the page, in one picture or in pieces that tile it.
constexpr double kBackgroundShare = 0.9;
// A 16.16 number lies this close to the value that it stands for.
constexpr double kFixedRounding = 0.5 / kFixedOne;

/// Characters that show nothing.
constexpr char16_t kBlanks[] = {u'\t',     u'\n',     u'\r',     u' ',      u'\u00A0', u'\u1680', u'\u2000', u'\u2001',
                                u'\u2002', u'\u2003', u'\u2004', u'\u2005', u'\u2006', u'\u2007', u'\u2008', u'\u2009',
                                u'\u200A', u'\u200B', u'\u202F', u'\u205F', u'\u3000', u'\uFEFF'};

bool IsBlank(char16_t unit) { return std::ranges::find(kBlanks, unit) != std::end(kBlanks); }

/// The bytes of the operator's strings that show something in the current font: those of codes that it does not read
/// as blanks. Bytes that the cursor did not keep, or that a font which cannot be loaded shows, all count.
int64_t ShowingBytes(ContextRec& ctx) {
  const TokenStuffRec& tokens = ctx.tokens;
  const std::string_view kept = tokens.OperandStrings();
  int64_t showing = tokens.OperandStringBytes() - std::ssize(kept);
  if (!ctx.fonts.TryUpdateFontResource(tokens.GraphicsState().fontName)) return tokens.OperandStringBytes();
  const _t_FTData* fonts = ctx.fonts.GetFonts();
  std::array<uint16_t, TokenStuffRec::kKeptStringBytes> codes{};
  int32_t count = 0;
  StringToCharCode(nullptr, fonts, reinterpret_cast<const uint8_t*>(kept.data()), std::ssize(kept), codes.data(),
                   std::ssize(codes), &count);
  int64_t decoded = 0;
  for (const uint16_t code : std::span(codes).first(static_cast<size_t>(std::max(count, 0)))) {
    const int32_t size = std::max(CharCodeSize(nullptr, fonts, code), 1);
    decoded += size;
    std::array<char16_t, UnicodeTable::kMaxUnits> units{};
    int32_t unitCount = 0;
    CharCodeToUnicode(nullptr, fonts, &code, 1, units.data(), std::ssize(units), &unitCount);
    const auto text = std::span(units).first(static_cast<size_t>(std::clamp<int32_t>(unitCount, 0, std::ssize(units))));
    if (text.empty() || !std::ranges::all_of(text, IsBlank)) showing += size;
  }
  // A code that the bytes only begin shows what it may.
  return showing + std::max<int64_t>(std::ssize(kept) - decoded, 0);
}

/// Whether a form's own content shows text or pictures, whatever resources it names: a producer may leave a form the
/// page's. One that cannot be read may show anything.
bool ContentShowsPictureOrText(MoxObj form) {
  bool shows = true;
  miTry([&] {
    const std::unique_ptr<_t_istream> content = ContentsIStreamOpen(form);
    _t_Tokenizer tokenizer(*content, {});
    _t_Token token;
    TokenResult result = TokenResult::kToken;
    while ((result = tokenizer.ReadToken(token)) == TokenResult::kToken) {
      if (token.kind != TokenKind::kOperator) continue;
      if (OperatorShowsText(token.Text()) || token.IsOperator("Do") || token.IsOperator("BI")) return;
    }
    shows = result != TokenResult::kEnd;
  });
  return shows;
}

double PageArea(const ContextRec& ctx) {
  const KSFixedRect& box = ctx.page.cropBox;
  return std::fabs(double{FixedToFloat(RectWidth(box))} * FixedToFloat(RectHeight(box)));
}

SourceBounds CropBounds(const ContextRec& ctx) {
  SourceBounds crop;
  crop.Add(NormalizeFixedRect(ctx.page.cropBox));
  return crop;
}

/// How far an edge may lie from where the numbers that placed it put it, for the way in which they are held: in 16.16
/// in the graphics state, and then in floating point.
double HeldRounding(const SourceBounds& bounds) {
  const double farthest =
      std::max({std::fabs(bounds.left), std::fabs(bounds.right), std::fabs(bounds.bottom), std::fabs(bounds.top)});
  return 4 * (kFixedRounding + farthest * std::numeric_limits<float>::epsilon());
}

}  // namespace

void UnmarkedContent::NoteMarkedContentOperator(const ContextRec& ctx) {
  const TokenStuffRec& tokens = ctx.tokens;
  if (tokens.CurrentTokenIsOp("EMC")) {
    if (!sequences_.empty()) sequences_.pop_back();
    return;
  }
  // "/Tag BMC" or "/Tag /Properties BDC".
  const size_t tagBack = tokens.CurrentTokenIsOp("BMC") ? 1 : 2;
  sequences_.push_back(tokens.Tn(tagBack).IsName("Artifact"));
}

bool UnmarkedContent::IsCovered() const { return std::ranges::find(sequences_, true) != sequences_.end(); }

void UnmarkedContent::NoteRemoved(ContextRec& ctx) {
  const TokenStuffRec& tokens = ctx.tokens;
  if (IsCovered() || tokens.T().start <= tallied_) return;
  tallied_ = tokens.T().start;
  if (tokens.CurrentTokenIsOp() && OperatorShowsText(tokens.CurrentTokenAsString())) {
    if (tokens.OperandStringBytes() > 0) NoteText(ctx);
  } else if (const std::optional<PlacedPicture> picture = PictureOf(ctx)) {
    lostPictures_.push_back(*picture);
  }
}

/// Text outside the crop box shows nothing. The rest is kept as long as the margins may lose it all.
void UnmarkedContent::NoteText(ContextRec& ctx) {
  const std::optional<SourceBounds> bounds = textBounds_.Of(ctx.tokens, ctx.fonts);
  const int64_t bytes = ShowingBytes(ctx);
  if (bytes == 0 || (bounds && !bounds->Overlaps(CropBounds(ctx)))) return;
  textBytes_ += bytes;
  if (textBytes_ <= kStrayTextBytes) texts_.push_back(bounds);
}

bool UnmarkedContent::ShowsPictureOrText(MoxObj xobject) {
  const KSAtom subtype = MoxDictGetName(xobject, Subtype_K).value_or(kNoAtom);
  if (subtype == KSAtomFromString("Image")) return true;
  if (subtype != Form_K) return false;
  const auto [known, inserted] = forms_.try_emplace(xobject.bits, false);
  if (inserted) known->second = ContentShowsPictureOrText(xobject);
  return known->second;
}

std::optional<PlacedPicture> UnmarkedContent::PictureOf(const ContextRec& ctx) {
  const TokenStuffRec& tokens = ctx.tokens;
  const gs_s& state = tokens.GraphicsState();
  floatmatrix_s matrix = FloatThisMatrix(state.ctm);
  // The unit square of an image, or the box of a form.
  KSFixedRect box{0, kFixedOne, kFixedOne, 0};
  if (tokens.CurrentTokenType() != TokenKind::kInlineImage) {
    if (!tokens.CurrentTokenIsOp("Do") || !tokens.PreviousTokenIsName()) return std::nullopt;
    const MoxObj xobjects = MoxDictGetDict(ctx.page.resources, KSAtomFromString("XObject")).value_or(MoxObj{});
    const MoxObj xobject =
        MoxDictGetStream(xobjects, KSAtomFromString(tokens.PreviousToken(1).Name())).value_or(MoxObj{});
    if (!ShowsPictureOrText(xobject)) return std::nullopt;
    if (MoxDictGetName(xobject, Subtype_K) == Form_K) {
      // A form covers its box, carried to the page by its own matrix and then the CTM.
      box = NormalizeFixedRect(MoxDictGetBBox(xobject, BBox_K).value_or(KSFixedRect{}));
      matrix = FloatMatrixConcat(
          matrix, FloatThisMatrix(MoxDictGetFixedMatrix(xobject, KSAtomFromString("Matrix")).value_or(kFixedIdentity)));
    }
  }
  const float left = FixedToFloat(box.left);
  const float right = FixedToFloat(box.right);
  const float bottom = FixedToFloat(box.bottom);
  const float top = FixedToFloat(box.top);
  SourceBounds bounds;
  for (const auto& [x, y] :
       {std::pair(left, bottom), std::pair(left, top), std::pair(right, bottom), std::pair(right, top)}) {
    const FloatPoint corner = FloatMatrixTransform(matrix, x, y);
    bounds.Add(corner.h, corner.v);
  }
  const double area =
      std::fabs(double{matrix.a} * matrix.d - double{matrix.b} * matrix.c) * (right - left) * (top - bottom);
  // One that cannot be placed may cover anything.
  if (!bounds.IsFinite() || !std::isfinite(area)) return PlacedPicture{.area = HUGE_VALF};
  return PlacedPicture{.left = static_cast<float>(bounds.left),
                       .bottom = static_cast<float>(bounds.bottom),
                       .right = static_cast<float>(bounds.right),
                       .top = static_cast<float>(bounds.top),
                       .area = static_cast<float>(area),
                       .rounding = static_cast<float>(state.placementRounding + HeldRounding(bounds)),
                       .upright = (matrix.b == 0 && matrix.c == 0) || (matrix.a == 0 && matrix.d == 0)};
}

/// Stray text stands in the margins, beyond where the body may stand. Text within it is content, however short.
bool UnmarkedContent::LosesText(const ContextRec& ctx) const {
  if (textBytes_ > kStrayTextBytes) return true;
  if (texts_.empty()) return false;
  const SourceBounds body = BodyBand(ctx.page, ctx.bodiesAround ? ctx.bodiesAround() : std::vector<SourceBounds>{});
  return std::ranges::any_of(texts_,
                             [&](const std::optional<SourceBounds>& text) { return !text || text->Overlaps(body); });
}

/// The area of the pictures that are no background.
double UnmarkedContent::LostPictureArea(const ContextRec& ctx) const {
  double lost = 0;
  double upright = 0;
  for (const PlacedPicture& picture : lostPictures_) {
    lost += picture.area;
    if (picture.upright) upright += picture.area;
  }
  // Too little to lose, or too little to cover the page.
  const double least = kBackgroundShare * PageArea(ctx);
  if (lost <= kStrayPictureShare * PageArea(ctx) || upright < least) return lost;
  return lost - BackgroundArea(lostPictures_, CropBounds(ctx), least);
}

void UnmarkedContent::RefuseLoss(const ContextRec& ctx) const {
  if (LosesText(ctx) || LostPictureArea(ctx) > kStrayPictureShare * PageArea(ctx)) {
    RAISE_NotMarkedPDF(NotMarkedPDFErrors::kContentOutsideTags);
  }
}
