// The viewer's preferences. They last as long as the host.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "sdk/kest_view.h"

namespace host {

/// Kept in `State`. What is not in it has the value that the asker offers, or 0.
struct Preferences {
  /// A section, and a key in it.
  using Key = std::pair<std::string, std::string>;

  /// Booleans too.
  std::map<Key, int32_t> integers;
  std::map<Key, std::string> strings;
  std::map<KVPreference, int32_t> numbered;
};

}  // namespace host
