// Encoded strings: bytes that know their encoding, language and country.
//
// A character is a byte, except in `kESEUnicode`, where it is a big-endian unit behind the mark. Indexes count
// characters from 0; those outside the text are clamped or ignored. A function that changes a string returns it. A new
// string is the caller's, to be freed with `EStrDelete`.
#pragma once

#include <cstdint>

#include "foundation/resources/message_ids.h"
#include "foundation/util/array.h"
#include "sdk/entry.h"
#include "sdk/types.h"

enum ESEncoding : int32_t {
  kESEPlatform = 0,
  kESEPDFDoc = 1,
  kESEUnicode = 2,  ///< FE FF, then big-endian UTF-16.
  kESEPDText = 3,   ///< A request only: `kESEPDFDoc` where that will do, else `kESEUnicode`.
  kESEShiftJIS = 4,
  kESEFirstScript = 5,  ///< The script encodings, up to the last, are all PDFDocEncoding on this platform.
  kESESystem = 15,      ///< The same as `kESEPlatform`.
  kESELastScript = 16,
  kESEBest = 17,  ///< A request only: the encoding that the host finds best.
  kESEUnicodeAlias = 18,
};

struct _EStrRec {
  ESEncoding encoding = kESEPlatform;
  char* bytes = nullptr;  ///< A host block. Two zero bytes follow the text.
  int32_t length = 0;     ///< In bytes, the mark included.
  int32_t capacity = 0;
  uint32_t hash = 0;      ///< 0 until it is asked for.
  uint16_t language = 0;  ///< Two ASCII letters, the first in the high byte; 0 for none.
  uint16_t country = 0;
};
using EStr = _EStrRec*;
using ConstEStr = const _EStrRec*;

