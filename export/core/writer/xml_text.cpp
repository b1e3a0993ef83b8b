#include "export/core/writer/xml_text.h"

namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

/// Takes one character off `text`, which must not be empty.
char32_t TakeCharacter(std::u16string_view& text) {
  const char32_t first = text.front();
  text.remove_prefix(1);
  if (!IsHighSurrogate(first)) return IsLowSurrogate(first) ? kReplacementCharacter : first;
  if (text.empty() || !IsLowSurrogate(text.front())) return kReplacementCharacter;
  const char32_t second = text.front();
  text.remove_prefix(1);
  return 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
}

bool IsAllowedInXml(char32_t c) {
  return c >= U' ' ? c != 0xFFFE && c != 0xFFFF : c == U'\t' || c == U'\n' || c == U'\r';
}

void AppendUTF8(miString& out, char32_t c) {
  constexpr unsigned char kLeadMarks[] = {0x00, 0xC0, 0xE0, 0xF0};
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
