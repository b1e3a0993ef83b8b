// The values and handles that cross between the host and its plug-ins.
#pragma once

#include <cstddef>
#include <cstdint>

/// The host's truth value: zero is false.
using KSBool = uint16_t;

/// An interned name. Atoms live as long as the process.
using KSAtom = uint16_t;
inline constexpr KSAtom kNoAtom = 0xFFFF;

/// A signed 16.16 fixed-point number.
using KSFixed = int32_t;
inline constexpr KSFixed kFixedOne = 0x10000;
inline constexpr KSFixed kFixedMax = INT32_MAX;
inline constexpr KSFixed kFixedMin = INT32_MIN;

struct KSFixedPoint {
  KSFixed h = 0;
  KSFixed v = 0;

  bool operator==(const KSFixedPoint&) const = default;
};

/// With y growing upward, a normal rectangle has `top` above `bottom`.
struct KSFixedRect {
  KSFixed left = 0;
  KSFixed top = 0;
  KSFixed right = 0;
  KSFixed bottom = 0;

  bool operator==(const KSFixedRect&) const = default;
};

/// Maps (x, y) to (a x + c y + h, b x + d y + v).
struct KSFixedMatrix {
  KSFixed a = 0;
  KSFixed b = 0;
  KSFixed c = 0;
  KSFixed d = 0;
  KSFixed h = 0;
  KSFixed v = 0;

  bool operator==(const KSFixedMatrix&) const = default;
};
inline constexpr KSFixedMatrix kFixedIdentity{.a = kFixedOne, .d = kFixedOne};

struct KSFixedQuad {
  KSFixedPoint topLeft;
  KSFixedPoint topRight;
  KSFixedPoint bottomLeft;
  KSFixedPoint bottomRight;

  bool operator==(const KSFixedQuad&) const = default;
};

struct KSTimeRec {
  int16_t year = 0;
  int16_t month = 0;  ///< 1 to 12.
  int16_t day = 0;    ///< 1 to 31.
  int16_t hour = 0;
  int16_t minute = 0;
  int16_t second = 0;
  int16_t millisecond = 0;
  int16_t dayOfWeek = 0;  ///< 0 is Sunday.
  int16_t gmtOffset = 0;  ///< In half hours, positive east of UTC.

  bool operator==(const KSTimeRec&) const = default;
};

/// A character encoding, known by its name. Null is the platform encoding: UTF-8 to the text entries of `KSExtra`,
/// Windows-1252 to the converter entries of `CoreTool`. Compare two with `SameEncoding`.
using KSEncoding = const char*;
inline constexpr KSEncoding kPlatformEncoding = nullptr;
inline constexpr KSEncoding kPDFDocEncoding = "PDFDocEncoding";
inline constexpr KSEncoding kWindows1252Encoding = "Windows-1252";
inline constexpr KSEncoding kMacRomanEncoding = "Macintosh";
inline constexpr KSEncoding kShiftJISEncoding = "Shift-JIS";
inline constexpr KSEncoding kUTF8Encoding = "UTF-8";

constexpr bool SameEncoding(KSEncoding a, KSEncoding b) {
  if (a == nullptr || b == nullptr) return a == b;
  for (; *a != '\0' && *a == *b; ++a) ++b;
  return *a == *b;
}

/// A host error.
using KSErrorCode = int32_t;
inline constexpr KSErrorCode kErrNoMemory = 2;
inline constexpr KSErrorCode kErrBadToken = 36;
inline constexpr KSErrorCode kErrGeneral = 0x40000001;
inline constexpr KSErrorCode kErrBadParameter = 0x40000003;
inline constexpr KSErrorCode kErrCancelled = 0x40030041;
inline constexpr KSErrorCode kErrBadOperand = 0x40070020;

/// A PDF object. Copying the handle copies no object; it stays valid until its document closes. A handle of zero bits
/// is the null object. Two handles may name one object, so compare them with `MoxObjEqual`.
struct MoxObj {
  uint64_t bits = 0;
};

/// An annotation. It stays valid until its document closes.
struct PDAnnot {
  uint64_t bits = 0;
};

// Opaque handles. The entry that hands one out says who owns it.
using KSExtension = struct _t_KSExtensionRec*;
using KSText = struct _t_KSTextRec*;
using KSConstText = const struct _t_KSTextRec*;
using KSCab = struct _t_KSCabinet*;
using KSStm = struct _t_KSStmRec*;
using KSFile = struct _t_KSFile*;
using KSFileSys = struct KSFileSysRec*;
using KSPathName = struct _t_KSPathNameRec*;
using MoxDoc = struct _t_MoxDoc*;
using PDDoc = struct _t_PDDoc*;
using PDPage = struct _t_PDPage*;
using PDFont = struct _t_PDFont*;
using PDTextSelect = struct _t_PDTextSelect*;
using PDEElement = struct _t_PDEElement*;
using PDEContainer = PDEElement;  ///< An element of type `PDEType::kContainer`.
using PDEImage = PDEElement;      ///< An element of type `PDEType::kImage`.
using KVDoc = struct _t_KVDoc*;
using KVPageView = struct _t_KVPageView*;
using KVWindow = struct _t_KVWindow*;
/// A loaded shared library, as `dlopen` gives it.
using KSModule = void*;
