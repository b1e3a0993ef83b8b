// A limit on the work of drawing one page. Private to this folder.
#pragma once

#include "host/pdf/mupdf.h"

namespace host {

/// Soft masks within soft masks, or a pattern of minute cells, can make a small page endless. While this lives, it
/// counts what they cost a device, and stops the drawing when that is too much. There is only one at a time.
class DrawingBudget {
 public:
  /// `paper` is what the device draws on, in its units.
  DrawingBudget(fz_device& device, fz_rect paper);
  DrawingBudget(const DrawingBudget&) = delete;
  DrawingBudget& operator=(const DrawingBudget&) = delete;
  ~DrawingBudget();

  /// For the processor. With a cookie, the library also goes on after a fault in the content.
  fz_cookie* Cookie() { return &cookie_; }
  bool IsSpent() const { return cookie_.abort != 0; }

 private:
  /// Leaves as the library does when nothing is left.
  void Spend(fz_context* context, double share);

  fz_device& device_;
  fz_rect paper_;
  decltype(fz_device::begin_mask) beginMask_;
  decltype(fz_device::begin_tile) beginTile_;
  fz_cookie cookie_{};
  double left_ = 1;
};

}  // namespace host
