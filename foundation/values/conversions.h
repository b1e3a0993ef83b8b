// The rules by which a dynamic value changes its kind.
#pragma once

#include "foundation/values/agg.h"

/// As `CAgg::convert`.
void ConvertPayload(CAgg::Payload& payload, CAgg::Kinds accepted, MoxDoc doc);
