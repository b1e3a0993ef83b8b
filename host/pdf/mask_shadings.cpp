#include "host/pdf/mask_shadings.h"

namespace host {
namespace {

/// A device has no room for a pointer of its client's.
MaskShadings* gShadings = nullptr;

/// Of a shading whose colour comes from a function: the colour of each of its 256 steps, and after it the alpha.
constexpr int kSteps = 256;

}  // namespace

MaskShadings::MaskShadings(fz_device& device)
    : device_(device), beginMask_(device.begin_mask), endMask_(device.end_mask), fillShade_(device.fill_shade) {
  gShadings = this;
  device.begin_mask = [](fz_context* context, fz_device* self, fz_rect area, int luminosity, fz_colorspace* space,
                         const float* backdrop, fz_color_params parameters) {
    gShadings->alphaMasks_.push_back(luminosity == 0);
    gShadings->beginMask_(context, self, area, luminosity, space, backdrop, parameters);
  };
  device.end_mask = [](fz_context* context, fz_device* self) {
    if (!gShadings->alphaMasks_.empty()) gShadings->alphaMasks_.pop_back();
    gShadings->endMask_(context, self);
  };
  device.fill_shade = [](fz_context* context, fz_device* self, fz_shade* shade, fz_matrix matrix, float alpha,
                         fz_color_params parameters) {
    gShadings->FillShade(context, self, shade, matrix, alpha, parameters);
  };
}

MaskShadings::~MaskShadings() {
  device_.begin_mask = beginMask_;
  device_.end_mask = endMask_;
  device_.fill_shade = fillShade_;
  gShadings = nullptr;
}

void MaskShadings::FillShade(fz_context* context, fz_device* self, fz_shade* shade, fz_matrix matrix, float alpha,
                             fz_color_params parameters) {
  fz_colorspace* const space = shade->colorspace;
  if (alphaMasks_.empty() || !alphaMasks_.back() || shade->use_function == 0 ||
      fz_colorspace_type(context, space) != FZ_COLORSPACE_SEPARATION) {
    fillShade_(context, self, shade, matrix, alpha, parameters);
    return;
  }
  // The grey of each step is its first colour, and its alpha moves into the place after that; both come back after.
  const int colours = fz_colorspace_n(context, space);
  float displaced[kSteps];
  for (int step = 0; step < kSteps; ++step) {
    displaced[step] = shade->function[step][1];
    shade->function[step][1] = shade->function[step][colours];
  }
  shade->colorspace = fz_device_gray(context);
  fz_try(context) { fillShade_(context, self, shade, matrix, alpha, parameters); }
  fz_always(context) {
    shade->colorspace = space;
    for (int step = 0; step < kSteps; ++step) shade->function[step][1] = displaced[step];
  }
  fz_catch(context) { fz_rethrow(context); }
}

}  // namespace host
