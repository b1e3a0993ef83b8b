// The table "CoreTool": encodings, rich text and copy with formatting.
#pragma once

#include "sdk/entry.h"
#include "sdk/types.h"

KX_DECLARE_TABLE(CoreTool, "CoreTool", 0x80090001, 320);
KX_DECLARE_TABLE(KestScriptInterface, "KestScriptInterface", 0x70000, 1);

/// As `KSGetHFT`, for the viewer's private tables too.
inline constexpr Entry<CoreToolTable, 210, HFT(KSAtom name, uint32_t version)> KSGetPrivateHFT;
inline constexpr Entry<CoreToolTable, 317, void(KSTimeRec* now)> KSGetLocalTime;

// Encodings. "Units" are big-endian UTF-16 without a mark, and lengths count bytes. A converter returns the count
// written, with no terminator, or for a null `buffer` the count needed.

inline constexpr Entry<CoreToolTable, 3,
                       int32_t(KSEncoding encoding, const char* bytes, int32_t length, char* buffer, int32_t size,
                               KSBool* lossy)>
    KSEncodedToUnicode;
/// `lossy`, unless null, tells whether the encoding lacks any character of the whole input.
inline constexpr Entry<CoreToolTable, 4,
                       int32_t(KSEncoding encoding, const char* units, int32_t length, char* buffer, int32_t size,
                               KSBool* lossy)>
    KSUnicodeToEncoded;
/// The platform encoding, unless only Shift-JIS holds the text.
inline constexpr Entry<CoreToolTable, 59, KSEncoding(const char* units, int32_t length)> KSGetBestEncoding;
/// The same, but `preferred` when that holds the text.
inline constexpr Entry<KestScriptInterfaceTable, 1, KSEncoding(const char* units, int32_t length, KSEncoding preferred)>
    KSGetBestEncodingPreferring;

// Documents

inline constexpr Entry<CoreToolTable, 103, KSBool(PDDoc doc)> PDDocHasTags;
inline constexpr Entry<CoreToolTable, 318, KSBool(PDDoc doc)> PDDocForbidsReflow;
/// Lets the host drop its changes to `object`.
inline constexpr Entry<CoreToolTable, 319, void(MoxObj object)> MoxObjRevert;

// Rich text comes as a cabinet of spans under "0", "1", ..., each a cabinet with "text", "underline", "strikethrough",
// "superscript", "subscript", "alignment", "href", "textColor", "textSize", "fontStyle", "fontWeight", "fontFamily",
// "fontVariant", "fontStretch" and "endParagraph".

/// A new cabinet, which the caller destroys.
inline constexpr Entry<CoreToolTable, 196, KSCab(PDAnnot annot)> PDAnnotGetRichContents;
/// Fills `spans` and returns 0, or another value when `value` is plain text.
inline constexpr Entry<CoreToolTable, 224, int32_t(KSConstText value, KSCab defaultStyle, KSCab spans)> KSParseRichText;

// Text selections. A selection is the first of a chain of pieces, one for each page.

inline constexpr Entry<CoreToolTable, 215, PDDoc(PDTextSelect selection)> PDTextSelectGetDoc;
inline constexpr Entry<CoreToolTable, 216, PDTextSelect(PDTextSelect piece)> PDTextSelectGetNext;
/// Copy with formatting, for a plug-in to replace: the length for a null `buffer`, else the count copied; -1 when
/// refused.
inline constexpr Entry<CoreToolTable, 217, int32_t(PDTextSelect selection, char* buffer, int32_t size)>
    PDTextSelectGetRTF;
