// The beginning of a SpreadsheetML workbook.
#pragma once

#include "foundation/memory/containers.h"

class RTFContext;

/// Opens the workbook, and holds its properties and its styles. The worksheets follow.
miString EmitWorkbookHeader(const RTFContext& ctx);
