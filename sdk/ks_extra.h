// The table "KSExtra": texts, cabinets and dates.
#pragma once

#include "sdk/entry.h"
#include "sdk/types.h"

KX_DECLARE_TABLE(KSExtra, "KSExtra", 0x90000, 150);

// Texts. A new text is the caller's, to be destroyed with `KSTextDestroy`. A view belongs to its text and lasts until
// the text changes or another view of that kind is asked for. A copy is a host block. Views and copies end with a zero
// unit. A null text reads as an empty one.

enum class KSUnicodeFormat : int16_t { kUTF16BigEndian = 0, kUTF16HostEndian = 1, kUTF8 = 2 };

/// A writing system, standing for its usual encoding.
using KSScript = int32_t;
inline constexpr KSScript kScriptRoman = 0;
inline constexpr KSScript kScriptJapanese = 1;
inline constexpr KSScript kScriptTraditionalChinese = 2;
inline constexpr KSScript kScriptKorean = 3;
inline constexpr KSScript kScriptSimplifiedChinese = 25;
inline constexpr KSScript kScriptUnicode = 32;
inline constexpr KSScript kScriptOwnEncoding = -1;

inline constexpr Entry<KSExtraTable, 3, KSText()> KSTextNew;
inline constexpr Entry<KSExtraTable, 4, KSText(const void* units, KSUnicodeFormat format)> KSTextFromUnicode;
inline constexpr Entry<KSExtraTable, 5, KSText(const void* units, KSUnicodeFormat format, int32_t byteCount)>
    KSTextFromSizedUnicode;
inline constexpr Entry<KSExtraTable, 6, KSText(const char* string, KSEncoding encoding)> KSTextFromEncoded;
inline constexpr Entry<KSExtraTable, 7, KSText(const char* bytes, int32_t count, KSEncoding encoding)>
    KSTextFromSizedEncoded;
inline constexpr Entry<KSExtraTable, 8, KSText(const char* string, KSScript script)> KSTextFromScriptText;
inline constexpr Entry<KSExtraTable, 9, KSText(const char* bytes, int32_t count, KSScript script)>
    KSTextFromSizedScriptText;
/// From a PDF text string: PDFDocEncoding, or FE FF and big-endian units up to a zero unit.
inline constexpr Entry<KSExtraTable, 10, KSText(const char* string)> KSTextFromPDText;
inline constexpr Entry<KSExtraTable, 11, KSText(const char* bytes, int32_t count)> KSTextFromSizedPDText;
inline constexpr Entry<KSExtraTable, 92, KSText(int32_t number)> KSTextFromInt32;
inline constexpr Entry<KSExtraTable, 93, KSText(uint32_t number)> KSTextFromUns32;
inline constexpr Entry<KSExtraTable, 37, KSText(KSConstText text)> KSTextDup;
/// Announces that `text` is about to be destroyed.
inline constexpr Entry<KSExtraTable, 147, void(KSText text)> KSTextWillDestroy;
inline constexpr Entry<KSExtraTable, 12, void(KSText text)> KSTextDestroy;

inline constexpr Entry<KSExtraTable, 13, void(KSText text, const void* units, KSUnicodeFormat format)> KSTextSetUnicode;
inline constexpr Entry<KSExtraTable, 14,
                       void(KSText text, const void* units, KSUnicodeFormat format, int32_t byteCount)>
    KSTextSetSizedUnicode;
inline constexpr Entry<KSExtraTable, 15, void(KSText text, const char* string, KSEncoding encoding)> KSTextSetEncoded;
inline constexpr Entry<KSExtraTable, 19, void(KSText text, const char* string)> KSTextSetPDText;
inline constexpr Entry<KSExtraTable, 94, void(KSText text)> KSTextMakeEmpty;
inline constexpr Entry<KSExtraTable, 36, void(KSText destination, KSConstText source)> KSTextCopy;
inline constexpr Entry<KSExtraTable, 34, void(KSText text, KSConstText tail)> KSTextCat;
/// Replaces every occurrence.
inline constexpr Entry<KSExtraTable, 39, void(KSText text, KSConstText what, KSConstText with)> KSTextReplace;
inline constexpr Entry<KSExtraTable, 40, void(KSText text, const char* what, KSConstText with)> KSTextReplaceASCII;
/// Two ASCII letters, the first in the high byte; 0 for none.
inline constexpr Entry<KSExtraTable, 31, void(KSText text, uint16_t country)> KSTextSetCountry;
inline constexpr Entry<KSExtraTable, 33, void(KSText text, uint16_t language)> KSTextSetLanguage;
/// Lets the host adapt a text to its dialogs.
inline constexpr Entry<KSExtraTable, 91, void(KSText text)> KSTextPrepareForDisplay;
/// Applies one of the host's string filters.
inline constexpr Entry<KSExtraTable, 141, void(KSText text, int32_t filter)> KSTextFilter;

