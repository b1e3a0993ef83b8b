// Creating, reading and setting encoded strings.
#include "foundation/text/estr.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <new>

#include "foundation/errors/guard.h"
#include "foundation/memory/containers.h"
#include "foundation/memory/host_memory.h"
#include "foundation/resources/resource_strings.h"
#include "foundation/text/cestr.h"
#include "foundation/text/characters.h"
#include "foundation/text/estr_storage.h"
#include "foundation/text/mi_string.h"
#include "foundation/text/ucs_string.h"

namespace {

// The length is given because the text starts with a zero byte, at which a C string would end. The
// two bytes are the big-endian unit U+001B.
constexpr std::string_view kLanguageEscape("\0\x1B", 2);

/// A new string, which `fill` gives its text.
template <typename Fill>
EStr NewString(Fill fill) {
  // The string has an owner before `fill` runs, so a `fill` that throws does not leave it
  // stranded. `detach` then hands it to the caller.
  CEStr s = CEStr::Adopt(new (KSSureCalloc(1, sizeof(_EStrRec))) _EStrRec());
  fill(s.get());
  return s.detach();
}

// For the two Unicode requests the bytes decide: FE FF 00 41 is labelled `kESEUnicode`, a bare "A"
// `kESEPDFDoc`. Other encodings are kept as given.
EStr SetText(EStr s, std::string_view bytes, ESEncoding encoding) {
  if (encoding == kESEUnicode || encoding == kESEPDText) {
    encoding = bytes.starts_with(kUnicodeMark) ? kESEUnicode : kESEPDFDoc;
  }
  estr::Store(s, bytes, encoding);
  return EStrCollapseCountryAndLanguageEscapes(s);
}

// Cast without this check, a negative size would wrap to a huge `size_t`.
size_t CheckedSize(int32_t size) {
  if (size < 0) miThrowHostError(kErrBadParameter);
  return static_cast<size_t>(size);
}

/// The mark and the units, whose bytes stay in their order.
miString Marked(const char* units, int32_t byteCount) {
  miString bytes(kUnicodeMark);
  // Null `units` give the mark alone, whatever the count says. Otherwise 0 means up to the zero
  // unit, and a negative count throws.
  if (units != nullptr) bytes.append(units, byteCount != 0 ? CheckedSize(byteCount) : miUCSStrlen(units));
  return bytes;
}

/// Takes two letters off the front of `bytes`, or gives 0.
uint16_t TakeLetterCode(std::string_view& bytes) {
  // "en" gives 0x656E. The view advances only on success, so the caller can go on with whatever is
  // left.
  if (bytes.size() < 2 || !IsASCIILetter(bytes[0]) || !IsASCIILetter(bytes[1])) return 0;
  const uint16_t code = BigEndianUnit(bytes.data());
  bytes.remove_prefix(2);
  return code;
}

}  // namespace

EStr EStrNewImpl(const char* string, ESEncoding encoding) {
  return NewString([&](EStr s) { EStrSetBytes(s, string, encoding); });
}

EStr EStrNewSizeImpl(int32_t size, ESEncoding encoding) {
  // Setting null first fixes the encoding and, for Unicode, writes the mark. `size` counts that
  // mark: 10 gives the mark and 8 zero bytes.
  return NewString([&](EStr s) { EStrSetSize(EStrSetBytes(s, nullptr, encoding), size, false); });
}

EStr EStrNewFromIDImpl(StrIDS id) {
  return NewString([&](EStr s) { EStrSetBytesFromID(s, id); });
}

EStr EStrNewFromIntImpl(int32_t number) {
  return NewString([&](EStr s) { EStrSetBytesFromInt(s, number); });
}

EStr EStrNewFromKSUns16(const char16_t* units) {
  return NewString([&](EStr s) { EStrSetHostEndianUCSBytesWithSize(s, units, 0); });
}

EStr EStrNewFromKSUns16WithLen(const char16_t* units, int32_t byteCount) {
  // A count of 0 means "up to the zero unit" further down, so here it is turned into null units,
  // which give an empty text.
  return NewString([&](EStr s) { EStrSetHostEndianUCSBytesWithSize(s, byteCount != 0 ? units : nullptr, byteCount); });
}

EStr EStrCopyImpl(ConstEStr s) {
  return NewString([&](EStr copy) { EStrAssign(copy, s); });
}

EStr EStrCopySetEncodingImpl(ConstEStr s, ESEncoding encoding) {
  if (s == nullptr) return nullptr;
  return NewString([&](EStr copy) { EStrSetEncoding(EStrAssign(copy, s), encoding); });
}

EStr EStrAssign(EStr destination, ConstEStr source) {
  if (destination == source) return destination;
  estr::Store(destination, estr::Bytes(source), source->encoding);
  // The hash depends on the bytes alone, so a cached value, or the 0 that stands for none, holds
  // for the copy too.
  destination->hash = source->hash;
  destination->language = source->language;
  destination->country = source->country;
  return destination;
}

void EStrDelete(EStr s) {
  if (s != nullptr) KSIfNotNullFree(s->bytes);
  KSIfNotNullFree(s);
}

int32_t EStrDestroy(EStr* s) {
  // The caller's pointer is cleared before the string is freed, so it does not dangle even for a
  // moment.
  EStrDeleteSecure(std::exchange(*s, nullptr));
  return 0;
}

