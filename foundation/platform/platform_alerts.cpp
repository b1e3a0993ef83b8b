#include "foundation/platform/platform_alerts.h"

#include <array>
#include <cstdarg>

#include "foundation/alerts/alert.h"
#include "foundation/platform/window.h"
#include "foundation/resources/resource_strings.h"
#include "foundation/text/mi_string.h"
#include "sdk/unix.h"

namespace {

using Result = mdAlertResult;
/// The buttons of a set, in their order.
using ButtonSet = std::array<Result, 3>;

struct Label {
  Result button;
  const char* key;
  const char* fallback;
  const char* cached = nullptr;
};

Label gLabels[] = {{Result::kOK, "kvOKButton", "OK"},
                   {Result::kCancel, "kvCancelButton", "Cancel"},
                   {Result::kYes, "kvYesButton", "Yes"},
                   {Result::kNo, "kvNoButton", "No"}};

const char* LabelOf(Result button) {
  for (Label& label : gLabels) {
    if (label.button != button) continue;
    if (label.cached == nullptr) {
      GtkWidget* window = mdGetTopLevelWindow();
      label.cached = window != nullptr ? UnixGetResourceString(window, label.key, label.fallback) : label.fallback;
    }
    return label.cached;
  }
  return nullptr;
}

ButtonSet SetOf(mdAlertButtons buttons) {
  switch (buttons) {
    case mdAlertButtons::kOK:
      return {Result::kOK};
    case mdAlertButtons::kOKCancel:
      return {Result::kOK, Result::kCancel};
    case mdAlertButtons::kYesNo:
      return {Result::kYes, Result::kNo};
    case mdAlertButtons::kYesNoCancel:
      return {Result::kYes, Result::kNo, Result::kCancel};
  }
  return {};
}

CAlert::iconType IconOf(mdAlertKind kind) {
  switch (kind) {
    case mdAlertKind::kStop:
      return CAlert::kStop;
    case mdAlertKind::kCaution:
      return CAlert::kCaution;
    case mdAlertKind::kNote:
    case mdAlertKind::kQuestion:
      return CAlert::kNote;
  }
  return CAlert::kNoIcon;
}

/// An alert that was closed in any other way counts as answered with its last button.
Result Pressed(const ButtonSet& set, int32_t number) {
  Result result = Result::kNone;
  for (int32_t i = 0; i < std::ssize(set) && set[i] != Result::kNone; ++i) {
    result = set[i];
    if (number == i + 1) break;
  }
  return result;
}

/// The one body of the alerts that format their text.
Result AlertFormatted(void* parent, mdAlertKind kind, mdAlertButtons buttons, const char* format, va_list arguments) {
  std::array<char, 2048> text{};
  miVsnprintf(text.data(), text.size(), format, arguments);
  return mdAlertText(parent, kind, buttons, text.data());
}

std::array<char, 2050> FormatOf(int id) {
  std::array<char, 2050> format{};
  mdGetString(static_cast<StrIDS>(id), format.data(), format.size());
  return format;
}

}  // namespace

mdAlertResult mdAlertText(void* /*parent*/, mdAlertKind kind, mdAlertButtons buttons, const char* text) {
  const ButtonSet set = SetOf(buttons);
  return Pressed(set, KVAlert(IconOf(kind), text, LabelOf(set[0]), LabelOf(set[1]), LabelOf(set[2]), true));
}

mdAlertResult mdAlertStr(void* parent, mdAlertKind kind, mdAlertButtons buttons, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const Result result = AlertFormatted(parent, kind, buttons, format, arguments);
  va_end(arguments);
  return result;
}

mdAlertResult mdAlertEx(void* parent, mdAlertKind kind, mdAlertButtons buttons, int id, ...) {
  va_list arguments;
  va_start(arguments, id);
  const Result result = AlertFormatted(parent, kind, buttons, FormatOf(id).data(), arguments);
  va_end(arguments);
  return result;
}

mdAlertResult mdAlert(mdAlertKind kind, mdAlertButtons buttons, int id, ...) {
  va_list arguments;
  va_start(arguments, id);
  const Result result = AlertFormatted(nullptr, kind, buttons, FormatOf(id).data(), arguments);
  va_end(arguments);
  return result;
}
