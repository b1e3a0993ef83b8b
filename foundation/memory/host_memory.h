// Blocks of host memory, which their receiver frees with `KSFree`.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sdk/entry.h"

/// False, leaving `product` alone, when it would not fit 32 bits.
KX_EXPORT bool KSSafeMultiply(size_t a, size_t b, uint32_t& product);

extern "C" {

KX_EXPORT void KSIfNotNullFree(void* block);
/// Filled with zeros. Null when the size overflows or memory has run out.
KX_EXPORT void* KScalloc(size_t count, size_t size);
/// Null when memory has run out.
KX_EXPORT void* miCopyMem(const void* source, size_t size);

// The sure allocators never return null: Ruvelo throws `general_error(IDS_ErrMemory)`, Reflow raises `kErrNoMemory`.

KX_EXPORT void* KSSureMalloc(size_t size);
KX_EXPORT void* KSSureCalloc(size_t count, size_t size);
/// A null `block` gives a new one, filled with zeros. After a failure `block` is still valid.
KX_EXPORT void* KSSureRealloc(void* block, size_t size);

}  // extern "C"
