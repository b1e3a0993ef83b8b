// TeX as a producer of PDF files without tags, as an article or a package's documentation comes.
#pragma once

#include <string>

#include "tests/support/files.h"

/// Writes `source` to the file `name` (a ".tex") within `folder`, and returns the path of the PDF file that pdflatex
/// sets of it. Throws on failure, with TeX's log.
std::string TexPdf(const TempFolder& folder, const std::string& name, const std::string& source);
