/*
 * Checks the allocator for small blocks from outside: what it hands out is aligned and disjoint,
 * and a returned block is reused for requests of its own size class. The caller passes the size
 * again when giving a block back.
 */
#include "host/pdf/small_blocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace host::mupdf {
namespace {

TEST(SmallBlocks, EachBlockIsAlignedAndOverlapsNoOther) {
  SmallBlocks store;
  struct Taken {
    std::byte* block;
    size_t size;
    std::byte mark;
  };
  std::vector<Taken> taken;
  // Many chunks' worth, of every size.
  for (int round = 0; round < 400; ++round) {
    for (size_t size = 1; size <= SmallBlocks::kLargest; size += 7) {
      auto* block = static_cast<std::byte*>(store.Take(size));
      ASSERT_NE(block, nullptr);
      EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % alignof(std::max_align_t), 0U);
      // Marks run from 1 to 251, so blocks taken one after another differ and none is marked with
      // zero.
      const auto mark = static_cast<std::byte>(taken.size() % 251 + 1);
      std::memset(block, static_cast<int>(mark), size);
      taken.push_back({block, size, mark});
    }
  }
  // Compared only after the last block is written, so that a later block reaching into an earlier
  // one shows.
  for (const auto& [block, size, mark] : taken) {
    for (size_t at = 0; at < size; ++at) ASSERT_EQ(block[at], mark);
  }
}

TEST(SmallBlocks, ABlockGivenBackGoesToTheNextOfItsSize) {
  SmallBlocks store;
  void* const first = store.Take(40);
  void* const other = store.Take(100);
  store.Give(first, 40);
  store.Give(other, 100);
  // The block of 40 bytes is free at this point, yet a request for 20 must not get it, as it
  // belongs to a smaller class.
  EXPECT_NE(store.Take(20), first);
  EXPECT_EQ(store.Take(33), first);  // 33 to 48 bytes take one size.
  EXPECT_EQ(store.Take(100), other);

  // Classes are 16 bytes wide and include their upper end: 241 to 256 share one, while 48 and 49
  // do not. Zero belongs to no class.
  const struct {
    size_t size;
    size_t other;
    bool same;
  } cases[] = {{33, 48, true}, {48, 49, false}, {1, 16, true}, {256, 241, true}, {256, 257, false}, {16, 0, false}};
  for (const auto& [size, other, same] : cases) EXPECT_EQ(SmallBlocks::SameSize(size, other), same) << size;
  EXPECT_FALSE(SmallBlocks::Serves(0));
  EXPECT_FALSE(SmallBlocks::Serves(SmallBlocks::kLargest + 1));
}

}  // namespace
}  // namespace host::mupdf
