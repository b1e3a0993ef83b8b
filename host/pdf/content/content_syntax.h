// Reading and writing the syntax of content streams (ISO 32000-1, 7.8.2).
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/pdf/object.h"

namespace host {

struct Token {
  enum class Kind { kNumber, kName, kString, kOperator, kOther };

  Kind kind = Kind::kOther;
  std::string_view source;  ///< As it is written, with any white space before it.
  std::string_view value;   ///< The bytes of a string, or a name or operator. Held by the reader until it reads on.
  double number = 0;
};

/// Reads content one operation at a time, giving each token as the library's lexer does. The content must outlive the
/// reader.
///
/// The library's lexer costs a call and a copy for each token, which for a page of text is most of what reading it
/// costs. So the reader reads the content's syntax itself where it is sure to read it as the library does: white space,
/// comments, delimiters and strings it reads alone, and every name and word it hands to the library's lexer once for
/// each spelling. Content that it is not so sure of, such as damaged syntax, odd escapes or an inline image, it leaves
/// to the library's lexer whole.
class OperationReader {
 public:
  enum class Lexing {
    kOwnWhereSure,
    kLibrary,  ///< Every token through the library's lexer.
  };

  /// `resources` tell the size of inline images with a named colour space.
  OperationReader(std::string_view content, Document& document, Object resources,
                  Lexing lexing = Lexing::kOwnWhereSure);
  ~OperationReader();

  /// The operands and then the operator; nothing at the end of the content. An inline image is one token, "BI".
  const std::vector<Token>& Next();
  /// Whether the content is read through the library's lexer.
  bool LexedByLibrary() const { return lexer_ != nullptr; }

 private:
  struct Lexer;

  /// Makes the lexer's `index`-th token of its batch into `token`. False at the end.
  bool TakeToken(size_t index, Token& token);
  void SkipInlineImage();

  std::string_view content_;
  Document& document_;
  Object resources_;
  std::unique_ptr<Lexer> lexer_;
  std::vector<Token> tokens_;
  std::deque<std::string> held_;  ///< The values of `tokens_`, as the library's lexer gave them.
  std::vector<Token> own_;        ///< All tokens of the content, where the reader read it.
  size_t nextOwn_ = 0;
  std::string ownBytes_;            ///< What the values of `own_` view that the content does not hold.
  std::vector<std::string> words_;  ///< Likewise, as the library's lexer gave them.
};

std::string NumberSyntax(double number);
std::string StringSyntax(std::string_view bytes);
std::string NameSyntax(std::string_view name);
/// A dictionary or array, written out even if it is indirect.
std::string ObjectSyntax(Object object);

}  // namespace host
