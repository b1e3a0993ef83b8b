#include "host/pdf/content/text_arrays.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>
#include <vector>

#include "host/pdf/content/content_characters.h"

namespace host {
namespace {

bool IsWhite(char c) { return SyntaxClassOf(c) == SyntaxClass::kWhite; }
bool IsRegular(char c) { return SyntaxClassOf(c) == SyntaxClass::kRegular; }

/// The library reads a word that begins so as a number.
bool BeginsNumber(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.'; }

/// A number that every reader spells alike: a minus at most, digits, and a point at most. Others are left to the
/// library, which reads damaged ones in ways of its own.
bool IsPlainNumber(std::string_view word) {
  constexpr size_t kLongest = sizeof(uint64_t);
  if (word.size() > kLongest) return false;
  if (word.starts_with('-')) word.remove_prefix(1);
  if (word.empty()) return false;
  bool digit = false;
  bool point = false;
  for (const char c : word) {
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      digit = true;
    } else {
      return false;
    }
  }
  return digit;
}

/// The places of the spellings of numbers among those of a content, by the bytes of each, of which none is zero. A page
/// spells few numbers, each many times, so they are looked up in a table of open addressing.
class NumberPlaces {
 public:
  /// The place of `key`, and whether it is new; a new one takes `next`.
  std::pair<int32_t, bool> Find(uint64_t key, int32_t next) {
    if (2 * (count_ + 1) > slots_.size()) Grow();
    Slot& slot = SlotOf(key);
    if (slot.key == key) return {slot.place, false};
    slot = {key, next};
    ++count_;
    return {next, true};
  }

 private:
  struct Slot {
    uint64_t key = 0;
    int32_t place = 0;
  };

  Slot& SlotOf(uint64_t key) {
    constexpr uint64_t kSpread = 0x9E3779B97F4A7C15;  // 2^64 over the golden ratio.
    const size_t mask = slots_.size() - 1;
    for (size_t at = (key * kSpread) >> 32 & mask;; at = (at + 1) & mask) {
      if (slots_[at].key == key || slots_[at].key == 0) return slots_[at];
    }
  }
  void Grow() {
    std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(2 * slots_.size()));
    for (const Slot& slot : old) {
      if (slot.key != 0) SlotOf(slot.key) = slot;
    }
  }

  std::vector<Slot> slots_ = std::vector<Slot>(64);
  size_t count_ = 0;
};

class Reader {
 public:
  /// What the strings decode to is never longer than the content, so the bytes are there from the start.
  explicit Reader(std::string_view content) : in_(content) {
    constexpr size_t kMostElementsReserved = size_t{1} << 16;
    taken_.bytes.resize(content.size());
    taken_.elements.reserve(std::min(content.size() / 8, kMostElementsReserved));
  }

  std::optional<TextArrays> Read();

 private:
  /// Skips blanks and comments; false at the end, or at a zero byte, from which on the library reads the content.
  bool SkipWhite() { return SkipWhiteAndComments(in_, at_); }
  std::string_view Word() {
    const size_t start = at_;
    while (at_ < in_.size() && IsRegular(in_[at_])) ++at_;
    return in_.substr(start, at_ - start);
  }
  void Put(char c) { taken_.bytes[written_++] = c; }
  /// The place of a number's spelling among those of the content.
  int32_t NumberOf(std::string_view spelling);
  bool Follows(char c) const { return at_ + 1 < in_.size() && in_[at_ + 1] == c; }
  // From the opening delimiter; false where the string does not end. What the string decodes to is appended to the
  // bytes, and `certain` falls where the library might decode it otherwise.
  bool ReadLiteral(bool& certain);
  bool ReadHex(bool& certain);
  /// From its opening bracket, an array in a text object; false where the library may read it otherwise.
  bool TakeArray();

