#include "host/cli/heap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>

namespace host {

void PreferLargePages() {
  // Only what is touched of the reserve takes memory.
  constexpr int kReserve = 128 << 20;
  constexpr int kLargestHeapBlock = 4 << 20;
  mallopt(M_TOP_PAD, kReserve);
  mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);

  auto* const oldEnd = static_cast<char*>(sbrk(0));
  void* volatile grower = std::malloc(kLargestHeapBlock / 2);
  std::free(grower);
  auto* const newEnd = static_cast<char*>(sbrk(0));
  if (newEnd > oldEnd) madvise(oldEnd, static_cast<size_t>(newEnd - oldEnd), MADV_HUGEPAGE);
}

}  // namespace host
