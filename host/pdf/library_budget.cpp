#include "host/pdf/library_budget.h"

#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "host/pdf/diagnostics.h"
#include "host/pdf/small_blocks.h"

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
/// What a metered decoder is asked for at least.
constexpr size_t kDecoderChunk = 4096;

size_t gHeld = 0;
int gDepth = 0;
/// From `RefuseAllocationsFrom`: allocations to go before the refusals begin, or none.
int gAllocationsBeforeRefusal = -1;

/// The allowance of each file of the open documents, and how many of them it serves.
struct FileAllowance {
  uint64_t bytes = 0;
  int documents = 0;
};
std::map<std::string, FileAllowance> gAllowances;
int gOpenDocuments = 0;
uint64_t gAllowedExpansion = 0;
uint64_t gInflated = 0;

/// The first reason that the outermost call under way was held back, and whether what it was refused is lost even when
/// the call goes on.
struct Refusal {
  std::string why;
  bool lost = false;
};
Refusal gPending;
/// The reason of the last outermost call, when it failed; and the first reason of all since the documents opened.
std::string gFailedCall;
std::string gFirstRefusal;

/// `why` is only made when there is no reason yet.
template <typename Why>
void Refuse(Why why, bool lost) {
  gPending.lost = gPending.lost || lost;
  if (gPending.why.empty()) gPending.why = why();
}

std::string Megabytes(uint64_t bytes) { return std::to_string(bytes / kMegabyte) + " MB"; }

void* Body(void* block) { return static_cast<char*>(block) + kHeaderSize; }
void* BlockOf(void* body) { return static_cast<char*>(body) - kHeaderSize; }

size_t SizeOf(void* body) {
  size_t size = 0;
  std::memcpy(&size, BlockOf(body), sizeof size);
  return size;
}

bool RefusedForTest() {
  if (gAllocationsBeforeRefusal < 0) return false;
  if (gAllocationsBeforeRefusal == 0) return true;
  --gAllocationsBeforeRefusal;
  return false;
}

// The sanitizers see what the library does wrong only in the blocks that `malloc` hands out.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeepsSmallBlocks = false;
#elif defined(__has_feature)
constexpr bool kKeepsSmallBlocks = !__has_feature(address_sanitizer);
#else
constexpr bool kKeepsSmallBlocks = true;
#endif

/// Most of what the library allocates is small and soon freed again, such as each number and string of a page's
/// content: from a store of its own, such a block costs a fraction of what `malloc` and `free` spend on it. The store
/// lives as long as the process, since the library may free a block as late as that.
SmallBlocks& Store() {
  static SmallBlocks* const store = new SmallBlocks;
  return *store;
}

/// Whether a block of this length, with its header, comes from the store.
bool IsStored(size_t length) { return kKeepsSmallBlocks && SmallBlocks::Serves(length); }

/// A block of `length` bytes, or null when the system has none.
void* NewBlock(size_t length) { return IsStored(length) ? Store().Take(length) : std::malloc(length); }

void DropBlock(void* block, size_t length) {
  if (IsStored(length)) {
    Store().Give(block, length);
  } else {
    std::free(block);
  }
}

/// As `realloc`: null leaves `old` as it was.
void* ResizeBlock(void* old, size_t oldLength, size_t length) {
  if (old == nullptr) return NewBlock(length);
  if (!IsStored(oldLength) && !IsStored(length)) return std::realloc(old, length);
  if (IsStored(oldLength) && SmallBlocks::SameSize(oldLength, length)) return old;
  void* const block = NewBlock(length);
  if (block == nullptr) return nullptr;
  std::memcpy(block, old, std::min(oldLength, length));
  DropBlock(old, oldLength);
  return block;
}

/// Whether the library may hold `size` bytes besides the `heldBesides` that it holds already; a refusal is noted. What
/// is held outside calls is held all the same, and may pass the limit by itself.
bool MayHold(size_t heldBesides, size_t size) {
  if (!InLibrary()) return true;
  if (heldBesides <= kMostLibraryMemory && size <= kMostLibraryMemory - heldBesides && !RefusedForTest()) return true;
  Refuse([] { return "The document needs more memory than the " + Megabytes(kMostLibraryMemory) + " allowed."; },
         /*lost=*/false);
  return false;
}

