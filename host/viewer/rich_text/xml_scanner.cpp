/*
 * Splits markup into text, start and end events in one forward pass. Next looks at the front of
 * rest_, skips what carries no content, and returns a run of text or hands over to ReadTag. The
 * Take methods and Skip shorten rest_ as they go, and their views point into the source, which
 * therefore has to outlive the scanner.
 */
#include "host/viewer/rich_text/xml_scanner.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "host/runtime/encodings.h"

namespace host {
namespace {

constexpr std::pair<std::string_view, char32_t> kEntities[] = {{"amp", '&'},  {"lt", '<'},    {"gt", '>'},
                                                               {"quot", '"'}, {"apos", '\''}, {"nbsp", 0xA0}};
// Counts the ampersand and the semicolon. "&#x10FFFF;" has 10 characters and fits, while a lone
// ampersand does not pair up with a semicolon far behind it.
constexpr size_t kLongestReference = 12;

/// 0 when `name` stands for no character.
char32_t CharacterOf(std::string_view name) {
  for (const auto& [entity, character] : kEntities) {
    if (name == entity) return character;
  }
  if (!name.starts_with('#')) return 0;
  const bool isHex = name.starts_with("#x");
  uint32_t code = 0;
  // Malformed digits leave `code` at 0, which the caller treats as no character.
  std::from_chars(name.begin() + (isHex ? 2 : 1), name.end(), code, isHex ? 16 : 10);
  return code;
}

std::string Unescaped(std::string_view raw) {
  std::string text;
  for (size_t i = 0; i < raw.size(); ++i) {
    const size_t length = raw[i] == '&' ? raw.substr(i, kLongestReference).find(';') : std::string_view::npos;
    const char32_t character = length != std::string_view::npos ? CharacterOf(raw.substr(i + 1, length - 1)) : 0;
    // An ampersand that begins no known reference is kept as plain text.
    if (character == 0) {
      text += raw[i];
      continue;
    }
    std::u16string units;
    AppendCodePoint(units, character);
    text += ToUtf8(units);
    // Moves to the semicolon, and the loop steps past it: for "&amp;" the length is 4 and the name
    // is the 3 characters between.
    i += length;
  }
  return text;
}

}  // namespace

std::optional<XmlEvent> XmlScanner::Next() {
  while (!rest_.empty()) {
    // CDATA and comments are tested before the general "<!", which would match them too and end at
    // the first ">" inside them. CDATA text is returned without resolving references.
    if (Skip("<![CDATA[")) return XmlEvent{.text = std::string(TakeThrough("]]>"))};
    if (Skip("<!--")) {
      TakeThrough("-->");
    } else if (Skip("<?") || Skip("<!")) {
      TakeThrough(">");
    } else {
      return Skip("<") ? ReadTag() : XmlEvent{.text = Unescaped(TakeUntilAnyOf("<"))};
    }
  }
  return std::nullopt;
}

XmlEvent XmlScanner::ReadTag() {
  constexpr std::string_view kNameEnds = " \t\r\n=/>\"'";
  XmlEvent tag{.kind = Skip("/") ? XmlEvent::Kind::kEnd : XmlEvent::Kind::kStart};
  const std::string_view name = TakeUntilAnyOf(kNameEnds);
  // Without a prefix rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept.
  tag.text = name.substr(name.rfind(':') + 1);

  std::string attribute;
  while (!rest_.empty() && !Skip(">")) {
    // Set anew at each step, so a slash counts only when it comes last before the closing bracket;
    // one inside a quoted value is consumed with that value.
    tag.isEmpty = rest_.front() == '/';
    if (Skip("\"")) {
      tag.attributes[attribute] = Unescaped(TakeThrough("\""));
    } else if (Skip("'")) {
      tag.attributes[attribute] = Unescaped(TakeThrough("'"));
    } else if (const std::string_view word = TakeUntilAnyOf(kNameEnds); !word.empty()) {
      attribute = word;
    } else {
      // Drops an equals sign, a space or a slash; without this step the loop would not advance.
      rest_.remove_prefix(1);
    }
  }
  return tag;
}

std::string_view XmlScanner::TakeThrough(std::string_view end) {
  const std::string_view taken = rest_.substr(0, rest_.find(end));
  // When `end` is not found, everything has been taken and the Skip below does nothing.
  rest_.remove_prefix(taken.size());
  Skip(end);
  return taken;
}

std::string_view XmlScanner::TakeUntilAnyOf(std::string_view delimiters) {
  const std::string_view taken = rest_.substr(0, rest_.find_first_of(delimiters));
  rest_.remove_prefix(taken.size());
  return taken;
}

bool XmlScanner::Skip(std::string_view expected) {
  if (!rest_.starts_with(expected)) return false;
  rest_.remove_prefix(expected.size());
  return true;
}

}  // namespace host
