#include "host/pdf/kept_display.h"

#include "host/pdf/document.h"
#include "host/pdf/drawing_budget.h"
#include "host/pdf/page.h"
#include "host/pdf/page_runner.h"
#include "host/runtime/errors.h"

namespace host {
namespace {

using mupdf::Native;
using mupdf::Own;

/// Below this, a list is not quartered further.
constexpr int kDeepest = 6;
/// Quartering a list runs it four times; that pays once as many drawings have wanted a quarter.
constexpr int32_t kQuarters = 4;
/// A quarter reaches this share of its side across the middle of its tile, so that a picture on the middle still
/// falls within one.
constexpr float kOverlap = 0.125F;
/// In points: what a drawing of an area may reach beyond it, as its edge pixels do.
constexpr float kBleed = 2;

fz_rect Grown(const fz_rect& rect, float x, float y) { return {rect.x0 - x, rect.y0 - y, rect.x1 + x, rect.y1 + y}; }

bool Holds(const fz_rect& outer, const fz_rect& inner) {
  return outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && inner.x1 <= outer.x1 && inner.y1 <= outer.y1;
}

/// What a device that draws the list would see of it, had it run the page itself.
mupdf::Owned<fz_display_list> ListOf(const Page& page, const fz_matrix& matrix, const fz_rect& area) {
  auto list = Own([&](fz_context* context) { return fz_new_display_list(context, area); });
  const auto device = Own([&](fz_context* context) { return fz_new_list_device(context, list.get()); });
  // Layers name what is drawn for devices that keep names, and draw nothing. Kept, they would be in every quarter of
  // the list, since they have no bounds.
  device->begin_layer = nullptr;
  device->end_layer = nullptr;
  pdf_document* const document = Native(page.Owner());
  const Object resources = page.Resources();
  pdf_obj* const contents = Native(page.Dict().Get("Contents"));
  // Masks within masks grow the list as they would the drawing.
  DrawingBudget budget(*device, area);
  PageRunner runner(page, resources, *device, matrix, budget.Cookie());
  const bool listed = mupdf::Try([&](fz_context* context) {
    runner.Begin(context);
    pdf_process_contents(context, &runner.Processor(), document, Native(resources), contents, budget.Cookie());
    runner.End(context);
    fz_close_device(context, device.get());
  });
  if (budget.IsSpent()) Fail("a page takes too long to draw");
  if (!listed) mupdf::RaiseLastError();
  return list;
}

/// What `list` holds within `area`.
mupdf::Owned<fz_display_list> Within(fz_display_list& list, const fz_rect& area) {
  auto part = Own([&](fz_context* context) { return fz_new_display_list(context, area); });
  const auto device = Own([&](fz_context* context) { return fz_new_list_device(context, part.get()); });
  mupdf::Call([&](fz_context* context) {
    fz_run_display_list(context, &list, device.get(), fz_identity, area, nullptr);
    fz_close_device(context, device.get());
  });
  return part;
}

}  // namespace

KeptDisplay::KeptDisplay(Document& /*owner*/) {}
KeptDisplay::~KeptDisplay() = default;

fz_display_list& KeptDisplay::Around(const Page& page, const fz_rect& area) {
  KeptDisplay& kept = page.Owner().Attachment<KeptDisplay>();
  const uint64_t editCount = page.Owner().EditCount();
  if (kept.whole_ == nullptr || kept.page_ != page.Number() || kept.editCount_ != editCount) {
    // The lists of the page before go first, so that only one page's are held at a time.
    kept.whole_.reset();
    const fz_matrix matrix = Native(page.DefaultMatrix().Then(Matrix::Scale(1, -1)));
    const fz_rect mediaBox = fz_transform_rect(Native(page.MediaBox()), matrix);
    kept.whole_ = std::make_unique<Tile>(Tile{.area = mediaBox, .list = ListOf(page, matrix, mediaBox)});
    kept.page_ = page.Number();
    kept.editCount_ = editCount;
  }

  const fz_rect reach = Grown(area, kBleed, kBleed);
  Tile* tile = kept.whole_.get();
  for (int depth = 0; depth < kDeepest; ++depth) {
    if (tile->quarters[0] == nullptr) {
      const fz_rect middle{(tile->area.x0 + tile->area.x1) / 2, (tile->area.y0 + tile->area.y1) / 2};
      const float x = kOverlap * (tile->area.x1 - tile->area.x0) / 2;
      const float y = kOverlap * (tile->area.y1 - tile->area.y0) / 2;
      const bool fitsAQuarter = (reach.x1 <= middle.x0 + x || reach.x0 >= middle.x0 - x) &&
                                (reach.y1 <= middle.y0 + y || reach.y0 >= middle.y0 - y);
      if (!fitsAQuarter || ++tile->wanted < kQuarters) break;
      Quarter(*tile);
    }
    Tile* const holder = [&]() -> Tile* {
      for (const auto& quarter : tile->quarters) {
        if (Holds(quarter->area, reach)) return quarter.get();
      }
      return nullptr;
    }();
    if (holder == nullptr) break;
    tile = holder;
  }
  return *tile->list;
}

void KeptDisplay::Quarter(Tile& tile) {
  const fz_rect& area = tile.area;
  const float midX = (area.x0 + area.x1) / 2;
  const float midY = (area.y0 + area.y1) / 2;
  const float x = kOverlap * (area.x1 - area.x0) / 2;
  const float y = kOverlap * (area.y1 - area.y0) / 2;
  const fz_rect quarters[] = {{area.x0, area.y0, midX + x, midY + y},
                              {midX - x, area.y0, area.x1, midY + y},
                              {area.x0, midY - y, midX + x, area.y1},
                              {midX - x, midY - y, area.x1, area.y1}};
  std::array<std::unique_ptr<Tile>, 4> made;
  for (size_t index = 0; index < made.size(); ++index) {
    made[index] = std::make_unique<Tile>(Tile{.area = quarters[index], .list = Within(*tile.list, quarters[index])});
  }
  tile.quarters = std::move(made);
}

}  // namespace host
