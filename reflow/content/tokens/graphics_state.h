// As much of the graphics state as the layout needs, kept up to date from the operators read.
#pragma once

#include <array>
#include <string_view>

#include "foundation/memory/containers.h"
#include "reflow/content/tokens/token.h"
#include "sdk/types.h"

struct DeviceColor {
  /// The number of its components.
  enum class Space : uint8_t { kGray = 1, kRGB = 3, kCMYK = 4 };

  Space space = Space::kGray;
  std::array<KSFixed, 4> components{};
};

/// One level of the stack.
struct gs_s {
  KSFixedMatrix ctm = kFixedIdentity;
  /// How far the CTM may place a point from where the producer meant it, on the page: the rounding of the numbers
  /// that its "cm" operators wrote, half a unit in the last decimal place of each, for a place and a size.
  float placementRounding = 0;
  DeviceColor fill;
  DeviceColor stroke;
  miString fontName;  ///< Of the resource, without the slash.
  KSFixed fontSize = 0;
  KSFixed charSpacing = 0;
  KSFixed wordSpacing = 0;
  KSFixed horizontalScale = 100 * kFixedOne;  ///< In per cent.
  KSFixed rise = 0;
  KSFixed nextLineOffset = 0;  ///< The leading, negated.
  bool inTextObject = false;
  int32_t movedClip = -1;       ///< Set by the layout: its number for the latest clip in force that it has moved.
  uint32_t textStateCount = 0;  ///< Grows with every change of the font, its scale or the spacings.
  uint32_t changeCount = 1;     ///< Grows with every change.
};

/// The stack of "q" and "Q". It starts with one default level, which is never popped. Copies are deep.
class GraphicsStateQ {
 public:
  gs_s& Top() { return top_; }
  const gs_s& Top() const { return top_; }
  /// The number of "q" that are open.
  size_t Depth() const { return below_.size(); }

  /// The new top's change count lies `step` above the old one's.
  void Push(uint32_t step);
  /// Likewise. False at the bottom level.
  bool Pop(uint32_t step);

 private:
  gs_s top_;
  miVector<gs_s> below_;
};

// The updates apply the ring's current token, and return whether it is an operator that they follow. A bad matrix is
// reported to the user and ignored.

bool GraphicsStateUpdateQ(GraphicsStateQ& stack, const TokenRing& ring);
/// All but "q" and "Q".
bool GraphicsStateUpdate(gs_s& state, const TokenRing& ring);

/// Applies "q" or "Q" without a token.
void GraphicsStateForceOp(GraphicsStateQ& stack, std::string_view name);
/// Applies "cm" without a token.
void GraphicsStateForceCM(gs_s& state, const KSFixedMatrix& matrix);

/// The six operands before the current token, when all are numbers.
std::optional<KSFixedMatrix> MatrixOperands(const TokenRing& ring);

// The operators that set a level's matrix, font and colours.

miString GraphicsState2CharStar(const gs_s& state);
miString GraphicsState2CharStarNoCTM(const gs_s& state);
miString GraphicsState2CharStarNoFontNoCTM(const gs_s& state);
