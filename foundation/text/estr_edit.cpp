// Searching, editing and splitting encoded strings.
#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <memory>

#include "foundation/memory/containers.h"
#include "foundation/text/cestr.h"
#include "foundation/text/characters.h"
#include "foundation/text/estr_storage.h"
#include "foundation/text/mi_string.h"
#include "foundation/text/ucs_string.h"

namespace {

constexpr size_t kNotFound = std::string_view::npos;

/// A character's bytes: both of a unit, or else the low one.
miString Stored(char16_t character, bool asUnit) {
  char bytes[2];
  PutBigEndianUnit(bytes, character);
  // U+0041 gives 00 41 as a unit and 41 as a byte. Without `asUnit` the high byte is lost, so
  // callers have to mind characters above 0xFF.
  return asUnit ? miString(bytes, 2) : miString(1, bytes[1]);
}

/// The offset in `Characters(s)`, from `start` on, of a match that begins on a character.
size_t FindCharacters(ConstEStr s, std::string_view wanted, size_t start) {
  const std::string_view text = estr::Characters(s);
  // An empty `wanted` counts as not found; otherwise `ReplaceAll` would match without moving on.
  // In Unicode, a match at an odd offset straddles two units and is passed over: 41 42 occurs in
  // 01 41 42 00 at offset 1, but is no character there.
  size_t offset = wanted.empty() ? kNotFound : text.find(wanted, start);
  while (offset != kNotFound && offset % estr::CharSize(s) != 0) offset = text.find(wanted, offset + 1);
  return offset;
}

/// Replaces the characters from `from` up to `to`.
EStr ReplaceRange(EStr s, int32_t from, int32_t to, std::string_view bytes) {
  const size_t first = estr::OffsetOf(s, from);
  // When `to` lies before `from`, `max` makes the removed length 0 instead of letting it wrap, and
  // the call becomes an insertion at `from`.
  estr::Splice(s, first, std::max(estr::OffsetOf(s, to), first) - first, bytes);
  return s;
}

EStr ReplaceAll(EStr s, std::string_view find, std::string_view replacement) {
  const std::string_view text = estr::Characters(s);
  // The result is built apart because `text` is a view into `s`, which has to stay unchanged while
  // the search goes on. Each search starts behind the last match, so matches do not overlap and
  // inserted text is not searched: replacing "aa" by "b" in "aaa" gives "ba".
  miString result;
  size_t done = 0;
  for (size_t offset = 0; (offset = FindCharacters(s, find, done)) != kNotFound; done = offset + find.size()) {
    result.append(text.substr(done, offset - done)).append(replacement);
  }
  // `find` is not empty when it matches, so `done` above 0 means that there was a match. Without
  // one, `s` is left untouched.
  return done > 0 ? ReplaceRange(s, 0, INT32_MAX, result.append(text.substr(done))) : s;
}

bool IsWithin(ConstEStr s, int32_t index) { return index >= 0 && index < EStrGetCharLen(s); }

void AppendConverted(EStr s, ConstEStr tail) {
  // The tail is converted as a copy, so it stays as it was and may even be `s` itself.
  // `Characters` leaves out its mark, which would otherwise land in the middle of the text.
  if (tail->length > 0) estr::Append(s, estr::Characters(CEStr(tail, s->encoding).get()));
}

/// The strings that were passed to a function, up to the null one.
miVector<ConstEStr> Collect(ConstEStr first, va_list rest) {
  miVector<ConstEStr> strings;
  // The list has no count, so the caller must end it with a null pointer.
  for (ConstEStr s = first; s != nullptr; s = va_arg(rest, ConstEStr)) strings.push_back(s);
  return strings;
}

void AppendEntity(miString& markup, char32_t c) {
  char digits[12];
  if (c == '<') {
    markup += "&lt;";
  } else if (c == '>') {
    markup += "&gt;";
  } else if (c == '&') {
    markup += "&amp;";
  } else if (c == '/' || c >= 0x80) {
    // U+00E9 becomes "&#233;" and a slash "&#47;". Half a surrogate pair is no character and is
    // written as U+FFFD, "&#65533;".
    markup.append("&#").append(miItoa(static_cast<int32_t>(IsSurrogate(c) ? U'\uFFFD' : c), digits)).append(";");
  } else {
    markup += static_cast<char>(c);
  }
}

template <typename Strip>
EStr Stripped(EStr s, Strip strip) {
  strip(s->bytes);
  // `strip` edits the bytes in place and knows nothing of the record, so the length is measured
  // again. `min` keeps it from exceeding the old one.
  estr::SetLength(s, std::min(miStrlen(s->bytes), estr::Bytes(s).size()));
  return s;
}

/// The pieces of a string, which are freed unless they are handed over.
class Pieces {
 public:
  explicit Pieces(ConstEStr whole) : whole_(whole) {}

