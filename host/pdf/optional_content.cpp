#include "host/pdf/optional_content.h"

#include "host/pdf/mupdf.h"

namespace host {

bool IsVisible(Object membership) {
  if (!membership.IsDict()) return true;
  pdf_document* const document = mupdf::Native(*membership.Owner());
  pdf_obj* const dict = mupdf::Native(membership);
  return mupdf::Call(
             [&](fz_context* context) { return pdf_is_ocg_hidden(context, document, nullptr, "View", dict); }) == 0;
}

}  // namespace host
