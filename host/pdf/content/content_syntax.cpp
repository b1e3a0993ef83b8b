#include "host/pdf/content/content_syntax.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <utility>

#include "host/pdf/content/content_characters.h"
#include "host/pdf/mupdf.h"

namespace host {
namespace {

void AppendHex(std::string& text, char byte) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  text += kDigits[static_cast<unsigned char>(byte) >> 4];
  text += kDigits[static_cast<unsigned char>(byte) & 0xF];
}

/// The bytes that mean more than themselves in a literal string.
constexpr std::array<bool, 256> kSpecialInString = [] {
  std::array<bool, 256> special{};
  for (const char c : std::string_view("()\\\r\n")) special[static_cast<uint8_t>(c)] = true;
  return special;
}();

/// The places of a content's spellings, by their text. A content spells few words, each many times, so they are looked
/// up in a table of open addressing.
class SpellingPlaces {
 public:
  /// The place of `spelling`, and whether it is new; a new one takes `next`. The table views the spelling.
  std::pair<uint32_t, bool> Find(std::string_view spelling, uint32_t next) {
    if (2 * (count_ + 1) > slots_.size()) Grow();
    const uint64_t hash = HashOf(spelling);
    Slot& slot = SlotOf(spelling, hash);
    if (slot.place != kEmpty) return {slot.place, false};
    slot = {spelling, hash, next};
    ++count_;
    return {next, true};
  }

 private:
  static constexpr uint32_t kEmpty = UINT32_MAX;
  struct Slot {
    std::string_view text;
    uint64_t hash = 0;
    uint32_t place = kEmpty;
  };

  /// FNV-1a, whose every byte spreads over the whole hash: a spelling is a few bytes.
  static uint64_t HashOf(std::string_view text) {
    uint64_t hash = 0xCBF29CE484222325;
    for (const char c : text) hash = (hash ^ static_cast<uint8_t>(c)) * 0x100000001B3;
    return hash;
  }
  Slot& SlotOf(std::string_view text, uint64_t hash) {
    const size_t mask = slots_.size() - 1;
    for (size_t at = (hash ^ hash >> 32) & mask;; at = (at + 1) & mask) {
      Slot& slot = slots_[at];
      if (slot.place == kEmpty || (slot.hash == hash && slot.text == text)) return slot;
    }
  }
  void Grow() {
    std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(2 * slots_.size()));
    for (const Slot& slot : old) {
      if (slot.place != kEmpty) SlotOf(slot.text, slot.hash) = slot;
    }
  }

  std::vector<Slot> slots_ = std::vector<Slot>(64);
  size_t count_ = 0;
};

/// Reads a content's tokens as the library's lexer does, or fails where it is not sure to. A name or word is read
/// by the library's lexer, once for each spelling together with the byte that ends it, which is all that the library
/// looks at: so what it makes of a word, a number's value to the bit included, is the library's own.
class OwnLexer {
 public:
  /// `bytes` and `words` hold what the tokens' values view that the content does not.
  OwnLexer(std::string_view content, std::vector<Token>& tokens, std::string& bytes, std::vector<std::string>& words)
      : in_(content), tokens_(tokens), bytes_(bytes), words_(words) {}

  /// False where the content holds what the library may read otherwise, or an inline image.
  bool Read();

 private:
  static constexpr uint32_t kNoWord = UINT32_MAX;

  /// Skips white space and comments; false at the end or at a byte that the library may read otherwise.
  bool SkipWhite();
  /// From the opening delimiter.
  bool ReadLiteral(Token& token);
  bool ReadHex(Token& token);
  /// A word, or a name, that begins at `start` and ends before `at_`.
  void AddWord(size_t start);
  /// Makes the words into the tokens that the library's lexer reads them as.
  bool LexWords();
  char* Bytes() {
    if (bytes_.empty()) bytes_.resize(in_.size());
    return bytes_.data();
  }

