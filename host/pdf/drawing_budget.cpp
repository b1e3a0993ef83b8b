/*
 * Limits the work of one drawing by replacing two callbacks of the device, for masks and for tiled
 * patterns, with ones that charge a share of the budget before calling the originals. The
 * replacements find their budget through a global, so only one may live at a time, and the device
 * must outlive it.
 */
#include "host/pdf/drawing_budget.h"

#include <cmath>

namespace host {
namespace {

// Each of these alone takes the whole budget.
constexpr double kMostMasks = 20'000;
constexpr double kMostCells = 1e8;

/// A device has no room for a pointer of its client's.
DrawingBudget* gBudget = nullptr;

// Counts one more than the quotient for a cell cut at the edge: 100 / 10 + 1 = 11. A zero step
// counts as one cell.
double CellsAlong(double length, double step) { return step != 0 ? std::abs(length / step) + 1 : 1; }

double CellsIn(fz_rect area, double xStep, double yStep) {
  return fz_is_empty_rect(area) != 0 ? 0 : CellsAlong(area.x1 - area.x0, xStep) * CellsAlong(area.y1 - area.y0, yStep);
}

}  // namespace

DrawingBudget::DrawingBudget(fz_device& device, fz_rect paper)
    : device_(device), paper_(paper), beginMask_(device.begin_mask), beginTile_(device.begin_tile) {
  gBudget = this;
  device.begin_mask = [](fz_context* context, fz_device* self, fz_rect area, int luminosity, fz_colorspace* space,
                         const float* backdrop, fz_color_params parameters) {
    gBudget->Spend(context, 1 / kMostMasks);
    gBudget->beginMask_(context, self, area, luminosity, space, backdrop, parameters);
  };
  device.begin_tile = [](fz_context* context, fz_device* self, fz_rect area, fz_rect cell, float xStep, float yStep,
                         fz_matrix matrix, int id) {
    // The paper is taken back into the pattern's space, so cells that fall outside it cost
    // nothing.
    const fz_rect shown = fz_intersect_rect(area, fz_transform_rect(gBudget->paper_, fz_invert_matrix(matrix)));
    gBudget->Spend(context, CellsIn(shown, xStep, yStep) / kMostCells);
    return gBudget->beginTile_(context, self, area, cell, xStep, yStep, matrix, id);
  };
}

DrawingBudget::~DrawingBudget() {
  device_.begin_mask = beginMask_;
  device_.begin_tile = beginTile_;
  gBudget = nullptr;
}

void DrawingBudget::Spend(fz_context* context, double share) {
  left_ -= share;
  if (left_ >= 0) return;
  // The throw ends this callback; the flag also stops the run of the list, should it catch the
  // error and go on.
  cookie_.abort = 1;
  fz_throw(context, FZ_ERROR_ABORT, "the page is given up");
}

}  // namespace host
