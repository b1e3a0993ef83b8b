/*
 * Classifies an operator's name by binary search in a table that is built at compile time. Each
 * name is packed into one number and the entries are sorted by it, while two static checks guard
 * the packing and the search. A lookup packs its own name the same way, so it compares numbers and
 * not strings. A name outside the table comes back as `kUnknown` with no path operands.
 */
#include "reflow/content/tokens/operators.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

struct Operator {
  std::string_view name;
  OperatorTraits traits;
};

using enum OperatorClass;
// The order here is free, since the entries are sorted below. The number counts a path operator's
// operands; the cursor steps back over that many tokens in the ring, so it must stay below
// `TokenRing::kSize`.
constexpr Operator kOperators[] = {
    {"\"", {kOther}},         {"'", {kOther}},   {"B", {kPaint}},   {"B*", {kPaint}},         {"BDC", {kOther}},
    {"BI", {kOther}},         {"BMC", {kOther}}, {"BT", {kOther}},  {"BX", {kCompatibility}}, {"CS", {kState}},
    {"DP", {kOther}},         {"Do", {kOther}},  {"EI", {kOther}},  {"EMC", {kOther}},        {"ET", {kOther}},
    {"EX", {kCompatibility}}, {"F", {kPaint}},   {"G", {kState}},   {"ID", {kOther}},         {"J", {kState}},
    {"K", {kState}},          {"M", {kState}},   {"MP", {kOther}},  {"Q", {kState}},          {"RG", {kState}},
    {"S", {kPaint}},          {"SC", {kState}},  {"SCN", {kState}}, {"T*", {kOther}},         {"TD", {kOther}},
    {"TJ", {kOther}},         {"TL", {kState}},  {"Tc", {kState}},  {"Td", {kOther}},         {"Tf", {kState}},
    {"Tj", {kOther}},         {"Tm", {kOther}},  {"Tr", {kState}},  {"Ts", {kState}},         {"Tw", {kState}},
    {"Tz", {kState}},         {"W", {kPaint}},   {"W*", {kPaint}},  {"b", {kPaint}},          {"b*", {kPaint}},
    {"c", {kPath, 6}},        {"cm", {kState}},  {"cs", {kState}},  {"d", {kState}},          {"d0", {kOther}},
    {"d1", {kOther}},         {"f", {kPaint}},   {"f*", {kPaint}},  {"g", {kState}},          {"gs", {kState}},
    {"h", {kClosePath}},      {"i", {kState}},   {"j", {kState}},   {"k", {kState}},          {"l", {kPath, 2}},
    {"m", {kPath, 2}},        {"n", {kPaint}},   {"q", {kState}},   {"re", {kPath, 4}},       {"rg", {kState}},
    {"ri", {kState}},         {"s", {kPaint}},   {"sc", {kState}},  {"scn", {kState}},        {"sh", {kOther}},
    {"v", {kPath, 4}},        {"w", {kState}},   {"y", {kPath, 4}},
};

/// No operator is longer than three bytes, and none holds a zero byte, so each is one number.
constexpr size_t kLongestName = 3;

// The first byte is the lowest: "cm" gives 0x63 | 0x6D << 8 = 0x6D63. A fifth byte would be
// shifted by 32 bits, which is undefined, so names must be short.
constexpr uint32_t KeyOf(std::string_view name) {
  uint32_t key = 0;
  for (size_t i = 0; i < name.size(); ++i) key |= uint32_t{static_cast<unsigned char>(name[i])} << (8 * i);
  return key;
}

struct KeyedOperator {
  uint32_t key = 0;
  OperatorTraits traits;
};

constexpr auto kKeyedOperators = [] {
  std::array<KeyedOperator, std::size(kOperators)> keyed{};
  for (size_t i = 0; i < keyed.size(); ++i) keyed[i] = {KeyOf(kOperators[i].name), kOperators[i].traits};
  std::ranges::sort(keyed, {}, &KeyedOperator::key);
  return keyed;
}();
static_assert(std::ranges::all_of(kOperators, [](const Operator& op) { return op.name.size() <= kLongestName; }));
// Equal keys lie side by side after the sort, so this catches a name that is entered twice.
static_assert(std::ranges::adjacent_find(kKeyedOperators, {}, &KeyedOperator::key) == kKeyedOperators.end());

}  // namespace

OperatorTraits TraitsOfOperator(std::string_view name) {
  // A zero byte adds nothing to a key, so "q" with one behind it would otherwise pass for "q".
  if (name.empty() || name.size() > kLongestName || name.find('\0') != std::string_view::npos) return {};
  const uint32_t key = KeyOf(name);
  const auto* found = std::ranges::lower_bound(kKeyedOperators, key, {}, &KeyedOperator::key);
  return found != kKeyedOperators.end() && found->key == key ? found->traits : OperatorTraits{};
}
