/*
 * Runs the procedures that plug-ins have left for idle moments, first those meant to run once and
 * then the repeated ones. Each call is wrapped in `Try`, so an error in one does not keep the
 * others from running.
 */
#include "host/viewer/idle_time.h"

#include "host/runtime/errors.h"
#include "host/runtime/host.h"
#include "host/runtime/table.h"
#include "host/viewer/registry.h"
#include "host/viewer/viewer.h"
#include "sdk/kest_view_ui.h"

namespace host {
namespace {

struct IdleProcedures {
  Registry<KVIdleProc> repeated;
  Registry<KVIdleProc> once;
};

}  // namespace

void Idle() {
  IdleProcedures& procedures = State<IdleProcedures>();
  procedures.once.ForEach([&](KVIdleProc procedure, void* data) {
    // Taken off before the call, so that a procedure that registers itself again while it runs is
    // not struck off afterwards.
    procedures.once.Remove(procedure, data);
    Try([&] { procedure(data); });
  });
  procedures.repeated.ForEach([](KVIdleProc procedure, void* data) { Try([&] { procedure(data); }); });
}

void ServeIdleTime() {
  const auto table = Table<KestViewTable>::Serve();
  table.Bind<KVAppRegisterIdleProc>([](KVIdleProc procedure, void* data, uint32_t /*period*/) {
    State<IdleProcedures>().repeated.Add(procedure, data);
  });
  table.Bind<KVAppUnregisterIdleProc>(
      [](KVIdleProc procedure, void* data) { State<IdleProcedures>().repeated.Remove(procedure, data); });
  Table<KestViewUserInterfaceTable>::Serve().Bind<KVAppRunOnceWhenIdle>(
      [](KVIdleProc procedure, void* data) { State<IdleProcedures>().once.Add(procedure, data); });
  // Gives waiting one-time procedures their turn while the code of the plug-in about to go is
  // still loaded. It happens for whichever plug-in is unloading, and runs the procedures of all.
  BeforeEachUnload([](KSExtension /*plugIn*/) { Idle(); });
}

}  // namespace host
