/*
 * Reads the input as a ToUnicode CMap into a table of codes from 0 to lastCode, then looks up each
 * of them.
 */
#include "reflow/content/fonts/char_codes.h"
#include "reflow/content/fonts/cmaps/to_unicode.h"
#include "tests/fuzz/fuzz_support.h"

void FuzzOne(std::string_view input) {
  _t_FTFontData font;
  font.firstCode = 0;
  font.lastCode = 4 * kSimpleCodeCount - 1;
  font.unicode = UnicodeTable(font.lastCode + 1);
  CatchFontError([&] { ToUnicodeReader(font).Read(ReadFrom(input)); });

  // The counter has 16 bits, so lastCode must stay below 65535 or the loop would not end.
  for (uint16_t code = 0; code <= font.lastCode; ++code) {
    char16_t units[16];
    int32_t unitCount = 0;
    CharCodeToUnicode(&font, nullptr, &code, 1, units, std::ssize(units), &unitCount);
  }
}
