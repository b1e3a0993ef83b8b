// Finding out what a page draws.
#pragma once

#include "host/pdf/content/page_content.h"

namespace host {

class ContentProgram;

/// What the page draws now, without its annotations. Damaged content gives as much as can be read.
PageContent InterpretPage(const Page& page);
/// What `program` draws, with the operation of each glyph and drawing.
PageContent InterpretProgram(const Page& page, const ContentProgram& program);

/// The bounds of what the page draws within its media box, in user space; all zero for an empty page. They are
/// remembered from any interpretation until the document is edited.
Rect ContentBounds(const Page& page);

}  // namespace host
