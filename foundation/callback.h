// Procedures wrapped for the host.
#pragma once

#include "foundation/entry/plug_in_main.h"
#include "foundation/errors/guard.h"
#include "sdk/core.h"

/// A procedure as the host's untyped entries take it.
template <typename Procedure>
HFTEntry miUntyped(Procedure procedure) {
  return reinterpret_cast<HFTEntry>(procedure);
}

/// A callback that lives until `miDestroyCallback`, or until the plug-in is unloaded.
template <typename Procedure>
Procedure miCreateCallback(Procedure procedure) {
  return reinterpret_cast<Procedure>(KSCallbackCreate(gExtensionID, miUntyped(procedure)));
}

/// Destroys `callback`, if it is set, and clears it.
template <typename Procedure>
void miDestroyCallback(Procedure& callback) noexcept {
  if (callback != nullptr) miIgnoreErrors([&] { KSCallbackDestroy(miUntyped(callback)); });
  callback = nullptr;
}

/// Holds one callback for as long as it lives.
template <typename Procedure>
class CallBackProc {
 public:
  explicit CallBackProc(Procedure procedure) : callback_(miCreateCallback(procedure)) {}
  CallBackProc(const CallBackProc&) = delete;
  CallBackProc& operator=(const CallBackProc&) = delete;
  ~CallBackProc() { miDestroyCallback(callback_); }

  Procedure get() const { return callback_; }

 private:
  Procedure callback_;
};
