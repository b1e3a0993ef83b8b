#include "host/pdf/library_budget.h"

#include <zlib.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "host/pdf/diagnostics.h"

// The library inflates through zlib, which it does not let a caller meter. The link puts `__wrap_inflate` in the place
// of every call to `inflate` (the linker's --wrap), and `__real_inflate` is zlib's.
extern "C" int __real_inflate(z_streamp stream, int flush);  // NOLINT(bugprone-reserved-identifier)

namespace host::mupdf {
namespace {

/// Each block starts with its size, in a header that keeps the rest aligned as `malloc` aligns it.
constexpr size_t kHeaderSize = alignof(std::max_align_t);
constexpr uint64_t kMegabyte = uint64_t{1} << 20;

size_t gHeld = 0;
int gDepth = 0;

int gOpenDocuments = 0;
uint64_t gAllowedExpansion = 0;
uint64_t gInflated = 0;

/// The first reason since the last `TakeRefusal`, and the first of all.
std::string gRefusal;
std::string gFirstRefusal;

/// `why` is only made when there is no reason yet.
template <typename Why>
void Refuse(Why why) {
  if (!gRefusal.empty()) return;
  gRefusal = why();
  if (gFirstRefusal.empty()) gFirstRefusal = gRefusal;
}

std::string Megabytes(uint64_t bytes) { return std::to_string(bytes / kMegabyte) + " MB"; }

void* Body(void* block) { return static_cast<char*>(block) + kHeaderSize; }
void* BlockOf(void* body) { return static_cast<char*>(body) - kHeaderSize; }

size_t SizeOf(void* body) {
  size_t size = 0;
  std::memcpy(&size, BlockOf(body), sizeof size);
  return size;
}

void* Resize(void* /*user*/, void* old, size_t size) {
  const size_t oldSize = old != nullptr ? SizeOf(old) : 0;
  if (InLibrary() && size > kMostLibraryMemory - (gHeld - oldSize)) {
    Refuse([] { return "The document needs more memory than the " + Megabytes(kMostLibraryMemory) + " allowed."; });
    return nullptr;
  }
  if (size > SIZE_MAX - kHeaderSize) return nullptr;
  void* const block = std::realloc(old != nullptr ? BlockOf(old) : nullptr, kHeaderSize + size);
  if (block == nullptr) return nullptr;
  std::memcpy(block, &size, sizeof size);
  gHeld = gHeld - oldSize + size;
  return Body(block);
}

void* Allocate(void* user, size_t size) { return Resize(user, nullptr, size); }

void Free(void* /*user*/, void* body) {
  if (body == nullptr) return;
  gHeld -= SizeOf(body);
  std::free(BlockOf(body));
}

/// Counts all that is inflated while documents are open, and refuses more inside a call into the library.
int Inflate(z_streamp stream, int flush) {
  if (gOpenDocuments > 0 && gInflated > gAllowedExpansion && InLibrary()) {
    Refuse([] {
      return "The document's streams expand to more than the " + Megabytes(gAllowedExpansion) +
             " allowed for a file of its size, as those of a decompression bomb do.";
    });
    stream->msg = const_cast<char*>("the document's streams expand too far");
    return Z_MEM_ERROR;
  }
  const uLong before = stream->total_out;
  const int status = __real_inflate(stream, flush);
  if (gOpenDocuments > 0) gInflated += stream->total_out - before;
  return status;
}

}  // namespace

const fz_alloc_context& LibraryAllocator() {
  static const fz_alloc_context allocator{nullptr, Allocate, Resize, Free};
  return allocator;
}

void EnterLibrary() { ++gDepth; }
void LeaveLibrary() { --gDepth; }
bool InLibrary() { return gDepth > 0; }

void AllowExpansion(uint64_t fileSize) {
  if (gOpenDocuments++ == 0) gInflated = 0;
  gAllowedExpansion += kExpansionPerDocument + kExpansionPerFileByte * fileSize;
}

void WithdrawExpansion(uint64_t fileSize) {
  gAllowedExpansion -= kExpansionPerDocument + kExpansionPerFileByte * fileSize;
  if (--gOpenDocuments == 0) gFirstRefusal.clear();
}

std::string TakeRefusal() { return std::exchange(gRefusal, {}); }

}  // namespace host::mupdf

namespace host {

const std::string& FirstLibraryRefusal() { return mupdf::gFirstRefusal; }

}  // namespace host

extern "C" int __wrap_inflate(z_streamp stream, int flush) {  // NOLINT(bugprone-reserved-identifier)
  return host::mupdf::Inflate(stream, flush);
}
