// Form fields: the widgets of a "Form" element become RTF form fields, or the text of a workbook's cell.
#pragma once

#include "export/core/elements/base.h"

/// Writes nothing without the host's forms table, and never the element's own content.
class RTFForm : public RTFBaseLSE {
 public:
  bool Enter(RTFContext& ctx) override;
};
