// How a conversion ended, and how the host learns of it.
#pragma once

#include "export/core/run/host_errors.h"
#include "sdk/conversion.h"

struct Outcome {
  KVConversionStatus Status() const;
  /// Reports the error, if there is one and `monitor`, which may be null, takes reports. Returns whether it did.
  bool ReportError(const KVStatusMonitorProcs* monitor) const noexcept;

  bool converted = false;
  KSErrorCode error = 0;
};

/// Runs `convert`, which returns whether it converted anything, and lets no error out.
template <typename Convert>
Outcome Attempt(Convert convert) noexcept {
  Outcome outcome;
  outcome.error = CatchError([&] { outcome.converted = convert(); });
  return outcome;
}

/// The same, but reports an error and gives the result for the host.
template <typename Convert>
KVConversionStatus AttemptAndReport(const KVStatusMonitorProcs* monitor, Convert convert) noexcept {
  const Outcome outcome = Attempt(convert);
  outcome.ReportError(monitor);
  return outcome.Status();
}
