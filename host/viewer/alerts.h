// Alerts without a screen: they are recorded, and answered from a script.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sdk/types.h"

namespace host {

/// All texts are in UTF-8.
struct Alert {
  std::string message;
  std::string title;
  int32_t icon = 0;
  /// The labels of the buttons shown; empty for one that has the host's own.
  std::vector<std::string> buttons;
  uint16_t buttonSet = 0;
  std::optional<std::string> checkBox;
  KVDoc parent = nullptr;
};

struct AlertAnswer {
  int32_t button = 1;
  /// The state in which the check box is left; without one, as it was.
  std::optional<bool> checked;
};

/// Kept in `State`.
struct Alerts {
  std::vector<Alert> shown;
  /// For the coming alerts that ask something. When none is left, a confirmation is declined and any other alert gets
  /// its first button.
  std::deque<AlertAnswer> answers;
  /// Told of each alert as it is shown. May be empty.
  std::function<void(const Alert&)> listener;
  /// What the user has asked not to be asked again.
  std::map<std::string, int32_t> savedAnswers;

  std::vector<std::string> Messages() const;
};

}  // namespace host
