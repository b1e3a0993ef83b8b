// The host tables that a plug-in cannot do without.
#pragma once

#include <cstdint>

#include "sdk/core.h"
#include "sdk/kest_support.h"
#include "sdk/kest_view.h"
#include "sdk/ks_extra.h"
#include "sdk/mox.h"
#include "sdk/pd_model.h"
#include "sdk/pdf_edit.h"
#include "sdk/pds.h"
#include "sdk/plumwick.h"
#include "sdk/unix.h"

/// One table to import at set-up, and the variables that receive it.
struct RequiredTable {
  const char* name = nullptr;
  uint32_t minimumVersion = 0;
  uint32_t* version = nullptr;
  HFT* table = nullptr;
};
