/*
 * Maps the result and error of an attempt to the host's status and report type. Cancelling counts
 * as its own status and is reported as a message, not an error.
 */
#include "export/core/conversion/outcome.h"

#include "export/core/run/status_procs.h"

KVConversionStatus Outcome::Status() const {
  if (error == kErrCancelled) return KVConversionStatus::kCancelled;
  // Returning false without an error is also a failure.
  return converted && error == 0 ? KVConversionStatus::kSuccess : KVConversionStatus::kFailed;
}

bool Outcome::ReportError(const KVStatusMonitorProcs* monitor) const noexcept {
  const StatusProcs status(monitor);
  if (error == 0 || !status.CanReport()) return false;
  const KVReportType type = error == kErrCancelled ? KVReportType::kMessage : KVReportType::kError;
  miIgnoreErrors([&] { status.ReportError(type, error); });
  return true;
}
