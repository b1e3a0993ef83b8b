// What the PDF library has to say about the files that it reads.
#pragma once

#include <string>

namespace host {

/// Whether its warnings go to standard error. At first they do not.
void ShowPDFWarnings(bool show);

/// Why the library was first held back, since the documents that are open were opened, for needing more memory or
/// expanding their streams further than is allowed; empty when it never was. The call that it was in failed, but a
/// caller may have gone on without what it asked for, such as a picture: whatever was made of them then lacks
/// something.
const std::string& FirstLibraryRefusal();

}  // namespace host