void* Allocate(void* /*user*/, size_t size) {
  if (!MayHold(gHeld, size) || size > SIZE_MAX - kHeaderSize) return nullptr;
  void* const block = NewBlock(kHeaderSize + size);
  if (block == nullptr) return nullptr;
  std::memcpy(block, &size, sizeof size);
  gHeld += size;
  return Body(block);
}

void* Resize(void* user, void* old, size_t size) {
  if (old == nullptr) return Allocate(user, size);
  const size_t oldSize = SizeOf(old);
  if (!MayHold(gHeld - oldSize, size) || size > SIZE_MAX - kHeaderSize) return nullptr;
  void* const block = ResizeBlock(BlockOf(old), kHeaderSize + oldSize, kHeaderSize + size);
  if (block == nullptr) return nullptr;
  std::memcpy(block, &size, sizeof size);
  gHeld = gHeld - oldSize + size;
  return Body(block);
}

void Free(void* /*user*/, void* body) {
  if (body == nullptr) return;
  const size_t size = SizeOf(body);
  gHeld -= size;
  DropBlock(BlockOf(body), kHeaderSize + size);
}

constexpr char kTooFar[] = "the document's streams expand too far";

/// False, with the reason kept, when the open documents have expanded as far as they may. Only a call into the library
/// is refused.
bool MayExpand() {
  if (gOpenDocuments == 0 || gInflated <= gAllowedExpansion || !InLibrary()) return true;
  Refuse(
      [] {
        return "The document's streams expand to more than the " + Megabytes(gAllowedExpansion) +
               " allowed for a file of its size, as those of a decompression bomb do.";
      },
      /*lost=*/true);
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
  // A reader of bytes asks for one at a time, and a decoder that makes only what it is asked for would then spend as
  // much on each byte as on a whole run; what it makes beyond is handed on all the same.
  const size_t count = fz_available(context, decoder, std::max(most, kDecoderChunk));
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

/// When the library cannot make the stream, it drops the decoder itself.
fz_stream* Metered(fz_context* context, fz_stream* decoder) {
  return fz_new_stream(context, decoder, NextMetered, DropMetered);
}

}  // namespace

const fz_alloc_context& LibraryAllocator() {
  static const fz_alloc_context allocator{nullptr, Allocate, Resize, Free};
  return allocator;
}

void EnterLibrary() { ++gDepth; }

void LeaveLibrary(bool done) {
  if (--gDepth > 0) return;
  // Most calls are held back by nothing, and leave no string to make.
  if (!gFailedCall.empty()) gFailedCall.clear();
  if (gPending.why.empty()) return;
  const Refusal refusal = std::exchange(gPending, {});
  if (!done) gFailedCall = refusal.why;
  if (gOpenDocuments > 0 && (!done || refusal.lost) && gFirstRefusal.empty()) gFirstRefusal = refusal.why;
}

bool InLibrary() { return gDepth > 0; }

void AllowExpansion(const std::string& file, uint64_t fileSize) {
  if (gOpenDocuments++ == 0) {
    gInflated = 0;
    gFirstRefusal.clear();
  }
  FileAllowance& allowance = gAllowances[file];
  if (allowance.documents++ > 0) return;
  allowance.bytes = kExpansionPerDocument + kExpansionPerFileByte * fileSize;
  gAllowedExpansion += allowance.bytes;
}

void WithdrawExpansion(const std::string& file) {
  const auto allowance = gAllowances.find(file);
  if (allowance != gAllowances.end() && --allowance->second.documents == 0) {
    gAllowedExpansion -= allowance->second.bytes;
    gAllowances.erase(allowance);
  }
  if (--gOpenDocuments > 0) return;
  gFirstRefusal.clear();
  gFailedCall.clear();
}

std::string TakeRefusal() { return std::exchange(gFailedCall, {}); }

void RefuseAllocationsFrom(int ordinal) { gAllocationsBeforeRefusal = ordinal - 1; }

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
