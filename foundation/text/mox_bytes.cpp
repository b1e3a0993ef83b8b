/*
 * Gathers the bytes of PDF strings, names and decoded streams into a `miString`, reading each
 * stream in chunks through `ReadPast`.
 */
#include "foundation/text/mox_bytes.h"

#include "foundation/holders.h"
#include "sdk/mox.h"

namespace {

miString StringBytes(MoxObj string) {
  int32_t length = 0;
  const char* bytes = MoxStringValue(string, &length);
  return bytes != nullptr && length > 0 ? miString(bytes, static_cast<size_t>(length)) : miString();
}

// Reads on until the result is longer than `limit`, by one chunk of 4096 bytes at most, so the
// caller can tell a stream that just fits from a longer one.
miString ReadPast(KSStm stream, size_t limit) {
  miString bytes;
  char chunk[4096];
  for (int32_t count = 0; bytes.size() <= limit && (count = KSStmRead(chunk, 1, sizeof chunk, stream)) > 0;) {
    bytes.append(chunk, static_cast<size_t>(count));
  }
  return bytes;
}

}  // namespace

miString miStmBytes(KSStm stream) {
  // The host takes the length of a text in 32 bits.
  miString bytes = ReadPast(stream, INT32_MAX);
  // A longer stream is refused rather than cut.
  if (bytes.size() > INT32_MAX) miThrowOutOfMemory();
  return bytes;
}

miString miMoxStreamBytes(MoxObj stream, size_t limit) {
  // The temporary holder lives until `ReadPast` has returned.
  return ReadPast(ScopedStm(MoxStreamOpenStm(stream, MoxOpenMode::kDecoded)).get(), limit);
}

miString miMoxObjBytes(MoxObj object) {
  return miGuarded([&]() -> miString {
    switch (MoxObjGetType(object)) {
      case MoxType::kString:
        return StringBytes(object);
      case MoxType::kName:
        return KSAtomGetString(MoxNameValue(object));
      case MoxType::kStream:
        return miStmBytes(ScopedStm(MoxStreamOpenStm(object, MoxOpenMode::kDecoded)).get());
      default:
        return {};
    }
  });
}
