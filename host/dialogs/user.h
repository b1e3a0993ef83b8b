// What a user can do with a dialog, and see of it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/dialogs/dialog.h"

namespace host {

/// Acting on an item that is absent, hidden or disabled raises, as does acting on a dialog that has ended.
class DialogUser {
 public:
  explicit DialogUser(Dialog& dialog) : dialog_(dialog) {}

  Dialog& dialog() const { return dialog_; }
  /// Raises when there is no such item.
  Item& operator[](WDGItemID id) const;
  bool HasEnded() const { return dialog_.endedBy != 0 || dialog_.destroyed; }

  /// Presses a button, turns a radio button on, or toggles a check box.
  void Click(WDGItemID id) const;
  /// Picks the entry with this text, in UTF-8, and no other.
  void Choose(WDGItemID id, std::string_view entryText) const;
  void PressKey(WDGVirtualKey key) const;
  /// Moves the window's top left corner.
  void Drag(int32_t left, int32_t top) const;

  /// Has the dialog and its visible items drawn, and gives the texts that appear, in UTF-8.
  std::vector<std::string> Read() const;
  /// The items that the tab key leads through.
  std::vector<WDGItemID> TabOrder() const;

 private:
  Item& Usable(WDGItemID id) const;

  Dialog& dialog_;
};

}  // namespace host
