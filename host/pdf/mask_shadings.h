// Spot colour shadings in soft masks that take only the shape. Private to this folder.
#pragma once

#include <vector>

#include "host/pdf/mupdf.h"

namespace host {

/// The library paints a shading of spot colours (Separation, DeviceN) through a picture in those colours, which it then
/// converts to the colour space of what it draws on. The mask of a soft mask with /S /Alpha has no colour space, and
/// there the conversion fails on a null pointer. Such a mask takes only the alpha of what is painted in it, so while
/// this lives, a shading of spot colours in it is painted in grey, with the alpha that it has. There is only one at a
/// time.
class MaskShadings {
 public:
  explicit MaskShadings(fz_device& device);
  MaskShadings(const MaskShadings&) = delete;
  MaskShadings& operator=(const MaskShadings&) = delete;
  ~MaskShadings();

 private:
  void FillShade(fz_context* context, fz_device* self, fz_shade* shade, fz_matrix matrix, float alpha,
                 fz_color_params parameters);

  fz_device& device_;
  decltype(fz_device::begin_mask) beginMask_;
  decltype(fz_device::end_mask) endMask_;
  decltype(fz_device::fill_shade) fillShade_;
  /// Of each mask that is being defined, innermost last: whether it takes only the alpha.
  std::vector<bool> alphaMasks_;
};

}  // namespace host
