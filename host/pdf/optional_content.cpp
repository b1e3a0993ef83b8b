#include "host/pdf/optional_content.h"

#include <algorithm>

#include "host/pdf/mupdf.h"

namespace host {
namespace {

/// Bounds the work on an expression that contains itself.
constexpr int kMaxOperators = 256;

bool IsOn(Object group) {
  if (!group.Get("Type").IsName("OCG")) return true;
  pdf_document* const document = mupdf::Native(*group.Owner());
  pdf_obj* const dict = mupdf::Native(group);
  return mupdf::Call(
             [&](fz_context* context) { return pdf_is_ocg_hidden(context, document, nullptr, "View", dict); }) == 0;
}

bool Evaluate(Object expression, int& operatorCount) {
  if (!expression.IsArray()) return IsOn(expression);
  if (expression.Size() < 2 || ++operatorCount > kMaxOperators) return true;
  const std::vector<Object> terms = expression.Elements();
  const auto holds = [&](Object operand) { return Evaluate(operand, operatorCount); };
  if (terms[0].IsName("Not")) return !holds(terms[1]);
  if (terms[0].IsName("Or")) return std::any_of(terms.begin() + 1, terms.end(), holds);
  return std::all_of(terms.begin() + 1, terms.end(), holds);
}

bool SatisfiesPolicy(Object membership) {
  std::vector<Object> groups = membership.Get("OCGs").Elements();
  std::erase_if(groups, [](Object group) { return !group.IsDict(); });
  if (groups.empty()) return true;
  const Object policy = membership.Get("P");
  if (policy.IsName("AllOn")) return std::ranges::all_of(groups, IsOn);
  if (policy.IsName("AnyOff")) return !std::ranges::all_of(groups, IsOn);
  if (policy.IsName("AllOff")) return std::ranges::none_of(groups, IsOn);
  return std::ranges::any_of(groups, IsOn);
}

}  // namespace

bool IsVisible(Object membership) {
  if (!membership.Get("Type").IsName("OCMD")) return IsOn(membership);
  const Object expression = membership.Get("VE");
  int operatorCount = 0;
  return expression.IsArray() ? Evaluate(expression, operatorCount) : SatisfiesPolicy(membership);
}

}  // namespace host
