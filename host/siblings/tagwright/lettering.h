// Telling the pictures that letter a page, as a printer that draws text as pictures draws its glyphs.
#pragma once

#include <cstdint>
#include <vector>

#include "host/pdf/content/page_content.h"

namespace host::tagwright {

/// Of the drawings, by their index: the glyph-sized pictures among `drawings` that stand in a line with another, as
/// lettering does. Sorts them into lines by where they stand on them, and then along each line.
std::vector<bool> FindLettering(const PageContent& content, const std::vector<uint32_t>& drawings);

}  // namespace host::tagwright
