// Loading and unloading plug-ins.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "sdk/handshake.h"

/// The host's record of one plug-in.
struct _t_KSExtensionRec {
  std::string path;
  KSModule module = nullptr;
  KSAtom name = kNoAtom;
  /// The callbacks that it has made and not destroyed.
  std::vector<HFTEntry> callbacks;
  /// What the services undo when it is unloaded, latest first.
  std::vector<std::function<void()>> cleanUps;
};

namespace host {

/// A loaded plug-in. Its destructor unloads it.
class PlugIn {
 public:
  /// How far the constructor takes it.
  enum class Stage { kSetUp, kInitialized };

  /// Loads the library at `path`; an empty path stands for the running program. Throws `Error` when it cannot be
  /// loaded or refuses this host.
  explicit PlugIn(const std::string& path, Stage stage = Stage::kInitialized);
  PlugIn(const PlugIn&) = delete;
  PlugIn& operator=(const PlugIn&) = delete;
  ~PlugIn();

  KSExtension extension() { return &record_; }
  /// An exported name, or null.
  void* Symbol(const char* name) const;

 private:
  void Open(const std::string& path);
  void SetUp();
  void Initialize();
  void Unload() noexcept;

  _t_KSExtensionRec record_;
  PIHandshakeProc handshake_ = nullptr;
  PILifeCycleProc unload_ = nullptr;
  /// Those made while it was loaded, which it need not destroy.
  std::vector<HFTEntry> lifelongCallbacks_;
};

/// The path of the plug-in `name` that was built with the running program.
std::string PlugInPath(const std::string& name);

/// The loaded plug-in whose library holds the code at `address`, or null.
KSExtension PlugInAt(const void* address);

/// Has `action` run when `plugIn` is unloaded: after its own unload callback, while its code is still there. For a
/// null `plugIn` it runs when the host ends.
void AtUnload(KSExtension plugIn, std::function<void()> action);

/// Has `action` run just before any plug-in's unload callback.
void BeforeEachUnload(std::function<void(KSExtension)> action);

}  // namespace host
