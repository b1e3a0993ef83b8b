// At the border to the host, every failure is a host error.
#pragma once

#include <utility>

#include "foundation/errors/guard.h"

/// Inside a catch block: the host's code for what was caught. A `CErr` without one gives its message id.
KSErrorCode CodeOfCurrentException() noexcept;

/// Runs `work` in a guard. Returns the code of whatever ended it early, or 0.
template <typename Work>
KSErrorCode CatchError(Work&& work) noexcept {
  try {
    const _miExceptionPushPop guard;
    std::forward<Work>(work)();
    return 0;
  } catch (...) {
    return CodeOfCurrentException();
  }
}

/// Returns what `work` returns. Any failure is raised as a host error, once `work` has cleaned up after itself.
template <typename Work>
auto RaiseErrors(Work&& work) {
  decltype(work()) result{};
  if (const KSErrorCode code = CatchError([&] { result = std::forward<Work>(work)(); })) miRaise(code);
  return result;
}
