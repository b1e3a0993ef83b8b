#include "host/cli/arguments.h"

#include <algorithm>
#include <charconv>

namespace host {
namespace {

template <typename Number>
std::optional<Number> Parse(std::string_view text) {
  Number number{};
  const char* const end = text.data() + text.size();
  const auto [rest, error] = std::from_chars(text.data(), end, number);
  return error == std::errc() && rest == end ? std::optional(number) : std::nullopt;
}

}  // namespace

Arguments::Arguments(std::span<const std::string> words, std::span<const Option> accepted) {
  for (auto word = words.begin(); word != words.end(); ++word) {
    if (*word == "--") {
      operands_.insert(operands_.end(), word + 1, words.end());
      break;
    }
    if (!word->starts_with('-')) {
      operands_.push_back(*word);
      continue;
    }
    const size_t equals = word->find('=');
    const std::string name = word->substr(0, equals);
    const auto option = std::ranges::find(accepted, name, &Option::name);
    if (option == accepted.end()) throw UsageError("There is no option " + name + ".");
    if (option->kind == Option::Kind::kValue && Has(*option)) throw UsageError(name + " is given twice.");
    std::vector<std::string>& values = values_[option->name];
    if (option->kind == Option::Kind::kFlag) {
      if (equals != std::string::npos) throw UsageError(name + " takes no value.");
    } else if (equals != std::string::npos) {
      values.push_back(word->substr(equals + 1));
    } else if (++word != words.end()) {
      values.push_back(*word);
    } else {
      throw UsageError(name + " needs a value.");
    }
  }
}

std::optional<std::string> Arguments::Value(const Option& option) const {
  const std::vector<std::string> values = Values(option);
  return values.empty() ? std::nullopt : std::optional(values.front());
}

std::vector<std::string> Arguments::Values(const Option& option) const {
  return Has(option) ? values_.at(option.name) : std::vector<std::string>();
}

std::optional<int> ParseInteger(std::string_view text) { return Parse<int>(text); }
std::optional<double> ParseNumber(std::string_view text) { return Parse<double>(text); }

}  // namespace host