/// A view of the units in machine order. Writing to it does not change the text.
inline constexpr Entry<KSExtraTable, 21, char16_t*(KSConstText text)> KSTextGetUnicode;
/// A copy without a byte-order mark.
inline constexpr Entry<KSExtraTable, 22, char16_t*(KSConstText text, KSUnicodeFormat format)> KSTextGetUnicodeCopy;
/// A character that the encoding lacks becomes "?".
inline constexpr Entry<KSExtraTable, 23, const char*(KSConstText text, KSEncoding encoding)> KSTextGetEncoded;
inline constexpr Entry<KSExtraTable, 24, char*(KSConstText text, KSEncoding encoding)> KSTextGetEncodedCopy;
inline constexpr Entry<KSExtraTable, 25, const char*(KSConstText text, KSScript script)> KSTextGetScriptText;
inline constexpr Entry<KSExtraTable, 26, char*(KSConstText text, KSScript script)> KSTextGetScriptTextCopy;
/// A copy in PDFDocEncoding when every character fits, else FE FF and big-endian units. `length` may be null.
inline constexpr Entry<KSExtraTable, 27, char*(KSConstText text, int32_t* length)> KSTextGetPDTextCopy;
/// The platform encoding, unless only Shift-JIS holds the text.
inline constexpr Entry<KSExtraTable, 28, KSEncoding(KSConstText text, KSEncoding preferred)> KSTextGetBestEncoding;
inline constexpr Entry<KSExtraTable, 90, KSBool(KSConstText text)> KSTextIsEmpty;
/// Below, at or above 0, without regard to case.
inline constexpr Entry<KSExtraTable, 38, int32_t(KSConstText a, KSConstText b)> KSTextCmp;
inline constexpr Entry<KSExtraTable, 139, int32_t(KSConstText a, KSConstText b)> KSTextCaseSensitiveCmp;
/// Whether a terminated string begins with FE FF.
inline constexpr Entry<KSExtraTable, 138, KSBool(const char* bytes)> KSHasUnicodeMark;

// Cabinets: typed values under string keys, kept in the order of their insertion. A cabinet owns the cabinets, texts
// and paths put into it. A put replaces an entry of any type; a get of another type gives the fallback, or null. A null
// cabinet reads as an empty one.

enum class KSCabValueType : int32_t {
  kBool = 0,
  kInt = 1,
  kAtom = 2,
  kDouble = 3,
  kString = 4,
  kText = 5,
  kBinary = 6,
  kPointer = 7,
  kCabinet = 8,
  kNull = 9,
  kUns = 10,
};

/// Returns true to go on.
using KSCabEnumProc = KSBool (*)(KSCab cab, const char* key, KSCabValueType type, void* data);
using KSCabPointerDestroyProc = void (*)(void* pointer);

inline constexpr Entry<KSExtraTable, 41, KSCab()> KSCabNew;
inline constexpr Entry<KSExtraTable, 80, KSCab(KSCab cab)> KSCabDup;
inline constexpr Entry<KSExtraTable, 43, void(KSCab cab)> KSCabDestroy;
inline constexpr Entry<KSExtraTable, 44, int32_t(KSCab cab)> KSCabNumEntries;
inline constexpr Entry<KSExtraTable, 45, KSBool(KSCab cab, const char* key)> KSCabKnown;
inline constexpr Entry<KSExtraTable, 47, void(KSCab cab, KSCabEnumProc visit, void* data)> KSCabEnum;
/// Copies every entry of `source`, overwriting those of the same key.
inline constexpr Entry<KSExtraTable, 79, void(KSCab source, KSCab destination)> KSCabCopy;
inline constexpr Entry<KSExtraTable, 82, KSBool(KSCab a, KSCab b)> KSCabEqual;
/// Leaves pointers out.
inline constexpr Entry<KSExtraTable, 87, void(KSCab cab, KSStm stream)> KSCabWriteToStream;
/// A new cabinet. Raises when the stream holds none.
inline constexpr Entry<KSExtraTable, 88, KSCab(KSStm stream)> KSCabReadFromStream;

