/*
 * Cuts a PDF content stream into tokens that carry their start and end offsets. Bytes come through
 * PeekChar, which refills a fixed buffer, and a class table decides where words end and what they
 * are. ReadToken goes to ReadOutsideString or, while a string delivered in chunks is open, to
 * ReadStringChunk; NextToken adds inline images. Between calls the state is string_, parentheses_
 * and the buffer position, which the run readers and the byte readers share, so they can take
 * turns within one string.
 */
#include "reflow/content/tokens/tokenizer.h"

#include <algorithm>
#include <string_view>

#include "foundation/memory/containers.h"
#include "reflow/content/tokens/ascii_image.h"
#include "sdk/kest_support.h"
#include "sdk/kest_view.h"

namespace {

using namespace std::string_view_literals;

constexpr int kEndOfData = _t_istream::kEnd;

enum CharacterClass : uint8_t {
  kDelimiter = 0x01,
  kWhiteSpace = 0x02,
  kHexDigit = 0x04,
  kOctalDigit = 0x08,
  kEndOfLine = 0x10,
  kIntegerPart = 0x20,
  kRealPart = 0x40,
  kSingle = 0x80,  ///< A token by itself.
};

/// Indexed by the byte plus one, so that the end of the data has a class too.
constexpr auto kClasses = [] {
  // The first entry is the end of the data. Being a delimiter and a line end, it stops the scans
  // of words and comments without a test of their own.
  std::array<uint8_t, 257> classes{kDelimiter | kEndOfLine | kSingle};
  const auto mark = [&](std::string_view members, uint8_t bits) {
    for (const char member : members) classes[member + 1] |= bits;
  };
  // The sv suffix keeps the length: a plain literal that begins with a zero byte would convert to
  // an empty view.
  mark("\0\t\n\f\r "sv, kDelimiter | kWhiteSpace);
  mark("%/", kDelimiter);
  mark("()<>[]{}", kDelimiter | kSingle);
  mark("0123456789ABCDEFabcdef", kHexDigit);
  mark("01234567", kOctalDigit);
  mark("\0\n\r"sv, kEndOfLine);
  mark("+-0123456789", kIntegerPart | kRealPart);
  mark(".", kRealPart);
  return classes;
}();

uint8_t ClassOf(int byte) { return kClasses[byte + 1]; }
bool Is(int byte, CharacterClass wanted) { return (ClassOf(byte) & wanted) != 0; }
// The low four bits of a decimal digit are its value; letters need 9 more: 'A' is 0x41, plus 9 is
// 0x4A, so 10.
int HexValue(int byte) { return (byte > '9' ? byte + 9 : byte) & 0xF; }

// Once the text is full, further bytes are dropped and overflow is set; value follows the length.
void Append(_t_Token& token, int byte) {
  if (token.length == _t_Token::kMaxLength) {
    token.overflow = true;
    return;
  }
  token.text[token.length++] = static_cast<char>(byte);
  token.text[token.length] = '\0';
  token.value = static_cast<int32_t>(token.length);
}

// With an empty text, value stays as the caller set it; otherwise Append sets it to the length, 2
// for "<<".
TokenResult Complete(_t_Token& token, TokenKind kind, std::string_view text = {}) {
  token.kind = kind;
  for (const char byte : text) Append(token, byte);
  return TokenResult::kToken;
}

/// Turns each "#xx" into its byte (ISO 32000-1, 7.3.5). A name cannot hold a zero, so "#00" stays.
void DecodeName(_t_Token& token) {
  const auto at = [&](size_t i) { return static_cast<unsigned char>(token.text[i]); };
  // Decoding in place works because length never passes i. "/A#42" becomes "/AB", with length and
  // value 3, the slash still counted.
  size_t length = 0;
  for (size_t i = 0; i < token.length; ++i) {
    const bool isEscape = at(i) == '#' && Is(at(i + 1), kHexDigit) && Is(at(i + 2), kHexDigit);
    const int escaped = isEscape ? HexValue(at(i + 1)) * 16 + HexValue(at(i + 2)) : 0;
    token.text[length++] = escaped != 0 ? static_cast<char>(escaped) : token.text[i];
    if (escaped != 0) i += 2;
  }
  token.text[length] = '\0';
  token.length = length;
  token.value = static_cast<int32_t>(length);
}

/// As a decimal scan reads it: a sign, and the digits up to the first other byte. Beyond 32 bits it saturates.
int32_t IntegerValue(std::string_view text) {
  // One more than the magnitude of INT32_MIN, so -2147483648 is still exact. Capping at each digit
  // keeps the product within 64 bits, however long the number is.
  constexpr int64_t kBeyond = int64_t{INT32_MAX} + 2;
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  int64_t magnitude = 0;
  for (const char digit : text) {
    if (digit < '0' || digit > '9') break;
    magnitude = std::min(magnitude * 10 + (digit - '0'), kBeyond);
  }
  return static_cast<int32_t>(std::clamp<int64_t>(negative ? -magnitude : magnitude, INT32_MIN, INT32_MAX));
}

/// `classes` are those that all its bytes share.
TokenResult ClassifyWord(_t_Token& token, uint8_t classes) {
  if (token.text[0] == '/') {
    DecodeName(token);
    return Complete(token, TokenKind::kName);
  }
  // Integers come before reals because their bytes carry both bits. In "1.5" the point leaves just
  // kRealPart, and a lone "-" is an integer with value 0.
  if ((classes & kIntegerPart) != 0) {
    token.value = IntegerValue(token.Text());
    return Complete(token, TokenKind::kInteger);
  }
  if ((classes & kRealPart) != 0) {
    token.value = KSCStringToFixed(token.text.data());
    return Complete(token, TokenKind::kReal);
  }
  return Complete(token, TokenKind::kOperator);
}

}  // namespace

