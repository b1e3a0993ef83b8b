#include "host/pdf/content/content_syntax.h"

#include <algorithm>
#include <charconv>

#include "host/pdf/mupdf.h"

namespace host {
namespace {

void AppendHex(std::string& text, char byte) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  text += kDigits[static_cast<unsigned char>(byte) >> 4];
  text += kDigits[static_cast<unsigned char>(byte) & 0xF];
}

}  // namespace

struct OperationReader::Lexer {
  explicit Lexer(std::string_view content)
      : stream(mupdf::Own([&](fz_context* context) {
          return fz_open_memory(context, reinterpret_cast<const unsigned char*>(content.data()), content.size());
        })) {
    pdf_lexbuf_init(mupdf::Context(), &buffer, PDF_LEXBUF_SMALL);
  }
  ~Lexer() { pdf_lexbuf_fin(mupdf::Context(), &buffer); }

  size_t Position() const { return static_cast<size_t>(fz_tell(mupdf::Context(), stream.get())); }

  mupdf::Owned<fz_stream> stream;
  pdf_lexbuf buffer{};
};

OperationReader::OperationReader(std::string_view content, Document& document, Object resources)
    : content_(content), document_(document), resources_(resources), lexer_(std::make_unique<Lexer>(content)) {}

OperationReader::~OperationReader() = default;

const std::vector<Token>& OperationReader::Next() {
  tokens_.clear();
  while (ReadToken(tokens_.emplace_back())) {
    if (tokens_.back().kind == Token::Kind::kOperator) return tokens_;
  }
  tokens_.clear();
  return tokens_;
}

bool OperationReader::ReadToken(Token& token) {
  const size_t start = lexer_->Position();
  const pdf_lexbuf& lexed = lexer_->buffer;
  switch (mupdf::Call([&](fz_context* context) { return pdf_lex(context, lexer_->stream.get(), &lexer_->buffer); })) {
    case PDF_TOK_EOF:
      return false;
    case PDF_TOK_INT:
      token = {.kind = Token::Kind::kNumber, .number = static_cast<double>(lexed.i)};
      break;
    case PDF_TOK_REAL:
      token = {.kind = Token::Kind::kNumber, .number = lexed.f};
      break;
    case PDF_TOK_STRING:
      token = {.kind = Token::Kind::kString, .value = {lexed.scratch, lexed.len}};
      break;
    case PDF_TOK_NAME:
      token = {.kind = Token::Kind::kName, .value = lexed.scratch};
      break;
    case PDF_TOK_KEYWORD:
      token = {.kind = Token::Kind::kOperator, .value = lexed.scratch};
      if (token.value == "BI") SkipInlineImage();
      break;
    default:
      break;
  }
  token.source = content_.substr(start, lexer_->Position() - start);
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
