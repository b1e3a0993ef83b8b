/*
 * Reads the input as the encoding CMap of a Type 0 font, then decodes the same bytes as a string
 * with whatever mapping that reading left behind.
 */
#include "reflow/content/fonts/char_codes.h"
#include "reflow/content/fonts/cmaps/composite_cmaps.h"
#include "tests/fuzz/fuzz_support.h"

void FuzzOne(std::string_view input) {
  _t_FTData context;
  context.cmapFolder = "/dev/null";  // No file is found, which leaves the built-in identity CMaps.
  _t_FTFontData font;
  font.fontKind = FontKind::kType0;
  CatchFontError([&] { EncodingCMapReader(context, font).Read(ReadFrom(input)); });

  // Longer inputs can hold more codes than this, which puts the limit on the output to the test.
  uint16_t codes[64];
  int32_t codeCount = 0;
  StringToCharCode(&font, &context, reinterpret_cast<const uint8_t*>(input.data()), static_cast<int32_t>(input.size()),
                   codes, std::ssize(codes), &codeCount);
}