  int32_t count() const { return ArrayGetCount(array_.get()); }

  void Add(int32_t from, int32_t to) {
    CEStr piece;
    // `piece` still owns the string while it is being added, so a failure there does not leak it.
    // Once the array has it, `detach` gives up that ownership, and the string is not freed twice.
    ArrayAddItem(array_.get(), EStrSubstr(piece.get(), whole_, from, to - from));
    static_cast<void>(piece.detach());
  }

  Array Release() { return array_.release(); }

 private:
  struct Deleter {
    void operator()(Array array) const {
      // The array holds untyped pointers, so the strings are freed one by one before the array
      // itself.
      for (int32_t i = 0; i < ArrayGetCount(array); ++i) EStrDelete(static_cast<EStr>(ArrayGetItem(array, i)));
      ArrayDelete(array);
    }
  };

  // Not owned; it must outlive the calls of `Add`.
  ConstEStr whole_;
  std::unique_ptr<ArrayRec, Deleter> array_{ArrayNew(nullptr)};
};

/// The index of the first delimiter from `index` on, or the number of characters.
int32_t NextDelimiter(ConstEStr s, ConstEStr delimiters, int32_t index) {
  while (index < EStrGetCharLen(s) && EStrIndexOf(delimiters, EStrCharAt(s, index), true) < 0) ++index;
  return index;
}

}  // namespace

int32_t EStrIndexOfStartAt(ConstEStr s, char16_t character, int32_t start, bool forward) {
  // Going backward in an empty string, the start becomes -1, which ends the loop before it begins.
  int32_t index = forward ? std::max(start, 0) : std::min(start, EStrGetCharLen(s) - 1);
  for (; IsWithin(s, index); index += forward ? 1 : -1) {
    if (EStrCharAt(s, index) == character) return index;
  }
  return -1;
}

int32_t EStrIndexOf(ConstEStr s, char16_t character, bool forward) {
  // The backward search starts at INT32_MAX, which is clamped to the last character.
  return EStrIndexOfStartAt(s, character, forward ? 0 : INT32_MAX, forward);
}

int32_t EStrFindStr(ConstEStr s, EStr wanted, int32_t start) {
  if (wanted == nullptr) return -1;
  // The caller's `wanted` is converted in place, even when `start` then turns out to be outside
  // the text.
  EStrSetEncoding(wanted, s->encoding);
  if (!IsWithin(s, start)) return -1;
  // The search works in bytes behind the mark: index 3 of a Unicode string is offset 6, and the
  // result is divided back.
  const size_t offset = FindCharacters(s, estr::Characters(wanted), static_cast<size_t>(start) * estr::CharSize(s));
  return offset != kNotFound ? static_cast<int32_t>(offset / estr::CharSize(s)) : -1;
}

EStr EStrCat(EStr s, const char* string) {
  const std::string_view tail = miStringView(string).substr(miHasUnicodeMark(string) ? kUnicodeMark.size() : 0);
  if (!tail.empty()) estr::Append(s, tail);
  return s;
}

EStr EStrCatChar(EStr s, char16_t character) {
  estr::Append(s, Stored(character, estr::HasUnitLayout(s->encoding)));
  return s;
}

EStr EStrCatEStr(EStr s, ConstEStr first, ...) {
  if (first == nullptr || first->length == 0) return s;
  va_list rest;
  va_start(rest, first);
  const miVector<ConstEStr> tails = Collect(first, rest);
  va_end(rest);
  for (ConstEStr tail : tails) AppendConverted(s, tail);
  return s;
}

EStr EStrNewFromEStr(ConstEStr first, ...) {
  va_list rest;
  va_start(rest, first);
  const miVector<ConstEStr> parts = Collect(first, rest);
  va_end(rest);
  CEStr joined = CEStr::Adopt(nullptr);
  for (ConstEStr part : parts) {
    if (joined.get() != nullptr) {
      AppendConverted(joined.get(), part);
    } else if (part->length > 0) {
      // The first part with bytes is copied, which settles the encoding for the rest. A Unicode
      // string that holds just its mark has 2 bytes and so counts.
      joined = part;
    }
  }
  // An escape may reach the front only through the joining, so it is collapsed in the finished
  // text.
  return joined.get() != nullptr ? EStrCollapseCountryAndLanguageEscapes(joined.detach()) : nullptr;
}

