// The entries that are about page content.
#pragma once

namespace host {

/// "PDFEditRead" and "PDFEditWrite", and the content box and text selections of "PDModel" and "CoreTool".
void ServePageContent();

}  // namespace host
