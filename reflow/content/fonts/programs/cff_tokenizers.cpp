/*
 * Splits a DICT or a charstring into numbers, reals and operators, one for each call. Next reads a
 * first byte, tries the number forms that both syntaxes share, and leaves other bytes to the
 * ReadOwnToken of the class at hand. The helpers that fill the token also keep a count of operands
 * and the latest integer. Only the charstring side uses these two, to count stem hints and so find
 * how many bytes follow a mask operator, so its tokens must be read in order from the start.
 */
#include "reflow/content/fonts/programs/cff_tokenizers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <utility>

#include "reflow/content/geometry/fixed_math.h"
#include "sdk/kest_support.h"

namespace {

constexpr uint8_t kEscape = 12;
constexpr uint8_t kShortInt = 28;
constexpr uint8_t kDictLongInt = 29;
constexpr uint8_t kDictReal = 30;
constexpr uint8_t kLongInt = 255;

using OperatorNames = std::array<std::string_view, 32>;
using EscapeNames = std::array<std::string_view, 40>;

// The operator's byte is the index, so no entry may be moved or left out. Entries 12, 28, 29 and
// 30 only hold their places, as those bytes are dealt with before the lookup.
constexpr OperatorNames kDictOperators = {"version",       "Notice",
                                          "FullName",      "FamilyName",
                                          "Weight",        "FontBBox",
                                          "BlueValues",    "OtherBlues",
                                          "FamilyBlues",   "FamilyOtherBlues",
                                          "StdHW",         "StdVW",
                                          "*escape*",      "UniqueID",
                                          "XUID",          "charset",
                                          "Encoding",      "CharStrings",
                                          "Private",       "Subrs",
                                          "defaultWidthX", "nominalWidthX",
                                          "*22*",          "*23*",
                                          "*24*",          "*25*",
                                          "*26*",          "*27*",
                                          "*Int2*",        "*Int4*",
                                          "*real*",        "T2"};

constexpr EscapeNames kDictEscapes = {"Copyright",
                                      "isFixedPitch",
                                      "ItalicAngle",
                                      "UnderlinePosition",
                                      "UnderlineThickness",
                                      "PaintType",
                                      "CharstringType",
                                      "FontMatrix",
                                      "StrokeWidth",
                                      "BlueScale",
                                      "BlueShift",
                                      "BlueFuzz",
                                      "StemSnapH",
                                      "StemSnapV",
                                      "ForceBold",
                                      "ForceBoldThreshhold",
                                      "lenIV",
                                      "LanguageGroup",
                                      "ExpansionFactor",
                                      "InitialRandomSeed",
                                      "SyntheticBase",
                                      "PostScript",
                                      "BaseFontName",
                                      "BaseFontBlend",
                                      "MultipleMaster",
                                      "*12.25*",
                                      "BlendAxisTypes",
                                      "*12.27*",
                                      "*12.28*",
                                      "*12.29*",
                                      "ROS",
                                      "CIDFontVersion",
                                      "CIDFontRevision",
                                      "CIDFontType",
                                      "CIDCount",
                                      "UIDBase",
                                      "FDArray",
                                      "FDSelect",
                                      "FDName",
                                      "Chameleon"};

// ReadOwnToken recognises the stem, mask and blend operators by these spellings, so renaming an
// entry changes how hints are counted and how much data a mask takes.
constexpr OperatorNames kCharstringOperators = {
    "*0*",        "hstem",      "*2*",       "vstem",     "vmoveto",  "rlineto",   "hlineto",   "vlineto",
    "rrcurveto",  "closepath",  "callsubr",  "return",    "*escape*", "hsbw",      "endchar",   "*15*",
    "blend",      "*17*",       "hstemhm",   "hintmask",  "cntrmask", "rmoveto",   "hmoveto",   "vstemhm",
    "rcurveline", "rlinecurve", "vvcurveto", "hhcurveto", "shortint", "callgsubr", "vhcurveto", "hvcurveto"};

constexpr EscapeNames kCharstringEscapes = {"dotsection",   "vstem3",
                                            "hstem3",       "and",
                                            "or",           "not",
                                            "seac",         "sbw",
                                            "store",        "abs",
                                            "add",          "sub",
                                            "div",          "load",
                                            "neg",          "eq",
                                            "callothersub", "pop",
                                            "drop",         "*12.19*",
                                            "put",          "get",
                                            "ifelse",       "random",
                                            "mul",          "*12.25*",
                                            "sqrt",         "dup",
                                            "exch",         "index",
                                            "roll",         "*12.31*",
                                            "*12.32*",      "setcurrentpoint",
                                            "hflex",        "flex",
                                            "hflex1",       "flex1",
                                            "*12.38*",      "*12.39*"};

/// By how much each two-byte operator changes the number of operands.
constexpr auto kStackEffects = [] {
  // Indexed by the second byte, like the escape names. Operators not listed below keep 0. For
  // example, add (10) takes two operands and leaves one, hence -1; ifelse (22) takes four and
  // leaves one, hence -3.
  std::array<int8_t, EscapeNames().size()> effects{};
  const auto set = [&](int8_t effect, std::initializer_list<size_t> operators) {
    for (const size_t second : operators) effects[second] = effect;
  };
  set(+1, {23, 27});
  set(-1, {3, 4, 10, 11, 12, 15, 18, 24, 29});
  set(-2, {20, 30});
  set(-3, {13, 22});
  set(-4, {8});
  return effects;
}();

// Writes the nibbles out as decimal text, the high half of each byte first, and parses that: 0x3A
// 0x5F becomes "3.5 " and gives 3.5.
KSFixed RealValue(std::string_view nibbles) {
  constexpr std::string_view kNibbleTexts[] = {"0", "1", "2", "3", "4",  "5", "6", "7",
                                               "8", "9", ".", "e", "e-", "x", "-", " "};
  miString text;
  for (const uint8_t byte : nibbles) text.append(kNibbleTexts[byte >> 4]).append(kNibbleTexts[byte & 0xF]);
  // This 0 remains when from_chars finds no number or one out of range for a double.
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return KSDoubleToFixed(value);
}

}  // namespace

