/*
 * Take pops the list of given-back blocks for its size, or else cuts the block from the latest
 * chunk, adding a chunk when the rest is too short. The links of both kinds of list lie in the
 * listed memory itself, so giving back needs no allocation. Give must get the size that Take got,
 * since the size alone picks the list.
 */
#include "host/pdf/small_blocks.h"

#include <cstdlib>
#include <cstring>
#include <utility>

namespace host::mupdf {
namespace {

/// A block that was given back holds the next one of its list; a chunk, the chunk before it.
void* NextOf(void* link) {
  void* next = nullptr;
  std::memcpy(&next, link, sizeof next);
  return next;
}

void SetNext(void* link, void* next) { std::memcpy(link, &next, sizeof next); }

}  // namespace

SmallBlocks::~SmallBlocks() {
  while (chunks_ != nullptr) std::free(std::exchange(chunks_, NextOf(chunks_)));
}

void* SmallBlocks::Take(size_t size) {
  const size_t steps = StepsOf(size);
  void*& given = given_[steps - 1];
  if (given != nullptr) return std::exchange(given, NextOf(given));

  const size_t length = steps * kStep;
  if (static_cast<size_t>(end_ - unused_) < length) {
    void* const chunk = std::malloc(kChunkSize);
    if (chunk == nullptr) return nullptr;
    SetNext(chunk, chunks_);
    chunks_ = chunk;
    // The first step holds the link to the previous chunk; skipping a whole step keeps the blocks
    // aligned.
    unused_ = static_cast<std::byte*>(chunk) + kStep;
    end_ = static_cast<std::byte*>(chunk) + kChunkSize;
  }
  return std::exchange(unused_, unused_ + length);
}

void SmallBlocks::Give(void* block, size_t size) {
  void*& given = given_[StepsOf(size) - 1];
  SetNext(block, given);
  given = block;
}

}  // namespace host::mupdf
