#include "reflow/engine/layout/body_band.h"

#include "reflow/content/geometry/fixed_rect.h"

namespace {

// The widest margin of the classical canons of page design, the foot's, is two ninths of the page's height; the outer
// one is two ninths of its width.
constexpr double kWidestMargin = 2.0 / 9;

/// The page box within its widest margins on every side.
SourceBounds WithinOuterBands(const KSFixedRect& cropBox) {
  SourceBounds box;
  box.Add(NormalizeFixedRect(cropBox));
  const double across = kWidestMargin * (box.right - box.left);
  const double down = kWidestMargin * (box.top - box.bottom);
  SourceBounds within;
  within.Add(box.left + across, box.bottom + down);
  within.Add(box.right - across, box.top - down);
  return within;
}

void Include(SourceBounds& band, const SourceBounds& other) {
  if (other.IsEmpty()) return;
  band.Add(other.left, other.bottom);
  band.Add(other.right, other.top);
}

}  // namespace

SourceBounds BodyBand(const SourcePage& page, std::span<const SourceBounds> bodiesAround) {
  SourceBounds band = WithinOuterBands(page.cropBox);
  Include(band, page.tagged);
  for (const SourceBounds& body : bodiesAround) Include(band, body);
  return band;
}
