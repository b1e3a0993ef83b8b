#include "host/viewer/reflow.h"

#include <string_view>
#include <utility>

#include "host/pdf/page.h"
#include "host/runtime/errors.h"
#include "host/runtime/fixed.h"
#include "host/runtime/host.h"
#include "host/runtime/table.h"
#include "host/siblings/tagwright/tagwright.h"
#include "host/viewer/alerts.h"
#include "host/viewer/features.h"
#include "host/viewer/registry.h"
#include "host/viewer/viewer.h"
#include "sdk/tectra.h"

namespace host {
namespace {

/// Ends a plug-in's going back and forth between two zooms.
constexpr int kMaxZoomChanges = 8;
constexpr std::string_view kErrorNotePrefix = "Reflow error:  ";

void SetProcedures(const ReflowProcsRec* procedures) {
  State<ReflowProcsRec>() = *procedures;
  WhenCodeUnloads(procedures->reflowPage, [] { State<ReflowProcsRec>() = {}; });
}

/// The plug-in tells why it refuses a page in an alert, and most reasons only in a debug note. While this lives, those
/// notes are on, and the latest alert is kept.
class ReasonCatcher {
 public:
  ReasonCatcher()
      : hadDebugNotes_(std::exchange(State<Features>().debugNotes, true)), firstAlert_(State<Alerts>().shown.size()) {}
  ReasonCatcher(const ReasonCatcher&) = delete;
  ReasonCatcher& operator=(const ReasonCatcher&) = delete;
  ~ReasonCatcher() { State<Features>().debugNotes = hadDebugNotes_; }

  std::string Reason() const {
    const std::vector<Alert>& shown = State<Alerts>().shown;
    if (shown.size() <= firstAlert_) return "";
    const std::string& message = shown.back().message;
    return message.substr(message.starts_with(kErrorNotePrefix) ? kErrorNotePrefix.size() : 0);
  }

 private:
  bool hadDebugNotes_;
  size_t firstAlert_;
};

/// Why the plug-in turns down the document that shows a page, as far as the viewer can tell.
std::string WhyNotReflowable(Document& document) {
  if (document.IsDynamicForm()) {
    return "It belongs to a dynamic form, which only its own program can draw.";
  }
  if (!document.IsTagged() && FindTable(TectraTable::kName, TectraTable::kVersion) == nullptr) {
    return "It has no tags, and nothing here can infer them.";
  }
  return "It was refused before.";
}

bool AskUntilZoomSettles(View& view, Page& page, double windowWidth) {
  for (int changes = 0; changes <= kMaxZoomChanges; ++changes) {
    const KSFixed zoom = view.zoom;
    if (ReflowProcedures().reflowPage(page.Handle(), ToFixed(windowWidth / ToDouble(zoom)))) return true;
    if (view.zoom == zoom) break;
  }
  return false;
}

}  // namespace

const ReflowProcsRec& ReflowProcedures() { return State<ReflowProcsRec>(); }

ReflowOutcome ReflowPage(View& view, int32_t pageNumber, double windowWidth) {
  Page& page = view.document.PageAt(pageNumber);
  view.GoToPage(pageNumber);
  if (ReflowProcedures().reflowPage == nullptr) return {.reason = "No plug-in offers to reflow pages."};
  const ReasonCatcher catcher;
  bool reflowed = false;
  const std::optional<Error> error = Try([&] {
    if (!ReflowProcedures().canReflow(view.document.Handle())) Fail(WhyNotReflowable(view.document));
    // The plug-in changes this page alone.
    const PageLayoutEdits edits(view.document);
    reflowed = AskUntilZoomSettles(view, page, windowWidth);
  });
  if (reflowed) return {.reflowed = true};
  return {.reason = error ? error->what() : catcher.Reason()};
}

bool Unreflow(View& view) {
  bool restored = false;
  if (ReflowProcedures().unreflow != nullptr) {
    Try([&] {
      const PageLayoutEdits edits(view.document);
      restored = ReflowProcedures().unreflow(view.document.Handle());
    });
  }
  return restored;
}

void ServeReflow() { Table<KestViewUserInterfaceTable>::Serve().Bind<KVAppSetReflowProcs>(&SetProcedures); }

}  // namespace host
