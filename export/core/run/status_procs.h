// The host's procedures for progress, cancelling and reporting.
#pragma once

#include <cstdint>

#include "foundation/holders.h"
#include "foundation/text/ks_text.h"
#include "sdk/conversion.h"

/// Calls into a status-monitor record. Whatever is missing, be it the record itself, is skipped.
class StatusProcs {
 public:
  explicit StatusProcs(const KVStatusMonitorProcs* procs);

  const KVProgressMonitorRec& Progress() const { return progress_; }
  void Begin(int32_t duration) const;
  void SetValue(int32_t value) const;
  void SetText(const CKSText& text) const;
  void End() const;

  bool CanCancel() const { return procs_.cancel != nullptr; }
  /// Raises `kErrCancelled` when the user wants to stop.
  void CheckCancel() const;

  bool CanReport() const { return procs_.report != nullptr; }
  void ReportError(KVReportType type, KSErrorCode code) const;
  /// `details` may be null.
  void ReportMessage(StrIDS id, ScopedCab details = nullptr) const;

 private:
  KVStatusMonitorProcs procs_;
  KVProgressMonitorRec progress_;
};

/// The viewer's own procedures, for work that no conversion call has brought any for.
KVStatusMonitorProcs GetViewerStatusProcs();

/// The message `activity`, followed by "page 3 of 10".
CKSText PageProgressText(StrIDS activity, int32_t page, int32_t pageCount);
