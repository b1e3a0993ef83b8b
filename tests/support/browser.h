// A web browser as a producer of PDF files: a page as Chromium prints it, with its tags or, as a page printed by a
// browser that makes none comes, without them.
#pragma once

#include <string>
#include <string_view>

#include "tests/support/files.h"
#include "tests/support/office.h"

/// Writes the page `html` to the file `name` (an ".html") within `folder`, and returns the path of the PDF that
/// Chromium prints of it, without a header or a footer. Without tags, the catalogue's structure tree and its mark of a
/// tagged file (its /StructTreeRoot and /MarkInfo) are taken out of the print. Throws on failure.
std::string BrowserPdf(const TempFolder& folder, std::string_view name, std::string_view html, Tagging tagging);
