// The switches behind the table "FeatHFT".
#pragma once

#include <optional>
#include <string>

namespace host {

/// Kept in `State`.
struct Features {
  /// Whether the plug-ins show their debug notes, as alerts.
  bool debugNotes = false;
  /// Where commands write without asking.
  std::optional<std::string> outputPath;
};

}  // namespace host
