// Chromium as a producer of PDF files: web pages as a browser prints them.
#pragma once

#include <string>
#include <string_view>

#include "tests/support/files.h"
#include "tests/support/office.h"

/// Writes the web page `html` to the file `name` (an ".html") within `folder`, and returns the path of the PDF that
/// Chromium prints of it on US letter, without a header or a footer. Without tags, the catalogue's structure tree and
/// its mark of a tagged file are taken out of the print, as a page printed by a browser that makes none comes. Throws
/// on failure.
std::string ChromiumPdf(const TempFolder& folder, std::string_view name, std::string_view html, Tagging tagging);
