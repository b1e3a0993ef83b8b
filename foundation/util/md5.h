// The message digest of RFC 1321, over bytes and over host streams.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sdk/entry.h"
#include "sdk/types.h"

inline constexpr size_t kMD5DigestSize = 16;
inline constexpr size_t kMD5BlockSize = 64;

struct MD5Context {
  uint32_t state[4] = {};
  uint64_t bitCount = 0;
  uint8_t block[kMD5BlockSize] = {};
};

/// `kMD5DigestSize` bytes.
using MD5Digest = uint8_t*;

extern "C" {

KX_EXPORT void MD5Init_common(MD5Context* context);
KX_EXPORT void MD5Update_common(MD5Context* context, const void* bytes, size_t count);
/// Clears the context.
KX_EXPORT void MD5Final_common(MD5Digest digest, MD5Context* context);

/// A digest of zeros; null when memory has run out.
KX_EXPORT MD5Digest MD5DigestNew_common();
KX_EXPORT void MD5DigestDelete_common(MD5Digest digest);
KX_EXPORT bool MD5DigestEqual_common(const uint8_t* a, const uint8_t* b);
KX_EXPORT bool MD5DigestIsNull_common(const uint8_t* digest);

/// Digests the rest of `stream`, and returns the number of bytes read.
KX_EXPORT size_t MD5DigestCalcFromKSStm_common(KSStm stream, MD5Digest digest);
/// A new stream that feeds what is written to it to `context`.
KX_EXPORT KSStm MD5CreateKSStm_common(MD5Context* context);

}  // extern "C"
