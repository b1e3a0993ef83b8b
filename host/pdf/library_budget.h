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
/// library hear a refusal: outside one, it could not recover from it.
void EnterLibrary();
void LeaveLibrary();
/// Whether a call is under way.
bool InLibrary();

/// A document of `fileSize` bytes opens, or closes again. What is inflated is counted, and the first refusal kept, from
/// when the first of those that are open together opened.
void AllowExpansion(uint64_t fileSize);
void WithdrawExpansion(uint64_t fileSize);

/// Why the library was held back since the last time this was asked, or empty. The library may have gone on without
/// what it was refused, and fails where it does not.
std::string TakeRefusal();

}  // namespace host::mupdf
