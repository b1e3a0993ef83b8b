// The clock, and reading and storing PDF dates.
#include "foundation/time/dates.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "foundation/entry/optional_table.h"
#include "foundation/holders.h"
#include "foundation/text/cestr.h"
#include "foundation/text/characters.h"
#include "foundation/text/mi_string.h"
#include "sdk/core_tool.h"
#include "sdk/mox.h"

namespace {

struct DateField {
  int16_t KSTimeRec::*member;
  size_t width;
  int16_t lowest;
  int16_t highest;
};

constexpr DateField kYear = {&KSTimeRec::year, 4, 0, 9999};
constexpr DateField kOptionalFields[] = {{&KSTimeRec::month, 2, 1, 12},
                                         {&KSTimeRec::day, 2, 1, 31},
                                         {&KSTimeRec::hour, 2, 0, 23},
                                         {&KSTimeRec::minute, 2, 0, 59},
                                         {&KSTimeRec::second, 2, 0, 59}};

tm LocalTime(time_t seconds) {
  tzset();
  tm local{};
  localtime_r(&seconds, &local);
  return local;
}

bool Take(std::string_view& text, char wanted) {
  if (!text.starts_with(wanted)) return false;
  text.remove_prefix(1);
  return true;
}

std::optional<int16_t> TakeNumber(std::string_view& text, size_t width, int lowest, int highest) {
  const std::string_view digits = text.substr(0, width);
  if (digits.size() < width || !std::all_of(digits.begin(), digits.end(), IsASCIIDigit)) return std::nullopt;
  int value = 0;
  for (const char digit : digits) value = 10 * value + digit - '0';
  if (value < lowest || value > highest) return std::nullopt;
  text.remove_prefix(width);
  return static_cast<int16_t>(value);
}

bool TakeField(std::string_view& text, const DateField& field, KSTimeRec& time) {
  const std::optional<int16_t> value = TakeNumber(text, field.width, field.lowest, field.highest);
  if (value) time.*field.member = *value;
  return value.has_value();
}

/// By Zeller's congruence, with Monday as 0.
int16_t DayOfWeek(const KSTimeRec& time) {
  const int month = time.month <= 2 ? time.month + 12 : time.month;
  const int year = time.month <= 2 ? time.year - 1 : time.year;
  return static_cast<int16_t>((time.day + 2 * month + (3 * month + 3) / 5 + year + year / 4 - year / 100 + year / 400) %
                              7);
}

/// Nothing for a bad zone, and the local one when there is none.
std::optional<int16_t> ReadZone(std::string_view text) {
  if (text.starts_with('Z')) return 0;
  if (text.size() < std::string_view("+00'").size()) return miTimeLocalZone();
  const bool west = Take(text, '-');
  if (!west && !Take(text, '+')) return std::nullopt;
  const std::optional<int16_t> hours = TakeNumber(text, 2, 0, 24);
  if (!hours || !Take(text, '\'')) return std::nullopt;
  const std::optional<int16_t> minutes = text.empty() ? 0 : TakeNumber(text, 2, 0, 59);
  if (!minutes || !(text.empty() || text.starts_with('\''))) return std::nullopt;
  const int steps = (*hours * 60 + *minutes) / kMinutesPerZoneStep;
  return static_cast<int16_t>(west ? -steps : steps);
}

}  // namespace

time_t miTimeSecs() { return std::time(nullptr); }

int32_t miTimeGMTOffset() { return static_cast<int32_t>(LocalTime(miTimeSecs()).tm_gmtoff / 60); }

int16_t miTimeLocalZone() { return static_cast<int16_t>(miTimeGMTOffset() / kMinutesPerZoneStep); }

void miTimeGetTime(KSTimeRec* time, time_t seconds) {
  if (seconds == 0 && miImportTable<CoreToolTable>(CoreToolTable::kVersion, gCoreToolVersion)) {
    return KSGetLocalTime(time);
  }
  const tm local = LocalTime(seconds != 0 ? seconds : miTimeSecs());
  const auto field = [](int64_t value) { return static_cast<int16_t>(value); };
  *time = {.year = field(local.tm_year + int64_t{1900}),
           .month = field(local.tm_mon + 1),
           .day = field(local.tm_mday),
           .hour = field(local.tm_hour),
           .minute = field(local.tm_min),
           .second = field(local.tm_sec),
           .dayOfWeek = field(local.tm_wday),
           .gmtOffset = field(local.tm_gmtoff / 60 / kMinutesPerZoneStep)};
}

bool miTimeStringToTimeRec(const char* string, KSTimeRec* time) {
  *time = {.month = 1, .day = 1};
  // A date is ASCII, so even a string that begins like the Unicode mark ends at its first zero byte.
  std::string_view text = string != nullptr ? string : "";
  if (text.starts_with("D:") || text.starts_with("d:")) text.remove_prefix(2);
  if (!TakeField(text, kYear, *time)) return false;
  for (const DateField& field : kOptionalFields) {
    if (text.size() < field.width) return true;
    if (!TakeField(text, field, *time)) return false;
    if (field.member == &KSTimeRec::day) time->dayOfWeek = DayOfWeek(*time);
  }
  const std::optional<int16_t> zone = ReadZone(text);
  time->gmtOffset = zone ? *zone : miTimeLocalZone();
  return zone.has_value();
}

bool miTimeMoxDictGetDate(MoxObj dict, KSAtom key, KSTimeRec* time) {
  time->year = 0;
  const _miExceptionPushPop guard;
  if (MoxObjGetType(dict) != MoxType::kDict || key == kNoAtom) return false;
  const CEStr date = CEStr::Adopt(EStrMoxDictGet(dict, key));
  return miTimeStringToTimeRec(CEStr(date, kESEPDFDoc), time);
}

void miTimeMoxDictSetDate(MoxObj dict, KSAtom key, const KSTimeRec* time) {
  if (time == nullptr) return MoxDictRemove(dict, key);
  const HostBlock<char> date(miTimeRecToString(time, TimeStyle::kPDFDate));
  if (date == nullptr) miRaise(kErrNoMemory);
  MoxDictPut(dict, key,
             MoxNewString(MoxObjGetDoc(dict), false, date.get(), static_cast<int32_t>(miStrlen(date.get()))));
}
