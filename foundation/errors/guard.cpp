#include "foundation/errors/guard.h"

#include <exception>

void miThrowExceptionToHandler(void* /*data*/) { throw _miExceptionInfo(); }

void miRaise(KSErrorCode code) {
  KSRaise(code);
  std::terminate();  // A host that returns from a raise has broken its contract.
}

void miRestoreErrorCode(KSErrorCode code) noexcept {
  // A raise is the only way to tell the host a code.
  if (code != 0) miTry([code] { KSRaise(code); });
}
