#include "host/runtime/host.h"

#include <vector>

#include "host/runtime/atoms.h"
#include "host/runtime/services.h"
#include "host/runtime/table.h"
#include "sdk/core.h"

namespace host {
namespace {

std::vector<std::function<void()>> gShutdownActions;

const char* GetConfiguration(KSAtom key) { return AtomName(key) == "Product" ? "Maxen" : nullptr; }

}  // namespace

Host::Host() {
  ServeTables();
  ServeErrors();
  ServeAtoms();
  ServeCallbacks();
  ServeMemory();
  ServeFixedPoint();
  ServeEncodings();
  ServeTexts();
  ServePaths();
  ServeFiles();
  ServeStreams();
  ServeCabinets();
  ServeCabinetStreams();
  ServeDates();
  ServeUUIDs();
  Table<CoreTable>::Serve().Bind<KSGetConfiguration>(&GetConfiguration);
}

Host::~Host() {
  // An action may register another.
  while (!gShutdownActions.empty()) {
    const std::function<void()> action = std::move(gShutdownActions.back());
    gShutdownActions.pop_back();
    action();
  }
}

void AtShutdown(std::function<void()> action) { gShutdownActions.push_back(std::move(action)); }

}  // namespace host