  std::string_view in_;
  size_t at_ = 0;
  std::vector<Token>& tokens_;
  std::string& bytes_;
  size_t written_ = 0;  ///< Of `bytes_`.
  std::vector<std::string>& words_;
  std::vector<uint32_t> wordOf_;  ///< For each token, the place of its spelling in `spellings_`, if it is a word.
  struct Spelling {
    std::string_view text;  ///< With the byte after the word, if there is one.
    size_t length = 0;      ///< Of the word.
  };
  std::vector<Spelling> spellings_;
  SpellingPlaces places_;
};

bool OwnLexer::SkipWhite() { return SkipWhiteAndComments(in_, at_); }

bool OwnLexer::ReadLiteral(Token& token) {
  const size_t first = ++at_;
  size_t start = std::string_view::npos;  ///< In `bytes_`, once an escape has made the value differ from the source.
  int depth = 1;
  while (at_ < in_.size()) {
    // Most strings are plain bytes throughout.
    if (start == std::string_view::npos) {
      while (at_ < in_.size() && !kSpecialInString[static_cast<uint8_t>(in_[at_])]) ++at_;
      if (at_ == in_.size()) break;
    }
    char c = in_[at_++];
    if (c == '(') {
      ++depth;
    } else if (c == ')') {
      if (--depth == 0) break;
    } else if (c == '\r' || c == '\n') {
      return false;
    } else if (c == '\\') {
      if (at_ == in_.size()) return false;
      if (start == std::string_view::npos) {
        start = written_;
        std::memcpy(Bytes() + written_, in_.data() + first, at_ - 1 - first);
        written_ += at_ - 1 - first;
      }
      const std::optional<char> meaning = ReadEscape(in_, at_);
      if (!meaning) return false;
      c = *meaning;
    }
    if (start != std::string_view::npos) Bytes()[written_++] = c;
  }
  if (depth != 0) return false;
  token.kind = Token::Kind::kString;
  token.value = start == std::string_view::npos ? in_.substr(first, at_ - 1 - first)
                                                : std::string_view(bytes_).substr(start, written_ - start);
  return true;
}

bool OwnLexer::ReadHex(Token& token) {
  const size_t start = written_;
  int high = -1;
  for (++at_; at_ < in_.size();) {
    const char c = in_[at_++];
    if (c == '>') {
      if (high >= 0) return false;
      token.kind = Token::Kind::kString;
      token.value = std::string_view(bytes_).substr(start, written_ - start);
      return true;
    }
    const uint8_t value = HexValueOf(c);
    if (value == kNotHex) {
      if (c == '\0' || SyntaxClassOf(c) != SyntaxClass::kWhite) return false;
    } else if (high < 0) {
      high = value;
    } else {
      Bytes()[written_++] = static_cast<char>(high * 16 + value);
      high = -1;
    }
  }
  return false;
}

void OwnLexer::AddWord(size_t start) {
  const std::string_view spelling = in_.substr(start, at_ + 1 - start);
  const auto [place, isNew] = places_.Find(spelling, static_cast<uint32_t>(spellings_.size()));
  if (isNew) spellings_.push_back({spelling, at_ - start});
  wordOf_.back() = place;
}

bool OwnLexer::Read() {
  size_t end = 0;  ///< Of the last token.
  // Content holds a token in every few bytes.
  tokens_.reserve(in_.size() / 4);
  wordOf_.reserve(in_.size() / 4);
  while (SkipWhite()) {
    Token& token = tokens_.emplace_back();
    wordOf_.push_back(kNoWord);
    const size_t start = at_;
    const char c = in_[at_];
    const bool doubled = at_ + 1 < in_.size() && in_[at_ + 1] == c;
    if (c == '(') {
      if (!ReadLiteral(token)) return false;
    } else if (c == '<' && !doubled) {
      if (!ReadHex(token)) return false;
    } else if (c == '<' || c == '>') {
      if (!doubled) return false;
      at_ += 2;
    } else if (c == '[' || c == ']') {
      ++at_;
    } else if (c == '/' || SyntaxClassOf(c) == SyntaxClass::kRegular) {
      for (++at_; at_ < in_.size() && SyntaxClassOf(in_[at_]) == SyntaxClass::kRegular;) ++at_;
      AddWord(start);
    } else {
      return false;
    }
    token.source = in_.substr(end, at_ - end);
    end = at_;
  }
  return at_ == in_.size() && LexWords();
}

