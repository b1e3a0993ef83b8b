/*
 * Answers the plug-ins' questions about the switches in `Features`, reading them anew at each call
 * so that a change takes effect at once.
 */
#include "host/viewer/features.h"

#include "host/runtime/host.h"
#include "host/runtime/paths.h"
#include "host/runtime/table.h"
#include "host/viewer/viewer.h"
#include "sdk/feat.h"

namespace host {

void ServeFeatures() {
  const auto table = Table<FeatTable>::Serve();
  table.Bind<FeatDebugNotesEnabled>([]() -> KSBool { return State<Features>().debugNotes; });
  table.Bind<FeatHasOutputPath>([]() -> KSBool { return State<Features>().outputPath.has_value(); });
  table.Bind<FeatAcquireOutputPath>([](KSFileSys* fileSys) {
    const std::optional<std::string>& path = State<Features>().outputPath;
    // The file system is stored even when there is no output path; the null result alone tells the
    // caller so. Otherwise `release` leaves the path to the caller.
    if (fileSys != nullptr) *fileSys = DefaultFileSys();
    return path ? NewPath(*path).release() : nullptr;
  });
}

}  // namespace host
