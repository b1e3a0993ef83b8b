/*
 * Manages the byte buffer behind an encoded string and translates character indexes into byte
 * offsets. Store and Splice copy their input aside if it lies in that buffer, make room, move the
 * bytes and end with SetLength, which writes the terminator and clears the hash. Reserve can move
 * the buffer, so pointers and views into it must be taken again afterwards.
 */
#include "foundation/text/estr_storage.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "foundation/errors/guard.h"
#include "foundation/memory/containers.h"
#include "foundation/memory/host_memory.h"
#include "foundation/text/mi_string.h"
#include "foundation/text/ucs_string.h"

namespace estr {
namespace {

constexpr int64_t kCapacityStep = 32;
constexpr int64_t kSmallCapacity = 128;
/// What a setter asks for beyond the text.
constexpr int64_t kSetterSlack = 4;
/// Three, so that a scan for a zero unit also ends behind an odd number of bytes.
constexpr size_t kTerminatorSize = 3;

int64_t CapacityFor(int64_t request, int64_t current) {
  // Leaves 33 to 64 bytes beyond the request, which covers the terminator: 100 gives (3 + 2) * 32
  // = 160.
  const int64_t target = (request / kCapacityStep + 2) * kCapacityStep;
  // Shrinks only a buffer above 128 bytes that is at least twice the target, so small changes in
  // length do not cause reallocations. Growth doubles: from 160, a target of 256 gives 320.
  if (current == 0 || (current > kSmallCapacity && target <= current / 2)) return target;
  while (current < target) current *= 2;
  return current;
}

/// `bytes`, or a copy of them in `spare` when they would move with the string's buffer.
std::string_view Detached(ConstEStr s, std::string_view bytes, miString& spare) {
  // Comparing unrelated pointers with `<` has no specified result; std::less orders them all.
  const std::less<> before;
  if (before(bytes.data(), s->bytes) || !before(bytes.data(), s->bytes + s->capacity)) return bytes;
  return spare.assign(bytes);
}

}  // namespace

std::string_view Characters(ConstEStr s) {
  return Bytes(s).substr(OffsetOf(s, 0), static_cast<size_t>(EStrGetCharLen(s)) * CharSize(s));
}

size_t OffsetOf(ConstEStr s, int32_t index) {
  // A Unicode string may be shorter than the mark; the offset must not pass its end.
  const size_t first = IsUnicode(s) ? std::min(kUnicodeMark.size(), Bytes(s).size()) : 0;
  return first + static_cast<size_t>(std::clamp(index, 0, EStrGetCharLen(s))) * CharSize(s);
}

char16_t StoredCharAt(ConstEStr s, int32_t index) {
  const char* at = s->bytes + OffsetOf(s, index);
  // Without the cast, a byte such as 0x80 could be sign-extended to 0xFF80.
  return IsUnicode(s) ? BigEndianUnit(at) : static_cast<unsigned char>(*at);
}

void Reserve(EStr s, int64_t request) {
  if (request < 0) miThrowHostError(kErrBadParameter);
  const int64_t capacity = CapacityFor(request, s->capacity);
  // Checked in 64 bits, before the capacity is narrowed to its 32-bit field.
  if (capacity > INT32_MAX) miThrowHostError(kErrGeneral);
  if (capacity == s->capacity) return;
  s->bytes = static_cast<char*>(KSSureRealloc(s->bytes, static_cast<size_t>(capacity)));
  s->capacity = static_cast<int32_t>(capacity);
}

void SetLength(EStr s, size_t length) {
  std::memset(s->bytes + length, 0, kTerminatorSize);
  s->length = static_cast<int32_t>(length);
  s->hash = 0;
}

void Store(EStr s, std::string_view bytes, ESEncoding encoding) {
  miString spare;
  bytes = Detached(s, bytes, spare);
  Reserve(s, std::ssize(bytes) + kSetterSlack);
  bytes.copy(s->bytes, bytes.size());
  SetLength(s, bytes.size());
  s->encoding = encoding;
}

void Splice(EStr s, size_t offset, size_t count, std::string_view bytes) {
  miString spare;
  bytes = Detached(s, bytes, spare);
  // `offset + count` must not exceed the length, or this unsigned difference wraps around.
  const size_t tail = Bytes(s).size() - offset - count;
  const size_t length = offset + bytes.size() + tail;
  // Needed only for growth. The request covers the whole new text, so the reallocation cannot cut
  // off the old tail.
  if (bytes.size() > count) Reserve(s, static_cast<int64_t>(length + CharSize(s)));
  // The tail moves before the new bytes overwrite its place. Replacing 1 byte at 2 in "abcdef"
  // with "XYZ" moves "def" from 3 to 5 and gives "abXYZdef".
  std::memmove(s->bytes + offset + bytes.size(), s->bytes + offset + count, tail);
  bytes.copy(s->bytes + offset, bytes.size());
  SetLength(s, length);
}

void Empty(EStr s, ESEncoding encoding) {
  // kESEPDText is not kept as the encoding of an empty string; PDFDocEncoding takes its place.
  Store(s, HasUnitLayout(encoding) ? kUnicodeMark : "", encoding == kESEPDText ? kESEPDFDoc : encoding);
}

}  // namespace estr
