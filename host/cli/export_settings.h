// The export settings that the command line can change.
#pragma once

#include <string>
#include <vector>

#include "host/cli/arguments.h"
#include "sdk/types.h"

namespace host {

inline constexpr Option kSetOption{"--set", Option::Kind::kValues};

/// What the `--set` options ask for. A value is given by its name or by its number, in either case.
class ExportSettings {
 public:
  /// Throws `UsageError`, listing what is accepted, for an unknown key or a bad value.
  explicit ExportSettings(const Arguments& arguments);

  void ApplyTo(KSCab settings) const;

 private:
  struct Change {
    const char* key;
    bool isBoolean;
    int32_t value;
  };

  std::vector<Change> changes_;
};

/// One line for each key, with its values.
std::string DescribeAcceptedSettings();

}  // namespace host
