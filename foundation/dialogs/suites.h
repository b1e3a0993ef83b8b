// The dialog manager's suites, which are acquired together on first use and held until the host stops serving them.
#pragma once

#include "sdk/uit.h"
#include "sdk/wdg.h"

/// Does its work once in a process: a suite that was missing then, or has been released since, stays null.
void AcquireWDGSuitesFromCKestWDGDialog();

// The getters acquire the suites when they have to, and give null for one that is not to be had.
#define KX_SUITE(name, getter)                                           \
  inline HFT getter() {                                                  \
    if (g##name##Suite == nullptr) AcquireWDGSuitesFromCKestWDGDialog(); \
    return g##name##Suite;                                               \
  }
#include "foundation/dialogs/suites.def"
#undef KX_SUITE
