// Byte strings, for the foundation's tests.
#pragma once

#include <string>
#include <string_view>

#include "foundation/holders.h"
#include "foundation/text/mi_string.h"
#include "host/runtime/encodings.h"

/// An FE FF string. Its `c_str` ends with a zero unit.
inline std::string Marked(std::u16string_view units) { return "\xFE\xFF" + host::ToBigEndian(units) + '\0'; }

/// The text of a string of either form, in a form that a failure can print: an FE FF string has "U:" before it.
inline std::string Shown(const char* s) {
  if (s == nullptr) return "(null)";
  return miHasUnicodeMark(s) ? "U:" + host::ToUtf8(host::DecodePDText(miStringView(s))) : s;
}

/// The same for a host block, which is freed.
inline std::string Taken(char* block) { return Shown(HostBlock<char>(block).get()); }
