// Searching and editing a host text.
#include <algorithm>
#include <iterator>

#include "foundation/text/characters.h"
#include "foundation/text/ks_text.h"
#include "foundation/text/ucs_string.h"

namespace {

/// A copy of a text's units, which outlasts changes to the text.
using Units = miBasicString<char16_t>;

constexpr char16_t kTamilZero = 0x0BE6;
constexpr char16_t kEthiopicZero = 0x1368;
// Each entry starts a run of consecutive code points, which lets `replaceDigits` find a digit's
// value by its distance from the entry. It leaves the text alone when either argument is not
// listed here.
constexpr char16_t kZeroDigits[] = {0x0030, 0x0660,     0x06F0,        0x0966, 0x09E6, 0x0A66, 0x0AE6,
                                    0x0B66, kTamilZero, 0x0C66,        0x0CE6, 0x0D66, 0x0E50, 0x0ED0,
                                    0x0F20, 0x1040,     kEthiopicZero, 0x17E0, 0x1810, 0xFF10};

bool IsZeroOfScript(char16_t unit) { return std::count(std::begin(kZeroDigits), std::end(kZeroDigits), unit) != 0; }

/// These scripts count from one, so the code point before that is no digit.
bool LacksZero(char16_t zero) { return zero == kTamilZero || zero == kEthiopicZero; }

bool IsLineEnd(char16_t unit) { return unit == u'\r' || unit == u'\n'; }

// A negative offset counts as 0, and an odd one falls back to the unit it lies in, so 5 gives
// index 2.
size_t IndexAt(int32_t byteOffset) { return static_cast<size_t>(std::max(byteOffset, 0)) / sizeof(char16_t); }

int32_t ByteOffsetOf(size_t index) { return static_cast<int32_t>(index * sizeof(char16_t)); }

}  // namespace

int32_t CKSText::find(const CKSText& wanted) const {
  if (text_ == nullptr || wanted.text_ == nullptr) return -1;
  // The pattern is copied because `wanted` may be this very text, and the second call of `units`
  // would end the first view.
  const Units pattern(wanted.units());
  const size_t index = units().find(pattern);
  return index != Units::npos ? static_cast<int32_t>(index) : -1;
}

void CKSText::replace(const char* what, const CKSText& with) {
  if (text_ != nullptr) miGuarded([&] { KSTextReplaceASCII(text_, what, with.text_); });
}

void CKSText::replace(const CKSText& what, const CKSText& with) {
  if (text_ != nullptr) miGuarded([&] { KSTextReplace(text_, what.text_, with.text_); });
}

void CKSText::normalizeEndOfLineFast() {
  if (isEmpty()) return;
  const std::u16string_view source = units();
  Units result;
  for (size_t i = 0; i < source.size(); ++i) {
    const char16_t unit = source[i];
    result += IsLineEnd(unit) ? u'\n' : unit;
    // Only two different line ends form a pair. CR LF LF CR therefore becomes two LF, and LF LF
    // stays two.
    if (IsLineEnd(unit) && i + 1 < source.size() && IsLineEnd(source[i + 1]) && source[i + 1] != unit) ++i;
  }
  setUnits(result);
}

void CKSText::stripSpaces(bool all) {
  if (isEmpty()) return;
  Units copy(units());
  if (all ? miUCSStripAll(copy.data()) : miUCSStrip(copy.data())) {
    // The strip works in place and leaves the copy's size as it was, so the new end is the first
    // zero unit. When nothing was removed, `find` gives `npos` and the whole copy is taken.
    setUnits(std::u16string_view(copy).substr(0, copy.find(u'\0')));
  } else {
    makeEmpty();
  }
}

void CKSText::replaceDigits(char16_t from, char16_t to) {
  if (from == to || !IsZeroOfScript(from) || !IsZeroOfScript(to) || isEmpty()) return;
  Units copy(units());
  for (char16_t& unit : copy) {
    const int digit = unit - from;
    // The difference is an `int`, so units below `from` come out negative and are skipped.
    if (digit < (LacksZero(from) ? 1 : 0) || digit > 9) continue;
    // From 0x0030 to 0x0660, the unit 0x0037 has digit 7 and becomes 0x0667. A zero bound for a
    // script without one becomes the ASCII zero.
    unit = digit == 0 && LacksZero(to) ? u'0' : static_cast<char16_t>(to + digit);
  }
  setUnits(copy);
}

int32_t CKSText::snarf(int32_t start, const CKSText& open, const CKSText& close, CKSText& out) const {
  const Units opening(open.units());
  const Units closing(close.units());
  const std::u16string_view all = units();
  // A start at the end or behind it finds nothing, even for an empty `open`. Without this test an
  // empty `open` would match at the very end, and a caller that loops until 0 would not stop.
  const size_t openAt = IndexAt(start) < all.size() ? all.find(opening, IndexAt(start)) : Units::npos;
  if (openAt == Units::npos) return 0;
  const size_t first = openAt + opening.size();
  const size_t closeAt = closing.empty() ? Units::npos : all.find(closing, first);
  // The characters are copied first, since `out` may be this text. Without a closing mark the
  // count is huge, and `substr` cuts it to the rest.
  out.setUnits(Units(all.substr(first, closeAt - first)));
  // In "a<b>c" with the marks "<" and ">", `out` gets "b" and the result is 8, the byte offset of
  // "c".
  return ByteOffsetOf(closeAt != Units::npos ? closeAt + closing.size() : all.size());
}

bool CKSText::snarfEntry(int32_t& position, CKSText& out, bool /*unused*/) const {
  const std::u16string_view all = units();
  size_t next = std::min(IndexAt(position), all.size());
  while (next < all.size() && miUCSIsSpace(all[next])) ++next;
  Units entry;
  for (bool quoted = false; next < all.size();) {
    const char16_t unit = all[next++];
    if (unit == u',' && !quoted) break;
    if (unit == u'"') {
      quoted = !quoted;
    } else {
      // A backslash that ends the text has nothing to protect and is kept as a character.
      entry += unit == u'\\' && next < all.size() ? all[next++] : unit;
    }
  }
  while (!entry.empty() && miUCSIsSpace(entry.back())) entry.pop_back();
  // For the text "a\,b,c" the first entry is "a,b" and the position becomes 10, five units on.
  position = ByteOffsetOf(next);
  out.setUnits(entry);
  // An empty entry between two commas also gives false, though the position has moved, so false
  // alone does not mean the end.
  return !entry.empty();
}
