// String dictionaries, the resources in the "KString Binary Format".
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "sdk/types.h"

/// The entries of any number of dictionaries.
struct _t_KStringDictionary {
 public:
  /// Adds those of one resource. Raises when it is damaged.
  void Add(std::string_view resource);

  /// Null for an unknown key.
  const std::u16string* Find(std::string_view key) const;

 private:
  struct Item {
    std::string key;
    std::u16string text;
  };

  /// Under the hashes that the resources give them.
  std::multimap<uint16_t, Item> items_;
};

namespace host {

/// The bytes of a module's resource; empty when it has no such one.
std::string_view ResourceBytes(KSModule module, uint32_t id, const char* type);

_t_KStringDictionary ReadDictionaries(KSModule module);

}  // namespace host
