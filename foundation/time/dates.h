// Time records: from the clock, from and to PDF dates (ISO 32000-1, 7.9.4), and as text for people.
#pragma once

#include <cstdint>
#include <ctime>

#include "foundation/text/estr.h"
#include "sdk/types.h"

enum class TimeStyle : int32_t {
  kPDFDate = 0,  ///< Without the zone when that is the local one.
  kSortable = 1,
  kViewerWithZone = 2,
  kPDFDateWithZone = 3,
  kViewerLocal = 4,  ///< The viewer's text for the same moment in the local zone.
};

/// The unit of a time record's zone.
inline constexpr int kMinutesPerZoneStep = 30;

time_t miTimeSecs();
/// Local time less UTC, in minutes, now.
int32_t miTimeGMTOffset();
/// The same, as a time record has it.
int16_t miTimeLocalZone();
/// The local time at `seconds` since the epoch, or now for 0.
void miTimeGetTime(KSTimeRec* time, time_t seconds);

/// Reads a PDF date as far as it goes. False at a bad field, with those before it filled. Here Monday is day 0.
bool miTimeStringToTimeRec(const char* string, KSTimeRec* time);

/// Sets `out`, in the encoding of `pattern`, to the pattern with its fields filled: d, m, H, h, M, s and t (am or pm),
/// each also doubled; yy and yyyy; the zone z (+0100), ZZ (+01'00') and Z (the same, unless it is the local one). A
/// backslash protects the next character.
EStr miTimePrintf(EStr out, const KSTimeRec* time, ConstEStr pattern);
/// A host block, or null. With `utf16`, the viewer's styles give an FE FF string.
[[nodiscard]] char* miTimeRecToStringHostOrUTF16(const KSTimeRec* time, TimeStyle style, bool utf16);
[[nodiscard]] char* miTimeRecToString(const KSTimeRec* time, TimeStyle style);
/// A new string, or null.
[[nodiscard]] EStr EStrNewFromTimeRec(const KSTimeRec* time, TimeStyle style);
void KSTextFromTimeRec(const KSTimeRec* time, TimeStyle style, KSText text);

/// False, with the year 0, when `dict` has no date under `key`.
bool miTimeMoxDictGetDate(MoxObj dict, KSAtom key, KSTimeRec* time);
/// A null `time` removes the key.
void miTimeMoxDictSetDate(MoxObj dict, KSAtom key, const KSTimeRec* time);
