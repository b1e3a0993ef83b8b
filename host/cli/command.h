// The commands of kxhost.
#pragma once

#include <string_view>
#include <vector>

#include "host/cli/arguments.h"

namespace host {

/// Every command takes it.
inline constexpr Option kVerboseOption{"--verbose"};
/// Every command that opens a file takes it.
inline constexpr Option kPasswordFileOption{"--password-file", Option::Kind::kValue};

struct Command {
  std::string_view name;
  /// What follows the name, for the help.
  std::string_view synopsis;
  std::string_view summary;
  size_t operandCount = 0;
  std::vector<Option> options;
  /// Throws `UsageError`, or raises the error that ended the work, which may be `kErrCancelled`.
  void (*run)(const Arguments& arguments) = nullptr;
};

Command ExportCommand();
Command ReflowCommand();
Command CopyCommand();
Command CheckCommand();
Command SettingsCommand();

}  // namespace host