EStr EStrPrepend(EStr s, const char* string) {
  if (miStrEmpty(string)) return s;
  return EStrReplaceByIndex(s, CEStr(string, s->encoding).get(), 0, 0);
}

EStr EStrInsertChar(EStr s, char16_t character, int32_t index) {
  // An index at or beyond the end appends, while a negative one changes nothing.
  if (index >= EStrGetCharLen(s)) return EStrCatChar(s, character);
  return index >= 0 ? ReplaceRange(s, index, index, Stored(character, estr::IsUnicode(s))) : s;
}

EStr EStrReplaceChar(EStr s, char16_t character, int32_t index) {
  return IsWithin(s, index) ? ReplaceRange(s, index, index + 1, Stored(character, estr::IsUnicode(s))) : s;
}

EStr EStrRemoveCharAt(EStr s, int32_t index) { return IsWithin(s, index) ? ReplaceRange(s, index, index + 1, "") : s; }

EStr EStrTrunc(EStr s, int32_t count) {
  const auto kept = static_cast<size_t>(std::max(count, 0));
  // Keeping 3 characters of a Unicode string leaves 2 + 6 = 8 bytes. A negative count keeps none,
  // yet leaves the mark. The text is shortened but not lengthened.
  const size_t length = estr::HasUnitLayout(s->encoding) ? kUnicodeMark.size() + 2 * kept : kept;
  if (length < estr::Bytes(s).size()) estr::SetLength(s, length);
  return s;
}

EStr EStrCharTrunc(EStr s, int32_t count) { return ReplaceRange(s, count, INT32_MAX, ""); }

EStr EStrTruncFront(EStr s, int32_t count) { return ReplaceRange(s, 0, count, ""); }

EStr EStrSubstr(EStr destination, ConstEStr s, int32_t start, int32_t count) {
  // Both offsets are in bytes, so their difference skips characters but not the mark. For start 1
  // and count 3 of a Unicode "Hello", 2 bytes are skipped and 6 taken, which are "ell". `substr`
  // cuts a size that runs past the end, SIZE_MAX included.
  const size_t skipped = estr::OffsetOf(s, start) - estr::OffsetOf(s, 0);
  const size_t size = count >= 0 ? static_cast<size_t>(count) * estr::CharSize(s) : SIZE_MAX;
  miString bytes(estr::IsUnicode(s) ? kUnicodeMark : "");
  // The bytes are gathered before anything is stored, so `destination` may be `s`.
  estr::Store(destination, bytes.append(estr::Characters(s).substr(skipped, size)), s->encoding);
  return destination;
}

EStr EStrReplace(EStr s, EStr find, EStr replacement) {
  // Both arguments are converted in place and keep the encoding of `s` after the call.
  EStrSetEncoding(find, s->encoding);
  EStrSetEncoding(replacement, s->encoding);
  return ReplaceAll(s, estr::Characters(find), estr::Characters(replacement));
}

EStr EStrReplaceByIndex(EStr s, EStr replacement, int32_t from, int32_t to) {
  return ReplaceRange(s, from, to, estr::Characters(EStrSetEncoding(replacement, s->encoding)));
}

EStr EStrReplaceDigits(EStr s, char32_t zero) {
  // A zero beyond 0xFFFF would not fit the single unit that each digit has.
  if (EStrIsNull(s) || zero == 0 || zero == U'0' || zero > 0xFFFF) return s;
  // The digits are changed in a copy, so that a string without any keeps its own encoding.
  const CEStr copy(s, kESEUnicode);
  if (!estr::IsUnicode(copy.get())) return s;
  bool changed = false;
  for (int32_t i = 0; i < EStrGetCharLen(copy.get()); ++i) {
    const char16_t unit = estr::StoredCharAt(copy.get(), i);
    if (!miUCSIsDigit(unit, true)) continue;
    // With 0x0660 as zero, "7" becomes 0x0660 + 7 = 0x0667. One unit replaces one unit, so no
    // offset moves.
    PutBigEndianUnit(copy.get()->bytes + estr::OffsetOf(copy.get(), i), static_cast<char16_t>(zero + unit - u'0'));
    changed = true;
  }
  if (changed) estr::Store(s, copy.bytes(), kESEUnicode);
  return s;
}

