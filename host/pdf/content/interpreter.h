// Finding out what a page draws.
#pragma once

#include <optional>
#include <string_view>

#include "host/pdf/content/page_content.h"
#include "host/pdf/content/shown_glyphs.h"

namespace host {

class ContentProgram;

/// What the page draws now, without its annotations. Damaged content gives as much as can be read.
PageContent InterpretPage(const Page& page);
/// What `program` draws, with the operation of each glyph and drawing. With `shown`, each operation's glyphs are also
/// kept there.
PageContent InterpretProgram(const Page& page, const ContentProgram& program, ShownGlyphs* shown = nullptr);

/// What content written anew from the operations of a program draws with `resources`, taking the glyphs that `shown`
/// kept of them where `content` has a point (`ShownPoint`) in place of a text-showing operation: the same as
/// interpreting the content with those operations in place. Nothing when the kept glyphs do not fit the points.
std::optional<PageContent> InterpretRewritten(const Page& page, Object resources, std::string_view content,
                                              const ShownGlyphs& shown);

/// The bounds of what the page draws within its media box, in user space; all zero for an empty page. They are
/// remembered from any interpretation until the document is edited.
Rect ContentBounds(const Page& page);
/// Those of `content`, as `ContentBounds` gives them for a page that draws it.
Rect ContentBoundsOf(const Page& page, const PageContent& content);
/// Has `ContentBounds` give `bounds`, those of what the page draws now, until the document is edited.
void KnowContentBounds(const Page& page, Rect bounds);

}  // namespace host
