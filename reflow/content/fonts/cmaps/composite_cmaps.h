// The CMaps of a composite font: from codes to CIDs, and from CIDs to Unicode.
#pragma once

#include "reflow/content/fonts/cmaps/cmap_reader.h"
#include "reflow/content/fonts/font_data.h"

/// Gives a font its code sizes, its CIDs and its writing mode. A CMap file that is missing fails the font.
class EncodingCMapReader : public CMapReader {
 public:
  /// Starts with no code mapped.
  EncodingCMapReader(_t_FTData& context, _t_FTFontData& font);

  /// `cmap` is the name of a file, or a stream.
  void ReadCMap(MoxObj cmap);

 private:
  void ParseCMapFile(std::string_view name);
  void ParseCMapStream(MoxObj stream);
  void UseIdentity(bool vertical);

  void OnUseCMap(std::string_view name) override;
  void OnWritingMode(int32_t mode) override { font_.vertical = mode != 0; }
  void OnCodeSize(uint8_t firstByte, uint8_t size) override { font_.codeSizes[firstByte] = size; }
  void OnCid(uint16_t code, uint16_t cid) override { font_.codeToCid[code] = cid; }
  void OnNotdefCid(uint16_t code, uint16_t cid) override;

  _t_FTData& context_;
  _t_FTFontData& font_;
};

/// Reads the font's /Encoding.
void ParseType0EncCMap(_t_FTData& context, _t_FTFontData& font);
/// Gives each code the character of its CID in the descendant's collection, as far as there is a file for that.
void ParseType0UniCMap(_t_FTData& context, _t_FTFontData& font, MoxObj cidFontDict);
