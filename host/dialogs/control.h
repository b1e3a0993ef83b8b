// What dialogs and their items have in common.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "host/dialogs/drawing.h"
#include "host/runtime/errors.h"
#include "sdk/wdg.h"

struct _Opaque_WDGNotifier {
  std::string_view type;
  WDGItemRef sender = nullptr;
};

struct _Opaque_WDGTracker {
  WDGAction action = WDGAction::kClick;
  WDGVirtualKey key = WDGVirtualKey::kNone;
};

namespace host {

using Notifier = _Opaque_WDGNotifier;
using Tracker = _Opaque_WDGTracker;

/// `Self` derives from this, and has the defaults `DefaultDraw`, `DefaultTrack` and `DefaultNotify`. An error that a
/// plug-in's procedure lets out is raised again.
template <typename Self, typename Opaque>
struct Control : Opaque {
  using Ref = Opaque*;

  Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  ~Control() = default;

  /// Raises for null, and for one that has been destroyed.
  static Self& From(Ref handle) {
    if (handle == nullptr || static_cast<Self*>(handle)->destroyed) Raise(kErrBadParameter);
    return *static_cast<Self*>(handle);
  }

  /// False when `init`, which may be null, refuses.
  bool Initialize(WDGInitProc<Ref> init, void* data) {
    userData = data;
    KSErrorCode result = 0;
    if (init != nullptr) Call([&] { result = init(this); });
    return result == 0;
  }

  void Draw(Drawer& drawer) {
    Call([&] { drawProc != nullptr ? drawProc(this, &drawer) : self().DefaultDraw(drawer); });
  }

  /// Whether the event is to be acted on.
  bool Track(Tracker tracker) {
    bool wanted = false;
    Call([&] { wanted = trackProc != nullptr ? trackProc(this, &tracker) != 0 : self().DefaultTrack(tracker); });
    return wanted;
  }

  void Notify(Notifier notifier) {
    Call([&] { notifyProc != nullptr ? notifyProc(this, &notifier) : self().DefaultNotify(notifier); });
  }

  /// Raises when it comes a second time, from inside the destroy procedure too.
  void Destroy() {
    if (std::exchange(ending, true)) Fail("A dialog or an item was destroyed twice.");
    if (destroyProc != nullptr) Call([&] { destroyProc(this); });
    destroyed = true;
  }

  std::u16string text;
  WDGRect bounds;
  bool visible = true;
  bool ending = false;
  bool destroyed = false;
  void* userData = nullptr;
  WDGDrawProc<Ref> drawProc = nullptr;
  WDGTrackProc<Ref> trackProc = nullptr;
  WDGNotifyProc<Ref> notifyProc = nullptr;
  WDGDestroyProc<Ref> destroyProc = nullptr;

 private:
  Self& self() { return static_cast<Self&>(*this); }

  static void Call(const std::function<void()>& procedure) {
    if (const std::optional<Error> error = Try(procedure)) Raise(error->code());
  }
};

}  // namespace host