// An inline image becomes one token: it starts at "BI", and its end is moved behind what the image
// reader consumed.
TokenResult _t_Tokenizer::NextToken(_t_Token& token) {
  TokenResult result = ReadToken(token);
  if (result != TokenResult::kToken || !token.IsOperator("BI")) return result;
  if (options_.inlineImageProc != nullptr) {
    options_.inlineImageProc(*this, options_.inlineImageData);
  } else {
    result = SkipASCIIImage(*this);
  }
  token.kind = TokenKind::kInlineImage;
  token.end = Position();
  return result;
}

int _t_Tokenizer::GetChar() {
  const int byte = PeekChar();
  if (byte != kEndOfData) ++index_;
  return byte;
}

void _t_Tokenizer::Restream(_t_istream& stream, int32_t offset) {
  stream_ = &stream;
  stream_->Seek(offset);
  bufferStart_ = offset;
  bufferLength_ = index_ = 0;
  string_ = StringState::kOutside;
}

size_t _t_Tokenizer::ReadStringRun(std::span<StringByte> bytes) {
  if (string_ == StringState::kLiteral) return ReadLiteralRun(bytes);
  if (string_ == StringState::kHex) return ReadHexRun(bytes);
  return 0;
}

// Does not refill the buffer, so 0 can also mean that it is used up. In "a(b)c)" the inner pair is
// counted in and out, and five bytes are given.
size_t _t_Tokenizer::ReadLiteralRun(std::span<StringByte> bytes) {
  size_t count = 0;
  for (; count < bytes.size() && index_ < bufferLength_; ++count, ++index_) {
    const auto byte = static_cast<unsigned char>(buffer_[index_]);
    if (byte == '\\' || byte == '\r' || (byte == ')' && parentheses_ == 0)) break;
    if (byte == '(') ++parentheses_;
    if (byte == ')') --parentheses_;
    bytes[count] = {byte, Position(), Position() + 1};
  }
  return count;
}

size_t _t_Tokenizer::ReadHexRun(std::span<StringByte> bytes) {
  // In chunks every byte but white space and ">" is taken for a digit.
  const auto isDigit = [](int byte) { return byte != '>' && !Is(byte, kWhiteSpace); };
  size_t count = 0;
  // Both digits must be in the buffer. With "4 1", or a pair split by the buffer's end, nothing is
  // consumed, and ReadHexByte puts the byte together.
  for (; count < bytes.size() && index_ + 1 < bufferLength_; ++count, index_ += 2) {
    const auto high = static_cast<unsigned char>(buffer_[index_]);
    const auto low = static_cast<unsigned char>(buffer_[index_ + 1]);
    if (!isDigit(high) || !isDigit(low)) break;
    bytes[count] = {static_cast<uint8_t>(HexValue(high) * 16 + HexValue(low)), Position(), Position() + 2};
  }
  return count;
}

bool _t_Tokenizer::StringEndsNext() const {
  // With the buffer used up the answer is false even if the bracket is the next byte of the
  // stream; NextToken then delivers the end.
  if (index_ == bufferLength_) return false;
  const char next = buffer_[index_];
  return (string_ == StringState::kHex && next == '>') ||
         (string_ == StringState::kLiteral && next == ')' && parentheses_ == 0);
}

void _t_Tokenizer::TakeStringEnd(_t_Token& token) {
  token.kind = TokenKind::kStringEnd;
  token.overflow = false;
  token.value = 1;
  token.length = 1;
  token.text[0] = buffer_[index_];
  token.text[1] = '\0';
  token.start = Position();
  ++index_;
  token.end = Position();
  // As the closing parenthesis of a literal leaves the count.
  if (string_ == StringState::kLiteral) --parentheses_;
  string_ = StringState::kOutside;
}

