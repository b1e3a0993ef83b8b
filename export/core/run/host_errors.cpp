/*
 * Rethrows the exception being handled so that its type picks the host code, with a catch-all for
 * types not named here.
 */
#include "export/core/run/host_errors.h"

#include <new>

#include "errors.h"

namespace {

KSErrorCode RawCodeOfCurrentException() {
  try {
    throw;
  } catch (const _miExceptionInfo&) {
    return KSGetExceptionErrorCode();
  } catch (const CErr& error) {
    if (error.getID() == IDS_ErrMemory) return kErrNoMemory;
    return error.getErrorCode() != 0 ? error.getErrorCode() : KSErrorCode{error.getID()};
  } catch (const std::bad_alloc&) {
    return kErrNoMemory;
  } catch (...) {
    return kErrGeneral;
  }
}

}  // namespace

KSErrorCode CodeOfCurrentException() noexcept {
  const KSErrorCode code = RawCodeOfCurrentException();
  // `CatchError` reports success as 0, so a failure must not leave here with that code.
  return code != 0 ? code : kErrGeneral;
}
