// The general line-break class of every code point, as tools/generate_line_break_ranges.py derives it.
#pragma once

#include <span>

#include "reflow/content/text/line_break.h"

/// A range ends where the next one begins.
struct LineBreakRange {
  char16_t first = 0;
  CClass charClass = CClass::kAL;
};

/// In ascending order, from U+0000.
std::span<const LineBreakRange> LineBreakRanges();
