#include "foundation/memory/cmi_alloc.h"

#include "foundation/errors/guard.h"
#include "foundation/memory/host_memory.h"

void* CmiAlloc::Cmi_calloc(size_t count, size_t size) { return KScalloc(count, size); }

void* CmiAlloc::Cmi_sure_calloc(size_t count, size_t size) {
  if (void* block = Cmi_calloc(count, size)) return block;
  miThrowBadAlloc();
}

void CmiAlloc::Cmi_free(void* block) noexcept { KSIfNotNullFree(block); }
