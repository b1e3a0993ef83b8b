#include "reflow/engine/layout/unmarked_content.h"

#include <algorithm>
#include <cmath>

#include "foundation/atoms.h"
#include "foundation/util/rounding.h"
#include "reflow/content/errors/error_families.h"
#include "reflow/content/geometry/fixed_rect.h"
#include "reflow/content/geometry/float_matrix.h"
#include "reflow/content/objects/mox_access.h"
#include "reflow/engine/context/context_rec.h"

namespace {

// A page number, a date or a short line that its producer forgot to mark. In bytes of shown strings, so that a font of
// two-byte codes allows half as many characters.
constexpr int64_t kStrayTextBytes = 80;
// Of the page's shown text, a stray line is less than this part.
constexpr int64_t kStrayTextShare = 10;
// Ornaments, bullets and small logos together cover less than this part of the page.
constexpr double kStrayPictureShare = 0.02;
// A background covers at least this part of the page.
constexpr double kBackgroundShare = 0.9;

/// The area on the page of the unit square under `matrix`.
double AreaUnder(const floatmatrix_s& matrix) {
  return std::fabs(double{matrix.a} * matrix.d - double{matrix.b} * matrix.c);
}

/// An XObject that shows a picture or text, as an image does or a form with images or fonts among its resources.
bool ShowsPictureOrText(MoxObj xobject) {
  const KSAtom subtype = MoxDictGetName(xobject, Subtype_K).value_or(kNoAtom);
  if (subtype == KSAtomFromString("Image")) return true;
  if (subtype != Form_K) return false;
  const MoxObj resources = MoxDictGetDict(xobject, Resources_K).value_or(MoxObj{});
  return MoxDictGetDict(resources, KSAtomFromString("Font")) || MoxDictGetDict(resources, KSAtomFromString("XObject"));
}

double PageArea(const ContextRec& ctx) {
  const KSFixedRect& box = ctx.page.cropBox;
  return std::fabs(double{FixedToFloat(RectWidth(box))} * FixedToFloat(RectHeight(box)));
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

void UnmarkedContent::NoteRemoved(const ContextRec& ctx) {
  const TokenStuffRec& tokens = ctx.tokens;
  if (IsCovered() || tokens.T().start <= tallied_) return;
  tallied_ = tokens.T().start;
  if (tokens.CurrentTokenIsOp() && OperatorShowsText(tokens.CurrentTokenAsString())) {
    lostTextBytes_ += tokens.OperandStringBytes();
  } else if (const double area = PictureArea(ctx); area < kBackgroundShare * PageArea(ctx)) {
    lostPictureArea_ += area;
  }
}

double UnmarkedContent::PictureArea(const ContextRec& ctx) const {
  const TokenStuffRec& tokens = ctx.tokens;
  const floatmatrix_s ctm = FloatThisMatrix(tokens.GraphicsState().ctm);
  if (tokens.CurrentTokenType() == TokenKind::kInlineImage) return AreaUnder(ctm);
  if (!tokens.CurrentTokenIsOp("Do") || !tokens.PreviousTokenIsName()) return 0;
  const MoxObj xobjects = MoxDictGetDict(ctx.page.resources, KSAtomFromString("XObject")).value_or(MoxObj{});
  const MoxObj xobject =
      MoxDictGetStream(xobjects, KSAtomFromString(tokens.PreviousToken(1).Name())).value_or(MoxObj{});
  if (!ShowsPictureOrText(xobject)) return 0;
  if (MoxDictGetName(xobject, Subtype_K) != Form_K) return AreaUnder(ctm);
  // A form covers its box, carried to the page by its own matrix and then the CTM.
  const KSFixedRect box = NormalizeFixedRect(MoxDictGetBBox(xobject, BBox_K).value_or(KSFixedRect{}));
  const floatmatrix_s matrix =
      FloatThisMatrix(MoxDictGetFixedMatrix(xobject, KSAtomFromString("Matrix")).value_or(kFixedIdentity));
  return AreaUnder(FloatMatrixConcat(ctm, matrix)) * FixedToFloat(RectWidth(box)) * FixedToFloat(RectHeight(box));
}

void UnmarkedContent::RefuseLoss(const ContextRec& ctx) const {
  // The shown text includes what is lost.
  const bool losesText = lostTextBytes_ > 0 && (lostTextBytes_ > kStrayTextBytes ||
                                                lostTextBytes_ * kStrayTextShare >= ctx.tokens.ShownStringBytes());
  const bool losesPictures = lostPictureArea_ > kStrayPictureShare * PageArea(ctx);
  if (losesText || losesPictures) RAISE_NotMarkedPDF(NotMarkedPDFErrors::kContentOutsideTags);
}
