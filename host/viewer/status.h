// The viewer's progress bar, its cancel button, and the reports that plug-ins make of their work.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sdk/conversion.h"

namespace host {

struct Progress {
  bool running = false;
  int32_t value = 0;
  int32_t duration = 0;
  std::string text;
};

struct Report {
  KVReportType type = KVReportType::kMessage;
  KSErrorCode code = 0;
  /// In UTF-8: the plug-in's message or the error's own, and then any details.
  std::string text;
};

/// Kept in `State`.
struct Status {
  Progress progress;
  /// Told of every change to `progress`. May be empty.
  std::function<void(const Progress&)> listener;
  /// Whether the user wants the work to stop.
  std::function<bool()> isCancelled = [] { return false; };
  std::vector<Report> reports;

  void Show(Progress changed);
};

/// The procedures through which a plug-in reaches the `Status`.
KVStatusMonitorProcs StatusMonitor();

}  // namespace host
