// Icon bundles, which a viewer without a screen only keeps.
#pragma once

#include <map>
#include <string>

#include "sdk/icons.h"

struct _t_KVIconBundle {
  /// The data that it was given for each state.
  std::map<KVIconState, std::string> pictures;
  bool isWholeBundle = false;
};
