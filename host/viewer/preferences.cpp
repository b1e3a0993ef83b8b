/*
 * Answers the plug-ins' questions about preferences from the maps in `Preferences`. Named ones are
 * found by section and key, and numbered ones by their number alone.
 */
#include "host/viewer/preferences.h"

#include "host/runtime/host.h"
#include "host/runtime/memory.h"
#include "host/runtime/table.h"
#include "host/viewer/viewer.h"
#include "sdk/kest_view_ui.h"

namespace host {
namespace {

int32_t GetInteger(const char* section, const char* key, int32_t fallback) {
  const auto& integers = State<Preferences>().integers;
  const auto found = integers.find({section, key});
  // Only a missing entry gives the fallback; a stored 0 is returned as 0.
  return found != integers.end() ? found->second : fallback;
}

char* GetString(const char* section, const char* key) {
  const auto& strings = State<Preferences>().strings;
  const auto found = strings.find({section, key});
  // Null tells a missing string from an empty one. The caller gets a copy, which later changes to
  // the preference do not touch.
  return found != strings.end() ? CopyToBlock(found->second) : nullptr;
}

}  // namespace

void ServePreferences() {
  const auto table = Table<KestViewTable>::Serve();
  table.Bind<KVAppGetPreference>([](KVPreference preference) { return State<Preferences>().numbered[preference]; });
  table.Bind<KVAppGetBoolPref>([](const char* section, const char* key, KSBool fallback) -> KSBool {
    // Booleans share the map of integers, so any stored value but 0, such as 5, reads as true.
    return GetInteger(section, key, fallback) != 0;
  });
  table.Bind<KVAppGetIntPref>(&GetInteger);
  table.Bind<KVAppGetStringPref>(&GetString);
  Table<KestViewUserInterfaceTable>::Serve().Bind<KVAppSetStringPref>(
      [](const char* section, const char* key, const char* value) {
        // Null is stored as an empty string and does not remove the entry, so `GetString` then
        // returns an empty text.
        State<Preferences>().strings[{section, key}] = value != nullptr ? value : "";
      });
}

}  // namespace host
