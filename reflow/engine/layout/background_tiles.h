// Pictures that lie edge to edge and together make one background, such as the strips of a scan.
#pragma once

#include <span>

#include "reflow/engine/context/source_page.h"

/// Where a picture lies on the page, and how much of the page it covers.
struct PlacedPicture {
  float left = 0;
  float bottom = 0;
  float right = 0;
  float top = 0;
  float area = 0;        ///< Less than that of its bounds, when it is turned.
  float rounding = 0;    ///< How far its edges may lie from where the producer meant them.
  bool upright = false;  ///< Its edges run along the page's, so that its bounds are what it covers.
};

/// The area of those `pictures` that are pieces of a background. A background is one upright picture, or upright
/// pictures that tile edge to edge: one's edge closes where another's opens on the same line, along a stretch that
/// they share, within the rounding of both. Its pieces cover no place twice and show at least `least` of `crop`.
/// Pictures with gutters between them, or turned, are pictures. About n log n in the number of pictures.
double BackgroundArea(std::span<const PlacedPicture> pictures, const SourceBounds& crop, double least);
