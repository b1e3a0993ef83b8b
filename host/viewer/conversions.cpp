/*
 * Keeps the save-as handlers of the plug-ins and calls them on the viewer's behalf. A handler is
 * found by file extension; its settings cabinet comes from `DefaultSettings`, may pass through
 * `EditSettings` and `DescribeSettings`, and ends up in `SaveAs`. Errors from the settings
 * functions are raised again to the caller, whereas `SaveAs` turns them into a report and a
 * status.
 */
#include "host/viewer/conversions.h"

#include <span>

#include "host/pdf/document.h"
#include "host/runtime/ascii.h"
#include "host/runtime/host.h"
#include "host/runtime/paths.h"
#include "host/runtime/table.h"
#include "host/runtime/texts.h"
#include "host/viewer/notifications.h"
#include "host/viewer/registry.h"
#include "host/viewer/status.h"
#include "host/viewer/viewer.h"

namespace host {
namespace {

struct Handlers : std::vector<const KVConversionHandlerRec*> {};

// Takes over the record: once registered, it is freed here together with its filters and display
// name when the code of `convertFile` unloads. A record that is refused is not taken over.
void Register(KVConversionHandlerRec* handler) {
  if (handler == nullptr || handler->convertFile == nullptr) Raise(kErrBadParameter);
  State<Handlers>().push_back(handler);
  WhenCodeUnloads(handler->convertFile, [handler] {
    // The record leaves the list before it is freed, so no later search can come upon a dangling
    // pointer.
    std::erase(State<Handlers>(), handler);
    if (handler->displayName != nullptr) DestroyText(handler->displayName);
    KSFree(handler->filters);
    KSFree(handler);
  });
}

// Catches what the plug-in raises right at the call and raises it anew from its code.
void CallHandler(const std::function<void()>& call) {
  if (const std::optional<Error> error = Try(call)) Raise(error->code());
}

}  // namespace

// The list is a copy, but its pointers are the registered records themselves, which end when their
// plug-in unloads.
std::vector<const KVConversionHandlerRec*> ConversionHandlers() { return State<Handlers>(); }

const KVConversionHandlerRec* FindConversionHandler(std::string_view extension) {
  // When several handlers share an extension, the one registered first is chosen.
  for (const KVConversionHandlerRec* handler : State<Handlers>()) {
    for (const KVFileFilterRec& filter : std::span(handler->filters, handler->filterCount)) {
      if (SameWord(filter.extension, extension)) return handler;
    }
  }
  return nullptr;
}

OwnedCab DefaultSettings(const KVConversionHandlerRec& handler) {
  OwnedCab settings;
  if (handler.defaultSettings != nullptr) CallHandler([&] { settings.reset(handler.defaultSettings()); });
  // A handler may also return null, which is replaced by an empty cabinet just as if it had no
  // function for defaults.
  return settings ? std::move(settings) : OwnedCab(KSCabNew());
}

std::vector<std::string> DescribeSettings(const KVConversionHandlerRec& handler, KSCab settings) {
  const OwnedCab description(KSCabNew());
  if (handler.describeParameters != nullptr)
    CallHandler([&] { handler.describeParameters(settings, description.get()); });
  std::vector<std::string> lines;
  // Lines are stored under the keys "1", "2" and so on, and the next key follows from the number
  // of lines read. The first gap ends the list: with "1", "2" and "4" filled, two lines are
  // returned.
  while (KSText line = KSCabGetText(description.get(), std::to_string(lines.size() + 1).c_str())) {
    lines.push_back(Utf8(line));
  }
  return lines;
}

bool EditSettings(const KVConversionHandlerRec& handler, KSCab settings) {
  bool accepted = false;
  if (handler.settingsDialog != nullptr) {
    CallHandler([&] { accepted = handler.settingsDialog(settings, static_cast<KSAtom>(handler.idAtom)); });
  }
  return accepted;
}

KVConversionStatus SaveAs(const KVConversionHandlerRec& handler, KSCab settings, Document& document,
                          const std::string& path, KVConversionFlags flags) {
  // Declared ahead of the conversion, so that its destructor tells the plug-ins on every return
  // that the pages are no longer in use, after an error too.
  const StoredPagesScope storedPages(document.Handle());
  KVStatusMonitorProcs monitor = StatusMonitor();
  KVConversionStatus result = KVConversionStatus::kFailed;
  const std::optional<Error> error = Try([&] {
    result = handler.convertFile(settings, flags, document.Handle(), NewPath(path).get(), DefaultFileSys(), &monitor,
                                 nullptr);
  });
  // A status that the handler returns is passed on as it is, even a failure, and adds no report
  // here.
  if (!error) return result;
  State<Status>().reports.push_back({KVReportType::kError, error->code(), error->what()});
  return error->code() == kErrCancelled ? KVConversionStatus::kCancelled : KVConversionStatus::kFailed;
}

void ServeConversions() { Table<KestViewTable>::Serve().Bind<KVAppRegisterConversionHandler>(&Register); }

}  // namespace host
