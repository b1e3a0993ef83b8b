#include "host/pdf/library_budget.h"

#include <zlib.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "host/pdf/diagnostics.h"

// The library lets no caller meter what it decodes. The link (the linker's --wrap) puts `__wrap_inflate` in the place
// of every call to zlib's `inflate`, which is `__real_inflate`, and likewise for the library's other decoders that can
// expand their input manifold.
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" {
int __real_inflate(z_streamp stream, int flush);
fz_stream* __real_fz_open_lzwd(fz_context* context, fz_stream* chain, int earlyChange, int minBits, int reverseBits,
                               int oldTiff);
fz_stream* __real_fz_open_rld(fz_context* context, fz_stream* chain);
fz_stream* __real_fz_open_faxd(fz_context* context, fz_stream* chain, int k, int endOfLine, int encodedByteAlign,
                               int columns, int rows, int endOfBlock, int blackIs1);
fz_stream* __real_fz_open_dctd(fz_context* context, fz_stream* chain, int colorTransform, int l2factor,
                               fz_stream* jpegTables);
fz_stream* __real_fz_open_jbig2d(fz_context* context, fz_stream* chain, fz_jbig2_globals* globals, int embedded);
}
// NOLINTEND(bugprone-reserved-identifier)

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

constexpr char kTooFar[] = "the document's streams expand too far";

/// False, with the reason kept, when the open documents have expanded as far as they may. Only a call into the library
/// is refused.
bool MayExpand() {
  if (gOpenDocuments == 0 || gInflated <= gAllowedExpansion || !InLibrary()) return true;
  Refuse([] {
    return "The document's streams expand to more than the " + Megabytes(gAllowedExpansion) +
           " allowed for a file of its size, as those of a decompression bomb do.";
  });
  return false;
}

void Expanded(uint64_t bytes) {
  if (gOpenDocuments > 0) gInflated += bytes;
}

int Inflate(z_streamp stream, int flush) {
  if (!MayExpand()) {
    stream->msg = const_cast<char*>(kTooFar);
    return Z_MEM_ERROR;
  }
  const uLong before = stream->total_out;
  const int status = __real_inflate(stream, flush);
  Expanded(stream->total_out - before);
  return status;
}

// A decoder of the library's is read through a stream of ours, which counts what passes and hands on the decoder's
// bytes where they lie. Its state is the decoder.

int NextMetered(fz_context* context, fz_stream* stream, size_t most) {
  fz_stream* const decoder = static_cast<fz_stream*>(stream->state);
  const size_t count = fz_available(context, decoder, most);
  if (count == 0) return EOF;
  if (!MayExpand()) fz_throw(context, FZ_ERROR_GENERIC, kTooFar);
  Expanded(count);
  stream->rp = decoder->rp;
  stream->wp = decoder->rp + count;
  decoder->rp += count;
  stream->pos += static_cast<int64_t>(count);
  return *stream->rp++;
}

void DropMetered(fz_context* context, void* state) { fz_drop_stream(context, static_cast<fz_stream*>(state)); }

fz_stream* Metered(fz_context* context, fz_stream* decoder) {
  fz_stream* volatile metered = nullptr;
  fz_try(context) { metered = fz_new_stream(context, decoder, NextMetered, DropMetered); }
  fz_catch(context) {
    fz_drop_stream(context, decoder);
    fz_rethrow(context);
  }
  return metered;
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

// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" fz_stream* __wrap_fz_open_lzwd(fz_context* context, fz_stream* chain, int earlyChange, int minBits,
                                          int reverseBits, int oldTiff) {
  return host::mupdf::Metered(context, __real_fz_open_lzwd(context, chain, earlyChange, minBits, reverseBits, oldTiff));
}

extern "C" fz_stream* __wrap_fz_open_rld(fz_context* context, fz_stream* chain) {
  return host::mupdf::Metered(context, __real_fz_open_rld(context, chain));
}

extern "C" fz_stream* __wrap_fz_open_faxd(fz_context* context, fz_stream* chain, int k, int endOfLine,
                                          int encodedByteAlign, int columns, int rows, int endOfBlock, int blackIs1) {
  return host::mupdf::Metered(context, __real_fz_open_faxd(context, chain, k, endOfLine, encodedByteAlign, columns,
                                                           rows, endOfBlock, blackIs1));
}

extern "C" fz_stream* __wrap_fz_open_dctd(fz_context* context, fz_stream* chain, int colorTransform, int l2factor,
                                          fz_stream* jpegTables) {
  return host::mupdf::Metered(context, __real_fz_open_dctd(context, chain, colorTransform, l2factor, jpegTables));
}

extern "C" fz_stream* __wrap_fz_open_jbig2d(fz_context* context, fz_stream* chain, fz_jbig2_globals* globals,
                                            int embedded) {
  return host::mupdf::Metered(context, __real_fz_open_jbig2d(context, chain, globals, embedded));
}
// NOLINTEND(bugprone-reserved-identifier)
