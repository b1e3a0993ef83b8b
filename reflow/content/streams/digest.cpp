#include "reflow/content/streams/digest.h"

#include <string_view>

#include "reflow/content/text/pdf_syntax.h"
#include "sdk/core.h"

StreamDigest IStream_MD5(_t_istream& stream) {
  MD5Context context;
  HashStart(context);
  std::array<char, 256> block{};
  for (int32_t count = stream.Read(block); count > 0; count = stream.Read(block)) {
    HashUpdate(context, block.data(), count);
  }
  StreamDigest digest{};
  HashFinal(context, digest.data());
  return digest;
}

miString IStream_MD5_Hex(_t_istream& stream) {
  const StreamDigest digest = IStream_MD5(stream);
  return HexDigits(miString(digest.begin(), digest.end()));
}

miString IStream_MD5_AS64(_t_istream& stream) {
  constexpr std::string_view kAlphabet = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ+-";
  constexpr size_t kBitsPerLetter = 6;
  const StreamDigest digest = IStream_MD5(stream);
  miString text;
  for (size_t bit = 0; bit < digest.size() * 8; bit += kBitsPerLetter) {
    const size_t byte = bit / 8;
    const uint32_t twoBytes = digest[byte] << 8 | (byte + 1 < digest.size() ? digest[byte + 1] : 0);
    text += kAlphabet[(twoBytes >> (16 - kBitsPerLetter - bit % 8)) % kAlphabet.size()];
  }
  return text;
}

KSAtom IStream_MD5_Key(_t_istream& stream) { return KSAtomFromString(("I=" + IStream_MD5_AS64(stream)).c_str()); }

void HashStart(MD5Context& context) { MD5Init_common(&context); }

void HashUpdate(MD5Context& context, const void* data, size_t length) { MD5Update_common(&context, data, length); }

void HashFinal(MD5Context& context, MD5Digest digest) { MD5Final_common(digest, &context); }
