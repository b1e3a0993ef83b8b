// A font's /ToUnicode CMap, which overrides the Unicode values that its other data gave.
#pragma once

#include "reflow/content/fonts/cmaps/cmap_reader.h"
#include "reflow/content/fonts/font_data.h"

/// Stores the values of the codes that the font defines.
class ToUnicodeReader : public CMapReader {
 public:
  explicit ToUnicodeReader(_t_FTFontData& font) : font_(font) {}

  /// Reads the stream under /UseCMap first. Returns the number of codes that `stream` itself maps.
  size_t ParseToUnicodeCMap(MoxObj stream);

 private:
  uint32_t CodeOf(std::string_view bytes) const override;
  void OnUnicode(uint16_t code, std::u16string_view units) override;

  _t_FTFontData& font_;
  size_t mappingCount_ = 0;
};

/// Reads /ToUnicode when it is a stream. The font is then unreliable exactly when it has more values than that maps.
void ApplyToUnicode(_t_FTFontData& font);