void EStrDeleteSecure(EStr s) {
  if (s == nullptr) return;
  // The whole capacity is wiped, not just the length, as a longer earlier text may have left bytes
  // behind the present end. `explicit_bzero` is not optimized away as a plain `memset` before a
  // free may be.
  if (s->bytes != nullptr) explicit_bzero(s->bytes, static_cast<size_t>(s->capacity));
  KSIfNotNullFree(s->bytes);
  explicit_bzero(s, sizeof *s);
  KSFree(s);
}

char* EStrGetBytes(ConstEStr s) { return s->bytes; }

int32_t EStrGetLen(ConstEStr s) { return s->length; }

// A Unicode length of 10 is the mark and 4 units: 10 / 2 - 1 = 4. A length of 0 would give -1,
// hence the `max`.
int32_t EStrGetCharLen(ConstEStr s) { return estr::IsUnicode(s) ? std::max(s->length / 2 - 1, 0) : s->length; }

ESEncoding EStrGetEncoding(ConstEStr s) { return s->encoding; }

uint16_t EStrGetLanguage(ConstEStr s) { return s->language; }

uint16_t EStrGetCountry(ConstEStr s) { return s->country; }

bool EStrIsNull(ConstEStr s) { return s == nullptr || EStrGetCharLen(s) == 0; }

EStr EStrSetBytes(EStr s, const char* string, ESEncoding encoding) {
  const bool unicode = encoding == kESEUnicode || encoding == kESEPDText;
  // The mark keeps an empty Unicode text Unicode. With no bytes at all, `SetText` would label it
  // `kESEPDFDoc`.
  if (string == nullptr) return SetText(s, unicode ? kUnicodeMark : "", encoding);
  return SetText(s, miStringView(string), encoding);
}

EStr EStrSetBytesWithSize(EStr s, const char* bytes, ESEncoding encoding, int32_t size) {
  if (bytes != nullptr && size != 0) return SetText(s, {bytes, CheckedSize(size)}, encoding);
  estr::Empty(s, encoding);
  return s;
}

EStr EStrSetUCSBytesWithSize(EStr s, const char* units, int32_t byteCount) {
  return SetText(s, Marked(units, byteCount), kESEUnicode);
}

EStr EStrSetHostEndianUCSBytesWithSize(EStr s, const char16_t* units, int32_t byteCount) {
  // An odd count loses its last byte, 5 becoming 4, so that the loop below writes whole units. The
  // copy is first made in host order; each unit is then overwritten in big-endian order. With null
  // `units` there is only the mark, and the loop does not run.
  miString bytes = Marked(reinterpret_cast<const char*>(units), byteCount - byteCount % 2);
  for (size_t offset = kUnicodeMark.size(); offset < bytes.size(); offset += 2) {
    PutBigEndianUnit(&bytes[offset], *units++);
  }
  return SetText(s, bytes, kESEUnicode);
}

EStr EStrSetBytesFromID(EStr s, StrIDS id) {
  char message[1026] = "";
  miGuarded([&] { mdGetString(id, message, sizeof message); });
  return SetText(s, message, kESEPlatform);
}

EStr EStrSetBytesFromInt(EStr s, int32_t number) {
  // Room for the longest value, "-2147483648", which has 11 characters, and its terminator.
  char digits[12];
  return s != nullptr ? SetText(s, miItoa(number, digits), kESEPlatform) : nullptr;
}

EStr EStrPrintf(EStr s, const char* format, ...) {
  char text[4097];
  va_list arguments;
  va_start(arguments, format);
  miVsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  // The text is complete in the local buffer before `s` changes, so an argument may point into the
  // bytes of `s`. A Unicode `s` turns into `kESEPDFDoc` unless the formatted text starts with the
  // mark.
  return SetText(s, text, s->encoding);
}

EStr EStrSetSize(EStr s, int32_t size, bool clear) {
  const size_t length = CheckedSize(size);
  // Growing from 3 bytes to 8 without `clear` keeps 3 and zeroes 5. With `clear` nothing is kept,
  // not even a mark.
  const size_t kept = clear ? 0 : std::min(length, estr::Bytes(s).size());
  estr::Reserve(s, size);
  std::memset(s->bytes + kept, 0, length - kept);
  estr::SetLength(s, length);
  return s;
}

EStr EStrCollapseCountryAndLanguageEscapes(EStr s) {
  const std::string_view characters = estr::Characters(s);
  if (!estr::IsUnicode(s) || !characters.starts_with(kLanguageEscape)) return s;
  std::string_view rest = characters.substr(kLanguageEscape.size());
  // After the escape, "enUS" gives language 0x656E and country 0x5553. A country is looked for
  // only behind a language, and an escape without letters resets both to 0.
  s->language = TakeLetterCode(rest);
  s->country = s->language != 0 ? TakeLetterCode(rest) : 0;
  if (rest.starts_with(kLanguageEscape)) rest.remove_prefix(kLanguageEscape.size());
  // `rest` has shrunk by all that was read, so the difference in size is what goes: the escape,
  // any codes and any closing escape. The mark in front stays.
  estr::Splice(s, estr::OffsetOf(s, 0), characters.size() - rest.size(), "");
  return s;
}

CEStr& CEStr::operator=(ConstEStr other) {
  if (other == nullptr) {
    clear();
  } else {
    // An existing string is overwritten in place, so its address stays the same; a new one is made
    // only when there is none.
    string_ = string_ != nullptr ? EStrAssign(string_, other) : EStrCopyImpl(other);
  }
  return *this;
}

CEStr& CEStr::operator=(CEStr&& other) noexcept {
  // After the swap the old string belongs to `taken` and goes when that goes out of scope.
  CEStr taken(std::move(other));
  std::swap(string_, taken.string_);
  return *this;
}
