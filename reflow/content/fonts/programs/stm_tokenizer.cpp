/*
 * Cuts a stream of bytes into numbers, names, strings, keywords and brackets, decrypting it on the
 * way where asked. Every byte passes through NextChar, which fills the buffer, runs both ciphers
 * and counts the position; PushBack returns the one character that a token did not use.
 * NextStmToken skips blanks and comments and picks a reader by the first character, unless a
 * charstring is due, whose binary bytes are taken by count. The decrypt setters act on the very
 * next byte, so they must be called between tokens.
 */
#include "reflow/content/fonts/programs/stm_tokenizer.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "foundation/text/characters.h"
#include "foundation/util/rounding.h"
#include "reflow/content/geometry/fixed_math.h"
#include "sdk/kest_support.h"

namespace {

using namespace std::string_view_literals;

constexpr size_t kMaxRunLength = 133;
/// What a longer string or inline image holds beyond this is dropped.
constexpr size_t kMaxTextLength = size_t{1} << 24;

constexpr uint16_t kEExecKey = 55665;
constexpr uint16_t kCharstringKey = 4330;
constexpr int32_t kDefaultLeadIn = 4;

constexpr uint8_t kWhiteSpace = 1 << 0;
constexpr uint8_t kEndOfLine = 1 << 1;
constexpr uint8_t kStandsAlone = 1 << 2;
constexpr uint8_t kStartsToken = 1 << 3;
constexpr uint8_t kDelimiter = kWhiteSpace | kStandsAlone | kStartsToken;

constexpr auto kCharClasses = [] {
  std::array<uint8_t, 256> classes{};
  const auto mark = [&](std::string_view members, uint8_t flag) {
    for (const char member : members) classes[static_cast<uint8_t>(member)] |= flag;
  };
  mark("\t\n\f\r ", kWhiteSpace);
  // The sv suffix keeps the leading zero byte; without it the view would be empty. Zero needs this
  // class and the next one because HasClass lets it stand for the end of the data, which is how
  // comments and runs end there.
  mark("\0\n\r"sv, kEndOfLine);
  mark("\0()<>[]{}"sv, kStandsAlone);
  mark("%/", kStartsToken);
  return classes;
}();

/// The end of the data has the classes of a zero byte.
bool HasClass(int c, uint8_t flags) { return (kCharClasses[std::max(c, 0)] & flags) != 0; }

bool IsOctalDigit(int c) { return c >= '0' && c <= '7'; }

/// Gives some value for any character.
int HexDigitValue(int c) { return (c > '9' ? c + 9 : c) & 0xF; }

void Append(miString& text, int c) {
  if (text.size() < kMaxTextLength) text.push_back(static_cast<char>(c));
}

/// Takes the digits from the front of `text`. Their value saturates just above 32 bits.
int64_t TakeDigits(std::string_view& text) {
  int64_t value = 0;
  for (; !text.empty() && IsASCIIDigit(text.front()); text.remove_prefix(1)) {
    // The cap lies outside the int32_t range, so the clamp in IntegerValue still takes effect, and
    // it keeps the products here and in RealValue well within 64 bits.
    value = std::min(value * 10 + (text.front() - '0'), int64_t{1} << 32);
  }
  return value;
}

bool TakePrefix(std::string_view& text, char prefix) {
  if (!text.starts_with(prefix)) return false;
  text.remove_prefix(1);
  return true;
}

// Reading stops at the first character that is not a digit: "12-3" gives 12, and a lone "-" gives
// 0.
int32_t IntegerValue(std::string_view text) {
  const bool negative = !TakePrefix(text, '+') && TakePrefix(text, '-');
  const int64_t magnitude = TakeDigits(text);
  return static_cast<int32_t>(std::clamp<int64_t>(negative ? -magnitude : magnitude, INT32_MIN, INT32_MAX));
}

/// The digits after a decimal point as a 16.16 fraction, by way of rounding to five places.
int64_t FractionValue(std::string_view digits) {
  constexpr int kPlacesRead = 6;
  int64_t millionths = 0;
  for (int place = 0; place < kPlacesRead; ++place) {
    millionths *= 10;
    // Missing places count as zeros. So ".5" becomes 500000 millionths, then 50000
    // hundred-thousandths, and (50000 * 65536 + 50000) / 100000 gives 32768, one half.
    if (digits.empty() || !IsASCIIDigit(digits.front())) continue;
    millionths += digits.front() - '0';
    digits.remove_prefix(1);
  }
  constexpr int64_t kUnit = 100000;
  return ((millionths + 5) / 10 * kFixedOne + kUnit / 2) / kUnit;
}

KSFixed RealValue(std::string_view text) {
  const bool negative = TakePrefix(text, '-');
  int64_t magnitude = TakeDigits(text) * kFixedOne;
  if (TakePrefix(text, '.')) magnitude += FractionValue(text);
  return SaturateFixed(negative ? -magnitude : magnitude);
}

void ClassifyRun(_t_StmToken& token) {
  const std::string_view text = token.text;
  const auto consistsOf = [&](std::string_view allowed) { return text.find_first_not_of(allowed) == text.npos; };
  if (text.starts_with('/')) {
    token.kind = StmTokenKind::kName;
  } else if (consistsOf("0123456789+-")) {
    token.kind = StmTokenKind::kInteger;
    token.value = IntegerValue(text);
  } else if (consistsOf("0123456789+-.")) {
    token.kind = StmTokenKind::kReal;
    token.value = RealValue(text);
  } else {
    token.kind = StmTokenKind::kKeyword;
  }
}

StmResult Punctuation(_t_StmToken& token, StmTokenKind kind, std::string_view text) {
  token.kind = kind;
  token.text = text;
  return StmResult::kToken;
}

}  // namespace

