/*
 * Works on strings of both forms through plain `char*`, choosing between bytes and big-endian
 * units by testing for the mark at the start. Joining strings of different forms goes through
 * `CharacterReader`, which turns either form into units, and `Append`, which writes them in the
 * destination's form. The C-only functions stop at the first zero byte, which in an FE FF string
 * may be half of a unit. Lengths and sizes are in bytes throughout, and callers must leave two
 * bytes for the terminator of an FE FF string.
 */
#include "foundation/text/mi_string.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "foundation/memory/host_memory.h"
#include "foundation/text/characters.h"
#include "foundation/text/strip.h"
#include "foundation/text/ucs_string.h"
#include "foundation/util/rounding.h"

namespace {

// It has the alignment of `char`, so units can be moved as wholes even when the string starts at
// an odd address.
struct BytePair {
  char bytes[2];
};

// This is also the size of the terminator, and `miStrcpy` and `miStrncat` use it as such.
size_t CharacterSize(const char* s) { return miHasUnicodeMark(s) ? 2 : 1; }

bool BothMarked(const char* a, const char* b) { return miHasUnicodeMark(a) && miHasUnicodeMark(b); }

/// The characters of a string of either form, as units. A C string's bytes stand for the characters of the same
/// numbers, as in ISO/IEC 8859-1.
class CharacterReader {
 public:
  explicit CharacterReader(const char* s) : wide_(miHasUnicodeMark(s)), next_(wide_ ? s + kUnicodeMark.size() : s) {}

  /// 0 at the end.
  char16_t Next() {
    // The cast keeps a byte such as E9 at 0x00E9; a signed `char` would widen it to 0xFFE9.
    const char16_t unit = wide_ ? BigEndianUnit(next_) : static_cast<unsigned char>(*next_);
    // The reader stays on the terminator, so further calls give 0 again and do not run past the
    // end.
    if (unit != 0) next_ += wide_ ? 2 : 1;
    return unit;
  }

 private:
  bool wide_ = false;
  const char* next_ = nullptr;
};

/// The byte that stands for `unit` in a C string, or "?" where none does.
char ByteOf(char16_t unit) { return unit <= 0xFF ? static_cast<char>(unit) : '?'; }

/// Appends the characters of `source` in the form of `destination`, as many whole ones as `room` bytes hold, and the
/// terminator behind them. True when that was all.
bool Append(char* destination, const char* source, size_t room) {
  const bool wide = miHasUnicodeMark(destination);
  const size_t characterSize = wide ? 2 : 1;
  char* end = destination + miStrlen(destination);
  CharacterReader characters(source);
  char16_t unit = characters.Next();
  // `room` leaves out the terminator. With 5 bytes of room an FE FF destination takes two units,
  // and the odd byte stays unused.
  for (; unit != 0 && room >= characterSize; unit = characters.Next(), room -= characterSize) {
    if (wide) {
      PutBigEndianUnit(end, unit);
    } else {
      // A C string that came to begin with the mark would be read as units, and read beyond its end.
      const bool makesMark =
          end == destination + 1 && destination[0] == kUnicodeMark[0] && ByteOf(unit) == kUnicodeMark[1];
      *end = makesMark ? '?' : ByteOf(unit);
    }
    end += characterSize;
  }
  std::memset(end, 0, characterSize);
  // The unit was read before the room was tested, so one that is not 0 here is the first that did
  // not fit.
  return unit == 0;
}

bool Strip(char* s, StripScope scope) {
  if (!miHasUnicodeMark(s)) {
    const size_t length = StripSpaces(std::span(s, std::strlen(s)), scope, miIsspace);
    s[length] = '\0';
    return length > 0;
  }
  // The mark is stepped over and so survives the strip. A string with nothing but white space
  // behind it gives false, yet remains a valid FE FF string.
  s += kUnicodeMark.size();
  const std::span units(reinterpret_cast<BytePair*>(s), miUCSStrlen(s) / 2);
  const size_t length =
      StripSpaces(units, scope, [](BytePair unit) { return miUCSIsSpace(BigEndianUnit(unit.bytes)); });
  PutBigEndianUnit(s + 2 * length, 0);
  return length > 0;
}

template <typename Map>
char* MapBytes(char* s, Map map) {
  // `tolower` and `toupper` are defined only for EOF and the values of `unsigned char`, so a
  // negative `char` must not reach them.
  for (char& byte : std::span(s, std::strlen(s))) byte = static_cast<char>(map(static_cast<unsigned char>(byte)));
  return s;
}

}  // namespace

size_t miStrlen(const char* s) { return miHasUnicodeMark(s) ? miUCSStrlen(s) : std::strlen(s); }

char* miStrcpy(char* destination, const char* source) {
  // The regions may overlap. The added size takes in the whole terminator, one byte or two.
  std::memmove(destination, source, miStrlen(source) + CharacterSize(source));
  return destination;
}

char* miStrncpy(char* destination, const char* source, size_t size) {
  if (size < 2 || !miHasUnicodeMark(source)) return miStrncpy_Standard(destination, source, size);
  // An odd size is rounded down, 7 to 6, so that no unit is cut in half.
  return miWideStrncpy(destination, source, size - size % 2);
}