bool OwnLexer::LexWords() {
  // Each spelling is lexed with the byte after it; the one that ends the content has none, so it ends the text.
  std::string text;
  std::vector<size_t> at(spellings_.size());  ///< Of each spelling in `text`.
  for (const bool last : {false, true}) {
    for (size_t place = 0; place < spellings_.size(); ++place) {
      if ((spellings_[place].text.size() == spellings_[place].length) != last) continue;
      at[place] = text.size();
      text += spellings_[place].text;
    }
  }

  struct Lexed {
    int kind = PDF_TOK_ERROR;
    int64_t integer = 0;
    float real = 0;
    size_t length = 0;  ///< Of the bytes.
    bool whole = false;
  };
  std::vector<Lexed> lexed(spellings_.size());
  std::string lexedBytes(text.size(), '\0');
  const auto stream = mupdf::Own([&](fz_context* context) {
    return fz_open_memory(context, reinterpret_cast<const unsigned char*>(text.data()), text.size());
  });
  pdf_lexbuf buffer{};
  pdf_lexbuf_init(mupdf::Context(), &buffer, PDF_LEXBUF_SMALL);
  const bool done = mupdf::Try([&](fz_context* context) {
    for (size_t place = 0; place < spellings_.size(); ++place) {
      const size_t wordLength = spellings_[place].length;
      Lexed& word = lexed[place];
      fz_seek(context, stream.get(), static_cast<int64_t>(at[place]), SEEK_SET);
      word.kind = pdf_lex(context, stream.get(), &buffer);
      word.whole = static_cast<size_t>(fz_tell(context, stream.get())) == at[place] + wordLength;
      word.integer = buffer.i;
      word.real = buffer.f;
      if (word.kind == PDF_TOK_NAME || word.kind == PDF_TOK_KEYWORD) {
        word.length = std::strlen(buffer.scratch);
        word.whole = word.whole && word.length <= wordLength;
        if (word.whole) std::memcpy(lexedBytes.data() + at[place], buffer.scratch, word.length);
      }
    }
  });
  pdf_lexbuf_fin(mupdf::Context(), &buffer);
  if (!done) return false;

  std::vector<Token> made(spellings_.size());
  words_.reserve(spellings_.size());
  for (size_t place = 0; place < spellings_.size(); ++place) {
    const Lexed& word = lexed[place];
    if (!word.whole || word.kind == PDF_TOK_ERROR || word.kind == PDF_TOK_EOF) return false;
    Token& token = made[place];
    const std::string_view bytes(lexedBytes.data() + at[place], word.length);
    // A name's bytes are mostly its spelling after the slash, and an operator's its spelling.
    const std::string_view written = spellings_[place].text;
    const std::string_view spelling = written.substr(written.starts_with('/') ? 1 : 0, bytes.size());
    const std::string_view value = bytes == spelling ? spelling : std::string_view(words_.emplace_back(bytes));
    switch (word.kind) {
      case PDF_TOK_INT:
        token = {.kind = Token::Kind::kNumber, .number = static_cast<double>(word.integer)};
        break;
      case PDF_TOK_REAL:
        token = {.kind = Token::Kind::kNumber, .number = word.real};
        break;
      case PDF_TOK_NAME:
        token = {.kind = Token::Kind::kName, .value = value};
        break;
      case PDF_TOK_KEYWORD:
        // An inline image is left to the library.
        if (value == "BI") return false;
        token = {.kind = Token::Kind::kOperator, .value = value};
        break;
      default:
        break;
    }
  }
  for (size_t index = 0; index < tokens_.size(); ++index) {
    if (wordOf_[index] == kNoWord) continue;
    const std::string_view source = tokens_[index].source;
    tokens_[index] = made[wordOf_[index]];
    tokens_[index].source = source;
  }
  return true;
}

}  // namespace

