/*
 * Checks dates on their way between PDF date strings, the clock, patterns, viewer styles and
 * dictionaries, with `KSTimeRec` as the common form in the middle. The fixture sets a fixed time
 * zone before each test and removes it afterwards, so that results that depend on local time are
 * the same on every machine. Expected records list year, month, day, hour, minute and second first
 * and end with the zone.
 */
#include "foundation/time/dates.h"

#include <cstdlib>

#include "foundation/text/cestr.h"
#include "foundation/text/ks_text.h"
#include "tests/foundation/strings.h"
#include "tests/support/documents.h"
#include "tests/support/host_test.h"

namespace {

/// Runs three hours east of UTC.
class Dates : public FoundationTest {
 protected:
  // Zones are counted in half hours east of UTC, so three hours are 6, and +05'30' is 11.
  static constexpr int16_t kLocal = 6;

  // POSIX gives the offset with its sign reversed: "EAST-3" is ahead of UTC by three hours.
  Dates() { setenv("TZ", "EAST-3", 1); }
  ~Dates() override { unsetenv("TZ"); }
};

// Missing parts fall back to the first month, first day and midnight. A time without a zone, as in
// the fourth case, gets the local one, whereas a bare date is left at zone 0.
TEST_F(Dates, AreReadAsFarAsTheyGo) {
  const std::pair<const char*, KSTimeRec> cases[] = {
      {"D:2024", {2024, 1, 1}},
      {"d:202403", {2024, 3, 1}},
      {"20000101", {2000, 1, 1, 0, 0, 0, 0, 5}},
      {"D:20240229123059", {2024, 2, 29, 12, 30, 59, 0, 3, kLocal}},
      {"D:20240101000000Z00'00'", {2024, 1, 1}},
      {"D:20240101000000+05'30'", {2024, 1, 1, 0, 0, 0, 0, 0, 11}},
      {"D:20240101000000-05'", {2024, 1, 1, 0, 0, 0, 0, 0, -10}},
      {"D:20240101000000+01'00", {2024, 1, 1, 0, 0, 0, 0, 0, 2}},
  };
  for (const auto& [text, expected] : cases) {
    KSTimeRec time;
    EXPECT_TRUE(miTimeStringToTimeRec(text, &time)) << text;
    EXPECT_EQ(time, expected) << text;
  }
  // Month 13, day 0 and hour 24 are out of range. A zone needs an apostrophe after its hours, and
  // its minutes need two digits. The last text is a UTF-16 mark followed by half a unit.
  for (const char* text : {"", "D:202", "D:2024x1", "D:202413", "D:20240100", "D:2024010124", "D:20240101000000+0100",
                           "D:20240101000000+25'", "D:20240101000000+01'0",
                           "\xFE\xFF"
                           "2"}) {
    KSTimeRec time;
    EXPECT_FALSE(miTimeStringToTimeRec(text, &time)) << text;
  }
}

TEST_F(Dates, KeepTheirZoneAcrossNewYear) {
  KSTimeRec time;
  miTimeGetTime(&time, 1735682400);  // 22:00 UTC on the last day of the leap year 2024.
  EXPECT_EQ(time, (KSTimeRec{2025, 1, 1, 1, 0, 0, 0, 3, kLocal}));
  // This offset is in minutes, unlike the half hours of the record.
  EXPECT_EQ(miTimeGMTOffset(), 180);
}

// The zone of -11 half hours is -5:30. Single letters such as `M` and `s` are padded with a space
// here, `ddd` and a lone `y` give nothing, a backslash makes the next letter literal, and one at
// the very end stands for itself.
TEST_F(Dates, FillPatterns) {
  const KSTimeRec time{2024, 2, 9, 13, 5, 7, 0, 0, -11};
  const std::pair<const char*, std::string> cases[] = {{"d.m.yy dd.mm.yyyy", "9.2.24 09.02.2024"},
                                                       {"h:MM tt, hh t", "1:05 pm, 01 p"},
                                                       {"H M s", "13  5  7"},
                                                       {"dddyj\\d\\", "jd\\"},
                                                       {"z Z Zz", "-0530 -05'30' -05'30'"}};
  for (const auto& [pattern, text] : cases) {
    const CEStr out;
    EXPECT_EQ(Shown(miTimePrintf(out.get(), &time, CEStr(pattern, kESEPDFDoc).get())->bytes), text);
  }
  // The pattern is also the output here, so it must be read completely before it is overwritten.
  const CEStr both(Marked(u"yyyy年").c_str(), kESEUnicode);
  EXPECT_EQ(Shown(miTimePrintf(both.get(), &time, both.get())->bytes), "U:2024年");
}

// Both records are the same moment, 13:05:07 at +3 and 10:05:07 in UTC. The local viewer style
// therefore has to turn `utc` into the very text that `local` gives.
TEST_F(Dates, NameTheZoneByStyle) {
  const KSTimeRec local{2024, 2, 9, 13, 5, 7, 0, 5, kLocal};
  const KSTimeRec utc{2024, 2, 9, 10, 5, 7, 0, 5, 0};
  const std::string viewers = Taken(KVFormatDate(&local));
  EXPECT_EQ(Taken(miTimeRecToString(&local, TimeStyle::kPDFDate)), "D:20240209130507");
  EXPECT_EQ(Taken(miTimeRecToString(&local, TimeStyle::kPDFDateWithZone)), "D:20240209130507+03'00'");
  EXPECT_EQ(Taken(miTimeRecToString(&utc, TimeStyle::kViewerWithZone)), Taken(KVFormatDate(&utc)) + " Z");
  EXPECT_EQ(Taken(miTimeRecToStringHostOrUTF16(&utc, TimeStyle::kViewerLocal, true)), "U:" + viewers);
  EXPECT_EQ(Shown(CEStr::Adopt(EStrNewFromTimeRec(&utc, TimeStyle::kViewerLocal))), viewers);
  const CKSText text("old");
  KSTextFromTimeRec(&utc, TimeStyle::kSortable, text.get());
  EXPECT_EQ(text.units(), u"2024.02.09 10:05:07 Z");
}

TEST_F(Dates, AreKeptInDictionaries) {
  // The value is the text "1999" in UTF-16, without the "D:" prefix.
  const MoxObj dict = ParseObject("<< /M <FEFF0031003900390039> >>");
  const KSAtom key = KSAtomFromString("M");
  KSTimeRec time;
  EXPECT_TRUE(miTimeMoxDictGetDate(dict, key, &time));
  EXPECT_EQ(time.year, 1999);

  const KSTimeRec monday{2024, 1, 1, 1, 2, 3, 0, 0, -2};
  miTimeMoxDictSetDate(dict, key, &monday);
  EXPECT_TRUE(miTimeMoxDictGetDate(dict, key, &time));
  EXPECT_EQ(time, monday);

  // Setting null leaves no date to find, and the failed read also clears the record, which still
  // held `monday`.
  miTimeMoxDictSetDate(dict, key, nullptr);
  EXPECT_FALSE(miTimeMoxDictGetDate(dict, key, &time));
  EXPECT_EQ(time.year, 0);
}

}  // namespace
