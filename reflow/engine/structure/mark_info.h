// What a document's /MarkInfo says about its tags.
#pragma once

#include <cstdint>

#include "sdk/types.h"

bool IsTaggedPDF(PDDoc doc);
/// Whether the document warns that some of its tags may be out of order.
bool HasTagSuspects(PDDoc doc);
/// 0 when there are none.
uint16_t GetLetterspaceFlags(PDDoc doc);