/// An integer reads as a boolean too.
inline constexpr Entry<KSExtraTable, 49, KSBool(KSCab cab, const char* key, KSBool fallback)> KSCabGetBool;
inline constexpr Entry<KSExtraTable, 50, void(KSCab cab, const char* key, KSBool value)> KSCabPutBool;
/// A boolean reads as an integer too.
inline constexpr Entry<KSExtraTable, 51, int32_t(KSCab cab, const char* key, int32_t fallback)> KSCabGetInt;
inline constexpr Entry<KSExtraTable, 52, void(KSCab cab, const char* key, int32_t value)> KSCabPutInt;
inline constexpr Entry<KSExtraTable, 96, uint32_t(KSCab cab, const char* key, uint32_t fallback)> KSCabGetUns;
inline constexpr Entry<KSExtraTable, 97, void(KSCab cab, const char* key, uint32_t value)> KSCabPutUns;
inline constexpr Entry<KSExtraTable, 53, KSAtom(KSCab cab, const char* key, KSAtom fallback)> KSCabGetAtom;
inline constexpr Entry<KSExtraTable, 54, void(KSCab cab, const char* key, KSAtom value)> KSCabPutAtom;
inline constexpr Entry<KSExtraTable, 55, double(KSCab cab, const char* key, double fallback)> KSCabGetDouble;
inline constexpr Entry<KSExtraTable, 56, void(KSCab cab, const char* key, double value)> KSCabPutDouble;
/// Null unless the pointer was put under that `type`.
inline constexpr Entry<KSExtraTable, 57, void*(KSCab cab, const char* key, const char* type)> KSCabGetPointer;
/// `destroy`, unless null, runs when the entry and its last copy are gone.
inline constexpr Entry<KSExtraTable, 59,
                       void(KSCab cab, const char* key, const char* type, void* pointer,
                            KSCabPointerDestroyProc destroy)>
    KSCabPutPointer;
inline constexpr Entry<KSExtraTable, 63, KSCab(KSCab cab, const char* key)> KSCabGetCab;
inline constexpr Entry<KSExtraTable, 62, void(KSCab cab, const char* key, KSCab value)> KSCabPutCab;
/// A PDF text string, ended by a zero unit.
inline constexpr Entry<KSExtraTable, 65, const char*(KSCab cab, const char* key)> KSCabGetString;
/// Copies `value`.
inline constexpr Entry<KSExtraTable, 68, void(KSCab cab, const char* key, const char* value)> KSCabPutString;
inline constexpr Entry<KSExtraTable, 69, KSText(KSCab cab, const char* key)> KSCabGetText;
inline constexpr Entry<KSExtraTable, 71, void(KSCab cab, const char* key, KSText value)> KSCabPutText;
/// Enumerates as a pointer of the type "KSPathName".
inline constexpr Entry<KSExtraTable, 84, void(KSCab cab, const char* key, KSFileSys fileSys, KSPathName path)>
    KSCabPutPathName;

// Dates

using KSDate = struct _t_KSDateRec*;

inline constexpr Entry<KSExtraTable, 98, KSDate()> KSDateNew;
inline constexpr Entry<KSExtraTable, 102, void(KSDate date)> KSDateDestroy;
inline constexpr Entry<KSExtraTable, 111, void(KSDate date, const KSTimeRec* time)> KSDateSetTimeRec;
inline constexpr Entry<KSExtraTable, 120, void(KSDate date, KSTimeRec* time)> KSDateGetTimeRec;
/// Restates the same moment in the local zone. Raises when it is no valid date.
inline constexpr Entry<KSExtraTable, 109, void(KSDate date)> KSDateToLocalTime;
/// The date string of ISO 32000-1, 7.9.4, as a host block.
inline constexpr Entry<KSExtraTable, 121, char*(const KSTimeRec* time)> KSTimeRecToPDFDate;
