#include "host/pdf/page_runner.h"

#include "host/pdf/page.h"

namespace host {
namespace {

using mupdf::Call;
using mupdf::Native;
using mupdf::Own;

/// Device colours as they are where the document's output intent cannot be read.
fz_colorspace* OutputIntent(pdf_document* document) {
  fz_colorspace* intent = nullptr;
  mupdf::Try([&](fz_context* context) { intent = pdf_document_output_intent(context, document); });
  return intent;
}

mupdf::Owned<fz_default_colorspaces> DefaultSpaces(pdf_document* document, pdf_obj* resources) {
  const auto spaces = Own(fz_new_default_colorspaces);
  if (fz_colorspace* const intent = OutputIntent(document)) {
    Call([&](fz_context* context) { fz_set_default_output_intent(context, spaces.get(), intent); });
  }
  return Own([&](fz_context* context) { return pdf_update_default_colorspaces(context, spaces.get(), resources); });
}

/// A group without a colour space of its own where the page names none that can be read.
mupdf::Owned<fz_colorspace> GroupSpace(pdf_obj* group) {
  fz_colorspace* space = nullptr;
  mupdf::Try([&](fz_context* context) {
    pdf_obj* const named = pdf_dict_get(context, group, PDF_NAME(CS));
    if (named != nullptr) space = pdf_load_colorspace(context, named);
  });
  return mupdf::Owned<fz_colorspace>(space);
}

bool IsTransparencyGroup(pdf_obj* group) {
  return mupdf::Call([&](fz_context* context) {
    return pdf_name_eq(context, pdf_dict_get(context, group, PDF_NAME(S)), PDF_NAME(Transparency)) != 0;
  });
}

}  // namespace

PageRunner::PageRunner(const Page& page, Object resources, fz_device& device, const fz_matrix& matrix,
                       fz_cookie* cookie)
    : device_(device), pageArea_(fz_transform_rect(Native(page.MediaBox()), matrix)) {
  pdf_document* const document = Native(page.Owner());
  pdf_obj* const group = Native(page.Dict().Get("Group"));
  if (IsTransparencyGroup(group)) {
    isGroup_ = true;
    // A page group is isolated whatever it says (ISO 32000-1, 11.4.7).
    knockout_ = Call([&](fz_context* context) { return pdf_dict_get_bool(context, group, PDF_NAME(K)) != 0; });
    groupSpace_ = GroupSpace(group);
  }
  defaults_ = DefaultSpaces(document, Native(resources));
  Call([&](fz_context* context) { fz_set_default_colorspaces(context, &device, defaults_.get()); });
  processor_ = Own([&](fz_context* context) {
    return pdf_new_run_processor(context, &device, matrix, "View", nullptr, defaults_.get(), cookie);
  });
}

PageRunner::~PageRunner() = default;

void PageRunner::Begin(fz_context* context) {
  if (!isGroup_ || groupOpen_) return;
  fz_begin_group(context, &device_, pageArea_, groupSpace_.get(), /*isolated=*/1, knockout_ ? 1 : 0, FZ_BLEND_NORMAL,
                 /*alpha=*/1);
  groupOpen_ = true;
}

void PageRunner::End(fz_context* context) {
  pdf_close_processor(context, processor_.get());
  if (!groupOpen_) return;
  groupOpen_ = false;
  fz_end_group(context, &device_);
}

}  // namespace host