std::optional<std::string_view> _t_StmToken::Name() const {
  if (kind != StmTokenKind::kName) return std::nullopt;
  // The view points into the token's text and is good only until the token is read into again.
  return std::string_view(text).substr(1);
}

std::optional<KSFixed> GetFixedFromStmToken(const _t_StmToken& token) {
  if (token.kind == StmTokenKind::kInteger) return IntToFixed(token.value);
  return token.kind == StmTokenKind::kReal ? std::optional(token.value) : std::nullopt;
}

std::optional<float> GetFloatFromStmToken(const _t_StmToken& token) {
  if (token.kind == StmTokenKind::kInteger) return static_cast<float>(token.value);
  if (token.kind == StmTokenKind::kReal) return FixedToFloat(token.value);
  return std::nullopt;
}

StmReadProc ReadHostStreamProc(KSStm stream) {
  return [stream](std::span<char> buffer) {
    return KSStmRead(buffer.data(), 1, static_cast<int32_t>(buffer.size()), stream);
  };
}

StmReadProc ReadHostFileProc(KSFile file) {
  return
      [file](std::span<char> buffer) { return KSFileRead(file, buffer.data(), static_cast<int32_t>(buffer.size())); };
}

uint8_t _t_StmTokenizer::Cipher::Decrypt(uint8_t byte) {
  constexpr uint32_t kMultiplier = 52845;
  constexpr uint32_t kIncrement = 22719;
  // A finished cipher hands bytes on unchanged, which lets NextChar chain both at all times.
  if (remaining <= 0) return byte;
  --remaining;
  const auto plain = static_cast<uint8_t>(byte ^ key >> 8);
  // The key moves on with the encrypted byte, not the plain one. The arithmetic is unsigned
  // because the product can reach 65790 * 52845, too much for a signed 32-bit integer.
  key = static_cast<uint16_t>((uint32_t{byte} + key) * kMultiplier + kIncrement);
  return plain;
}

void _t_StmTokenizer::SetEExecDecrypt(int32_t count, int32_t skip) {
  eexec_ = {count, kEExecKey};
  DropLeadIn(skip);
}

