/*
 * Formats numbers along two separate paths and parses them back through the host. `HostText` has
 * the host write fixed values with up to six decimals, so floats become `KSFixed` first;
 * `FourDecimals` uses `std::to_chars`, which ignores locales. Only the printf-style functions
 * depend on the C library's locale, and so they switch the calling thread to the C locale while
 * they format.
 */
#include "reflow/content/text/number_text.h"

#include <array>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string_view>

#include "foundation/util/rounding.h"
#include "sdk/kest_support.h"

namespace {

/// Puts the calling thread into the C locale.
class CLocaleScope {
 public:
  CLocaleScope() : locale_(newlocale(LC_ALL_MASK, "C", nullptr)), previous_(uselocale(locale_)) {}
  // Restores the former locale before freeing the new one, which must not be freed while the
  // thread uses it. Had `newlocale` failed, `uselocale` was given null, which changes nothing.
  ~CLocaleScope() {
    uselocale(previous_);
    if (locale_ != nullptr) freelocale(locale_);
  }
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;

 private:
  // Has to stay declared before `previous_`, whose initializer already uses it.
  locale_t locale_;
  locale_t previous_;
};

miString HostText(std::initializer_list<KSFixed> values) {
  constexpr int kDecimals = 6;
  miString text;
  for (const KSFixed value : values) {
    // The host is told of 15 of these 16 zeroed bytes, so a null is left at the end whatever it
    // fills.
    std::array<char, 16> digits{};
    KSFixedToCString(value, digits.data(), digits.size() - 1, kDecimals);
    if (!text.empty()) text += ' ';
    text += digits.data();
  }
  return text;
}

miString FourDecimals(std::string_view before, std::initializer_list<double> values, std::string_view between,
                      std::string_view after) {
  miString text;
  for (const double value : values) {
    std::array<char, 48> digits{};  // Holds the largest float.
    // NaN and infinities become 0.0000, because `to_chars` would spell them as words. The largest
    // float takes 39 digits, a point, four decimals and perhaps a sign, 45 bytes in all, so the
    // result needs no check.
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), std::isfinite(value) ? value : 0,
                                       std::chars_format::fixed, 4);
    text += text.empty() ? before : between;
    text.append(digits.data(), written.ptr);
  }
  text += after;
  return text;
}

// For 1 and 2.5 this gives " 1.0000 2.5000 ", and `InBraces` gives " { 1.0000, 2.5000 } ".
miString Operands(std::initializer_list<double> values) { return FourDecimals(" ", values, " ", " "); }
miString InBraces(std::initializer_list<double> values) { return FourDecimals(" { ", values, ", ", " } "); }

}  // namespace

// `text` must not be null. Text that is empty or all spaces gives 0 without asking the host.
KSFixed CString2Fixed(const char* text) {
  while (*text == ' ') ++text;
  return *text == '\0' ? 0 : KSCStringToFixed(text);
}

float CString2Float(const char* text) { return FixedToFloat(CString2Fixed(text)); }

miString Fixed2CharStar(KSFixed value) {
  miString text = HostText({value});
  // Trailing zeros go, but one digit stays after the point: 1.500000 becomes 1.5, and 2.000000
  // becomes 2.0.
  if (const size_t point = text.find('.'); point != miString::npos) {
    while (text.size() > point + 2 && text.back() == '0') text.pop_back();
  }
  return text;
}

miString Float2CharStar(float value) { return HostText({KSDoubleToFixed(value)}); }

miString FixedMatrix2CharStar(const KSFixedMatrix& matrix) {
  return HostText({matrix.a, matrix.b, matrix.c, matrix.d, matrix.h, matrix.v});
}

miString FloatMatrix2CharStar(const floatmatrix_s& matrix) {
  return HostText({KSDoubleToFixed(matrix.a), KSDoubleToFixed(matrix.b), KSDoubleToFixed(matrix.c),
                   KSDoubleToFixed(matrix.d), KSDoubleToFixed(matrix.h), KSDoubleToFixed(matrix.v)});
}

miString FixedToString(KSFixed value) { return Operands({KSFixedToDouble(value)}); }

miString FixedMatrixToString(const KSFixedMatrix& matrix) {
  return Operands({KSFixedToDouble(matrix.a), KSFixedToDouble(matrix.b), KSFixedToDouble(matrix.c),
                   KSFixedToDouble(matrix.d), KSFixedToDouble(matrix.h), KSFixedToDouble(matrix.v)});
}

miString FloatMatrixToString(const floatmatrix_s& matrix) {
  return Operands({matrix.a, matrix.b, matrix.c, matrix.d, matrix.h, matrix.v});
}

miString FixedPointToString(KSFixedPoint point) {
  return InBraces({KSFixedToDouble(point.h), KSFixedToDouble(point.v)});
}

miString BoxToString(const KSFixedRect& box) {
  return InBraces(
      {KSFixedToDouble(box.left), KSFixedToDouble(box.bottom), KSFixedToDouble(box.right), KSFixedToDouble(box.top)});
}

int mirVsprintf(miString& out, const char* format, va_list arguments) {
  // Cleared before the arguments are read, so none of them may point into `out`.
  out.clear();
  if (format == nullptr) return -1;
  const CLocaleScope locale;
  va_list measured;
  // The measuring pass uses up its argument list, so it gets a copy and leaves `arguments` for the
  // second pass.
  va_copy(measured, arguments);
  const int length = std::vsnprintf(nullptr, 0, format, measured);
  va_end(measured);
  if (length < 0) return -1;
  out.resize(static_cast<size_t>(length));
  // The extra byte is the string's own terminator, which `vsnprintf` overwrites with another null.
  return std::vsnprintf(out.data(), out.size() + 1, format, arguments);
}

int mirSprintf(miString& out, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const int length = mirVsprintf(out, format, arguments);
  va_end(arguments);
  return length;
}
