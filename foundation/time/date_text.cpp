// Time records as text.
#include <cstdlib>

#include "foundation/text/cestr.h"
#include "foundation/text/estr_storage.h"
#include "foundation/text/ks_text.h"
#include "foundation/text/mi_string.h"
#include "foundation/time/dates.h"
#include "sdk/kest_view.h"

namespace {

using Pattern = std::u16string_view;

struct NumberField {
  Pattern run;
  const char* format;
  int (*value)(const KSTimeRec& time);
};

template <int16_t KSTimeRec::*Member>
int Field(const KSTimeRec& time) {
  return time.*Member;
}

int YearOfCentury(const KSTimeRec& time) { return time.year % 100; }

int ClockHour(const KSTimeRec& time) { return time.hour > 12 ? time.hour - 12 : time.hour; }

constexpr NumberField kNumberFields[] = {
    {u"d", "%d", Field<&KSTimeRec::day>},
    {u"dd", "%02d", Field<&KSTimeRec::day>},
    {u"m", "%d", Field<&KSTimeRec::month>},
    {u"mm", "%02d", Field<&KSTimeRec::month>},
    {u"yy", "%02d", YearOfCentury},
    {u"yyyy", "%04d", Field<&KSTimeRec::year>},
    {u"H", "%2d", Field<&KSTimeRec::hour>},
    {u"HH", "%02d", Field<&KSTimeRec::hour>},
    {u"h", "%d", ClockHour},
    {u"hh", "%02d", ClockHour},
    {u"M", "%2d", Field<&KSTimeRec::minute>},
    {u"MM", "%02d", Field<&KSTimeRec::minute>},
    {u"s", "%2d", Field<&KSTimeRec::second>},
    {u"ss", "%02d", Field<&KSTimeRec::second>},
};
constexpr Pattern kFieldLetters = u"dmyHhMst";

/// Writes a time record into an encoded string, by a pattern.
class TimeWriter {
 public:
  TimeWriter(const KSTimeRec& time, EStr out) : time_(time), out_(out) {}

  void Write(Pattern pattern) {
    while (!pattern.empty()) pattern.remove_prefix(WriteNext(pattern));
  }

 private:
  /// Returns how much of the pattern that took.
  size_t WriteNext(Pattern pattern) {
    const char16_t letter = pattern.front();
    if (letter == u'z') {
      WriteZone("%c%02d%02d");
      return 1;
    }
    if (letter != u'Z' && kFieldLetters.find(letter) == Pattern::npos) {
      const bool escaped = letter == u'\\' && pattern.size() > 1;
      EStrCatChar(out_, escaped ? pattern[1] : letter);
      return escaped ? 2 : 1;
    }
    const Pattern run = pattern.substr(0, pattern.find_first_not_of(letter));
    const bool forced = letter == u'Z' && pattern.substr(run.size()).starts_with(u'z');
    if (letter != u'Z') {
      WriteField(run);
    } else if (forced || run.size() == 2 || time_.gmtOffset != miTimeLocalZone()) {
      WriteZone("%c%02d'%02d'");
    }
    return forced ? run.size() + 1 : run.size();
  }

  void WriteField(Pattern run) {
    if (run == u"t" || run == u"tt") WriteASCII(std::string_view(time_.hour >= 12 ? "pm" : "am", run.size()));
    for (const NumberField& field : kNumberFields) {
      if (field.run == run) WriteFormatted(field.format, field.value(time_));
    }
  }

  void WriteZone(const char* format) {
    if (time_.gmtOffset == 0) return WriteASCII("Z");
    const int minutes = std::abs(time_.gmtOffset) * kMinutesPerZoneStep;
    WriteFormatted(format, time_.gmtOffset < 0 ? '-' : '+', minutes / 60, minutes % 60);
  }

  template <typename... Values>
  void WriteFormatted(const char* format, Values... values) {
    char text[16];
    miSnprintf(text, sizeof text, format, values...);
    WriteASCII(text);
  }

  void WriteASCII(std::string_view text) {
    for (const char character : text) EStrCatChar(out_, static_cast<char16_t>(character));
  }

  const KSTimeRec& time_;
  EStr out_;
};

CEStr Formatted(const KSTimeRec& time, Pattern pattern, ESEncoding encoding = kESEPDFDoc) {
  CEStr text(static_cast<const char*>(nullptr), encoding);
  TimeWriter(time, text.get()).Write(pattern);
  return text;
}

/// The record stays as it is when the host cannot convert it.
KSTimeRec InLocalZone(KSTimeRec time) {
  if (time.gmtOffset == miTimeLocalZone()) return time;
  miTry([&] {
    const HostHandle<KSDate, KSDateDestroy> date(KSDateNew());
    KSDateSetTimeRec(date.get(), &time);
    KSDateToLocalTime(date.get());
    KSDateGetTimeRec(date.get(), &time);
  });
  return time;
}

/// The viewer's text for the time, and `suffix`, as a host block.
char* ViewerText(const KSTimeRec& time, const char* suffix, bool utf16) {
  if (utf16) {
    CKSText text;
    KVFormatDateAsText(&time, text.get());
    return (text += suffix).getStringCopy(nullptr, CKSText::kMarkedUnicode);
  }
  const HostBlock<char> text(KVFormatDate(&time));
  return text != nullptr ? miCopyStrImpl((miString(text.get()) + suffix).c_str()) : nullptr;
}

}  // namespace

EStr miTimePrintf(EStr out, const KSTimeRec* time, ConstEStr pattern) {
  miBasicString<char16_t> characters;
  for (int32_t i = 0; i < EStrGetCharLen(pattern); ++i) characters += estr::StoredCharAt(pattern, i);
  return EStrAssign(out, Formatted(*time, characters, pattern->encoding).get());
}

char* miTimeRecToStringHostOrUTF16(const KSTimeRec* time, TimeStyle style, bool utf16) {
  switch (style) {
    case TimeStyle::kPDFDate:
      return miCopyStrImpl(Formatted(*time, u"D:yyyymmddHHMMssZ"));
    case TimeStyle::kSortable:
      return miCopyStrImpl(Formatted(*time, u"yyyy.mm.dd HH:MM:ss Z"));
    case TimeStyle::kViewerWithZone:
      return ViewerText(*time, Formatted(*time, u" Z"), utf16);
    case TimeStyle::kViewerLocal:
      return ViewerText(InLocalZone(*time), "", utf16);
    default:
      return miCopyStrImpl(Formatted(*time, u"D:yyyymmddHHMMssZZ"));
  }
}

char* miTimeRecToString(const KSTimeRec* time, TimeStyle style) {
  return miTimeRecToStringHostOrUTF16(time, style, false);
}

EStr EStrNewFromTimeRec(const KSTimeRec* time, TimeStyle style) {
  const HostBlock<char> string(miTimeRecToStringHostOrUTF16(time, style, true));
  if (string == nullptr) return nullptr;
  return EStrNewFromKSText(
      CKSText(string.get(), miHasUnicodeMark(string.get()) ? CKSText::kPDText : CKSText::kPlatform).get());
}

void KSTextFromTimeRec(const KSTimeRec* time, TimeStyle style, KSText text) {
  KSTextMakeEmpty(text);
  const HostBlock<char> string(miTimeRecToString(time, style));
  KSTextCopy(text, CKSText(string.get(), CKSText::kPlatform).get());
}
