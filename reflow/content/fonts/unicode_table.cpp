#include "reflow/content/fonts/unicode_table.h"

namespace {

/// Room for sixteen units for each code of a composite font.
constexpr size_t kMaxPoolUnits = size_t{1} << 20;

}  // namespace

std::u16string_view UnicodeTable::Get(size_t code) const {
  if (code >= entries_.size()) return kUnknownCharacter;
  const Value& value = entries_[code];
  return {value.count > 1 ? &pool_[value.poolIndex] : &value.single, value.count};
}

bool UnicodeTable::Set(size_t code, std::u16string_view units) {
  if (code >= entries_.size()) return true;
  units = units.substr(0, kMaxUnits);
  Value value{.count = static_cast<uint8_t>(units.size())};
  if (units.size() == 1) {
    value.single = units.front();
  } else if (units.size() > 1) {
    if (pool_.size() + units.size() > kMaxPoolUnits) return false;
    value.poolIndex = static_cast<uint32_t>(pool_.size());
    pool_.insert(pool_.end(), units.begin(), units.end());
  }
  entries_[code] = value;
  return true;
}
