// Suites: records of procedures, numbered from 0, that a plug-in acquires by name and version through the basic suite.
#pragma once

#include "sdk/entry.h"

/// Declares a suite, whose procedures are `Entry`s as those of a table are: its description `name##Suite`, and the
/// variable `g##name##Suite`, which every plug-in has for itself and which is null while it does not hold the suite.
#define KX_DECLARE_SUITE(name, registeredName, version, lastEntry) \
  inline HFT g##name##Suite = nullptr;                             \
  struct name##Suite {                                             \
    static constexpr const char* kName = registeredName;           \
    static constexpr int32_t kVersion = version;                   \
    static constexpr int kLastEntry = lastEntry;                   \
    static HFT& Imported() { return g##name##Suite; }              \
  }
