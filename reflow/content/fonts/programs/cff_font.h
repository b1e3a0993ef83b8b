// The header, the INDEXes and the DICTs of a program in the Compact Font Format.
//
// All of it points into the program's bytes, and throws `ByteRangeError` where those are damaged.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "foundation/byte_reader.h"
#include "sdk/types.h"

/// A list of byte strings.
class CFFIndex {
 public:
  CFFIndex() = default;
  /// Reads the INDEX at the position of `program`, and moves past it.
  explicit CFFIndex(ByteReader& program);

  size_t size() const { return count_; }
  std::string_view operator[](size_t index) const;

 private:
  /// From the start of the items.
  size_t OffsetOf(size_t index) const;

  size_t count_ = 0;
  size_t offsetSize_ = 0;
  ByteReader offsets_;
  ByteReader items_;
};

/// A font set, with the entries of those of its Top and Private DICTs that have been read.
struct _t_CFFFont {
  /// Reads the header and the four INDEXes after it, and resets the entries.
  void SetCFFData(std::string_view program);
  /// Adds the entries of one Top DICT and of its Private DICT. A malformed token ends a DICT.
  void ParseCFFIndexedDict(size_t index);

  /// A standard string or one of the font's own, cut to 255 bytes. An empty one counts as damage.
  std::string_view CFFSIDToString(uint32_t id) const;
  CFFIndex CharStrings() const;

  ByteReader data;
  uint8_t majorVersion = 0;
  uint8_t minorVersion = 0;
  uint8_t headerSize = 0;
  uint8_t offsetSize = 0;
  CFFIndex names;
  CFFIndex topDicts;
  CFFIndex strings;
  CFFIndex globalSubrs;

  // String ids.
  int32_t version = 0;
  int32_t notice = 0;
  int32_t fullName = 0;
  int32_t familyName = 0;
  int32_t weight = 0;
  int32_t postScript = 0;
  int32_t baseFontName = 0;

  int32_t isFixedPitch = 0;
  KSFixed italicAngle = 0;
  KSFixed underlinePosition = -100 * kFixedOne;
  KSFixed underlineThickness = 50 * kFixedOne;
  int32_t paintType = 0;
  int32_t charstringType = 2;
  std::array<KSFixed, 6> fontMatrix{};
  int32_t uniqueId = 0;
  std::array<KSFixed, 4> fontBBox{};
  KSFixed strokeWidth = 0;
  int32_t syntheticBase = 0;
  int32_t chameleon = 0;
  int32_t defaultWidthX = 0;
  int32_t nominalWidthX = 0;

  // Offsets into `data`. The smallest values of the first two select predefined tables.
  int32_t charset = 0;
  int32_t encoding = 0;
  int32_t charStrings = 0;
  int32_t privateOffset = 0;
  int32_t privateSize = 0;

  // CID-keyed fonts only.
  int32_t cidFontVersion = 0;
  int32_t cidFontRevision = 0;
  int32_t cidFontType = 0;
  int32_t cidCount = 0;
  int32_t fdArray = 0;
  int32_t fdSelect = 0;
};
