// MD5 digests (RFC 1321) of input streams, and the hash functions that the plug-in offers to others.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/util/md5.h"
#include "reflow/content/streams/istream.h"

using StreamDigest = std::array<uint8_t, kMD5DigestSize>;

// Each reads `stream` from its present position to its end.

StreamDigest IStream_MD5(_t_istream& stream);
/// 32 lowercase hexadecimal digits.
miString IStream_MD5_Hex(_t_istream& stream);
/// 22 characters of six bits each, from the digits, the small letters, the capitals, "+" and "-".
miString IStream_MD5_AS64(_t_istream& stream);
/// The atom of "I=" and those 22 characters.
KSAtom IStream_MD5_Key(_t_istream& stream);

extern "C" {

KX_EXPORT void HashStart(MD5Context& context);
KX_EXPORT void HashUpdate(MD5Context& context, const void* data, size_t length);
KX_EXPORT void HashFinal(MD5Context& context, MD5Digest digest);
}