/// Reads tokens up to the next operator in one call into the library, which costs as much as the reading of a token
/// does. Within the call nothing is allocated: a token's bytes are copied to `bytes`, or, for the last token of a
/// batch, left in the library's buffer.
struct OperationReader::Lexer {
  struct Lexed {
    int kind = PDF_TOK_ERROR;
    int64_t integer = 0;
    float real = 0;
    size_t start = 0;
    size_t end = 0;
    size_t bytesAt = 0;
    size_t length = 0;
    bool inBuffer = false;  ///< Its bytes are still in `buffer`.
  };

  explicit Lexer(std::string_view content)
      : stream(mupdf::Own([&](fz_context* context) {
          return fz_open_memory(context, reinterpret_cast<const unsigned char*>(content.data()), content.size());
        })) {
    pdf_lexbuf_init(mupdf::Context(), &buffer, PDF_LEXBUF_SMALL);
  }
  ~Lexer() { pdf_lexbuf_fin(mupdf::Context(), &buffer); }

  size_t Position() const { return static_cast<size_t>(fz_tell(mupdf::Context(), stream.get())); }

  /// Fills `batch` up to the next operator, the end, or as far as it has room.
  void ReadBatch() {
    count = 0;
    mupdf::Call([&](fz_context* context) {
      size_t used = 0;
      while (count < batch.size()) {
        Lexed& lexed = batch[count++];
        lexed.start = static_cast<size_t>(fz_tell(context, stream.get()));
        lexed.kind = pdf_lex(context, stream.get(), &buffer);
        lexed.end = static_cast<size_t>(fz_tell(context, stream.get()));
        lexed.integer = buffer.i;
        lexed.real = buffer.f;
        const bool hasBytes =
            lexed.kind == PDF_TOK_STRING || lexed.kind == PDF_TOK_NAME || lexed.kind == PDF_TOK_KEYWORD;
        lexed.length = !hasBytes ? 0 : lexed.kind == PDF_TOK_STRING ? buffer.len : std::strlen(buffer.scratch);
        lexed.inBuffer = hasBytes && lexed.length > bytes.size() - used;
        if (hasBytes && !lexed.inBuffer) {
          std::memcpy(bytes.data() + used, buffer.scratch, lexed.length);
          lexed.bytesAt = used;
          used += lexed.length;
        }
        if (lexed.kind == PDF_TOK_EOF || lexed.kind == PDF_TOK_KEYWORD || lexed.inBuffer || lexed.end == lexed.start) {
          return;
        }
      }
    });
  }

  std::string_view BytesOf(const Lexed& lexed) const {
    return {lexed.inBuffer ? buffer.scratch : bytes.data() + lexed.bytesAt, lexed.length};
  }

  mupdf::Owned<fz_stream> stream;
  pdf_lexbuf buffer{};
  std::array<Lexed, 64> batch;
  size_t count = 0;  ///< Of the tokens in `batch`.
  std::array<char, 4096> bytes{};
};

OperationReader::OperationReader(std::string_view content, Document& document, Object resources, Lexing lexing)
    : content_(content), document_(document), resources_(resources) {
  if (lexing == Lexing::kOwnWhereSure && OwnLexer(content, own_, ownBytes_, words_).Read()) return;
  own_.clear();
  lexer_ = std::make_unique<Lexer>(content);
}

OperationReader::~OperationReader() = default;

const std::vector<Token>& OperationReader::Next() {
  tokens_.clear();
  held_.clear();
  if (lexer_ == nullptr) {
    for (size_t index = nextOwn_; index < own_.size(); ++index) {
      if (own_[index].kind != Token::Kind::kOperator) continue;
      tokens_.assign(own_.begin() + static_cast<ptrdiff_t>(nextOwn_), own_.begin() + static_cast<ptrdiff_t>(index) + 1);
      nextOwn_ = index + 1;
      return tokens_;
    }
    nextOwn_ = own_.size();
    return tokens_;
  }
  while (true) {
    lexer_->ReadBatch();
    for (size_t index = 0; index < lexer_->count; ++index) {
      if (!TakeToken(index, tokens_.emplace_back())) {
        tokens_.clear();
        return tokens_;
      }
      if (tokens_.back().kind == Token::Kind::kOperator) return tokens_;
    }
  }
}

