// What the font library knows of one font, and of one document.
#pragma once

#include <array>
#include <memory>

#include "foundation/memory/cmi_alloc.h"
#include "foundation/memory/containers.h"
#include "reflow/content/fonts/unicode_table.h"
#include "sdk/types.h"

inline constexpr size_t kSimpleCodeCount = 0x100;
inline constexpr size_t kCompositeCodeCount = 0x10000;

enum class FontKind : int32_t {
  kType0,
  kType1,
  kTrueType,
  kType3,
  kMMType1,
  kStandardType1,     ///< A standard font declared as Type 1, without metrics of its own.
  kStandardTrueType,  ///< The same, declared as TrueType.
  kCIDFontType0,
  kCIDFontType2,
  kUnknown,
};

enum class StandardFont : int32_t {
  kCourier,
  kCourierBold,
  kCourierOblique,
  kCourierBoldOblique,
  kHelvetica,
  kHelveticaBold,
  kHelveticaOblique,
  kHelveticaBoldOblique,
  kTimesRoman,
  kTimesBold,
  kTimesItalic,
  kTimesBoldItalic,
  kSymbol,
  kZapfDingbats,
  kNone,
};

/// The metrics of one glyph of a composite font, in thousandths of text space.
struct CidMetrics {
  int16_t width = 0;
  int16_t verticalAdvance = 0;
  int16_t verticalOriginX = 0;
  int16_t verticalOriginY = 0;
};

/// One loaded font. Its tables are indexed by character code.
struct _t_FTFontData : CmiAlloc {
  MoxObj fontDict;
  KSAtom baseFont = kNoAtom;  ///< The resource name, when /BaseFont is no name.
  KSAtom resourceName = kNoAtom;
  FontKind fontKind = FontKind::kUnknown;
  StandardFont standardFont = StandardFont::kNone;
  bool vertical = false;
  bool uniUnreliable = false;  ///< Some codes have no Unicode value that the font itself vouches for.
  bool edited = false;         ///< The dictionary has its own copies of /Encoding, /Differences and /Widths.

  // The codes that the font defines, which lie inside its tables. There are none when the first is above the last.
  uint16_t firstCode = 1;
  uint16_t lastCode = 0;

  std::array<uint8_t, kSimpleCodeCount> codeSizes{};  ///< The length of a code, by its first byte.
  UnicodeTable unicode;
  KSFixedRect fontBox;       ///< In glyph space.
  KSFixedMatrix fontMatrix;  ///< From glyph space to text space.
  double em = 1;             ///< The height of the type in text space. Only a Type 3 font may have another.

  // Simple fonts only.
  miVector<miString> glyphNames;
  miVector<double> widths;  ///< In glyph space, where a Type 3 font's may be fractions of 1.

  // Composite fonts only.
  miVector<uint16_t> codeToCid;
  miVector<CidMetrics> cidMetrics;

  bool IsSingleByte() const { return fontKind != FontKind::kType0; }
  bool Defines(size_t code) const { return code >= firstCode && code <= lastCode; }
};

/// The fonts of one document. A font stays loaded as long as its context lives.
struct _t_FTData : CmiAlloc {
  miVector<std::unique_ptr<_t_FTFontData>> fontList;  ///< The newest is last.
  _t_FTFontData* currentFont = nullptr;               ///< Null after a load that failed.
  PDDoc document = nullptr;
  miString cmapFolder;  ///< When empty, the host's folder is taken on first use.
};