void _t_StmTokenizer::SetCharstringDecrypt(int32_t count, int32_t skip) {
  // The count includes the lead-in: with a count of 20 and a skip of 4, the token gets 16 bytes.
  charstring_ = {count, kCharstringKey};
  DropLeadIn(skip);
}

void _t_StmTokenizer::DropLeadIn(int32_t skip) {
  // The delimiter that ended the last token was read before the cipher was set. It is taken out
  // here without decryption; left in place, it would use up one of the skipped bytes.
  if (pushedBack_ != kEndOfData) NextChar();
  for (int32_t left = skip < 0 ? kDefaultLeadIn : skip; left > 0; --left) {
    if (NextChar() == kEndOfData) break;
  }
}

bool _t_StmTokenizer::FillBuffer() {
  const int32_t count = read_(buffer_);
  if (count < 0) std::puts("Logic error: tokenizer read less than zero bytes!");
  // A negative count is treated as the end of the data. Both indices are then 0, so the next
  // NextChar asks the source again.
  buffered_ = std::max(count, 0);
  bufferIndex_ = 0;
  return buffered_ > 0;
}

int _t_StmTokenizer::NextChar() {
  if (pushedBack_ == kEndOfData && bufferIndex_ == buffered_ && !FillBuffer()) return kEndOfData;
  ++position_;
  // This character was decrypted when it was first read; a second pass would garble it and advance
  // the keys.
  if (pushedBack_ != kEndOfData) return std::exchange(pushedBack_, kEndOfData);
  // The eexec layer is the outer one and comes off first. The cast keeps byte 255 apart from
  // kEndOfData, which is -1.
  return charstring_.Decrypt(eexec_.Decrypt(static_cast<uint8_t>(buffer_[bufferIndex_++])));
}

void _t_StmTokenizer::PushBack(int c) {
  if (c == kEndOfData) return;
  pushedBack_ = c;
  --position_;
}

bool _t_StmTokenizer::Accept(char expected) {
  const int c = NextChar();
  if (c != expected) PushBack(c);
  return c == expected;
}

int _t_StmTokenizer::NextVisibleChar() {
  int c = NextChar();
  while (c == '%' || HasClass(c, kWhiteSpace)) {
    const bool inComment = c == '%';
    // Blanks are taken one at a time, a comment up to its line end, which the outer loop then
    // skips if it is a blank.
    do {
      c = NextChar();
    } while (inComment && !HasClass(c, kEndOfLine));
  }
  return c;
}

StmResult _t_StmTokenizer::NextStmToken(_t_StmToken& token) {
  token.text.clear();
  token.value = 0;
  const StmResult result = charstring_.remaining > 0 ? ReadCharstring(token) : ReadToken(NextVisibleChar(), token);
  // PushBack has already taken an unused delimiter off the position, so it lies outside the token.
  token.end = position_;
  return result;
}

StmResult _t_StmTokenizer::ReadToken(int first, _t_StmToken& token) {
  token.start = first == kEndOfData ? position_ : position_ - 1;
  switch (first) {
    case kEndOfData:
      token.kind = StmTokenKind::kEnd;
      return StmResult::kEnd;
    case '(':
      token.kind = StmTokenKind::kString;
      return ReadLiteralString(token.text);
    case '<':
      if (Accept('<')) return Punctuation(token, StmTokenKind::kDictBegin, "<<");
      token.kind = StmTokenKind::kString;
      return ReadHexString(token.text);
    case '>':
      return Accept('>') ? Punctuation(token, StmTokenKind::kDictEnd, ">>") : ReadRun(first, token);
    case '[':
      return Punctuation(token, StmTokenKind::kArrayBegin, "[");
    case ']':
      return Punctuation(token, StmTokenKind::kArrayEnd, "]");
    default:
      return ReadRun(first, token);
  }
}