bool OperationReader::TakeToken(size_t index, Token& token) {
  const Lexer::Lexed& lexed = lexer_->batch[index];
  switch (lexed.kind) {
    case PDF_TOK_EOF:
      return false;
    case PDF_TOK_INT:
      token = {.kind = Token::Kind::kNumber, .number = static_cast<double>(lexed.integer)};
      break;
    case PDF_TOK_REAL:
      token = {.kind = Token::Kind::kNumber, .number = lexed.real};
      break;
    case PDF_TOK_STRING:
      token = {.kind = Token::Kind::kString, .value = held_.emplace_back(lexer_->BytesOf(lexed))};
      break;
    case PDF_TOK_NAME:
      token = {.kind = Token::Kind::kName, .value = held_.emplace_back(lexer_->BytesOf(lexed))};
      break;
    case PDF_TOK_KEYWORD:
      token = {.kind = Token::Kind::kOperator, .value = held_.emplace_back(lexer_->BytesOf(lexed))};
      if (token.value == "BI") SkipInlineImage();
      break;
    default:
      break;
  }
  // An operator ends its batch, and an inline image after it has been skipped since.
  const size_t end = lexed.kind == PDF_TOK_KEYWORD ? lexer_->Position() : lexed.end;
  token.source = content_.substr(lexed.start, end - lexed.start);
  return !token.source.empty();
}

void OperationReader::SkipInlineImage() {
  fz_stream* stream = lexer_->stream.get();
  pdf_document* document = mupdf::Native(document_);
  pdf_obj* resources = mupdf::Native(resources_);
  // Owned out here, since leaving the call can raise when the image goes beyond the document's limits.
  mupdf::Owned<pdf_obj> dict;
  // An image that cannot be read is taken to end at the first "EI".
  mupdf::Try([&](fz_context* context) {
    dict.reset(pdf_parse_dict(context, document, stream, &lexer_->buffer));
    if (fz_read_byte(context, stream) == '\r' && fz_peek_byte(context, stream) == '\n') fz_read_byte(context, stream);
    fz_drop_image(context, pdf_load_inline_image(context, document, resources, dict.get(), stream));
  });

  constexpr std::string_view kEnd = "EI";
  const size_t found = content_.find(kEnd, lexer_->Position());
  const size_t end = found == content_.npos ? content_.size() : found + kEnd.size();
  mupdf::Call([&](fz_context* context) { fz_seek(context, stream, static_cast<int64_t>(end), SEEK_SET); });
}

std::string NumberSyntax(double number) {
  constexpr double kLargest = 1e9;
  char digits[64];
  const auto value = static_cast<float>(std::clamp(number, -kLargest, kLargest));
  return {digits, std::to_chars(std::begin(digits), std::end(digits), value, std::chars_format::fixed).ptr};
}

std::string StringSyntax(std::string_view bytes) {
  std::string text = "<";
  for (const char byte : bytes) AppendHex(text, byte);
  return text + ">";
}

std::string NameSyntax(std::string_view name) {
  constexpr std::string_view kDelimiters = "()<>[]{}/%#";
  std::string text = "/";
  for (const char byte : name) {
    if (byte > ' ' && byte <= '~' && kDelimiters.find(byte) == kDelimiters.npos) {
      text += byte;
    } else {
      AppendHex(text += '#', byte);
    }
  }
  return text;
}

std::string ObjectSyntax(Object object) {
  pdf_obj* native = mupdf::Native(object);
  const auto buffer = mupdf::Own([](fz_context* context) { return fz_new_buffer(context, 0); });
  const auto output = mupdf::Own([&](fz_context* context) { return fz_new_output_with_buffer(context, buffer.get()); });
  mupdf::Call([&](fz_context* context) {
    pdf_print_obj(context, output.get(), pdf_resolve_indirect_chain(context, native), /*tight=*/1, /*ascii=*/1);
    fz_close_output(context, output.get());
  });
  return std::string(mupdf::Bytes(*buffer));
}

}  // namespace host
