// How the program's heap gets its memory.
#pragma once

namespace host {

/// Lets the heap grow into large pages where the system offers them. A book is many small objects, and touching their
/// memory a small page at a time takes a sixth of its export.
void PreferLargePages();

}  // namespace host
