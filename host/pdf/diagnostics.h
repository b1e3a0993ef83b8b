// What the PDF library has to say about the files that it reads.
#pragma once

namespace host {

/// Whether its warnings go to standard error. At first they do not.
void ShowPDFWarnings(bool show);

}  // namespace host
