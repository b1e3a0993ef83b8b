// The tables of the forms plug-ins.
#pragma once

#include "sdk/entry.h"
#include "sdk/types.h"

KX_DECLARE_TABLE(Forms, "Forms", 0x10002, 11);
/// Imported by the reflow plug-in, which calls none of its entries.
KX_DECLARE_TABLE(XFA, "XFA", 2, 0);

/// A form field. It stays valid until its document closes.
struct PDField {
  uint64_t bits = 0;
};

/// The field that a widget belongs to.
inline constexpr Entry<FormsTable, 5, PDField(MoxObj widget)> PDFieldFromWidget;
inline constexpr Entry<FormsTable, 7, KSBool(PDField field)> PDFieldIsValid;
/// A string, stream or name, which may be inherited.
inline constexpr Entry<FormsTable, 9, MoxObj(PDField field)> PDFieldGetValue;
/// A PDF text string, ended by a zero unit, that lasts until the next call.
inline constexpr Entry<FormsTable, 11, const char*(PDField field)> PDFieldGetName;
