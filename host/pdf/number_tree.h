// Number trees (ISO 32000-1, 7.9.7).
#pragma once

#include <cstdint>

#include "host/pdf/object.h"

namespace host {

/// The value under `key`, or null. Copes with cycles, missing limits and keys out of order.
Object FindInNumberTree(Object root, int32_t key);

}  // namespace host
