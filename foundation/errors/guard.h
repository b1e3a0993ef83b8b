// Host errors as C++ exceptions.
#pragma once

#include <utility>

#include "plug_in_policy.h"
#include "sdk/core.h"

/// What a host raise inside a guard is thrown as. Its catcher asks `KSGetExceptionErrorCode` for the code.
struct _miExceptionInfo {};

[[noreturn]] void miThrowExceptionToHandler(void* data);

/// While it lives, a host raise is thrown as `_miExceptionInfo`. Guards nest strictly.
class _miExceptionPushPop {
 public:
  _miExceptionPushPop() { KSPushExceptionFrame(nullptr, &miThrowExceptionToHandler); }
  _miExceptionPushPop(const _miExceptionPushPop&) = delete;
  _miExceptionPushPop& operator=(const _miExceptionPushPop&) = delete;
  ~_miExceptionPushPop() { KSPopExceptionFrame(); }
};

/// Raises a host error.
[[noreturn]] void miRaise(KSErrorCode code);

/// Fails with a host error in this plug-in's manner: `ksraise_error` in Ruvelo, a raise in Reflow.
[[noreturn]] void miThrowHostError(KSErrorCode code);

/// Fails for lack of memory in this plug-in's manner: `general_error` in Ruvelo, a raise in Reflow.
[[noreturn]] void miThrowOutOfMemory();

/// The same, as `operator new` fails: `std::bad_alloc` in Ruvelo, a raise in Reflow.
[[noreturn]] void miThrowBadAlloc();

/// Runs `work` in a guard. Returns the code that was raised in it, or 0. Other exceptions pass.
template <typename Work>
KSErrorCode miTry(Work&& work) {
  try {
    const _miExceptionPushPop guard;
    std::forward<Work>(work)();
    return 0;
  } catch (const _miExceptionInfo&) {
    return KSGetExceptionErrorCode();
  }
}

/// Returns what `work` returns. A host raise leaves it as `ksraise_error` in Ruvelo, and passes on as it is in Reflow.
template <typename Work>
decltype(auto) miGuarded(Work&& work) {
  if constexpr (kConvertsHostErrors) {
    try {
      const _miExceptionPushPop guard;
      return std::forward<Work>(work)();
    } catch (const _miExceptionInfo&) {
      miThrowHostError(KSGetExceptionErrorCode());
    }
  } else {
    return std::forward<Work>(work)();
  }
}

/// Makes `code` the one that `KSGetExceptionErrorCode` gives.
void miRestoreErrorCode(KSErrorCode code) noexcept;

/// For destructors, and for callbacks whose caller cannot take an exception: nothing leaves `work`.
template <typename Work>
void miIgnoreErrors(Work&& work) noexcept {
  const KSErrorCode outerCode = KSGetExceptionErrorCode();
  try {
    const _miExceptionPushPop guard;
    std::forward<Work>(work)();
  } catch (...) {
    // This may be the clean-up behind an error whose catcher has yet to ask for its code.
    miRestoreErrorCode(outerCode);
  }
}
