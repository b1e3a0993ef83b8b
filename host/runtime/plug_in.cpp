#include "host/runtime/plug_in.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <filesystem>

#include "host/runtime/atoms.h"
#include "host/runtime/errors.h"
#include "host/runtime/host.h"
#include "host/runtime/live_handles.h"
#include "host/runtime/services.h"
#include "host/runtime/table.h"
#include "sdk/core.h"

namespace host {
namespace {

HandleCount gLiveCallbacks("callback");

struct Loaded {
  std::vector<KSExtension> plugIns;
  std::vector<std::function<void(KSExtension)>> unloadObservers;
};

std::filesystem::path ProgramPath() { return std::filesystem::read_symlink("/proc/self/exe"); }

HFTEntry CreateCallback(KSExtension owner, HFTEntry procedure) {
  if (owner != nullptr && procedure != nullptr) {
    owner->callbacks.push_back(procedure);
    gLiveCallbacks.Add(1);
  }
  return procedure;
}

void DestroyCallback(HFTEntry callback) {
  for (KSExtension plugIn : State<Loaded>().plugIns) {
    const auto found = std::ranges::find(plugIn->callbacks, callback);
    if (found == plugIn->callbacks.end()) continue;
    plugIn->callbacks.erase(found);
    gLiveCallbacks.Add(-1);
    return;
  }
}

void Require(bool succeeded, const std::string& path, const char* step) {
  if (!succeeded) Fail("The plug-in " + path + " failed at " + step + ".");
}

}  // namespace

PlugIn::PlugIn(const std::string& path, Stage stage) {
  State<Loaded>().plugIns.push_back(&record_);
  const std::optional<Error> failure = Try([&] {
    Open(path);
    SetUp();
    if (stage == Stage::kInitialized) Initialize();
  });
  lifelongCallbacks_ = record_.callbacks;
  if (failure) {
    Unload();
    throw Error(*failure);
  }
}

PlugIn::~PlugIn() { Unload(); }

void* PlugIn::Symbol(const char* name) const { return dlsym(record_.module, name); }

void PlugIn::Open(const std::string& path) {
  record_.path = path.empty() ? ProgramPath().string() : path;
  record_.module = dlopen(path.empty() ? nullptr : path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (record_.module == nullptr) Fail(std::string("Cannot load a plug-in: ") + dlerror());
  // The toolkit cannot be unloaded cleanly, so once a plug-in has brought it in it stays, as it would in a viewer.
  dlopen("libgtk-x11-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

void PlugIn::SetUp() {
  const auto enter = reinterpret_cast<PIMainProc>(Symbol("PlugInMain"));
  uint32_t version = 0;
  PISetupProc setUp = nullptr;
  Require(enter != nullptr && enter(kHandshakeVersion, &version, &setUp, &record_.module), record_.path, "its entry");

  PISetupRec record{.extension = &record_, .core = CoreTable::Imported()};
  Require(setUp(version, &record), record_.path, "set-up");
  handshake_ = record.handshake;
}

void PlugIn::Initialize() {
  PIHandshakeRec record{.applicationName = Atom("Kestrix")};
  Require(handshake_(kHandshakeVersion, &record), record_.path, "the handshake");
  record_.name = record.name;

  const auto run = [](PILifeCycleProc step) { return step == nullptr || step(); };
  Require(run(record.exportHFTs), record_.path, "the export of its tables");
  Require(run(record.importHFTs), record_.path, "the import of the host's tables");
  unload_ = record.unload;
  Require(run(record.init), record_.path, "initialisation");
}

void PlugIn::Unload() noexcept {
  for (const auto& observer : std::vector(State<Loaded>().unloadObservers)) Try([&] { observer(&record_); });
  if (unload_ != nullptr) Try(unload_);
  while (!record_.cleanUps.empty()) {
    const std::function<void()> cleanUp = std::move(record_.cleanUps.back());
    record_.cleanUps.pop_back();
    Try(cleanUp);
  }
  std::ranges::for_each(lifelongCallbacks_, DestroyCallback);
  // Its static objects may still give handles back.
  if (record_.module != nullptr) dlclose(record_.module);
  std::erase(State<Loaded>().plugIns, &record_);
}

std::string PlugInPath(const std::string& name) {
  return ProgramPath().parent_path().parent_path() / "lib" / (name + ".so");
}

KSExtension PlugInAt(const void* address) {
  Dl_info info;
  void* library = nullptr;
  if (dladdr1(address, &info, &library, RTLD_DL_LINKMAP) == 0) return nullptr;
  for (KSExtension plugIn : State<Loaded>().plugIns) {
    void* own = nullptr;
    if (plugIn->module != nullptr && dlinfo(plugIn->module, RTLD_DI_LINKMAP, &own) == 0 && own == library)
      return plugIn;
  }
  return nullptr;
}

void AtUnload(KSExtension plugIn, std::function<void()> action) {
  if (plugIn == nullptr) return AtShutdown(std::move(action));
  plugIn->cleanUps.push_back(std::move(action));
}

void BeforeEachUnload(std::function<void(KSExtension)> action) {
  State<Loaded>().unloadObservers.push_back(std::move(action));
}

void ServeCallbacks() {
  const auto table = Table<CoreTable>::Serve();
  table.Bind<KSCallbackCreate>(&CreateCallback);
  table.Bind<KSCallbackDestroy>(&DestroyCallback);
}

}  // namespace host
