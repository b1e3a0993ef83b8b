// Lays out one shown string, character by character.
#pragma once

#include <string_view>

#include "sdk/types.h"

class ContextRec;

/// How a string stands in the content.
struct StringOperand {
  bool inArray = false;
  KSFixed adjustment = 0;         ///< The TJ numbers before it that stay in the content.
  KSFixed droppedAdjustment = 0;  ///< Those that do not.
};

/// Trailing spaces are part of the first two only.
struct StringMeasures {
  KSFixed width = 0;
  KSFixed height = 0;
  KSFixed inkWidth = 0;
  KSFixed inkHeight = 0;
};

// The cursor goes from the string's opening token to its closing one.

/// The units of `actualText` stand for its characters, one for one, and are used up.
void Reflow_ShowString(ContextRec& ctx, const StringOperand& operand, std::u16string_view& actualText);
/// Only measures it, for a ruby.
StringMeasures Measure_ShowString(ContextRec& ctx, const StringOperand& operand);