  std::string_view in_;
  size_t at_ = 0;
  size_t copied_ = 0;  ///< The content before this is in the result.
  TextArrays taken_;
  size_t written_ = 0;  ///< Of the bytes.
  NumberPlaces numbers_;
};

int32_t Reader::NumberOf(std::string_view spelling) {
  uint64_t key = 0;
  std::memcpy(&key, spelling.data(), spelling.size());
  const auto [place, isNew] = numbers_.Find(key, static_cast<int32_t>(taken_.numbers.size()));
  if (isNew) taken_.numbers.emplace_back(spelling);
  return place;
}

bool Reader::ReadLiteral(bool& certain) {
  int depth = 1;
  for (++at_; at_ < in_.size();) {
    char c = in_[at_++];
    if (c == '(') {
      ++depth;
    } else if (c == ')') {
      if (--depth == 0) return true;
    } else if (c == '\r' || c == '\n') {
      certain = false;
    } else if (c == '\\') {
      if (at_ == in_.size()) return false;
      const std::optional<char> meaning = ReadEscape(in_, at_);
      if (!meaning) {
        certain = false;
        continue;
      }
      c = *meaning;
    }
    Put(c);
  }
  return false;
}

bool Reader::ReadHex(bool& certain) {
  int high = -1;
  for (++at_; at_ < in_.size();) {
    const char c = in_[at_++];
    if (c == '>') {
      certain = certain && high < 0;
      return true;
    }
    const uint8_t value = HexValueOf(c);
    if (value == kNotHex) {
      certain = certain && IsWhite(c);
    } else if (high < 0) {
      high = value;
    } else {
      Put(static_cast<char>(high * 16 + value));
      high = -1;
    }
  }
  return false;
}

bool Reader::TakeArray() {
  const size_t begin = at_++;
  const size_t firstByte = written_;
  TextArrays::Array array{.firstElement = static_cast<uint32_t>(taken_.elements.size())};
  const auto putBack = [&] {
    written_ = firstByte;
    taken_.elements.resize(array.firstElement);
  };
  bool certain = true;
  while (true) {
    if (!SkipWhite()) return false;
    const char c = in_[at_];
    if (c == ']') break;
    if (c == '(' || (c == '<' && !Follows('<'))) {
      const size_t start = written_;
      if (!(c == '(' ? ReadLiteral(certain) : ReadHex(certain))) return false;
      taken_.elements.push_back(
          {.bytes = taken_.bytes.data() + start, .length = static_cast<uint32_t>(written_ - start)});
      continue;
    }
    const std::string_view number = Word();
    if (!IsPlainNumber(number)) return false;
    taken_.elements.push_back({.number = NumberOf(number)});
  }
  ++at_;

  const size_t afterArray = at_;
  if (!SkipWhite() || Word() != "TJ" || !certain) {
    at_ = afterArray;
    putBack();
    return true;
  }
  array.endElement = static_cast<uint32_t>(taken_.elements.size());
  taken_.arrays.push_back(array);
  taken_.content.append(in_.substr(copied_, begin - copied_))
      .append(" /")
      .append(kTextArrayTag)
      .append(std::to_string(taken_.arrays.size() - 1))
      .append(" MP ");
  copied_ = at_;
  return true;
}

std::optional<TextArrays> Reader::Read() {
  if (in_.find(kTextArrayTag) != std::string_view::npos) return std::nullopt;
  taken_.content.reserve(in_.size());
  bool inText = false;
  bool hasOperands = false;
  std::string_view tag;  ///< The name that opens the operands of the coming operator.
  std::string nesting;   ///< The arrays and dictionaries that are open, innermost last.
  while (SkipWhite()) {
    const char c = in_[at_];
    bool certain = true;
    if (c == '/') {
      ++at_;
      const std::string_view name = Word();
      if (!hasOperands) tag = name;
    } else if (c == '(') {
      const size_t mark = written_;
      if (!ReadLiteral(certain)) return std::nullopt;
      written_ = mark;
    } else if (c == '<' && Follows('<')) {
      at_ += 2;
      nesting.push_back('<');
    } else if (c == '<') {
      const size_t mark = written_;
      if (!ReadHex(certain)) return std::nullopt;
      written_ = mark;
    } else if (c == '>' && Follows('>') && nesting.ends_with('<')) {
      at_ += 2;
      nesting.pop_back();
    } else if (c == '[' && inText && nesting.empty() && !hasOperands) {
      // Within a text object the library reads an array as the operand of a text-showing operator.
      if (!TakeArray()) return std::nullopt;
      continue;
    } else if (c == '[') {
      ++at_;
      nesting.push_back('[');
    } else if (c == ']' && nesting.ends_with('[')) {
      ++at_;
      nesting.pop_back();
    } else if (!IsRegular(c)) {
      return std::nullopt;
    } else {
      const std::string_view word = Word();
      if (!BeginsNumber(word[0]) && word != "true" && word != "false" && word != "null") {
        if (!nesting.empty()) {
          if (word != "R") return std::nullopt;
        } else {
          // The data of an inline image is no content, and optional content may be hidden.
          if (word == "BI" || word == "ID" || word == "EI") return std::nullopt;
          if ((word == "BDC" || word == "BMC") && tag == "OC") return std::nullopt;
          if (word == "BT") inText = true;
          if (word == "ET") inText = false;
          hasOperands = false;
          tag = {};
          continue;
        }
      }
    }
    hasOperands = true;
  }
  if (!nesting.empty()) return std::nullopt;
  taken_.content.append(in_.substr(copied_));
  taken_.bytes.resize(written_);
  return std::move(taken_);
}

}  // namespace

std::optional<TextArrays> TakeTextArrays(std::string_view content) { return Reader(content).Read(); }

}  // namespace host
