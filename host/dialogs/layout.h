// The language in which plug-ins describe their dialogs.
//
//   layout     = { name "=" expression ";" } element
//   element    = name arguments ( ";" | "{" { element } "}" )
//   arguments  = "(" [ name ":" expression { "," name ":" expression } ] ")"
//   expression = factor { "*" factor }
//   factor     = integer | 'text' | name | "max" "(" expression { "," expression } ")" | name arguments
//
// A text that begins with "$$$" stands for the dictionary's text of the key that follows.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "host/runtime/errors.h"
#include "host/runtime/string_dictionary.h"
#include "sdk/plumwick.h"

namespace host {

enum class Alignment { kLeft, kRow, kFill, kDistribute };

using LayoutValue = std::variant<int32_t, std::u16string, Alignment>;

/// An element or a call, with its arguments worked out.
struct LayoutElement {
  /// Nothing when the argument is absent. Raises when it is of another kind.
  template <typename Kind>
  std::optional<Kind> Get(const std::string& argument) const {
    const auto found = arguments.find(argument);
    if (found == arguments.end()) return std::nullopt;
    if (!std::holds_alternative<Kind>(found->second)) Reject("has the wrong kind of " + argument);
    return std::get<Kind>(found->second);
  }

  /// Raises an error that names the element and its line.
  [[noreturn]] void Reject(const std::string& fault) const;

  std::string name;
  int line = 0;
  std::map<std::string, LayoutValue> arguments;
  std::vector<LayoutElement> children;
};

/// The outermost element. Raises, naming the line, at a fault. Numbers end at 32767.
LayoutElement ParseLayout(std::string_view source, KStringDictionary dictionary);

}  // namespace host
