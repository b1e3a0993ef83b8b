/*
 * Answers what plug-ins ask about the viewer itself: its version, interface encoding, user,
 * cursor, date format and reading direction. What can vary is kept in the `Application` in
 * `State`, so a cursor set through one entry is returned by another, and the last help topic can
 * be looked up afterwards. The entries are spread over two tables, the viewer's main one and that
 * of its user interface.
 */
#include "host/viewer/application.h"

#include <clocale>
#include <cstdio>
#include <map>

#include "host/runtime/encodings.h"
#include "host/runtime/errors.h"
#include "host/runtime/host.h"
#include "host/runtime/memory.h"
#include "host/runtime/table.h"
#include "host/runtime/texts.h"
#include "host/viewer/viewer.h"
#include "sdk/kest_view_ui.h"

// Cursors have no content here; one is told from another by its address alone.
struct _t_KVCursor {};

namespace host {
namespace {

/// That of the tables served.
constexpr int16_t kMajorVersion = KestViewTable::kVersion >> 16;

// The nodes of a map stay where they are as it grows, so a cursor handed out earlier remains valid
// when further ids are added.
struct StandardCursors : std::map<int32_t, _t_KVCursor> {};

// Fields are padded with zeros: year 2024, month 3, day 5 at 7:08:09 gives "2024-03-05 07:08:09".
std::string FormatDate(const KSTimeRec& time) {
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", time.year, time.month, time.day, time.hour,
                time.minute, time.second);
  return text;
}

}  // namespace

void ServeApplication() {
  const auto table = Table<KestViewTable>::Serve();
  table.Bind<KVAppGetVersion>([](int16_t* major, int16_t* minor) {
    // Either pointer may be null. The major version is the upper half of the table's version
    // number, so 0x00070000 would give 7.
    if (major != nullptr) *major = kMajorVersion;
    if (minor != nullptr) *minor = 0;
  });
  table.Bind<KVAppGetLanguageEncoding>([] { return kInterfaceEncoding; });
  table.Bind<KVAppShowHelp>(
      [](const char* /*book*/, const char* topic) { State<Application>().helpTopic = topic != nullptr ? topic : ""; });
  table.Bind<KVIdentityGetText>([](int32_t item, KSText result) {
    // Items other than the author's name have an empty text, which replaces whatever `result`
    // held.
    SetText(result, item == kIdentityAuthorName ? FromUtf8(State<Application>().authorName) : u"");
  });
  table.Bind<KVFormatDate>([](const KSTimeRec* time) { return CopyToBlock(FormatDate(*time)); });
  table.Bind<KVFormatDateAsText>(
      [](const KSTimeRec* time, KSText result) { SetText(result, FromUtf8(FormatDate(*time))); });
  // The first request for an id creates its cursor, and later ones return the same pointer.
  table.Bind<KVSysGetStandardCursor>([](int32_t id) { return &State<StandardCursors>()[id]; });
  table.Bind<KVSysSetCursor>([](KVCursor cursor) { State<Application>().cursor = cursor; });
  table.Bind<KVSysBeep>([](int32_t /*duration*/) {});  // There is no loudspeaker.
  table.Bind<KVSysGetCursor>([] { return State<Application>().cursor; });

  const auto interface = Table<KestViewUserInterfaceTable>::Serve();
  // This follows the C locale of the process, which has a point until the program calls
  // `setlocale`. Only the first byte of the separator is returned.
  interface.Bind<KVAppGetDecimalSeparator>([] { return *std::localeconv()->decimal_point; });
  interface.Bind<KVAppIsMirrored>([]() -> KSBool { return State<Application>().mirrored; });
}

}  // namespace host
