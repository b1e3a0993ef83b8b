#include "reflow/engine/layout/unmarked_content.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <span>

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

namespace {

// A page number, a date or a short line that its producer forgot to mark. In bytes of shown strings, so that a font of
// two-byte codes allows half as many characters.
constexpr int64_t kStrayTextBytes = 80;
// Ornaments, bullets and small logos together cover less than this part of the page.
constexpr double kStrayPictureShare = 0.02;
// A background covers at least this part of the page, in one picture or in pieces side by side.
constexpr double kBackgroundShare = 0.9;
// A piece of a background adds at least this part of itself to what the pieces before it cover; a picture that mostly
// lies over them is drawn on the background, not part of it.
constexpr double kLeastNewShareOfPiece = 0.5;
// A background in more pieces than this is taken for pictures, so that no page of countless small ones takes long.
constexpr size_t kMostPieces = 4096;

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
  if (miTry([&] { ctx.fonts.MaybeUpdateFontResource(tokens.GraphicsState().fontName); }) != 0) {
    return tokens.OperandStringBytes();
  }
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

double OverlapOf(const auto& a, const auto& b) {
  const double width = std::min(a.right, b.right) - std::max(a.left, b.left);
  const double height = std::min(a.top, b.top) - std::max(a.bottom, b.bottom);
  return width > 0 && height > 0 ? width * height : 0;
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
    if (tokens.OperandStringBytes() > 0) lostTextBytes_ += ShowingBytes(ctx);
  } else if (const std::optional<Picture> picture = PictureOf(ctx)) {
    lostPictures_.push_back(*picture);
  }
}

bool UnmarkedContent::ShowsPictureOrText(MoxObj xobject) {
  const KSAtom subtype = MoxDictGetName(xobject, Subtype_K).value_or(kNoAtom);
  if (subtype == KSAtomFromString("Image")) return true;
  if (subtype != Form_K) return false;
  const auto [known, inserted] = forms_.try_emplace(xobject.bits, false);
  if (inserted) known->second = ContentShowsPictureOrText(xobject);
  return known->second;
}

std::optional<UnmarkedContent::Picture> UnmarkedContent::PictureOf(const ContextRec& ctx) {
  const TokenStuffRec& tokens = ctx.tokens;
  floatmatrix_s matrix = FloatThisMatrix(tokens.GraphicsState().ctm);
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
  Picture picture{.left = HUGE_VAL, .bottom = HUGE_VAL, .right = -HUGE_VAL, .top = -HUGE_VAL};
  for (const auto& [x, y] :
       {std::pair(left, bottom), std::pair(left, top), std::pair(right, bottom), std::pair(right, top)}) {
    const FloatPoint corner = FloatMatrixTransform(matrix, x, y);
    picture.left = std::min(picture.left, double{corner.h});
    picture.right = std::max(picture.right, double{corner.h});
    picture.bottom = std::min(picture.bottom, double{corner.v});
    picture.top = std::max(picture.top, double{corner.v});
  }
  picture.area = std::fabs(double{matrix.a} * matrix.d - double{matrix.b} * matrix.c) * (right - left) * (top - bottom);
  return picture;
}

/// The area of the pictures that are neither a background nor a piece of one. The pieces of a background lie side by
/// side, so the largest pictures that mostly add to what the others cover are taken as pieces, until they cover the
/// page or there are none left.
double UnmarkedContent::LostPictureArea(const ContextRec& ctx) const {
  std::vector<const Picture*> bySize(lostPictures_.size());
  std::ranges::transform(lostPictures_, bySize.begin(), [](const Picture& picture) { return &picture; });
  std::ranges::stable_sort(bySize, std::ranges::greater{}, &Picture::area);
  std::vector<const Picture*> pieces;
  double covered = 0;
  for (const Picture* picture : bySize) {
    if (covered >= kBackgroundShare * PageArea(ctx) || pieces.size() == kMostPieces) break;
    double overlap = 0;
    for (const Picture* piece : pieces) overlap += OverlapOf(*picture, *piece);
    const double added = picture->area - std::min(overlap, picture->area);
    if (added < kLeastNewShareOfPiece * picture->area) continue;
    pieces.push_back(picture);
    covered += added;
  }
  double lost = 0;
  for (const Picture& picture : lostPictures_) lost += picture.area;
  if (covered < kBackgroundShare * PageArea(ctx)) return lost;
  for (const Picture* piece : pieces) lost -= piece->area;
  return lost;
}

void UnmarkedContent::RefuseLoss(const ContextRec& ctx) const {
  const bool losesText = lostTextBytes_ > kStrayTextBytes;
  const bool losesPictures = LostPictureArea(ctx) > kStrayPictureShare * PageArea(ctx);
  if (losesText || losesPictures) RAISE_NotMarkedPDF(NotMarkedPDFErrors::kContentOutsideTags);
}
