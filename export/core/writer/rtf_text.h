// Text as RTF. The "Unicode form" spells characters with \u and a fallback; the "host form" has only \'hh escapes.
//
// A `const char*` here is a PDF text string: PDFDocEncoding, or FE FF and big-endian units up to a zero unit.
#pragma once

#include <span>
#include <string_view>

#include "foundation/memory/containers.h"
#include "foundation/text/ks_text.h"
#include "sdk/types.h"

/// Swaps the two bytes of each unit.
void FLIP_BYTES(std::span<char16_t> units);

/// The host encoding that suits the text best.
KSEncoding FindBestEncoding(const CKSText& text);
/// Empty for null.
CKSText GetEncodedStringAsText(const char* string);
/// Whether the host form would lose or garble a character.
bool NeedsRtfUCSEncoding(const char* string);

miString GetUCSEncodedString(const CKSText& text);
miString GetUCSEncodedString(const char* string);
miString GetUCSEncodedStringFromAtom(KSAtom atom);
miString GetHostEncodedString(const CKSText& text);
miString GetHostEncodedString(const char* string);
/// The host form of a name in the font table or the style sheet, where a semicolon would end the entry.
miString GetTableEntryName(const CKSText& name);

/// The host form of bytes that are in `encoding` already.
miString EncodeAsRtfHex(std::string_view bytes, KSEncoding encoding);
/// The Unicode form, with fallback bytes in `encoding`.
miString EncodeAsRtfUCS(std::u16string_view units, KSEncoding encoding);
/// A run of the document's text: the Unicode form, but with RTF's own words for tabs, breaks, dashes, quotes and
/// spaces, and with Thai clusters kept together.
miString EncodeAsRtfRun(std::u16string_view units, KSEncoding encoding, bool keepTabs);
/// The control word that stands for `unit` in a run, or an empty text.
std::string_view EncodeSpecialChar(char16_t unit);

/// Lowers the ASCII letters, whatever the locale.
miString GetLowerCaseString(std::string_view bytes);
/// A text of one line feed.
CKSText GetLineBreakAsUTF16BEText();
CKSText GetLFBreakAsUTF16BEText();
