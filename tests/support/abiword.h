// AbiWord as a second reader of exported RTF, one that shares no code with LibreOffice.
#pragma once

#include <string>
#include <string_view>

#include "tests/support/files.h"

/// Has AbiWord convert the file `source`, and returns the path of the result, which lies in a new folder within
/// `folder`. `target` is an extension: "txt" (a paragraph a line), "pdf", "html". Throws on failure. Each run has a
/// home of its own, so tests can run side by side.
std::string AbiWordConvert(const TempFolder& folder, const std::string& source, std::string_view target);
