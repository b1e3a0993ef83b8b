#include "host/cli/session.h"

#include <cerrno>
#include <fstream>

#include "host/cli/command.h"
#include "host/cli/terminal.h"
#include "host/pdf/diagnostics.h"
#include "host/runtime/errors.h"
#include "host/siblings/tagwright/table_notes.h"
#include "host/viewer/alerts.h"
#include "host/viewer/features.h"
#include "host/viewer/notifications.h"

namespace host {
namespace {

std::string ReadPassword(const std::string& path) {
  std::ifstream file(path);
  if (!file) Raise(SystemErrorCode(errno));
  std::string line;
  std::getline(file, line);
  if (line.ends_with('\r')) line.pop_back();
  return line;
}

}  // namespace

Session::Session(const Arguments& arguments) : arguments_(arguments) {
  ShowPDFWarnings(arguments.Has(kVerboseOption));
  tagwright::ShowTableNotes(arguments.Has(kVerboseOption));
  State<Features>().debugNotes = arguments.Has(kVerboseOption);
  State<Alerts>().listener = [](const Alert& alert) { Say(alert.message); };
  State<Status>().listener = &ShowProgress;
  State<Status>().isCancelled = &WasInterrupted;
  for (const char* name : {"Ruvelo", "Reflow"}) plugIns_.emplace_back(PlugInPath(name));
  Notify(kAppDidInitialize);
}

Session::~Session() {
  ShowProgress({});
  if (view_ != nullptr) Try([this] { CloseView(*view_); });
}

View& Session::OpenInput() {
  std::string password;
  if (const std::optional<std::string> file = arguments_.Value(kPasswordFileOption)) {
    Concerning(*file, [&] { password = ReadPassword(*file); });
  }
  const std::string& path = arguments_.Operands().front();
  Concerning(path, [&] { view_ = &OpenView(path, password); });
  return *view_;
}

void Session::RequirePage(int page) const {
  const int last = view_->document.PageCount();
  if (page > last) throw UsageError(arguments_.Operands().front() + ": The last page is " + std::to_string(last) + ".");
}

void Concerning(const std::string& subject, const std::function<void()>& work) {
  const std::optional<Error> error = Try(work);
  if (!error) return;
  if (error->code() == kErrCancelled) Raise(kErrCancelled);
  Fail(subject + ": " + error->what());
}

}  // namespace host
