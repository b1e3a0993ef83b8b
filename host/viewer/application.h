// What the viewer knows of itself and its user.
#pragma once

#include <string>

#include "sdk/kest_view.h"

namespace host {

inline constexpr KSEncoding kInterfaceEncoding = kWindows1252Encoding;

/// Kept in `State`.
struct Application {
  /// Stands for the author of a comment that names none. In UTF-8.
  std::string authorName;
  /// Null for the arrow.
  KVCursor cursor = nullptr;
  /// The topic of the help that was asked for last.
  std::string helpTopic;
  /// Whether the interface runs from right to left.
  bool mirrored = false;
};

}  // namespace host
