// LibreOffice as a producer of PDF files and as a reader of exported ones.
#pragma once

#include <string>
#include <string_view>

#include "tests/support/files.h"

enum class Tagging { kTagged, kUntagged };

/// A flat OpenDocument text on A4 with margins of 2 cm. `body` may use the paragraph styles "Body" (11 pt Liberation
/// Serif) and "Head", and the text styles "B", "I", "Sup", "Sub" and "Red", besides those in `styles`.
std::string FlatText(std::string_view body, int columns = 1, std::string_view styles = "");

/// A flat OpenDocument presentation of the slides `pages` (each a draw:page of the master page "Default", 28 by 15.75
/// cm), with the styles `styles`, which its slides' frames and text may name.
std::string FlatPresentation(std::string_view styles, std::string_view pages);

/// A flat OpenDocument spreadsheet of the sheets `tables` (each a table:table), with the default styles, which print
/// no gridlines.
std::string FlatSpreadsheet(std::string_view tables);

/// Converts the file `source`, and returns the path of the result, which lies in a new folder within `folder`. `target`
/// is an extension, with a filter behind a colon where one is needed: "fodt", "fods", "txt:Text". Throws on failure.
/// Each run has a profile of its own, so tests can run side by side. A run that LibreOffice ends by a fault of its own,
/// as it may at start-up on a busy machine, is made once more.
std::string OfficeConvert(const TempFolder& folder, const std::string& source, std::string_view target);

/// Writes `source` to the file `name` (a ".fodt", ".html", ".fodp" or ".fods"), and returns the path of the PDF that
/// Writer, or for a presentation Impress and for a spreadsheet Calc, makes of it.
std::string OfficePdf(const TempFolder& folder, std::string_view name, std::string_view source, Tagging tagging);
