#include "host/runtime/fixed.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "host/runtime/memory.h"
#include "host/runtime/services.h"
#include "host/runtime/table.h"
#include "sdk/kest_support.h"

namespace host {
namespace {

KSFixed Mul(KSFixed a, KSFixed b) { return ToFixed(ToDouble(a) * ToDouble(b)); }

KSFixed Div(KSFixed dividend, KSFixed divisor) {
  if (divisor == 0) return dividend < 0 ? kFixedMin : kFixedMax;
  return ToFixed(static_cast<double>(dividend) / divisor);
}

std::string Format(KSFixed value, int decimals) {
  std::array<char, 32> digits{};
  std::string text(
      digits.data(),
      std::to_chars(digits.begin(), digits.end(), ToDouble(value), std::chars_format::fixed, decimals).ptr);
  if (decimals > 0) text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text == "-0" ? "0" : text;
}

void ToCString(KSFixed value, char* buffer, size_t size, int32_t decimals) {
  constexpr int kMostDecimals = 16;  // Enough to give any value exactly.
  decimals = std::clamp(decimals, 0, kMostDecimals);
  std::string text = Format(value, decimals);
  while (text.size() >= size && decimals > 0) text = Format(value, --decimals);
  CopyToBuffer(text, buffer, static_cast<ptrdiff_t>(size));
}

KSFixed FromCString(const char* string) {
  std::string_view text = string != nullptr ? string : "";
  const std::string_view lead = text.substr(0, text.find_first_not_of(" \t+-"));
  text.remove_prefix(lead.size());

  double value = 0;
  double place = 0;  // Of the next digit, once behind the point.
  for (const char c : text) {
    if (c == '.' && place == 0) {
      place = 0.1;
    } else if (c < '0' || c > '9') {
      break;
    } else if (place == 0) {
      value = value * 10 + (c - '0');
    } else {
      value += place * (c - '0');
      place = std::max(place / 10, 1e-30);
    }
  }
  return ToFixed(lead.find('-') != std::string_view::npos ? -value : value);
}

/// Products and determinants of 16.16 matrices exceed that range on the way.
struct WideMatrix {
  explicit WideMatrix(const KSFixedMatrix& m)
      : a(ToDouble(m.a)), b(ToDouble(m.b)), c(ToDouble(m.c)), d(ToDouble(m.d)), h(ToDouble(m.h)), v(ToDouble(m.v)) {}

  double X(double x, double y) const { return a * x + c * y + h; }
  double Y(double x, double y) const { return b * x + d * y + v; }

  double a, b, c, d, h, v;
};

void MatrixConcat(KSFixedMatrix* result, const KSFixedMatrix* later, const KSFixedMatrix* earlier) {
  const WideMatrix l(*later);
  const WideMatrix e(*earlier);
  *result = {ToFixed(e.a * l.a + e.b * l.c), ToFixed(e.a * l.b + e.b * l.d), ToFixed(e.c * l.a + e.d * l.c),
             ToFixed(e.c * l.b + e.d * l.d), ToFixed(l.X(e.h, e.v)),         ToFixed(l.Y(e.h, e.v))};
}

void MatrixInvert(KSFixedMatrix* result, const KSFixedMatrix* matrix) {
  const WideMatrix m(*matrix);
  const double determinant = m.a * m.d - m.b * m.c;
  if (determinant == 0) {
    *result = kFixedIdentity;
    return;
  }
  const auto over = [&](double value) { return ToFixed(value / determinant); };
  *result = {over(m.d), over(-m.b), over(-m.c), over(m.a), over(m.c * m.v - m.d * m.h), over(m.b * m.h - m.a * m.v)};
}

void MatrixTransformRect(KSFixedRect* result, const KSFixedMatrix* matrix, const KSFixedRect* rect) {
  const WideMatrix m(*matrix);
  const double l = ToDouble(rect->left);
  const double t = ToDouble(rect->top);
  const double r = ToDouble(rect->right);
  const double b = ToDouble(rect->bottom);
  const auto [left, right] = std::minmax({m.X(l, t), m.X(r, t), m.X(l, b), m.X(r, b)});
  const auto [bottom, top] = std::minmax({m.Y(l, t), m.Y(r, t), m.Y(l, b), m.Y(r, b)});
  *result = {ToFixed(left), ToFixed(top), ToFixed(right), ToFixed(bottom)};
}

}  // namespace

KSFixed ToFixed(double value) {
  if (std::isnan(value)) return 0;
  const double scaled = value * kFixedOne;
  return static_cast<KSFixed>(std::clamp<double>(scaled + std::copysign(0.5, scaled), kFixedMin, kFixedMax));
}

void ServeFixedPoint() {
  const auto table = Table<KestSupportTable>::Serve();
  table.Bind<KSFixedMul>(&Mul);
  table.Bind<KSFixedDiv>(&Div);
  table.Bind<KSFixedToCString>(&ToCString);
  table.Bind<KSCStringToFixed>(&FromCString);
  table.Bind<KSFixedMatrixConcat>(&MatrixConcat);
  table.Bind<KSFixedMatrixInvert>(&MatrixInvert);
  table.Bind<KSFixedMatrixTransformRect>(&MatrixTransformRect);
  table.Bind<KSFixedToDouble>(&ToDouble);
  table.Bind<KSDoubleToFixed>(&ToFixed);
}

}  // namespace host
