// Chromium as a producer of PDF files: a web page as a browser prints it.
#pragma once

#include <string>
#include <string_view>

#include "tests/support/files.h"
#include "tests/support/office.h"

/// Writes `html` to the file `name` (an ".html"), and returns the path of the PDF that Chromium prints of it, with its
/// tags or without, and without a header or a footer. Throws on failure. Each run has a profile of its own.
std::string BrowserPdf(const TempFolder& folder, std::string_view name, std::string_view html, Tagging tagging);
