/*
 * Wraps the host's callback record so that callers need no null checks of their own. The
 * constructor copies the record and also the progress procedures it points to, so the caller's
 * structures need not stay alive, but the data pointers that are passed back to the host must
 * remain valid. Each call tests its procedure first.
 */
#include "export/core/run/status_procs.h"

#include "export/core/writer/markup.h"
#include "foundation/errors/guard.h"
#include "sdk/kest_view.h"

StatusProcs::StatusProcs(const KVStatusMonitorProcs* procs) {
  if (procs != nullptr) procs_ = *procs;
  if (procs_.progress != nullptr) progress_ = *procs_.progress;
}

void StatusProcs::Begin(int32_t duration) const {
  if (progress_.begin != nullptr) progress_.begin(procs_.progressData);
  if (progress_.setDuration != nullptr) progress_.setDuration(duration, procs_.progressData);
}

void StatusProcs::SetValue(int32_t value) const {
  if (progress_.setValue != nullptr) progress_.setValue(value, procs_.progressData);
}

void StatusProcs::SetText(const CKSText& text) const {
  if (progress_.setText != nullptr) progress_.setText(text.get(), procs_.progressData);
}

void StatusProcs::End() const {
  if (progress_.end != nullptr) progress_.end(procs_.progressData);
}

void StatusProcs::CheckCancel() const {
  if (CanCancel() && procs_.cancel(procs_.cancelData)) miRaise(kErrCancelled);
}

void StatusProcs::ReportError(KVReportType type, KSErrorCode code) const {
  if (CanReport()) procs_.report(type, code, nullptr, nullptr, nullptr, procs_.reportData);
}

void StatusProcs::ReportMessage(StrIDS id, ScopedCab details) const {
  if (!CanReport()) return;
  CKSText message(id);
  // `detach` and `release` hand the text and the details over to the host. After the early return
  // above, `details` still frees what it holds.
  procs_.report(KVReportType::kMessage, 0, message.detach(), nullptr, details.release(), procs_.reportData);
}

KVStatusMonitorProcs GetViewerStatusProcs() {
  KVStatusMonitorProcs procs;
  procs.progress = KVAppGetProgressMonitor(&procs.progressData);
  procs.cancel = KVAppGetCancelProc(&procs.cancelData);
  procs.report = KVAppGetReportProc(&procs.reportData);
  return procs;
}

CKSText PageProgressText(StrIDS activity, int32_t page, int32_t pageCount) {
  constexpr std::string_view kPlaceholder = "%d";
  miString position = CKSText(IDS_PAGE_N_OF_PAGES).getmiString(CKSText::kInterface);
  for (const int32_t number : {page, pageCount}) {
    // Each number replaces the first placeholder that is left, so the page goes in before the
    // count: "%d / %d" with 3 and 10 becomes "3 / 10". Without a placeholder left, the number is
    // dropped.
    const size_t place = position.find(kPlaceholder);
    if (place != miString::npos) position.replace(place, kPlaceholder.size(), Markup(number));
  }
  CKSText text(activity);
  text += CKSText(position.c_str(), CKSText::kInterface);
  return text;
}
