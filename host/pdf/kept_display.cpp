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

/// What a device that draws the list would see of it, had it run the page itself.
mupdf::Owned<fz_display_list> ListOf(const Page& page) {
  const fz_matrix matrix = Native(page.DefaultMatrix().Then(Matrix::Scale(1, -1)));
  const fz_rect area = fz_transform_rect(Native(page.MediaBox()), matrix);
  auto list = Own([&](fz_context* context) { return fz_new_display_list(context, area); });
  const auto device = Own([&](fz_context* context) { return fz_new_list_device(context, list.get()); });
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

}  // namespace

fz_display_list& KeptDisplay::Of(const Page& page) {
  KeptDisplay& kept = page.Owner().Attachment<KeptDisplay>();
  const uint64_t editCount = page.Owner().EditCount();
  if (kept.list_ == nullptr || kept.page_ != page.Number() || kept.editCount_ != editCount) {
    // The list of the page before goes first, so that only one is held at a time.
    kept.list_.reset();
    kept.list_ = ListOf(page);
    kept.page_ = page.Number();
    kept.editCount_ = editCount;
  }
  return *kept.list_;
}

}  // namespace host
