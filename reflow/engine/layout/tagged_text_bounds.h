// Where a page shows its tagged text, read from its content without laying it out.
#pragma once

#include <cstdint>
#include <optional>

#include "reflow/engine/context/source_page.h"
#include "sdk/types.h"

struct _t_FTData;

/// Around the text that the marked sequences with an MCID on page `number` of `doc` show. It tells where the body of
/// the document stands on the pages around one that is laid out. Nothing when the page shows no tagged text, or
/// cannot be read: such a page tells nothing. Raises only when memory runs out. `fontContext` is one of the document's,
/// and must not be the one that a page being laid out uses, whose current font this would change.
std::optional<SourceBounds> ReadTaggedTextBounds(PDDoc doc, int32_t number, _t_FTData* fontContext);
