/*
 * Turns the plug-ins' alert calls into `Alert` records, which are appended to the `Alerts` in
 * `State` and passed to the listener. A call that needs an answer then takes the next one from the
 * scripted queue, or a fixed answer when the queue is empty. Notes and document messages are only
 * recorded and use up no answer. Saved answers are kept apart from all this, in a map that
 * plug-ins write and read by key.
 */
#include "host/viewer/alerts.h"

#include "host/runtime/encodings.h"
#include "host/runtime/host.h"
#include "host/runtime/table.h"
#include "host/runtime/texts.h"
#include "host/viewer/application.h"
#include "host/viewer/viewer.h"
#include "sdk/kest_view.h"

namespace host {
namespace {

constexpr int32_t kYesButton = 1;
constexpr int32_t kNoButton = 2;

// Null becomes an empty text, so callers need not check for it first.
std::string FromInterface(const char* text) { return text != nullptr ? ToUtf8(Decode(text, kInterfaceEncoding)) : ""; }

void Show(const Alert& alert) {
  Alerts& alerts = State<Alerts>();
  // The alert is recorded before the listener runs, so the listener already finds it at the end of
  // `shown`.
  alerts.shown.push_back(alert);
  if (alerts.listener) alerts.listener(alert);
}

AlertAnswer Ask(const Alert& alert, AlertAnswer unscripted = {}) {
  // Showing comes before the look at the queue, so a listener can still push the answer to the
  // very alert it is being told of.
  Show(alert);
  std::deque<AlertAnswer>& answers = State<Alerts>().answers;
  if (answers.empty()) return unscripted;
  const AlertAnswer answer = answers.front();
  answers.pop_front();
  return answer;
}

int32_t AskSimply(int32_t icon, const char* message, const char* button1, const char* button2, const char* button3,
                  KSBool /*beep*/) {
  Alert alert{.message = FromInterface(message), .icon = icon};
  for (const char* label : {button1, button2, button3}) {
    // A null label adds no entry, so a place in `buttons` need not match a button's number: with
    // labels 1 and 3 given, label 3 is the second entry.
    if (label != nullptr) alert.buttons.push_back(FromInterface(label));
  }
  return Ask(alert).button;
}

int32_t AskWithParams(KVAlertParamsRec* params) {
  Alert alert{.message = Utf8(params->message),
              .title = Utf8(params->title),
              .icon = params->icon,
              .buttonSet = params->buttonSet,
              .parent = params->parent};
  if (params->button1Shown) alert.buttons.push_back(Utf8(params->button1Text));
  if (params->button2Shown) alert.buttons.push_back(Utf8(params->button2Text));
  if (params->button3Shown) alert.buttons.push_back(Utf8(params->button3Text));
  if (params->checkBoxShown) alert.checkBox = Utf8(params->checkBoxText);
  const AlertAnswer answer = Ask(alert);
  // The caller's state is overwritten only if the box was shown and the script sets it; otherwise
  // it keeps the value it came with.
  if (params->checkBoxShown && answer.checked) params->checkBoxState = *answer.checked;
  return answer.button;
}

}  // namespace

std::vector<std::string> Alerts::Messages() const {
  std::vector<std::string> messages;
  messages.reserve(shown.size());
  for (const Alert& alert : shown) messages.push_back(alert.message);
  return messages;
}

void ServeAlerts() {
  const auto table = Table<KestViewTable>::Serve();
  table.Bind<KVAlert>(&AskSimply);
  table.Bind<KVAlertWithParams>(&AskWithParams);
  table.Bind<KVAlertNote>([](const char* message) { Show({.message = FromInterface(message)}); });
  table.Bind<KVDocShowMessage>(
      [](KVDoc view, const char* message) { Show({.message = FromInterface(message), .parent = view}); });
  table.Bind<KVAlertConfirm>([](const char* question) -> KSBool {
    // With an empty queue the answer is button 2, which is not `kYesButton`, so the result is
    // false. A scripted answer left at its defaults has button 1 and confirms.
    return Ask({.message = FromInterface(question), .buttons = {"Yes", "No"}}, {kNoButton}).button == kYesButton;
  });
  table.Bind<KVAlertSetSavedAnswer>(
      [](const char* key, int32_t answer) { State<Alerts>().savedAnswers[key] = answer; });
  table.Bind<KVAlertGetSavedAnswer>([](const char* key) {
    const auto& saved = State<Alerts>().savedAnswers;
    // A key that was never saved gives 0, and asking does not add it to the map.
    return saved.contains(key) ? saved.at(key) : 0;
  });
}

}  // namespace host
