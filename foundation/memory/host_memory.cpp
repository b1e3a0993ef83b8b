#include "foundation/memory/host_memory.h"

#include <cstring>

#include "foundation/errors/guard.h"
#include "sdk/kest_support.h"

namespace {

void* Sure(void* block) {
  if (block == nullptr) miThrowOutOfMemory();
  return block;
}

}  // namespace

bool KSSafeMultiply(size_t a, size_t b, uint32_t& product) {
  uint32_t result = 0;
  if (__builtin_mul_overflow(a, b, &result)) return false;
  product = result;
  return true;
}

void KSIfNotNullFree(void* block) {
  if (block != nullptr) KSFree(block);
}

void* KScalloc(size_t count, size_t size) {
  uint32_t total = 0;
  void* block = KSSafeMultiply(count, size, total) ? KSMalloc(total) : nullptr;
  return block != nullptr ? std::memset(block, 0, total) : nullptr;
}

void* miCopyMem(const void* source, size_t size) {
  void* block = KSMalloc(size);
  return block != nullptr && size > 0 ? std::memcpy(block, source, size) : block;
}

void* KSSureMalloc(size_t size) { return Sure(KSMalloc(size)); }

void* KSSureCalloc(size_t count, size_t size) { return Sure(KScalloc(count, size)); }

void* KSSureRealloc(void* block, size_t size) {
  return block != nullptr ? Sure(KSRealloc(block, size)) : KSSureCalloc(1, size);
}
