/*
 * Follows the graphics state through a page's operators and can write it out again as operators.
 * Once an operator is current in the token ring, its operands are read backwards from it.
 * `GraphicsStateUpdateQ` handles saving and restoring on the stack and passes other operators to
 * `GraphicsStateUpdate`, which tries the matrix, then text state, then colour. Changes raise
 * `changeCount`, so comparing counts shows whether the state may have changed in between.
 */
#include "reflow/content/tokens/graphics_state.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "foundation/util/rounding.h"
#include "reflow/content/geometry/fixed_math.h"
#include "reflow/content/geometry/fixed_matrix.h"
#include "reflow/content/text/number_text.h"
#include "reflow/content/text/pdf_syntax.h"
#include "sdk/kest_view.h"

namespace {

constexpr size_t kMaxFontNameLength = 256;

// One table serves both directions: `UpdateColor` looks up the name, and the writer at the end of
// the file looks up the space.
struct ColorOperator {
  std::string_view name;
  DeviceColor gs_s::*color;
  DeviceColor::Space space;
};

using enum DeviceColor::Space;
constexpr ColorOperator kColorOperators[] = {
    {"g", &gs_s::fill, kGray},   {"rg", &gs_s::fill, kRGB},   {"k", &gs_s::fill, kCMYK},
    {"G", &gs_s::stroke, kGray}, {"RG", &gs_s::stroke, kRGB}, {"K", &gs_s::stroke, kCMYK},
};

/// An operator whose last operand sets one number.
struct NumberOperator {
  std::string_view name;
  KSFixed gs_s::*field;
  // Whether the operator affects how far text advances, and so raises `textStateCount`. The rise
  // only shifts text up or down.
  bool changesAdvance;
};

constexpr NumberOperator kNumberOperators[] = {
    {"Tf", &gs_s::fontSize, true},        {"Tw", &gs_s::wordSpacing, true}, {"Tc", &gs_s::charSpacing, true},
    {"Tz", &gs_s::horizontalScale, true}, {"Ts", &gs_s::rise, false},
};

// An operand that is not a number leaves the field as it was.
void Assign(KSFixed& field, const _t_Token& operand) { field = GetFixedFromToken(operand).value_or(field); }

bool UpdateColor(gs_s& state, const TokenRing& ring) {
  for (const auto& [name, member, space] : kColorOperators) {
    if (ring.Current().Text() != name) continue;
    DeviceColor& color = state.*member;
    color.space = space;
    // The value of the space doubles as its number of components. For "rg" they come from
    // `Back(3)`, `Back(2)` and `Back(1)`.
    const auto count = static_cast<size_t>(space);
    for (size_t i = 0; i < count; ++i) Assign(color.components[i], ring.Back(count - i));
    return true;
  }
  return false;
}

bool UpdateTextState(gs_s& state, const TokenRing& ring) {
  const std::string_view current = ring.Current().Text();
  if (current == "BT" || current == "ET") {
    state.inTextObject = current == "BT";
    return true;
  }
  if (current == "TL") {
    // Stored as a move along the vertical axis: a leading of 12 becomes -12, which is downwards.
    if (const auto leading = GetFixedFromToken(ring.Back(1))) state.nextLineOffset = FixedNegate(*leading);
    return true;
  }
  // "Tf" has two operands. The name is taken here, and the table below takes the size, so this
  // does not return.
  if (current == "Tf") state.fontName = std::string_view(ring.Back(2).Name()).substr(0, kMaxFontNameLength);
  for (const auto& [name, field, changesAdvance] : kNumberOperators) {
    if (current != name) continue;
    Assign(state.*field, ring.Back(1));
    if (changesAdvance) ++state.textStateCount;
    return true;
  }
  return false;
}

/// Half a unit in the last decimal place that the six operands write, or 0 when all are whole: a producer writes as
/// many places as it keeps, and leaves off zeros at the end.
double OperandRounding(const TokenRing& ring) {
  // Operands "1 0 0 1 10.25 20" have at most two places, which gives 0.5 * 0.01 = 0.005.
  size_t places = 0;
  for (size_t back = 6; back > 0; --back) {
    const std::string_view text = ring.Back(back).Text();
    const size_t point = text.find('.');
    if (point != std::string_view::npos) places = std::max(places, text.size() - point - 1);
  }
  return places == 0 ? 0 : 0.5 * std::pow(10.0, -static_cast<double>(places));
}

/// The most that the matrix stretches a step along either axis.
double Stretch(const KSFixedMatrix& matrix) {
  // Both parts are added because a step may go along both axes at once. With a = 2, c = 1, b = 0
  // and d = 2, the result is 3.
  const auto length = [](KSFixed along, KSFixed across) {
    return std::fabs(FixedToFloat(along)) + std::fabs(FixedToFloat(across));
  };
  return std::max(length(matrix.a, matrix.c), length(matrix.b, matrix.d));
}

bool UpdateMatrix(gs_s& state, const TokenRing& ring) {
  const auto matrix = MatrixOperands(ring);
  if (matrix) {
    // Must come before the matrix is applied, since the operands are stretched by the old one
    // only. The error adds up over nested matrices: 0.005 under a scale of 2 adds 2 * 0.005 * 2 =
    // 0.02.
    state.placementRounding += static_cast<float>(2 * OperandRounding(ring) * Stretch(state.ctm));
    GraphicsStateForceCM(state, *matrix);
  } else {
    KVAlertNote("Page Content Parse Failure: Bad token before cm");
  }
  return matrix.has_value();
}

}  // namespace

