/*
 * Converts UTF-16 to escaped UTF-8 one character at a time: a surrogate pair is joined first, then
 * the character is escaped, encoded or left out.
 */
#include "export/core/writer/xml_text.h"

#include "foundation/text/characters.h"

namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

/// Takes one character off `text`, which must not be empty.
char32_t TakeCharacter(std::u16string_view& text) {
  const char16_t first = text.front();
  text.remove_prefix(1);
  if (!IsSurrogate(first)) return first;
  // Consumes just the unpaired unit, so whatever follows it is still read as a character of its
  // own.
  if (!IsHighSurrogate(first) || text.empty() || !IsLowSurrogate(text.front())) return kReplacementCharacter;
  const char16_t second = text.front();
  text.remove_prefix(1);
  return CombineSurrogates(first, second);
}

bool IsAllowedInXml(char32_t c) {
  return c >= U' ' ? c != 0xFFFE && c != 0xFFFF : c == U'\t' || c == U'\n' || c == U'\r';
}

void AppendUTF8(miString& out, char32_t c) {
  constexpr unsigned char kLeadMarks[] = {0x00, 0xC0, 0xE0, 0xF0};
  // Counts the continuation bytes. U+20AC gives 2: the lead is 0xE0 | 0x2 = 0xE2, and six bits
  // each then make 0x82 and 0xAC.
  const int trailing = (c >= 0x80) + (c >= 0x800) + (c >= 0x10000);
  out += static_cast<char>(kLeadMarks[trailing] | (c >> (6 * trailing)));
  for (int i = trailing - 1; i >= 0; --i) out += static_cast<char>(0x80 | ((c >> (6 * i)) & 0x3F));
}

}  // namespace

miString EncodeAsXml(std::u16string_view text) {
  miString out;
  out.reserve(text.size());
  while (!text.empty()) {
    switch (const char32_t c = TakeCharacter(text)) {
      case U'&':
        out += "&amp;";
        break;
      case U'<':
        out += "&lt;";
        break;
      case U'>':
        out += "&gt;";
        break;
      case U'"':
        out += "&quot;";
        break;
      default:
        if (IsAllowedInXml(c)) AppendUTF8(out, c);
    }
  }
  return out;
}