char* miStrcat(char* destination, const char* source) {
  // No limit is applied, so the caller must have made the destination large enough, counted in its
  // own form.
  Append(destination, source, SIZE_MAX);
  return destination;
}

bool miStrncat(char* destination, const char* source, size_t size) {
  // The terminator is counted as used: "abc" in a buffer of 10 takes 4 and leaves room for 6 more
  // bytes. A destination that already exceeds `size` is left untouched.
  const size_t used = miStrlen(destination) + CharacterSize(destination);
  return used <= size && Append(destination, source, size - used);
}

int miStrcmp(const char* a, const char* b) {
  return BothMarked(a, b) ? miUCSStrncmp(a, b, SIZE_MAX) : std::strcmp(a, b);
}

int miStricmp(const char* a, const char* b) {
  return BothMarked(a, b) ? miUCSStrnicmp(a, b, SIZE_MAX) : strcasecmp(a, b);
}

int miStrncmp(const char* a, const char* b, size_t count) {
  // A count below 2 does not reach past the mark, so it is compared as bytes.
  if (count >= kUnicodeMark.size() && BothMarked(a, b)) return miUCSStrncmp(a, b, count);
  return strncasecmp(a, b, count);
}

bool miStrEq(const char* a, const char* b) { return a == nullptr || b == nullptr ? a == b : miStrcmp(a, b) == 0; }

bool miStrEmpty(const char* s) { return s == nullptr || *s == '\0'; }

const char* miStrchr(const char* s, int character) {
  return miHasUnicodeMark(s) ? miUCSStrchr_(s, character) : std::strchr(s, character);
}

char* miStrchr(char* s, int character) { return const_cast<char*>(miStrchr(static_cast<const char*>(s), character)); }

const char* miStrrchr(const char* s, int character) {
  if (!miHasUnicodeMark(s)) return std::strrchr(s, character);
  const char* last = nullptr;
  while (const char* found = miUCSStrchr_(s, character)) {
    last = found;
    // The search goes on one unit behind the last hit, in a tail that has no mark of its own.
    s = found + 2;
  }
  return last;
}

char* miStrrchr(char* s, int character) { return std::strrchr(s, character); }

const char* miStrstr(const char* s, const char* wanted) { return std::strstr(s, wanted); }

char* miStrstr(char* s, const char* wanted) { return std::strstr(s, wanted); }

bool miStrip(char* s) { return Strip(s, StripScope::kEnds); }

bool miStripAll(char* s) { return Strip(s, StripScope::kEverywhere); }

char* miCopyStrImpl(const char* s) {
  if (s == nullptr) return nullptr;
  // Two extra bytes are enough for the terminator of either form.
  auto* copy = static_cast<char*>(KScalloc(miStrlen(s) + 2, 1));
  return copy != nullptr ? miStrcpy(copy, s) : nullptr;
}

char* miStrncpy_Standard(char* destination, const char* source, size_t size) {
  if (size == 0) return destination;
  const size_t length = strnlen(source, size - 1);
  std::memmove(destination, source, length);
  // The whole rest of the buffer is zeroed, as `strncpy` does, but the last byte is zero even when
  // the source is cut: "abcdef" with size 4 gives "abc".
  std::memset(destination + length, 0, size - length);
  return destination;
}

char* miStrlwr(char* s) {
  return MapBytes(s, [](int byte) { return std::tolower(byte); });
}

char* miStrupr(char* s) {
  return MapBytes(s, [](int byte) { return std::toupper(byte); });
}

void miTranslate(char* s, char from, char to) { std::replace(s, s + std::strlen(s), from, to); }

char* miItoa(int32_t value, char* buffer) {
  // The literal is the longest result, 11 characters, and its `sizeof` adds the terminator.
  std::snprintf(buffer, sizeof "-2147483648", "%d", value);
  return buffer;
}

int32_t miAtoi(const char* s) { return SaturateToInt32(std::strtoll(s, nullptr, 10)); }

int32_t miAtol(const char* s) { return miAtoi(s); }

int miSnprintf(char* buffer, size_t size, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const int length = miVsnprintf(buffer, size, format, arguments);
  va_end(arguments);
  return length;
}

int miVsnprintf(char* buffer, size_t size, const char* format, va_list arguments) {
  const int length = std::vsnprintf(buffer, size, format, arguments);
  if (size > 0) buffer[size - 1] = '\0';
  return length;
}

const char* miStrftime(const char* format) {
  // All calls share this buffer, those from other threads too, so a caller that keeps the text
  // must copy it.
  static char text[130];
  const time_t now = std::time(nullptr);
  tm local{};
  size_t length = 0;
  if (format == nullptr) {
    if (ctime_r(&now, text) != nullptr) length = std::strlen(text);
  } else if (localtime_r(&now, &local) != nullptr) {
    length = std::strftime(text, sizeof text, format, &local);
  }
  if (length >= 2 && text[length - 1] == '\n') --length;
  // `strftime` returns 0 when the text does not fit and leaves the buffer unspecified. The
  // terminator at `length` makes that, and a failed conversion of the time, an empty string.
  text[length] = '\0';
  return text;
}
