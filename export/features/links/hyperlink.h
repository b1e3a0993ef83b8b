// The HYPERLINK field of RTF.
#pragma once

#include <string_view>

#include "foundation/memory/containers.h"
#include "foundation/text/ks_text.h"

/// What goes ahead of the linked text. Nothing in `uri` can alter the field.
miString HyperlinkStart(const CKSText& uri);

inline constexpr std::string_view kHyperlinkEnd = "}}}";
