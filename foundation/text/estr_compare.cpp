// Comparing, ordering and hashing encoded strings.
#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "foundation/text/cestr.h"
#include "foundation/text/characters.h"
#include "foundation/text/estr_storage.h"
#include "foundation/text/mi_string.h"

namespace {

constexpr uint32_t kHashSeed = 0xB100D;

/// The published hash function lookup2.
class Lookup2 {
 public:
  static uint32_t Of(std::string_view bytes) {
    Lookup2 hash;
    // The length is taken before the loop shortens the view. The last `Mix` runs even with no
    // bytes left over: 14 bytes make one full block, then a block of 2 bytes with 14 added to its
    // last word.
    const auto length = static_cast<uint32_t>(bytes.size());
    for (; bytes.size() >= kBlockSize; bytes.remove_prefix(kBlockSize)) {
      hash.Mix(WordAt(bytes, 0), WordAt(bytes, 4), WordAt(bytes, 8));
    }
    // The lowest byte of the last word is kept for the length.
    hash.Mix(WordAt(bytes, 0), WordAt(bytes, 4), (WordAt(bytes, 8) << 8) + length);
    return hash.c_;
  }

 private:
  static constexpr size_t kBlockSize = 12;
  static constexpr uint32_t kGoldenRatio = 0x9E3779B9;

  /// Little-endian, with zeros beyond the end.
  static uint32_t WordAt(std::string_view bytes, size_t offset) {
    uint32_t word = 0;
    for (size_t i = 0; i < 4 && offset + i < bytes.size(); ++i) {
      // The byte is taken as unsigned, so one from 0x80 up cannot spread its sign into the higher
      // bytes. "AB" gives 0x4241.
      word |= uint32_t{static_cast<unsigned char>(bytes[offset + i])} << (8 * i);
    }
    return word;
  }

  void Mix(uint32_t a, uint32_t b, uint32_t c) {
    constexpr std::array<int, 3> kShifts[] = {{13, 8, 13}, {12, 16, 5}, {3, 10, 15}};
    a_ += a;
    b_ += b;
    c_ += c;
    for (const auto& [first, second, third] : kShifts) {
      // Each line uses the values that the lines before it have just changed, so their order is
      // part of the function. Unsigned wraparound is intended.
      a_ = (a_ - b_ - c_) ^ (c_ >> first);
      b_ = (b_ - c_ - a_) ^ (a_ << second);
      c_ = (c_ - a_ - b_) ^ (b_ >> third);
    }
  }

  uint32_t a_ = kGoldenRatio;
  uint32_t b_ = kGoldenRatio;
  uint32_t c_ = kHashSeed;
};

template <typename Compare>
int16_t CompareTexts(ConstEStr a, ConstEStr b, Compare compare) {
  // Equal encodings compare their stored bytes directly. Otherwise both sides are converted as
  // temporary copies, which leaves the arguments as they were.
  if (a->encoding == b->encoding) return static_cast<int16_t>(compare(a->bytes, b->bytes));
  return static_cast<int16_t>(compare(CEStr(a, kESEUnicode), CEStr(b, kESEUnicode)));
}

/// For a numeric string, what orders it by value however long it is: the count of its significant digits, and those.
std::optional<std::pair<size_t, std::string_view>> NumericValue(ConstEStr s) {
  std::string_view digits = estr::Bytes(s);
  if (s->encoding != kESEPDFDoc || digits.empty() || !std::all_of(digits.begin(), digits.end(), IsASCIIDigit)) {
    return std::nullopt;
  }
  // Leading zeros go, so "0042" gives (2, "42") and sorts after "7" with (1, "7"). With equal
  // counts, the order of the digits is the order of the values. For "000" nothing but zeros is
  // found, and `min` turns `npos` into the full size, giving (0, ""). The view points into `s`.
  digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
  return std::pair(digits.size(), digits);
}

}  // namespace

uint32_t EStrHash(EStr s) {
  if (s->hash == 0) s->hash = Lookup2::Of(estr::Bytes(s));
  // 0 means that no hash is cached, so a text that hashes to 0 takes the seed instead.
  if (s->hash == 0) s->hash = kHashSeed;
  return s->hash;
}

int16_t EStrCmp(ConstEStr a, ConstEStr b) { return CompareTexts(a, b, miStrcmp); }

int16_t EStrICmp(ConstEStr a, ConstEStr b) { return CompareTexts(a, b, miStricmp); }

int16_t EStrCmpStrict(ConstEStr a, ConstEStr b) {
  if (a->encoding == b->encoding) return EStrCmp(a, b);
  // The flag is compared before the number, which puts Unicode (2) behind even `kESEShiftJIS` (4).
  return std::pair(estr::IsUnicode(a), a->encoding) < std::pair(estr::IsUnicode(b), b->encoding) ? -1 : 1;
}

int16_t EStrLexicalCmp(ConstEStr a, ConstEStr b, ESEncoding preferred) {
  const CEStr left(a, kESEUnicode);
  const CEStr right(b, kESEUnicode);
  const ESEncoding rightEncoding =
      EStrGetBestEncodingWithPref(right.get(), EStrGetBestEncodingWithPref(left.get(), preferred));
  // The right side is asked with the left's choice as its preference, then the left again with the
  // right's answer, which gives the two a chance to agree. If they still differ, the encoding
  // numbers decide: 1 against 4 gives -3.
  const ESEncoding leftEncoding = EStrGetBestEncodingWithPref(left.get(), rightEncoding);
  if (leftEncoding != rightEncoding) return static_cast<int16_t>(leftEncoding - rightEncoding);
  return ComparePtfmString(CEStr(left, leftEncoding), CEStr(right, leftEncoding), ConvertEncodingToPtfm(leftEncoding));
}

int16_t ComparePtfmString(const char* /*a*/, const char* /*b*/, KSEncoding /*platform*/) { return 0; }

bool EStrLess::operator()(ConstEStr a, ConstEStr b) const {
  return a->encoding != b->encoding ? a->encoding < b->encoding : EStrCmp(a, b) < 0;
}

bool EStrLessNumbersFirst::operator()(ConstEStr a, ConstEStr b) const {
  const auto left = NumericValue(a);
  const auto right = NumericValue(b);
  // "7" and "007" are equivalent here, so an ordered container with unique keys holds just one of
  // them.
  if (left && right) return *left < *right;
  // With one number among the two, it comes first; with none, `EStrLess` decides.
  return left || (!right && EStrLess()(a, b));
}

bool CEStrLessNumbersFirst::operator()(const CEStr& a, const CEStr& b) const {
  // Null sorts before every string, and two nulls are equivalent, as a strict ordering needs.
  return b.get() != nullptr && (a.get() == nullptr || EStrLessNumbersFirst()(a.get(), b.get()));
}
