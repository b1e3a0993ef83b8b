// What the PDF library may hold and expand for the open documents. Private to this folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "host/pdf/mupdf.h"

namespace host::mupdf {

/// A file of a few kilobytes can declare an image of gigapixels, or hold streams that expand a million times and are
/// read again for every page that shows them: the library would try to hold the one and spend minutes on the other.
/// It allocates through `LibraryAllocator`, which lets it hold no more than this at once, and fails as when the system
/// has no memory left.
inline constexpr size_t kMostLibraryMemory = size_t{1} << 30;
/// What the documents that are open together may inflate, across all their streams and however often they read one:
/// this much for each, and this many times the bytes of its file. Exporting a book inflates about four times its file,
/// and a picture that compresses 80 times is read about three times; a stream of zeros inflates a thousand times its
/// size at each stage of compression, and again wherever it is shown.
inline constexpr uint64_t kExpansionPerDocument = uint64_t{128} << 20;
inline constexpr uint64_t kExpansionPerFileByte = 256;

/// For the library's context.
const fz_alloc_context& LibraryAllocator();

/// Around every call into the library; calls that it makes back into the host nest. Only inside a call does the
/// library hear a refusal: outside one, it could not recover from it. `done` says whether the call succeeded.
void EnterLibrary();
void LeaveLibrary(bool done);
/// Whether a call is under way.
bool InLibrary();

/// A document opens from a file of `fileSize` bytes, or closes again. Documents of one `file` (the file itself, or a
/// copy that the host made of one of them) share that file's allowance, which the first of them brings. What is
/// inflated is counted, and the first refusal kept, from when the first of those that are open together opened.
void AllowExpansion(const std::string& file, uint64_t fileSize);
void WithdrawExpansion(const std::string& file);

/// Why the last call into the library failed, when its limits held it back; empty otherwise, and once asked. A refused
/// allocation counts only when the call failed, since the library frees what it holds for later and tries again, or
/// goes on without; a stream that could not expand has lost what it holds whether or not the call went on without it.
std::string TakeRefusal();

/// For tests: the library is refused every allocation from the `ordinal`-th from now on (1 for the next), as when its
/// limit is met there; 0 ends that.
void RefuseAllocationsFrom(int ordinal);

}  // namespace host::mupdf
