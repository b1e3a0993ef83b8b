// The viewer's menu bar, whose items plug-ins bring to life.
#pragma once

#include <string_view>

#include "sdk/kest_view.h"

/// An item of any menu.
struct _t_KVMenuItem {
  KVExecuteProc execute = nullptr;
  void* data = nullptr;
};

namespace host {

inline constexpr std::string_view kQuickCheckItem = "TRVN:QuickAccCheck";
inline constexpr std::string_view kSaveAsTextItem = "TRVN:SaveAsAccText";

/// Chooses an item, as the user would. Raises when no plug-in has taken it over, and passes on what that one raises.
void ChooseMenuItem(std::string_view name);
/// The same for an item of any menu, which may be null.
void Choose(const _t_KVMenuItem* item);

}  // namespace host