// Reads through the string, then goes back. Setting parentheses_ to 0 is right just after the
// start, where no inner parenthesis is open.
int _t_Tokenizer::PeekBehindString() {
  const int32_t start = Position();
  const StringState state = string_;
  while (ReadStringByte() >= 0) continue;
  SkipBlanks();
  const int byte = PeekChar();
  MoveTo(start);
  // Has to follow MoveTo, which may restream and so set the state to outside.
  string_ = state;
  parentheses_ = 0;
  return byte;
}

TokenResult _t_Tokenizer::SkipDict() { return SkipThrough(TokenKind::kDictEnd); }

TokenResult _t_Tokenizer::SkipArray() { return SkipThrough(TokenKind::kArrayEnd); }

TokenResult _t_Tokenizer::SkipArrayUsingToken(const _t_Token& token) {
  if (token.kind == TokenKind::kArrayEnd) return TokenResult::kToken;
  TokenResult result = TokenResult::kToken;
  // A nested element is closed first, or the bracket of an inner array would pass for that of the
  // outer one. An end or error on the way is given back at once.
  if (token.kind == TokenKind::kDictStart) result = SkipDict();
  if (token.kind == TokenKind::kArrayStart) result = SkipArray();
  return result == TokenResult::kToken ? SkipArray() : result;
}

TokenResult _t_Tokenizer::SkipInlineImage() {
  KVSysBeep(1);
  KVSysBeep(1);
  return TokenResult::kEnd;
}

int _t_Tokenizer::PeekChar() {
  if (index_ == bufferLength_) {
    // Position must not change across a refill, so the start moves on by the length before that is
    // cleared: from 0 to 4000 after a first full buffer.
    bufferStart_ += bufferLength_;
    bufferLength_ = index_ = 0;
    bufferLength_ = IStream_FullRead(*stream_, buffer_);
    if (bufferLength_ == 0) return kEndOfData;
  }
  return static_cast<unsigned char>(buffer_[index_]);
}

bool _t_Tokenizer::TakeChar(int wanted) {
  if (PeekChar() != wanted) return false;
  ++index_;
  return true;
}

/// Goes back to an offset that was read before.
void _t_Tokenizer::MoveTo(int32_t offset) {
  // The offset was passed before, so from bufferStart_ on it lies in the buffer; earlier bytes
  // have been overwritten and need a seek.
  if (offset >= bufferStart_) {
    index_ = offset - bufferStart_;
  } else {
    Restream(*stream_, offset);
  }
}

void _t_Tokenizer::SkipBlanks() {
  for (int byte = PeekChar();; byte = PeekChar()) {
    // The line end behind a comment is skipped as white space on the next turn. With
    // reportComments the '%' stays for ReadOutsideString.
    if (byte == '%' && !options_.reportComments) {
      while (!Is(PeekChar(), kEndOfLine)) GetChar();
    } else if (Is(byte, kWhiteSpace)) {
      GetChar();
    } else {
      return;
    }
  }
}

TokenResult _t_Tokenizer::ReadToken(_t_Token& token) {
  token.kind = TokenKind::kEnd;
  token.overflow = false;
  token.value = 0;
  token.length = 0;
  token.text[0] = '\0';

  const bool inString = string_ != StringState::kOutside;
  if (!inString) SkipBlanks();
  token.start = Position();
  const TokenResult result = inString ? ReadStringChunk(token) : ReadOutsideString(token);
  token.end = Position();
  return result;
}

TokenResult _t_Tokenizer::ReadOutsideString(_t_Token& token) {
  switch (const int first = GetChar()) {
    case kEndOfData:
      return TokenResult::kEnd;
    case '%':
      return ReadComment(token);
    case '(':
      return BeginString(token, StringState::kLiteral);
    case '<':
      return TakeChar('<') ? Complete(token, TokenKind::kDictStart, "<<") : BeginString(token, StringState::kHex);
    case '>':
      return TakeChar('>') ? Complete(token, TokenKind::kDictEnd, ">>") : ReadWord(token, first);
    case '[':
      return Complete(token, TokenKind::kArrayStart, "[");
    case ']':
      return Complete(token, TokenKind::kArrayEnd, "]");
    default:
      return ReadWord(token, first);
  }
}

TokenResult _t_Tokenizer::ReadComment(_t_Token& token) {
  Append(token, '%');
  while (!Is(PeekChar(), kEndOfLine)) Append(token, GetChar());
  // The full length in the stream, even when the text has overflowed: "% ab" gives 4. Complete
  // gets no text and leaves it.
  token.value = Position() - token.start;
  return Complete(token, TokenKind::kComment);
}