extern "C" {

// Creating, copying and destroying

/// As `EStrSetBytes`.
KX_EXPORT EStr EStrNewImpl(const char* string, ESEncoding encoding);
/// An empty text whose length is `size` already, to be filled in place.
KX_EXPORT EStr EStrNewSizeImpl(int32_t size, ESEncoding encoding);
KX_EXPORT EStr EStrNewFromIDImpl(StrIDS id);
KX_EXPORT EStr EStrNewFromIntImpl(int32_t number);
KX_EXPORT EStr EStrNewFromKSUns16(const char16_t* units);
KX_EXPORT EStr EStrNewFromKSUns16WithLen(const char16_t* units, int32_t byteCount);
/// `text` may be null.
KX_EXPORT EStr EStrNewFromKSText(KSConstText text);
KX_EXPORT EStr EStrNewFromMoxObjImpl(MoxObj object);
/// Joins strings, up to a null one, in the encoding of the first that has bytes. Null when none has.
KX_EXPORT EStr EStrNewFromEStr(ConstEStr first, ...);
KX_EXPORT EStr EStrCopyImpl(ConstEStr s);
/// Null for null.
KX_EXPORT EStr EStrCopySetEncodingImpl(ConstEStr s, ESEncoding encoding);
KX_EXPORT EStr EStrAssign(EStr destination, ConstEStr source);
/// `s` may be null.
KX_EXPORT void EStrDelete(EStr s);
/// Wipes the string before it is freed, and clears the pointer. Returns 0.
KX_EXPORT int32_t EStrDestroy(EStr* s);
KX_EXPORT void EStrDeleteSecure(EStr s);

// Reading

KX_EXPORT char* EStrGetBytes(ConstEStr s);
KX_EXPORT int32_t EStrGetLen(ConstEStr s);
KX_EXPORT int32_t EStrGetCharLen(ConstEStr s);
KX_EXPORT ESEncoding EStrGetEncoding(ConstEStr s);
KX_EXPORT uint16_t EStrGetLanguage(ConstEStr s);
KX_EXPORT uint16_t EStrGetCountry(ConstEStr s);
/// Whether the string has no characters.
KX_EXPORT bool EStrIsNull(ConstEStr s);
/// As Unicode, a byte being read as PDFDocEncoding; 0 outside the text.
KX_EXPORT char16_t EStrCharAt(ConstEStr s, int32_t index);
/// Never 0.
KX_EXPORT uint32_t EStrHash(EStr s);
/// The searches give -1 when they find nothing.
KX_EXPORT int32_t EStrIndexOfStartAt(ConstEStr s, char16_t character, int32_t start, bool forward);
KX_EXPORT int32_t EStrIndexOf(ConstEStr s, char16_t character, bool forward);
/// Converts `wanted` to the encoding of `s`.
KX_EXPORT int32_t EStrFindStr(ConstEStr s, EStr wanted, int32_t start);

// Setting. A language escape at the start of a Unicode text moves to the string's language and country.

/// From a C string, an FE FF string or null. Bytes without a mark that are said to be Unicode are PDFDocEncoding.
KX_EXPORT EStr EStrSetBytes(EStr s, const char* string, ESEncoding encoding);
KX_EXPORT EStr EStrSetBytesWithSize(EStr s, const char* bytes, ESEncoding encoding, int32_t size);
/// From big-endian units without a mark. A `byteCount` of 0 reads up to the zero unit.
KX_EXPORT EStr EStrSetUCSBytesWithSize(EStr s, const char* units, int32_t byteCount);
KX_EXPORT EStr EStrSetHostEndianUCSBytesWithSize(EStr s, const char16_t* units, int32_t byteCount);
KX_EXPORT EStr EStrSetBytesFromID(EStr s, StrIDS id);
/// Null for null.
KX_EXPORT EStr EStrSetBytesFromInt(EStr s, int32_t number);
/// At most 4096 bytes.
[[gnu::format(printf, 2, 3)]] KX_EXPORT EStr EStrPrintf(EStr s, const char* format, ...);
/// The text of a scalar, the data of a stream, "<<dict>>" or "[array]".
KX_EXPORT EStr EStrSetBytesFromMoxObj(EStr s, MoxObj object);
/// Sets the length in bytes, with `clear` filling the text with zeros.
KX_EXPORT EStr EStrSetSize(EStr s, int32_t size, bool clear);
KX_EXPORT EStr EStrCollapseCountryAndLanguageEscapes(EStr s);

// Editing. A string that is an argument but not const is converted to the encoding of `s`.

/// `string`, which may be null, is in the encoding of `s`; an FE FF string loses its mark.
KX_EXPORT EStr EStrCat(EStr s, const char* string);
KX_EXPORT EStr EStrCatChar(EStr s, char16_t character);
/// Appends strings up to a null one; none at all when `first` has no bytes.
KX_EXPORT EStr EStrCatEStr(EStr s, ConstEStr first, ...);
KX_EXPORT EStr EStrPrepend(EStr s, const char* string);
KX_EXPORT EStr EStrInsertChar(EStr s, char16_t character, int32_t index);
KX_EXPORT EStr EStrReplaceChar(EStr s, char16_t character, int32_t index);
KX_EXPORT EStr EStrRemoveCharAt(EStr s, int32_t index);
/// Both keep the first `count` characters.
KX_EXPORT EStr EStrTrunc(EStr s, int32_t count);
KX_EXPORT EStr EStrCharTrunc(EStr s, int32_t count);
KX_EXPORT EStr EStrTruncFront(EStr s, int32_t count);
/// A negative `count` takes the rest.
KX_EXPORT EStr EStrSubstr(EStr destination, ConstEStr s, int32_t start, int32_t count);
KX_EXPORT EStr EStrReplace(EStr s, EStr find, EStr replacement);
/// Replaces the characters from `from` up to, and without, `to`.
KX_EXPORT EStr EStrReplaceByIndex(EStr s, EStr replacement, int32_t from, int32_t to);
/// Moves ASCII digits to the script whose zero is `zero`. The string becomes Unicode when it had any.
KX_EXPORT EStr EStrReplaceDigits(EStr s, char32_t zero);
/// Makes the text plain ASCII that markup can hold.
KX_EXPORT EStr EStrIffyCharsToCharEntities(EStr s);
KX_EXPORT EStr EStrStrip(EStr s);
KX_EXPORT EStr EStrStripAll(EStr s);
KX_EXPORT EStr EStrStripChar(EStr s, char16_t character);
/// Swaps the bytes of each unit of a Unicode string, the mark included.
KX_EXPORT EStr EStrFlipBytes(EStr s);

// Splitting. The array and the strings in it are the caller's. Each character of `delimiters` is a delimiter.

/// Each piece keeps the delimiter that ends it.
KX_EXPORT Array EStrSplitKeep(ConstEStr s, ConstEStr delimiters);
/// A delimiter takes as many characters as `delimiters` has. A `count` above 0 gives exactly so many pieces.
KX_EXPORT Array EStrSplitNum(ConstEStr s, ConstEStr delimiters, int32_t count);
KX_EXPORT Array EStrSplit(ConstEStr s, ConstEStr delimiters);
/// Sets `result` to what lies between the character at which `open` is found (`start` for null) and `close` or the end.
/// Returns the index to go on from, or -1 when `open` is not found.
KX_EXPORT int32_t EStrSnarf(ConstEStr s, EStr open, EStr close, int32_t start, EStr result);
/// A new string from the last occurrence of `wanted` on. Null without one, for Unicode and for differing encodings.
KX_EXPORT EStr EStrrStr(ConstEStr s, ConstEStr wanted);

// Encodings

/// Relabels the bytes.
KX_EXPORT EStr EStrThisIsTheEncoding(EStr s, ESEncoding encoding);
/// Converts the text. A character that the encoding lacks becomes a bullet.
KX_EXPORT EStr EStrSetEncoding(EStr s, ESEncoding encoding);
/// Converts to Unicode for `kScriptUnicode` and `kScriptOwnEncoding`, else to the encoding of the user interface.
KX_EXPORT EStr EStrSetEncodingWithPDScript(EStr s, int32_t script);
KX_EXPORT KSEncoding ConvertEncodingToPtfm(ESEncoding encoding);
KX_EXPORT ESEncoding ConvertPtfmToEncoding(KSEncoding platform);
KX_EXPORT int32_t ESEToFontType(ESEncoding encoding);
KX_EXPORT ESEncoding FontTypeToESE(int32_t fontType);
KX_EXPORT ESEncoding EStrGetBestESEEncoding(ConstEStr s);
KX_EXPORT ESEncoding EStrGetBestEncodingWithPref(ConstEStr s, ESEncoding preferred);
/// Makes `s` a PDF text string. Null when PDFDocEncoding holds it.
KX_EXPORT KSEncoding EStrGetBestEncoding(EStr s);

// Comparing. Strings of different encodings compare as Unicode.

KX_EXPORT int16_t EStrCmp(ConstEStr a, ConstEStr b);
KX_EXPORT int16_t EStrICmp(ConstEStr a, ConstEStr b);
/// By encoding first, with Unicode last.
KX_EXPORT int16_t EStrCmpStrict(ConstEStr a, ConstEStr b);
/// By the best encodings of the two, then by `ComparePtfmString`.
KX_EXPORT int16_t EStrLexicalCmp(ConstEStr a, ConstEStr b, ESEncoding preferred);
/// This platform has no collation, so the result is 0.
KX_EXPORT int16_t ComparePtfmString(const char* a, const char* b, KSEncoding platform);

// Host texts and PDF dictionaries

/// A new host text. `s` may be null.
KX_EXPORT KSText KSTextFromEStr(ConstEStr s);
/// A new string, or null when the value is no string.
KX_EXPORT EStr EStrMoxDictGet(MoxObj dict, KSAtom key);
/// Stores a PDF text string. Fails when `dict` is no dictionary of a document.
KX_EXPORT void EStrMoxDictPut(MoxObj dict, KSAtom key, ConstEStr s);

}  // extern "C"

/// By encoding, then by text.
struct EStrLess {
  bool operator()(ConstEStr a, ConstEStr b) const;
};

/// PDFDocEncoding strings of digits alone come first, by their value; the others follow as `EStrLess` has them.
struct EStrLessNumbersFirst {
  bool operator()(ConstEStr a, ConstEStr b) const;
};
