/*
 * Writes integers in decimal; the 20-character buffer fits 19 digits and a sign.
 */
#include "export/core/writer/markup.h"

#include <charconv>
#include <iterator>
#include <limits>

void AppendDecimal(miString& out, int64_t value) {
  char digits[std::numeric_limits<int64_t>::digits10 + 2];
  out.append(digits, std::to_chars(std::begin(digits), std::end(digits), value).ptr);
}
