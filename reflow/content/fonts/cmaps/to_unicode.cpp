/*
 * Lays the values of a /ToUnicode CMap over those already in the font's table, then compares the
 * number of known values with the number mapped to judge whether the font is reliable.
 */
#include "reflow/content/fonts/cmaps/to_unicode.h"

#include "foundation/atoms.h"
#include "foundation/byte_reader.h"
#include "reflow/content/objects/mox_access.h"

size_t ToUnicodeReader::ParseToUnicodeCMap(MoxObj stream) {
  const std::optional<MoxObj> base = MoxDictGetStream(stream, UseCMap_K);
  if (base && MayFollowAnother()) ParseToUnicodeCMap(*base);
  // Drops what the base counted, while its values stay in the font unless the stream replaces
  // them.
  mappingCount_ = 0;
  ReadStreamData(stream);
  return mappingCount_;
}

/// A longer code keeps its last two bytes.
uint32_t ToUnicodeReader::CodeOf(std::string_view bytes) const {
  return static_cast<uint16_t>(ByteReader(bytes).Unsigned(bytes.size()));
}

void ToUnicodeReader::OnUnicode(uint16_t code, std::u16string_view units) {
  ++mappingCount_;
  if (font_.Defines(code)) font_.unicode.Set(code, units);
}

void ApplyToUnicode(_t_FTFontData& font) {
  const std::optional<MoxObj> stream = MoxDictGetStream(font.fontDict, ToUnicode_K);
  if (!stream) return;

  const size_t mappingCount = ToUnicodeReader(font).ParseToUnicodeCMap(*stream);
  size_t knownCount = 0;
  // Stops at the first surplus, which already settles the flag: with 20 mappings, the 21st known
  // value ends the loop.
  for (size_t code = font.firstCode; code <= font.lastCode && knownCount <= mappingCount; ++code) {
    if (font.unicode.Get(code) != kUnknownCharacter) ++knownCount;
  }
  font.uniUnreliable = knownCount > mappingCount;
}