KSFixed CFFOperandToFixed(const _t_CFFToken& token) {
  if (token.kind == CFFTokenKind::kNumber) return IntToFixed(token.value);
  return token.kind == CFFTokenKind::kReal ? RealValue(token.text) : 0;
}

// The handler covers the whole function, so a read past the end in a helper, say inside a
// four-byte number, also ends as kUnterminated.
CFFResult CFFTokenizerBase::Next(_t_CFFToken& token) try {
  if (data_.AtEnd()) return std::exchange(ended_, true) ? CFFResult::kUnterminated : CFFResult::kEnd;
  // ReadReal appends to the text and checks its length, so the remains of a reused token have to
  // go first.
  token = {};
  const uint8_t first = data_.U8();
  const std::optional<int32_t> number = ReadCommonNumber(first);
  return number ? Number(*number, token) : ReadOwnToken(first, token);
} catch (const ByteRangeError&) {
  return CFFResult::kUnterminated;
}

// Gives nothing only for bytes below 32 other than 28, which lets both ReadOwnToken methods index
// their 32 names without a check.
std::optional<int32_t> CFFTokenizerBase::ReadCommonNumber(uint8_t first) {
  constexpr uint8_t kFirstSmall = 32;
  constexpr uint8_t kFirstPositive = 247;
  constexpr uint8_t kFirstNegative = 251;
  constexpr int32_t kZero = 139;
  constexpr int32_t kSmallestOfTwoBytes = 108;

  if (first == kShortInt) return data_.S16();
  // Has to precede the range tests, because 255 would also pass for the start of a two-byte
  // negative number.
  if (first == kLongInt) return data_.S32();
  // Covers -108 to -1131: the bytes 252 and 10 give -(1 * 256 + 10 + 108) = -374.
  if (first >= kFirstNegative) return -((first - kFirstNegative) * 256 + data_.U8() + kSmallestOfTwoBytes);
  // Covers 108 to 1131, going on where the one-byte form ends at 246 - 139 = 107.
  if (first >= kFirstPositive) return (first - kFirstPositive) * 256 + data_.U8() + kSmallestOfTwoBytes;
  if (first >= kFirstSmall) return first - kZero;
  return std::nullopt;
}