EStr EStrIffyCharsToCharEntities(EStr s) {
  EStrSetEncoding(s, kESEUnicode);
  miString markup;
  for (int32_t i = 0; i < EStrGetCharLen(s); ++i) {
    const char16_t unit = EStrCharAt(s, i);
    // `EStrCharAt` gives 0 past the end, so a high surrogate in last place is not taken for a
    // pair.
    const bool isPair = IsHighSurrogate(unit) && IsLowSurrogate(EStrCharAt(s, i + 1));
    // `++i` steps over the low half. D83D DE00 combine to 0x1F600 and give "&#128512;".
    AppendEntity(markup, isPair ? CombineSurrogates(unit, EStrCharAt(s, ++i)) : unit);
  }
  estr::Store(s, markup, kESEPDFDoc);
  return s;
}

EStr EStrStrip(EStr s) { return Stripped(s, miStrip); }

EStr EStrStripAll(EStr s) { return Stripped(s, miStripAll); }

EStr EStrStripChar(EStr s, char16_t character) {
  // A byte string cannot hold such a character. Cut to its low byte, U+0141 would strip each "A"
  // instead.
  if (!estr::IsUnicode(s) && character > UINT8_MAX) return s;
  return ReplaceAll(s, Stored(character, estr::IsUnicode(s)), "");
}

EStr EStrFlipBytes(EStr s) {
  if (!estr::IsUnicode(s)) return s;
  for (int32_t offset = 1; offset < s->length; offset += 2) std::swap(s->bytes[offset - 1], s->bytes[offset]);
  // The bytes were changed directly, so the cached hash has to be dropped here.
  s->hash = 0;
  return s;
}

Array EStrSplitKeep(ConstEStr s, ConstEStr delimiters) {
  Pieces pieces(s);
  for (int32_t from = 0, to = 0; from < EStrGetCharLen(s); from = to) {
    // "a,b" gives "a," and "b". `to` may lie one past the end for the last piece, which
    // `EStrSubstr` cuts. Characters are compared as Unicode, so the delimiters may have another
    // encoding than `s`.
    to = NextDelimiter(s, delimiters, from) + 1;
    pieces.Add(from, to);
  }
  return pieces.Release();
}

Array EStrSplitNum(ConstEStr s, ConstEStr delimiters, int32_t count) {
  Pieces pieces(s);
  const int32_t end = EStrGetCharLen(s);
  for (int32_t from = 0; from < end;) {
    // The last piece of a fixed `count` takes all that remains: "a,b,c" with 2 gives "a" and
    // "b,c". With 0 the test is not met, as the left side is at least 1.
    const int32_t to = pieces.count() + 1 == count ? end : NextDelimiter(s, delimiters, from);
    pieces.Add(from, to);
    // With ", " as delimiters, two characters are skipped, so "a, b" gives "a" and "b". `min`
    // stops at the end, so a closing delimiter adds no empty piece unless `count` asks for more.
    from = to + std::min(EStrGetCharLen(delimiters), end - to);
  }
  while (pieces.count() < count) pieces.Add(end, end);
  return pieces.Release();
}

Array EStrSplit(ConstEStr s, ConstEStr delimiters) { return EStrSplitNum(s, delimiters, 0); }

int32_t EStrSnarf(ConstEStr s, EStr open, EStr close, int32_t start, EStr result) {
  const int32_t end = EStrGetCharLen(s);
  // Without `open`, the text begins behind `start`, so -1 takes it from the first character.
  const int32_t openAt = open != nullptr ? EStrFindStr(s, open, start) : std::clamp(start, -1, end);
  if (open != nullptr && openAt < 0) return -1;
  const int32_t closeAt = EStrFindStr(s, close, openAt + 1);
  EStrSubstr(result, s, openAt + 1, closeAt >= 0 ? closeAt - openAt - 1 : -1);
  // For "(a)b" with "(" and ")", `result` is "a" and 3 is returned. Without a `close`, `result`
  // takes the rest and the end is returned.
  return closeAt >= 0 ? closeAt + 1 : end;
}

EStr EStrrStr(ConstEStr s, ConstEStr wanted) {
  if (estr::IsUnicode(s) || s->encoding != wanted->encoding) return nullptr;
  // Unicode has been ruled out, so the byte offset serves as the character index below.
  const size_t offset = std::string_view(s->bytes).rfind(wanted->bytes);
  if (offset == kNotFound) return nullptr;
  CEStr tail;
  EStrSubstr(tail.get(), s, static_cast<int32_t>(offset), -1);
  return tail.detach();
}
