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

using Text = std::array<char, 2048>;

Text Formatted(const char* format, va_list arguments) {
  Text text{};
  miVsnprintf(text.data(), text.size(), format, arguments);
  return text;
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
  const Text text = Formatted(format, arguments);
  va_end(arguments);
  return mdAlertText(parent, kind, buttons, text.data());
}

mdAlertResult mdAlertEx(void* parent, mdAlertKind kind, mdAlertButtons buttons, int id, ...) {
  const auto format = FormatOf(id);
  va_list arguments;
  va_start(arguments, id);
  const Text text = Formatted(format.data(), arguments);
  va_end(arguments);
  return mdAlertText(parent, kind, buttons, text.data());
}

mdAlertResult mdAlert(mdAlertKind kind, mdAlertButtons buttons, int id, ...) {
  const auto format = FormatOf(id);
  va_list arguments;
  va_start(arguments, id);
  const Text text = Formatted(format.data(), arguments);
  va_end(arguments);
  return mdAlertText(nullptr, kind, buttons, text.data());
}
