// The busy cursor, for as long as a piece of work takes.
#pragma once

#include "foundation/errors/guard.h"
#include "sdk/kest_view.h"

class WaitCursor {
 public:
  WaitCursor() : previous_(KVSysGetCursor()) { KVSysSetCursor(KVSysGetStandardCursor(kWaitCursor)); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
  ~WaitCursor() {
    miIgnoreErrors([&] { KVSysSetCursor(previous_); });
  }

 private:
  KVCursor previous_;
};
