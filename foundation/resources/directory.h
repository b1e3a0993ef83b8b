// The list of a module's resources, which the resource compiler writes.
#pragma once

#include <span>

#include "sdk/balcorn.h"

extern const std::span<const BlcResourceRec> kResourceDirectory;
