// A store of small blocks of memory for the PDF library, which takes and frees a few for each number and string that
// a page's content shows. Private to this folder.
#pragma once

#include <array>
#include <cstddef>

namespace host::mupdf {

/// Hands out blocks of up to `kLargest` bytes, in sizes that are steps of `kStep`, from chunks that it keeps until it
/// is destroyed. A block that is given back goes to the next that asks for its size. Nothing is zeroed.
class SmallBlocks {
 public:
  static constexpr size_t kStep = alignof(std::max_align_t);
  static constexpr size_t kLargest = 256;

  SmallBlocks() = default;
  SmallBlocks(const SmallBlocks&) = delete;
  SmallBlocks& operator=(const SmallBlocks&) = delete;
  ~SmallBlocks();

  static bool Serves(size_t size) { return size > 0 && size <= kLargest; }
  /// Whether a block for `size` also holds `other`.
  static bool SameSize(size_t size, size_t other) { return Serves(other) && StepsOf(size) == StepsOf(other); }

  /// A block of `size` bytes that it serves, aligned as `malloc` aligns; null when the system has no memory left.
  void* Take(size_t size);
  /// A block that `Take` gave for `size`.
  void Give(void* block, size_t size);

 private:
  static size_t StepsOf(size_t size) { return (size + kStep - 1) / kStep; }

  static constexpr size_t kChunkSize = size_t{64} << 10;

  std::array<void*, kLargest / kStep> given_{};  ///< The blocks given back, one list for each size.
  void* chunks_ = nullptr;                       ///< The latest chunk, which begins with the one before it.
  std::byte* unused_ = nullptr;
  std::byte* end_ = nullptr;  ///< Of what is left of the latest chunk.
};

}  // namespace host::mupdf
