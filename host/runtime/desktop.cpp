/*
 * Gives a plug-in its own file's path, hands back the caller's fallback for a resource string, and
 * answers null where a window is asked for.
 */
#include "host/runtime/desktop.h"

#include "host/runtime/plug_in.h"
#include "host/runtime/table.h"
#include "sdk/unix.h"

namespace host {

void ServeDesktop() {
  const auto table = Table<UnixTable>::Serve();
  table.Bind<UnixGetPlugInFileName>([](KSExtension plugIn) { return plugIn->path.c_str(); });
  table.Bind<UnixGetResourceString>(
      [](void* /*window*/, const char* /*key*/, const char* fallback) { return fallback; });
  table.Bind<UnixGetModalParent>([](KVDoc /*view*/) -> void* { return nullptr; });
  table.Bind<UnixGetAppWindow>([]() -> void* { return nullptr; });
}

}  // namespace host
