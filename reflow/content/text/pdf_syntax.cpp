/*
 * Writes bytes in the three notations PDF syntax has for them: hex digits, names and literal
 * strings. Each function makes one pass over its input and keeps no state.
 */
#include "reflow/content/text/pdf_syntax.h"

#include <cstdint>

miString HexDigits(std::string_view bytes) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  miString digits;
  for (const uint8_t byte : bytes) digits += {kDigits[byte / 16], kDigits[byte % 16]};
  return digits;
}

miString EscapedName(std::string_view name) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  constexpr std::string_view kReserved = "#%/()<>[]{}";
  miString escaped;
  for (const char letter : name) {
    // Unsigned, so that bytes from 0x80 up give valid indexes into `kDigits`. "A B#" comes out as
    // "A#20B#23".
    const auto byte = static_cast<uint8_t>(letter);
    if (byte > ' ' && byte <= '~' && kReserved.find(letter) == std::string_view::npos) {
      escaped += letter;
    } else {
      escaped += {'#', kDigits[byte / 16], kDigits[byte % 16]};
    }
  }
  return escaped;
}

miString LiteralString(std::string_view bytes) {
  constexpr std::string_view kSpecial = "()\\\r\n";
  // Parallel to `kSpecial`: the index found there picks the letter here, so a carriage return
  // becomes a backslash and "r".
  constexpr std::string_view kEscapes = "()\\rn";
  miString text = "(";
  for (const char byte : bytes) {
    const size_t special = kSpecial.find(byte);
    if (special == std::string_view::npos) {
      text += byte;
    } else {
      text += {'\\', kEscapes[special]};
    }
  }
  return text + ')';
}
