// The switches behind the table "FeatHFT".
#pragma once

#include <optional>
#include <string>

namespace host {

/// Kept in `State`.
struct Features {
  /// Whether the plug-ins show their debug notes, as alerts.
  bool debugNotes = false;
  /// Whether the stand-in's own services, such as tag inference, tell on standard error how they decided. Apart from
  /// the plug-ins' notes, which a reflow turns on for itself to learn why a page is refused.
  bool serviceNotes = false;
  /// Where commands write without asking.
  std::optional<std::string> outputPath;
};

}  // namespace host