StmResult _t_StmTokenizer::ReadCharstring(_t_StmToken& token) {
  token.kind = StmTokenKind::kCharstring;
  token.start = position_;
  while (charstring_.remaining > 0) {
    const int c = NextChar();
    if (c == kEndOfData) return StmResult::kUnterminated;
    Append(token.text, c);
  }
  return StmResult::kToken;
}

StmResult _t_StmTokenizer::ReadLiteralString(miString& text) {
  size_t depth = 1;
  for (int c = NextChar(); c != kEndOfData; c = NextChar()) {
    if (c == '(') ++depth;
    // Inner parentheses are kept as text: "(a(b)c)" gives "a(b)c".
    if (c == ')' && --depth == 0) return StmResult::kToken;
    if (c == '\\') {
      ReadEscape(text);
    } else if (c == '\r') {
      Accept('\n');
      Append(text, '\n');
    } else {
      Append(text, c);
    }
  }
  return StmResult::kUnterminated;
}

void _t_StmTokenizer::ReadEscape(miString& text) {
  constexpr std::string_view kLetters = "nrtbf";
  constexpr std::string_view kControls = "\n\r\t\b\f";
  constexpr int kMaxOctalDigits = 3;

  const int c = NextChar();
  if (c == '\r') Accept('\n');
  if (c == '\r' || c == '\n' || c == kEndOfData) return;
  if (!IsOctalDigit(c)) {
    const size_t control = kLetters.find(static_cast<char>(c));
    Append(text, control == std::string_view::npos ? c : kControls[control]);
    return;
  }
  int value = c - '0';
  for (int digits = 1; digits < kMaxOctalDigits; ++digits) {
    const int digit = NextChar();
    if (!IsOctalDigit(digit)) {
      PushBack(digit);
      break;
    }
    value = value * 8 + (digit - '0');
  }
  // Three digits can exceed a byte, and Append keeps the low eight bits: octal 777 is 511 and
  // gives 255.
  Append(text, value);
}

StmResult _t_StmTokenizer::ReadHexString(miString& text) {
  int byte = 0;
  bool byteIsHalfRead = false;
  for (int c = NextChar(); c != kEndOfData; c = NextChar()) {
    if (c == '>') return StmResult::kToken;
    if (HasClass(c, kWhiteSpace)) continue;
    // The previous digit moves up and anything older falls out: "4" and then "1" gives 0x41.
    byte = (byte & 0xF) << 4 | HexDigitValue(c);
    if (byteIsHalfRead) Append(text, byte);
    byteIsHalfRead = !byteIsHalfRead;
  }
  return StmResult::kUnterminated;
}

StmResult _t_StmTokenizer::ReadRun(int first, _t_StmToken& token) {
  token.kind = StmTokenKind::kKeyword;
  Append(token.text, first);
  if (HasClass(first, kStandsAlone)) return StmResult::kToken;

  int c = NextChar();
  for (; !HasClass(c, kDelimiter); c = NextChar()) {
    Append(token.text, c);
    if (token.text.size() > kMaxRunLength) return StmResult::kTooLong;
  }
  // The character that ends a run may begin the next token, as the second slash in "/a/b" does.
  PushBack(c);
  ClassifyRun(token);
  if (token.IsKeyword("BI")) {
    token.kind = StmTokenKind::kInlineImage;
    // The text already holds "BI", and the image is added to it.
    ReadInlineImage(token.text);
  }
  return StmResult::kToken;
}

void _t_StmTokenizer::ReadInlineImage(miString& text) {
  const auto isBlank = [](int c) { return c == ' ' || c == '\n' || c == '\r'; };
  std::array<int, 3> latest{};
  for (int c = NextChar(); c != kEndOfData; c = NextChar()) {
    // EI counts only between blanks, as the two letters may occur within the data. They are in the
    // text by now, and the blank after them goes back. If the data ends first, the token keeps
    // what was read.
    if (isBlank(latest[0]) && latest[1] == 'E' && latest[2] == 'I' && isBlank(c)) {
      PushBack(c);
      return;
    }
    Append(text, c);
    latest = {latest[1], latest[2], c};
  }
}
