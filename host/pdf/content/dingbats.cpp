#include "host/pdf/content/dingbats.h"

#include <algorithm>
#include <string>

#include "host/runtime/ascii.h"

namespace host {
namespace {

char16_t CharacterOfName(std::string_view name) {
  const std::span<const DingbatName> names = DingbatNames();
  const auto found = std::ranges::lower_bound(names, name, {}, &DingbatName::name);
  return found != names.end() && found->name == name ? found->character : 0;
}

}  // namespace

bool IsDingbatFont(Object font) {
  constexpr size_t kSubsetPrefixLength = 7;  // Six capitals and a plus sign.
  if (font.Get("Subtype").IsName("Type0")) return false;
  std::string name = Lowered(font.Get("BaseFont").AsName());
  if (name.size() > kSubsetPrefixLength && name[kSubsetPrefixLength - 1] == '+') name.erase(0, kSubsetPrefixLength);
  // The standard name, and those that writers give the same font.
  return name == "zapfdingbats" || name == "dingbats" || name == "itczapfdingbats";
}

DingbatCodes::DingbatCodes(Object font) {
  std::ranges::copy(DingbatEncoding(), characters_.begin());
  // ISO 32000-1, 9.6.6.1: each number starts a run of codes, each name takes the next.
  int code = 0;
  for (const Object item : font.Get("Encoding").Get("Differences").Elements()) {
    if (item.IsInteger()) {
      code = item.AsInteger();
    } else if (item.IsName()) {
      if (code >= 0 && code < std::ssize(characters_)) characters_[code] = CharacterOfName(item.AsName());
      ++code;
    }
  }
}

std::optional<char16_t> DingbatCodes::CharacterOf(int code) const {
  if (code < 0 || code >= std::ssize(characters_) || characters_[code] == 0) return std::nullopt;
  return characters_[code];
}

}  // namespace host
