/*
 * Skips an inline image by its text encoding. The dictionary is read first, since its filter
 * decides which end mark to search the data for; then the raw characters are passed over up to
 * that mark and on to "EI". Each step consumes input from the same tokenizer, so the order is
 * fixed and a failure does not rewind.
 */
#include "reflow/content/tokens/ascii_image.h"

#include <algorithm>
#include <string_view>

namespace {

struct ImageFilters {
  bool hex = false;
  bool base85 = false;
};

bool IsSizeKey(const _t_Token& token) {
  constexpr std::string_view kKeys[] = {"W", "Width", "H", "Height", "BPC", "BitsPerComponent"};
  return std::ranges::any_of(kKeys, [&](std::string_view key) { return token.IsName(key); });
}

TokenResult ReadFilter(_t_Tokenizer& tokenizer, ImageFilters& filters) {
  _t_Token value;
  tokenizer.ReadToken(value);
  // Only the first filter of an array matters, as its encoding is the outermost. `ReadDictionary`
  // passes over the remaining tokens.
  if (value.kind == TokenKind::kArrayStart) tokenizer.ReadToken(value);
  if (value.kind != TokenKind::kName) return TokenResult::kBadImageFilter;
  if (value.IsName("ASCIIHexDecode") || value.IsName("AHx")) {
    filters.hex = true;
  } else if (value.IsName("ASCII85Decode") || value.IsName("A85")) {
    filters.base85 = true;
  } else {
    return TokenResult::kUnknownImageFilter;
  }
  return TokenResult::kToken;
}

TokenResult ReadDictionary(_t_Tokenizer& tokenizer, ImageFilters& filters) {
  for (_t_Token token; tokenizer.ReadToken(token) == TokenResult::kToken && !token.IsOperator("ID");) {
    if (IsSizeKey(token)) {
      // The value is read and dropped.
      tokenizer.ReadToken(token);
    } else if (token.IsName("F") || token.IsName("Filter")) {
      if (const TokenResult result = ReadFilter(tokenizer, filters); result != TokenResult::kToken) return result;
    }
  }
  // Data without a text filter may hold any byte, so no end mark could be relied on.
  return filters.hex || filters.base85 ? TokenResult::kToken : TokenResult::kUnfilteredImage;
}

/// False when the data ends first.
bool SkipPast(_t_Tokenizer& tokenizer, char wanted) {
  int byte = tokenizer.GetChar();
  while (byte != wanted && byte != _t_istream::kEnd) byte = tokenizer.GetChar();
  return byte == wanted;
}

}  // namespace

TokenResult SkipASCIIImage(_t_Tokenizer& tokenizer) {
  ImageFilters filters;
  if (const TokenResult result = ReadDictionary(tokenizer, filters); result != TokenResult::kToken) return result;
  // Hexadecimal data ends in ">" and base-85 data in "~>". If both flags are set, the hexadecimal
  // mark is used.
  if (!SkipPast(tokenizer, filters.hex ? '>' : '~')) return TokenResult::kUnendedImage;
  if (!filters.hex && tokenizer.GetChar() != '>') return TokenResult::kBadBase85End;
  // Whatever precedes the first "E" is passed over, such as the line end in "~>\nEI", but an "I"
  // must follow directly.
  return SkipPast(tokenizer, 'E') && tokenizer.GetChar() == 'I' ? TokenResult::kToken : TokenResult::kUnendedImage;
}
