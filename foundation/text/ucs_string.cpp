#include "foundation/text/ucs_string.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "foundation/text/characters.h"
#include "foundation/text/strip.h"

namespace {

constexpr char16_t kByteOrderMark = 0xFEFF;

template <typename Fold>
int CompareUnits(const char* a, const char* b, size_t count, Fold fold) {
  for (size_t offset = 0; offset < count; offset += 2) {
    const bool whole = count - offset > 1;
    const int left = whole ? fold(BigEndianUnit(a + offset)) : static_cast<unsigned char>(a[offset]);
    const int right = whole ? fold(BigEndianUnit(b + offset)) : static_cast<unsigned char>(b[offset]);
    if (left != right) return left < right ? -1 : 1;
    if (left == 0) break;
  }
  return 0;
}

size_t UnitsOfCodePointAt(const char16_t* s) { return IsSurrogate(s[0]) && s[1] != 0 ? 2 : 1; }

bool Strip(char16_t* s, StripScope scope) {
  if (s == nullptr) return false;
  if (*s == kByteOrderMark) ++s;
  const size_t length = StripSpaces(std::span(s, std::char_traits<char16_t>::length(s)), scope, miUCSIsSpace);
  s[length] = 0;
  return length > 0;
}

}  // namespace

size_t miUCSStrlen(const char* s) {
  size_t length = 0;
  while (BigEndianUnit(s + length) != 0) length += 2;
  return length;
}

int miUCSStrncmp(const char* a, const char* b, size_t count) {
  return CompareUnits(a, b, count, [](int unit) { return unit; });
}

int miUCSStrnicmp(const char* a, const char* b, size_t count) {
  return CompareUnits(a, b, count, [](int unit) { return unit <= 0xFF ? std::tolower(unit) : unit; });
}

const char* miUCSStrstr(const char* s, const char* wanted) {
  const size_t length = miUCSStrlen(wanted);
  for (; BigEndianUnit(s) != 0; s += 2) {
    if (miUCSStrncmp(s, wanted, length) == 0) return s;
  }
  return nullptr;
}

const char* miUCSStrchr_(const char* s, int unit) {
  for (; BigEndianUnit(s) != 0; s += 2) {
    if (BigEndianUnit(s) == unit) return s;
  }
  return nullptr;
}

char* miWideStrncpy(char* destination, const char* source, size_t size) {
  if (size < 2) return destination;
  const size_t length = std::min(miUCSStrlen(source), size - 2);
  std::memmove(destination, source, length);
  PutBigEndianUnit(destination + length, 0);
  PutBigEndianUnit(destination + size - 2, 0);
  return destination;
}

const char16_t* miUCSStrchr(const char16_t* s, char32_t codePoint) {
  for (; *s != 0; s += UnitsOfCodePointAt(s)) {
    const char32_t here = UnitsOfCodePointAt(s) == 2 ? CombineSurrogates(s[0], s[1]) : s[0];
    if (here == codePoint) return s;
  }
  return nullptr;
}

const char16_t* miUCSStrrchr(const char16_t* s, char32_t codePoint) {
  const char16_t* last = nullptr;
  while (const char16_t* found = miUCSStrchr(s, codePoint)) {
    last = found;
    s = found + UnitsOfCodePointAt(found);
  }
  return last;
}

char16_t* miUCSStrchr(char16_t* s, char32_t codePoint) {
  return const_cast<char16_t*>(miUCSStrchr(static_cast<const char16_t*>(s), codePoint));
}

char16_t* miUCSStrrchr(char16_t* s, char32_t codePoint) {
  return const_cast<char16_t*>(miUCSStrrchr(static_cast<const char16_t*>(s), codePoint));
}

bool miUCSStrip(char16_t* s) { return Strip(s, StripScope::kEnds); }

bool miUCSStripAll(char16_t* s) { return Strip(s, StripScope::kEverywhere); }
