// Which class of element stands for a node.
#pragma once

#include <memory>

#include "export/core/elements/base.h"

/// Null for a node that is left out with all below it.
std::unique_ptr<RTFBaseLSE> CreateRTFElement(KSAtom type, TrelliCategory category);

/// The same for a node below a table of a workbook, where only the table's parts and the text count. Inside a cell,
/// a row or another cell is just a paragraph.
std::unique_ptr<RTFBaseLSE> CreateSpreadsheetElement(KSAtom type, TrelliCategory category, bool insideCell);
