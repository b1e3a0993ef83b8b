// What the PDF library has to say about the files that it reads.
#pragma once

#include <string>

namespace host {

/// Whether its warnings go to standard error. At first they do not.
void ShowPDFWarnings(bool show);

/// Why the library was first held back, since the documents that are open were opened, for needing more memory or
/// expanding their streams further than is allowed, where something was lost by it; empty when it never was. A call
/// that failed for want of memory lost what it was to make; a stream that could not expand lost what it holds, even
/// where the library went on without it. A caller may have gone on without either, such as a picture: whatever was
/// made of them then lacks something.
const std::string& FirstLibraryRefusal();

}  // namespace host
