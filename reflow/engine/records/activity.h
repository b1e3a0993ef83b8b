// What Reflow is in the middle of. The host may call back into it from any of its own calls.
#pragma once

#include <cstdint>
#include <utility>

/// While it is set, requests to reflow are turned down.
inline bool gDoNotReflow = false;

/// Sets a flag for the length of its scope.
class ScopedFlag {
 public:
  explicit ScopedFlag(bool& flag) : flag_(flag), previous_(std::exchange(flag, true)) {}
  ScopedFlag(const ScopedFlag&) = delete;
  ScopedFlag& operator=(const ScopedFlag&) = delete;
  ~ScopedFlag() { flag_ = previous_; }

 private:
  bool& flag_;
  bool previous_;
};

/// Marks the reflow or the undo of a page as being in progress.
class InReflowScope {
 public:
  InReflowScope() { ++sInReflowCount; }
  InReflowScope(const InReflowScope&) = delete;
  InReflowScope& operator=(const InReflowScope&) = delete;
  ~InReflowScope() { --sInReflowCount; }

  static bool IsAnyOpen() { return sInReflowCount > 0; }

 private:
  static inline int32_t sInReflowCount = 0;
};
