#include "host/pdf/real_spellings.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace host {
namespace {

using mupdf::Context;
using mupdf::Try;

class Lexer {
 public:
  explicit Lexer(fz_stream* source) : source_(source) { pdf_lexbuf_init(Context(), &buffer_, PDF_LEXBUF_SMALL); }
  Lexer(const Lexer&) = delete;
  Lexer& operator=(const Lexer&) = delete;
  ~Lexer() { pdf_lexbuf_fin(Context(), &buffer_); }

  pdf_token Next() {
    pdf_token token = PDF_TOK_ERROR;
    Try([&](fz_context* context) { token = pdf_lex(context, source_, &buffer_); });
    return token;
  }

  float Real() const { return buffer_.f; }
  std::string_view Text() const { return buffer_.scratch; }

 private:
  fz_stream* source_;
  pdf_lexbuf buffer_{};
};

/// The library also takes numbers that ISO 32000-1, 7.3.3 does not allow.
bool IsWellFormed(std::string_view real) {
  if (real.starts_with('-')) real.remove_prefix(1);
  return real.size() > 1 && std::ranges::count(real, '.') == 1 &&
         real.find_first_not_of("0123456789.") == std::string_view::npos;
}

}  // namespace

void RealSpellings::Learn(int number) {
  const pdf_xref_entry* entry = nullptr;
  Try([&](fz_context* context) { entry = pdf_get_xref_entry(context, document_, number); });
  if (entry == nullptr || entry->ofs <= 0) return;

  // For an object in an object stream, it is the stream's number.
  const int64_t place = entry->ofs;
  if (entry->type == 'n') {
    if (Try([&](fz_context* context) { fz_seek(context, document_->file, place, SEEK_SET); }))
      LearnFrom(document_->file);
  } else if (entry->type == 'o' && objectStreamsRead_.insert(place).second) {
    mupdf::Owned<fz_stream> objects;
    Try([&](fz_context* context) {
      objects.reset(pdf_open_stream_number(context, document_, static_cast<int>(place)));
    });
    if (objects) LearnFrom(objects.get());
  }
}

const std::string* RealSpellings::Find(float value) const {
  const auto found = spellings_.find(value);
  return found != spellings_.end() ? &found->second : nullptr;
}

/// Reads to the end of one object, or of an object stream.
void RealSpellings::LearnFrom(fz_stream* source) {
  Lexer lexer(source);
  for (int objects = 0; objects <= 1;) {
    const pdf_token token = lexer.Next();
    if (token == PDF_TOK_ERROR || token == PDF_TOK_EOF || token == PDF_TOK_ENDOBJ || token == PDF_TOK_STREAM) return;
    if (token == PDF_TOK_OBJ) ++objects;
    if (token == PDF_TOK_REAL && IsWellFormed(lexer.Text())) spellings_[lexer.Real()] = lexer.Text();
  }
}

}  // namespace host