void GraphicsStateQ::Push(uint32_t step) {
  below_.push_back(top_);
  top_.changeCount += step;
}

bool GraphicsStateQ::Pop(uint32_t step) {
  if (below_.empty()) return false;
  // The count carries on from the state being dropped, so a restored state never gets an earlier
  // count back. From 5, a "q" makes it 7, a colour 8 and the "Q" 10.
  below_.back().changeCount = top_.changeCount + step;
  top_ = std::move(below_.back());
  below_.pop_back();
  return true;
}

bool GraphicsStateUpdateQ(GraphicsStateQ& stack, const TokenRing& ring) {
  if (ring.Current().IsOperator("Q")) return stack.Pop(2);
  if (!ring.Current().IsOperator("q")) return GraphicsStateUpdate(stack.Top(), ring);
  stack.Push(2);
  return true;
}

bool GraphicsStateUpdate(gs_s& state, const TokenRing& ring) {
  if (ring.Current().kind != TokenKind::kOperator) return false;
  // Returns directly because `GraphicsStateForceCM` does its own counting.
  if (ring.Current().Text() == "cm") return UpdateMatrix(state, ring);
  if (!UpdateTextState(state, ring) && !UpdateColor(state, ring)) return false;
  ++state.changeCount;
  return true;
}

// Other names do nothing, and a "Q" without a saved state is ignored.
void GraphicsStateForceOp(GraphicsStateQ& stack, std::string_view name) {
  if (name == "q") stack.Push(1);
  if (name == "Q") stack.Pop(1);
}

void GraphicsStateForceCM(gs_s& state, const KSFixedMatrix& matrix) {
  // An identity matrix changes nothing, so it must not raise the count either.
  if (IsIdentityMatrix(matrix)) return;
  state.ctm = FixedMatrix_Concat(state.ctm, matrix);
  ++state.changeCount;
}

std::optional<KSFixedMatrix> MatrixOperands(const TokenRing& ring) {
  KSFixedMatrix matrix;
  // In "1 0 0 1 50 700 cm", `Back(6)` is the first 1 and goes to `a`, and `Back(1)` is 700 and
  // goes to `v`.
  size_t back = 6;
  for (KSFixed* value : {&matrix.a, &matrix.b, &matrix.c, &matrix.d, &matrix.h, &matrix.v}) {
    const auto operand = GetFixedFromToken(ring.Back(back--));
    if (!operand) return std::nullopt;
    *value = *operand;
  }
  return matrix;
}

miString GraphicsState2CharStar(const gs_s& state) {
  // The later parts each begin with a space when they are not empty, so they can be joined
  // directly.
  return FixedMatrix2CharStar(state.ctm) + " cm" + GraphicsState2CharStarNoCTM(state);
}

miString GraphicsState2CharStarNoCTM(const gs_s& state) {
  miString text;
  if (!state.fontName.empty()) text = " /" + EscapedName(state.fontName) + " " + Fixed2CharStar(state.fontSize) + " Tf";
  return text + GraphicsState2CharStarNoFontNoCTM(state);
}

miString GraphicsState2CharStarNoFontNoCTM(const gs_s& state) {
  miString text;
  for (const auto& [name, member, space] : kColorOperators) {
    const DeviceColor& color = state.*member;
    // Each colour has a row for every space, and only the matching one is written. Fill comes
    // before stroke, as in the table.
    if (color.space != space) continue;
    for (size_t i = 0; i < static_cast<size_t>(space); ++i) text += " " + Fixed2CharStar(color.components[i]);
    text += ' ';
    text += name;
  }
  return text;
}
