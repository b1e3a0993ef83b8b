// Conversions between UTF-16 and bytes.
#pragma once

#include <string>
#include <string_view>

#include "sdk/ks_extra.h"
#include "sdk/types.h"

namespace host {

/// `encoding` is PDFDocEncoding or one that iconv knows; null is UTF-8. What is invalid becomes U+FFFD.
std::u16string Decode(std::string_view bytes, KSEncoding encoding);

/// What the encoding lacks becomes "?", and sets `lossy`.
std::string Encode(std::u16string_view units, KSEncoding encoding, bool* lossy = nullptr);

inline std::u16string FromUtf8(std::string_view bytes) { return Decode(bytes, kUTF8Encoding); }
inline std::string ToUtf8(std::u16string_view units) { return Encode(units, kUTF8Encoding); }

void AppendCodePoint(std::u16string& units, char32_t codePoint);

/// An odd last byte is dropped.
std::u16string FromBigEndian(std::string_view bytes);
std::string ToBigEndian(std::u16string_view units);

/// A PDF text string (ISO 32000-2, 7.9.2.2).
std::u16string DecodePDText(std::string_view bytes);
/// PDFDocEncoding when every character fits, else FE FF and big-endian units.
std::string EncodePDText(std::u16string_view units);
/// A PDF text string up to its terminator, which behind FE FF is a zero unit.
std::string_view TerminatedPDText(const char* string);

/// The usual encoding of a script.
KSEncoding EncodingOfScript(KSScript script);

/// The platform encoding, unless only Shift-JIS holds the text.
KSEncoding BestEncoding(std::u16string_view units);

}  // namespace host
