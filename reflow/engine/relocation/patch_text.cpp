#include "reflow/engine/relocation/patch_text.h"

#include "reflow/content/geometry/fixed_math.h"
#include "reflow/content/text/number_text.h"

namespace {

constexpr size_t kUsualTextPatchSize = 96;

/// The "cm" that, under `ctm`, has the effect of `move` in page space. It is written with all the digits of a float:
/// what a matrix and its inverse leave over adds up through the hundreds of text objects in a figure.
miString Conjugate(const floatmatrix_s& move, const KSFixedMatrix& ctm) {
  const floatmatrix_s toPage = FloatThisMatrix(ctm);
  const floatmatrix_s m = FloatMatrixConcat(FloatMatrixInvert(toPage), FloatMatrixConcat(move, toPage));
  miString text;
  mirSprintf(text, " %.7f %.7f %.7f %.7f %.5f %.5f cm ", m.a, m.b, m.c, m.d, m.h, m.v);
  return text;
}

/// A path cannot stand in a text object, so that is ended for it. It has the colour of the text.
void AppendBar(miString& text, const floatmatrix_s& fromPage, KSFixedPoint corner, KSFixed width, KSFixed thickness) {
  text += " ET q" + FloatMatrixToString(fromPage) + "cm";
  for (const KSFixed operand : {corner.h, corner.v, width, thickness}) text += FixedToString(operand);
  text += "re f Q BT";
}

}  // namespace

miString TextPatch(const ReloX_Rec& record, KSFixedPoint origin, KSFixed width) {
  const TypesetText& run = record.text;
  const bool inString = run.openString != OpenString::kNone;
  const bool isHex = run.openString == OpenString::kHex;
  const floatmatrix_s fromPage = FloatMatrixInvert(FloatThisMatrix(record.matrix));

  miString text;
  text.reserve(kUsualTextPatchSize);
  if (inString) text += isHex ? '>' : ')';
  if (run.inArray) {
    text += "] TJ";
  } else if (inString) {
    text += " Tj";
  }
  if (run.decoration.thickness > 0 && width > kFixedOne) {
    AppendBar(text, fromPage, {origin.h, FixedAdd(origin.v, run.decoration.offset)}, width, run.decoration.thickness);
  }
  const KSFixedMatrix upright{.a = run.scale,
                              .d = run.mirrored ? FixedNegate(run.scale) : run.scale,
                              .h = origin.h,
                              .v = FixedAdd(origin.v, run.rise)};
  text += FloatMatrixToString(FloatMatrixConcat(fromPage, FloatThisMatrix(upright)));
  text += "Tm ";
  if (run.inArray) text += '[';
  if (inString) text += isHex ? '<' : '(';
  return text;
}

miString GraphicStartPatch(const ReloX_Rec& record, const floatmatrix_s& move) {
  miString text = (record.how == ReloX_How::kSaveRestore ? " q" : "") + Conjugate(move, record.matrix);
  if (const std::optional<TextResumption>& resumption = record.graphic.beginsText) {
    text += "BT" + FixedMatrixToString(resumption->lineMatrix) + "Tm ";
    if (resumption->adjustment != 0) text += "[" + FixedToString(resumption->adjustment) + "] TJ ";
  }
  return text;
}

miString GraphicEndPatch(const ReloX_Rec& record, const floatmatrix_s& move) {
  if (record.how == ReloX_How::kSaveRestore) return " Q ";
  return (record.graphic.endsText ? " ET" : "") + Conjugate(FloatMatrixInvert(move), record.graphic.endMatrix);
}