// Integers of every length pass through here and are counted; a DICT's real does not and is not.
CFFResult CFFTokenizerBase::Number(int32_t value, _t_CFFToken& token) {
  token.kind = CFFTokenKind::kNumber;
  token.value = lastValue_ = value;
  ++operandCount_;
  return CFFResult::kToken;
}

CFFResult CFFTokenizerBase::Operator(std::string_view name, _t_CFFToken& token) {
  token.kind = CFFTokenKind::kOperator;
  token.text = name;
  // The operands are used up. A caller that still needs the old count or value must take it before
  // this call.
  operandCount_ = lastValue_ = 0;
  return CFFResult::kToken;
}

CFFResult CFFTokenizerBase::EscapeOperator(std::span<const std::string_view> names, _t_CFFToken& token) {
  const uint8_t second = data_.U8();
  token.kind = CFFTokenKind::kOperator;
  // Returns before the count changes, so the operands read so far still count for the next
  // operator.
  if (second >= names.size()) {
    char name[sizeof("*12.255*")];
    std::snprintf(name, sizeof(name), "*12.%3d*", second);
    token.text = name;
    return CFFResult::kUnknownOperator;
  }
  token.text = names[second];
  // Applies the net effect instead of clearing the count, as a result stays for the next operator:
  // after 3 4 add the count goes from 2 to 1.
  operandCount_ += kStackEffects[second];
  lastValue_ = 0;
  return CFFResult::kToken;
}

CFFResult _t_CFFTokenizer::ReadOwnToken(uint8_t first, _t_CFFToken& token) {
  switch (first) {
    case kEscape:
      return EscapeOperator(kDictEscapes, token);
    case kDictLongInt:
      return Number(data_.S32(), token);
    case kDictReal:
      return ReadReal(token);
    default:
      return Operator(kDictOperators[first], token);
  }
}

// Collects bytes up to the one whose low nibble is 15. A real may take sixteen bytes; if the
// sixteenth does not end it, the result is kUnterminated even with data left.
CFFResult _t_CFFTokenizer::ReadReal(_t_CFFToken& token) {
  constexpr size_t kMaxBytes = 16;
  constexpr uint8_t kEndNibble = 0xF;
  token.kind = CFFTokenKind::kReal;
  do {
    if (token.text.size() == kMaxBytes) return CFFResult::kUnterminated;
    token.text += data_.Bytes(1);
  } while ((token.text.back() & kEndNibble) != kEndNibble);
  token.value = static_cast<int32_t>(token.text.size());
  return CFFResult::kToken;
}

CFFResult _t_CSTokenizer::ReadOwnToken(uint8_t first, _t_CFFToken& token) {
  constexpr int64_t kMaxMaskBytes = 4;
  if (first == kEscape) return EscapeOperator(kCharstringEscapes, token);

  const std::string_view name = kCharstringOperators[first];
  const int32_t blendedCount = lastValue_;
  // Stems come as pairs of operands, and the division drops an odd one, such as a leading width: 5
  // operands add 2 hints.
  if (name.starts_with("hstem") || name.starts_with("vstem")) stemHintCount_ += operandCount_ / 2;
  Operator(name, token);

  if (name == "blend") {
    // The number just before blend tells how many results it leaves for the next operator. It was
    // saved above because Operator clears it.
    operandCount_ = blendedCount;
  } else if (name.ends_with("mask")) {
    token.kind = CFFTokenKind::kMaskOperator;
    // One bit for each hint, rounded up to whole bytes: 9 hints take (9 + 7) / 8 = 2. The lower
    // bound is needed because negative stack effects can bring the counts below zero.
    token.value = static_cast<int32_t>(data_.Unsigned(std::clamp<int64_t>((stemHintCount_ + 7) / 8, 0, kMaxMaskBytes)));
  }
  return CFFResult::kToken;
}
