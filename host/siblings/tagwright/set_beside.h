// Text set in columns beside other text, which makes no table.
#pragma once

#include "host/siblings/tagwright/tables.h"

namespace host::tagwright {

/// Whether a table found among columns of text is rather text set beside text: two columns with no header over them,
/// the second of phrases beside a first of names, marks or numbers, as terms stand beside their descriptions and notes
/// in a margin beside their text; or an index whose entries run down columns beside each other, ending in the numbers
/// of their pages.
bool IsTextSetBeside(const PageContent& content, const FoundTable& table);

}  // namespace host::tagwright
