// Reading and writing the syntax of content streams (ISO 32000-1, 7.8.2).
#pragma once

#include <cstdint>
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
  std::string value;        ///< The bytes of a string, or a name or operator.
  double number = 0;
};

/// Reads content one operation at a time. The content must outlive the reader.
class OperationReader {
 public:
  /// `resources` tell the size of inline images with a named colour space.
  OperationReader(std::string_view content, Document& document, Object resources);
  ~OperationReader();

  /// The operands and then the operator; nothing at the end of the content. An inline image is one token, "BI".
  const std::vector<Token>& Next();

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
};

std::string NumberSyntax(double number);
std::string StringSyntax(std::string_view bytes);
std::string NameSyntax(std::string_view name);
/// A dictionary or array, written out even if it is indirect.
std::string ObjectSyntax(Object object);

}  // namespace host
