// The progress of an export run, and its cancelling.
#pragma once

#include "export/core/run/status_procs.h"

class RTFContext;

/// Shows nothing for a single page. A bar that is still shown ends with the monitor.
class RTFStatusMon : public CmiAlloc {
 public:
  /// `procs` may be null. With `twoPasses`, the bar runs once over both passes and not once for each.
  explicit RTFStatusMon(const KVStatusMonitorProcs* procs, bool showTexts = true, bool twoPasses = false)
      : procs_(procs), showTexts_(showTexts), twoPasses_(twoPasses) {}
  RTFStatusMon(const RTFStatusMon&) = delete;
  RTFStatusMon& operator=(const RTFStatusMon&) = delete;
  ~RTFStatusMon();

  void Begin(int32_t pageCount);
  /// Moves the bar on to `page`, never back. Raises `kErrCancelled` when the run is to stop.
  void UpdatePage(const RTFContext& ctx, int32_t page);
  /// Lets the bar start over for the next pass.
  void ResetPageCounter() { counter_ = 0; }
  /// Ends the bar of a run that has finished.
  void End();

  /// Ignores an empty text.
  void SetText(const CKSText& text);
  void ReportError(KVReportType type, KSErrorCode code) const { procs_.ReportError(type, code); }

 private:
  void Advance(int32_t page, bool collecting);

  StatusProcs procs_;
  CKSText text_;  ///< The host may go on showing it.
  int32_t counter_ = 0;
  int32_t pageCount_ = 0;
  bool showTexts_;
  bool twoPasses_;
  bool shown_ = false;
};
