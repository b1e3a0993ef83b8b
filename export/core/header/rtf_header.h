// The beginning of an RTF document.
#pragma once

#include "foundation/memory/containers.h"

class RTFContext;

/// Opens the document's group, and holds its tables, its information and the format of its first page. It may end in a
/// control word.
miString EmitRTFHeader(RTFContext& ctx);
