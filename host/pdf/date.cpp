/*
 * Reads a date string from the front: each helper takes its piece off a shared view, so the calls
 * must follow the order of the fields.
 */
#include "host/pdf/date.h"

#include <chrono>

namespace host {
namespace {

constexpr int kMinutesPerOffsetUnit = 30;

/// Takes a number of exactly `digits` digits off the front of `text`, if one is there.
int16_t TakeNumber(std::string_view& text, size_t digits, int16_t fallback) {
  // On too few digits nothing is taken, so "D:2024" falls back to 1 January, 00:00:00.
  if (text.size() < digits || text.find_first_not_of("0123456789") < digits) return fallback;
  int number = 0;
  for (const char digit : text.substr(0, digits)) number = number * 10 + (digit - '0');
  text.remove_prefix(digits);
  return static_cast<int16_t>(number);
}

bool Take(std::string_view& text, std::string_view prefix) {
  if (!text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}

int16_t TakeOffset(std::string_view& text) {
  const int sign = Take(text, "+") ? 1 : Take(text, "-") ? -1 : 0;
  const int hours = TakeNumber(text, 2, 0);
  Take(text, "'");
  // The result counts half hours, cut towards zero: "+05'30'" gives 330 / 30 = 11. Without a sign,
  // as with "Z", it is 0.
  return static_cast<int16_t>(sign * (hours * 60 + TakeNumber(text, 2, 0)) / kMinutesPerOffsetUnit);
}

}  // namespace

std::optional<KSTimeRec> ParseDate(std::string_view text) {
  Take(text, "D:");
  KSTimeRec time;
  time.year = TakeNumber(text, 4, 0);
  time.month = TakeNumber(text, 2, 1);
  time.day = TakeNumber(text, 2, 1);
  time.hour = TakeNumber(text, 2, 0);
  time.minute = TakeNumber(text, 2, 0);
  time.second = TakeNumber(text, 2, 0);
  time.gmtOffset = TakeOffset(text);

  const auto date = std::chrono::year(time.year) / time.month / time.day;
  // Year 0 also stands for a missing year. `ok()` turns down days such as 30 February; text left
  // after the offset is ignored.
  if (time.year == 0 || !date.ok() || time.hour > 23 || time.minute > 59 || time.second > 59) return std::nullopt;
  time.dayOfWeek = static_cast<int16_t>(std::chrono::weekday(date).c_encoding());
  return time;
}

}  // namespace host
