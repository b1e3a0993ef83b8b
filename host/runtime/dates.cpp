/*
 * Holds moments as calendar fields with their zone, moves them to the local zone and writes them
 * as PDF dates. ToLocalTime turns a date's fields into seconds since 1970 in UTC, and LocalTime
 * splits such a count into local fields; the clock entry uses LocalTime as well. Offsets count
 * half hours, which ZoneUnits relates to seconds.
 */
#include "host/runtime/dates.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "host/runtime/errors.h"
#include "host/runtime/live_handles.h"
#include "host/runtime/memory.h"
#include "host/runtime/services.h"
#include "host/runtime/table.h"
#include "sdk/core_tool.h"
#include "sdk/ks_extra.h"

namespace host {
HandleCount gLiveDates("date");
}

struct _t_KSDateRec {
  KSTimeRec time;
  host::Counted<host::gLiveDates> counted;
};

namespace host {
namespace {

using ZoneUnits = std::chrono::duration<int, std::ratio<1800>>;

void ToLocalTime(KSDate date) {
  using namespace std::chrono;
  const KSTimeRec& time = date->time;
  const year_month_day day = year(time.year) / time.month / time.day;
  // A day that is not in the calendar, such as 30 February, is refused; an hour, minute or second
  // out of range just carries over.
  if (!day.ok()) Raise(kErrBadParameter);
  // 12:00 at offset 11, which is +5:30, gives 06:30 UTC.
  const sys_seconds moment =
      sys_days(day) + hours(time.hour) + minutes(time.minute) + seconds(time.second) - ZoneUnits(time.gmtOffset);
  date->time = LocalTime(moment.time_since_epoch().count());
}

char* ToPDFDate(const KSTimeRec* time) {
  const int halfHours = std::abs(time->gmtOffset);
  char text[80];
  // An offset of -7 is written -03'30': 7 / 2 is 3 hours, and the odd half hour gives 30 minutes.
  std::snprintf(text, sizeof(text), "D:%04d%02d%02d%02d%02d%02d%c%02d'%02d'", time->year, time->month, time->day,
                time->hour, time->minute, time->second, time->gmtOffset < 0 ? '-' : '+', halfHours / 2,
                halfHours % 2 * 30);
  return CopyToBlock(text);
}

}  // namespace

KSTimeRec LocalTime(std::time_t moment) {
  std::tm local = {};
  localtime_r(&moment, &local);
  const auto field = [](long value) { return static_cast<int16_t>(value); };
  // tm counts years from 1900 and months from 0. An offset of 19800 seconds becomes 11.
  return {.year = field(local.tm_year + 1900),
          .month = field(local.tm_mon + 1),
          .day = field(local.tm_mday),
          .hour = field(local.tm_hour),
          .minute = field(local.tm_min),
          .second = field(local.tm_sec),
          .dayOfWeek = field(local.tm_wday),
          .gmtOffset = field(local.tm_gmtoff / ZoneUnits::period::num)};
}

void ServeDates() {
  Table<CoreToolTable>::Serve().Bind<KSGetLocalTime>([](KSTimeRec* now) { *now = LocalTime(std::time(nullptr)); });

  const auto table = Table<KSExtraTable>::Serve();
  table.Bind<KSDateNew>([] { return new _t_KSDateRec(); });
  table.Bind<KSDateDestroy>([](KSDate date) { delete date; });
  table.Bind<KSDateSetTimeRec>([](KSDate date, const KSTimeRec* time) { date->time = *time; });
  table.Bind<KSDateGetTimeRec>([](KSDate date, KSTimeRec* time) { *time = date->time; });
  table.Bind<KSDateToLocalTime>(&ToLocalTime);
  table.Bind<KSTimeRecToPDFDate>(&ToPDFDate);
}

}  // namespace host
