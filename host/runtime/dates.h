// Moments in time.
#pragma once

#include <ctime>

#include "sdk/types.h"

namespace host {

KSTimeRec LocalTime(std::time_t moment);

}  // namespace host
