#include "reflow/content/tokens/operators.h"

#include <algorithm>

namespace {

struct Operator {
  std::string_view name;
  OperatorTraits traits;
};

using enum OperatorClass;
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
static_assert(std::ranges::is_sorted(kOperators, {}, &Operator::name));

}  // namespace

OperatorTraits TraitsOfOperator(std::string_view name) {
  const Operator* found = std::ranges::lower_bound(kOperators, name, {}, &Operator::name);
  return found != std::end(kOperators) && found->name == name ? found->traits : OperatorTraits{};
}
