#include "host/pdf/content/content_syntax.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

#include "host/pdf/mupdf.h"

namespace host {
namespace {

void AppendHex(std::string& text, char byte) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  text += kDigits[static_cast<unsigned char>(byte) >> 4];
  text += kDigits[static_cast<unsigned char>(byte) & 0xF];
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

OperationReader::OperationReader(std::string_view content, Document& document, Object resources)
    : content_(content), document_(document), resources_(resources), lexer_(std::make_unique<Lexer>(content)) {}

OperationReader::~OperationReader() = default;

const std::vector<Token>& OperationReader::Next() {
  tokens_.clear();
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
      token = {.kind = Token::Kind::kString, .value = std::string(lexer_->BytesOf(lexed))};
      break;
    case PDF_TOK_NAME:
      token = {.kind = Token::Kind::kName, .value = std::string(lexer_->BytesOf(lexed))};
      break;
    case PDF_TOK_KEYWORD:
      token = {.kind = Token::Kind::kOperator, .value = std::string(lexer_->BytesOf(lexed))};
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
