// The words of a command line, sorted into operands and options.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace host {

/// The command line is wrong, whatever the files hold.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Option {
  enum class Kind { kFlag, kValue, kValues };

  std::string_view name;
  Kind kind = Kind::kFlag;
};

/// Takes "--name value" and "--name=value" anywhere among the operands; all words after "--" are operands.
class Arguments {
 public:
  /// Throws `UsageError` for an option that is not `accepted`, lacks its value, or is repeated without need.
  Arguments(std::span<const std::string> words, std::span<const Option> accepted);

  const std::vector<std::string>& Operands() const { return operands_; }
  bool Has(const Option& option) const { return values_.contains(option.name); }
  std::optional<std::string> Value(const Option& option) const;
  std::vector<std::string> Values(const Option& option) const;

 private:
  std::vector<std::string> operands_;
  std::map<std::string_view, std::vector<std::string>> values_;
};

/// Nothing unless all of `text` is one number, written without regard to the locale.
std::optional<int> ParseInteger(std::string_view text);
std::optional<double> ParseNumber(std::string_view text);

}  // namespace host
