/*
 * Connects the procedures that plug-ins call for progress, cancelling and reports with the
 * viewer's Status. Progress calls go through Change or directly to Status::Show, which stores the
 * new state and informs the listener; TakeReport appends to the list of reports. The same
 * procedures are handed out together by StatusMonitor and one by one through the table.
 */
#include "host/viewer/status.h"

#include "host/runtime/errors.h"
#include "host/runtime/host.h"
#include "host/runtime/owned.h"
#include "host/runtime/table.h"
#include "host/runtime/texts.h"
#include "host/viewer/viewer.h"
#include "sdk/kest_view.h"

namespace host {
namespace {

// Alters one field of a copy and passes the whole on to Show, so the listener is told even when
// the value is the same.
template <auto Member, typename Value>
void Change(Value value) {
  Progress progress = State<Status>().progress;
  progress.*Member = std::move(value);
  State<Status>().Show(std::move(progress));
}

// Beginning resets value, duration and text, while ending clears just `running`: after a duration
// of 10 and a value of 4, those two remain.
KVProgressMonitorRec gProgressMonitor{
    .begin = [](void* /*data*/) { State<Status>().Show({.running = true}); },
    .end = [](void* /*data*/) { Change<&Progress::running>(false); },
    .setDuration = [](int32_t duration, void* /*data*/) { Change<&Progress::duration>(duration); },
    .setValue = [](int32_t value, void* /*data*/) { Change<&Progress::value>(value); },
    .setText = [](KSConstText text, void* /*data*/) { Change<&Progress::text>(Utf8(text)); },
};

// Unlike the listener, isCancelled must not be empty, since it is called without a check.
KSBool IsCancelled(void* /*data*/) { return State<Status>().isCancelled(); }

KSBool AppendDetail(KSCab lines, const char* key, KSCabValueType type, void* text) {
  if (type == KSCabValueType::kText)
    static_cast<std::string*>(text)->append(" ").append(Utf8(KSCabGetText(lines, key)));
  return true;
}

void TakeReport(KVReportType type, KSErrorCode code, KSText message, KSText /*replacement*/, KSCab details,
                void* /*data*/) {
  // The message and the details are owned from here on, so their text has to be copied into the
  // report before the return.
  const OwnedText ownedMessage(message);
  const OwnedCab ownedDetails(details);
  std::string text = message != nullptr ? Utf8(message) : Error(code).what();
  if (KSCab lines = KSCabGetCab(details, "MoreText")) KSCabEnum(lines, &AppendDetail, &text);
  State<Status>().reports.push_back({type, code, std::move(text)});
}

/// None of the procedures has data of its own.
template <typename Procedure>
Procedure WithoutData(Procedure procedure, void** data) {
  if (data != nullptr) *data = nullptr;
  return procedure;
}

}  // namespace

void Status::Show(Progress changed) {
  // Stored before the listener runs, so that one reading the Status sees the new progress.
  progress = std::move(changed);
  if (listener) listener(progress);
}

KVStatusMonitorProcs StatusMonitor() {
  return {.progress = &gProgressMonitor, .cancel = &IsCancelled, .report = &TakeReport};
}

void ServeStatus() {
  const auto table = Table<KestViewTable>::Serve();
  table.Bind<KVAppGetProgressMonitor>([](void** data) { return WithoutData(&gProgressMonitor, data); });
  table.Bind<KVAppGetCancelProc>([](void** data) { return WithoutData(&IsCancelled, data); });
  table.Bind<KVAppGetReportProc>([](void** data) { return WithoutData(&TakeReport, data); });
}

}  // namespace host
