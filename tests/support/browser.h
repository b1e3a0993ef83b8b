// A web browser as a producer of PDF files without tags, as a page printed from it is met once its tags are lost.
#pragma once

#include <string>
#include <string_view>

#include "tests/support/files.h"

/// Writes the page `html` to the file `name` (an ".html"), prints it to PDF with Chromium, without a header and a
/// footer, and takes the tags out of the catalogue (its /StructTreeRoot and /MarkInfo). Returns the path of the PDF.
/// Throws on failure.
std::string BrowserPdf(const TempFolder& folder, std::string_view name, std::string_view html);
