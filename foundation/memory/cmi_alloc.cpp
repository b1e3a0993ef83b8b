#include "foundation/memory/cmi_alloc.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "foundation/errors/guard.h"
#include "sdk/kest_support.h"

void* CmiAlloc::Cmi_calloc(size_t count, size_t size) {
  uint32_t total = 0;
  if (__builtin_mul_overflow(count, size, &total)) return nullptr;
  void* block = KSMalloc(total);
  if (block != nullptr) std::memset(block, 0, total);
  return block;
}

void* CmiAlloc::Cmi_sure_calloc(size_t count, size_t size) {
  if (void* block = Cmi_calloc(count, size)) return block;
  if constexpr (kConvertsHostErrors) throw std::bad_alloc();
  miRaise(kErrNoMemory);
}

void CmiAlloc::Cmi_free(void* block) noexcept {
  if (block != nullptr) KSFree(block);
}