// A word has to stay shorter than kMaxLength; on reaching it the word is given up, so Append drops
// nothing here.
TokenResult _t_Tokenizer::ReadWord(_t_Token& token, int first) {
  Append(token, first);
  uint8_t classes = ClassOf(first);
  while (!Is(first, kSingle) && !Is(PeekChar(), kDelimiter)) {
    const int byte = GetChar();
    Append(token, byte);
    classes &= ClassOf(byte);
    if (token.length == _t_Token::kMaxLength) return TokenResult::kTokenTooLong;
  }
  return ClassifyWord(token, classes);
}

TokenResult _t_Tokenizer::BeginString(_t_Token& token, StringState state) {
  string_ = state;
  parentheses_ = 0;
  if (options_.stringChunks) return Complete(token, TokenKind::kStringStart, state == StringState::kHex ? "<" : "(");

  int byte = ReadStringByte();
  // Goes on after the text is full, so that reading resumes behind the string; the token then has
  // a cut text and overflow set.
  for (; byte >= 0; byte = ReadStringByte()) Append(token, byte);
  if (byte == kStringEnded) return Complete(token, TokenKind::kString);
  return byte == kNotHex ? TokenResult::kBadHexDigit : TokenResult::kUnendedString;
}

TokenResult _t_Tokenizer::ReadStringChunk(_t_Token& token) {
  // Noted before the read, which sets string_ to outside when it meets the end.
  const bool isHex = string_ == StringState::kHex;
  const int byte = ReadStringByte();
  if (byte == kStringEnded) return Complete(token, TokenKind::kStringEnd, isHex ? ">" : ")");
  if (byte < 0) return TokenResult::kUnendedString;
  Append(token, byte);
  return Complete(token, TokenKind::kStringByte);
}

int _t_Tokenizer::ReadStringByte() {
  const int byte = string_ == StringState::kHex ? ReadHexByte() : ReadLiteralByte();
  if (byte == kStringEnded) string_ = StringState::kOutside;
  return byte;
}

int _t_Tokenizer::ReadLiteralByte() {
  int byte = GetChar();
  // A backslash before a line end yields no byte, and the loop goes on with the next line. Escaped
  // parentheses return from here, so they do not change the count.
  for (; byte == '\\'; byte = GetChar()) {
    const int escaped = GetChar();
    if (escaped != '\r' && escaped != '\n') return ReadEscaped(escaped);
    // The string continues on the next line.
    if (escaped == '\r') TakeChar('\n');
  }
  if (byte == '(') ++parentheses_;
  if (byte == ')' && --parentheses_ < 0) return kStringEnded;
  if (byte != '\r') return byte;
  TakeChar('\n');
  return '\n';
}

/// `first` follows a backslash.
int _t_Tokenizer::ReadEscaped(int first) {
  if (Is(first, kOctalDigit)) {
    int value = first - '0';
    // Up to three octal digits: "\053" is 5 * 8 + 3 = 43, and "\777", 511, keeps its low eight
    // bits, 255.
    for (int digits = 1; digits < 3 && Is(PeekChar(), kOctalDigit); ++digits) value = value * 8 + GetChar() - '0';
    return value & 0xFF;
  }
  // The two strings run in parallel, 'n' to a line feed and so on. A byte without an entry stands
  // for itself.
  const size_t letter = "nrtbf"sv.find(static_cast<char>(first));
  return letter != std::string_view::npos ? "\n\r\t\b\f"[letter] : first;
}

int _t_Tokenizer::ReadHexByte() {
  std::optional<int> high;
  for (;;) {
    // An odd last digit is the high half: "<4>" gives 0x40. The '>' is just peeked at, so the next
    // call reports the end. With dropOddHexDigit, GetChar takes it and the digit is lost.
    if (high && !options_.dropOddHexDigit && PeekChar() == '>') return *high;
    const int byte = GetChar();
    if (byte == kEndOfData) return kEndOfData;
    if (byte == '>') return kStringEnded;
    if (Is(byte, kWhiteSpace)) continue;
    if (!options_.stringChunks && !Is(byte, kHexDigit)) return kNotHex;
    if (high) return *high + HexValue(byte);
    high = HexValue(byte) * 16;
  }
}

TokenResult _t_Tokenizer::SkipThrough(TokenKind closing) {
  // The bracket awaited now is in closing, those of the enclosing levels are in outer. A closing
  // bracket of the other kind is passed over.
  miVector<TokenKind> outer;
  for (_t_Token token;;) {
    if (const TokenResult result = NextToken(token); result != TokenResult::kToken) return result;
    if (token.kind == TokenKind::kDictStart || token.kind == TokenKind::kArrayStart) {
      outer.push_back(closing);
      closing = token.kind == TokenKind::kDictStart ? TokenKind::kDictEnd : TokenKind::kArrayEnd;
    } else if (token.kind == closing) {
      if (outer.empty()) return TokenResult::kToken;
      closing = outer.back();
      outer.pop_back();
    }
  }
}
