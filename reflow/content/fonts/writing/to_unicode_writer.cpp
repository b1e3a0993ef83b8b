/*
 * Turns a font's code range, code sizes and Unicode values into the text of a /ToUnicode CMap and
 * stores it as a stream in the font's dictionary. `WriteToUni` picks the font and runs `CMapText`
 * and the dictionary change inside `miTry`, so that a raised error becomes false. `CMapText` sets
 * the code space ranges and the bfrange entries between a fixed head and tail. Both lists are
 * computed from `firstCode` to `lastCode` inclusive.
 */
#include "reflow/content/fonts/writing/to_unicode_writer.h"

#include <algorithm>
#include <span>

#include "foundation/atoms.h"
#include "foundation/errors/guard.h"
#include "reflow/content/fonts/font_data.h"
#include "reflow/content/objects/mox_access.h"
#include "reflow/content/objects/new_objects.h"
#include "reflow/content/text/number_text.h"
#include "reflow/content/text/pdf_syntax.h"

namespace {

using Lines = miVector<miString>;

constexpr uint32_t HighByte(uint32_t value) { return value >> 8; }

// One-byte codes 0x20 to 0x7E give "<20> <7e>"; as two-byte codes they give "<0020> <007e>".
miString FormatCodeRange(uint32_t first, uint32_t last, bool isOneByte) {
  const int digits = isOneByte ? 2 : 4;
  miString text;
  mirSprintf(text, "<%0*x> <%0*x>", digits, first, digits, last);
  return text;
}

// The high byte goes first, as CMap values are big-endian UTF-16. A value of several units gives
// one longer string.
miString HexString(std::u16string_view units) {
  miString bytes;
  for (const char16_t unit : units) bytes += {static_cast<char>(HighByte(unit)), static_cast<char>(unit)};
  return '<' + HexDigits(bytes) + '>';
}

/// The range of the font's codes that begin with the bytes from `low` to `high`, which all give one size.
miString CodeSpaceRange(const _t_FTFontData& font, uint32_t low, uint32_t high) {
  const uint32_t first = font.firstCode;
  const uint32_t last = font.lastCode;
  // `codeSizes` is indexed by a code's first byte here. First bytes 0x81 to 0x9F of two-byte codes
  // span 0x8100 to 0x9FFF, cut to the font's own codes.
  if (font.codeSizes[low] != 1) {
    return FormatCodeRange(std::max(first, low << 8), std::min(last, high << 8 | 0xFF), false);
  }
  // With one high byte for all codes, `low` and `high` are that byte and not codes. For codes 0x20
  // to 0xFF both are 0, and the clamping below would end the range at 0.
  if (HighByte(first) == HighByte(last)) return FormatCodeRange(first, last, true);
  return FormatCodeRange(std::max(first, low), std::min(last, high), true);
}

// Joins neighbouring first bytes of equal size. With codes 0x20 to 0x9FFC, size 1 up to 0x80 and
// size 2 from 0x81, the result is "<20> <80>" and "<8100> <9ffc>".
Lines CodeSpaceRanges(const _t_FTFontData& font) {
  const uint32_t lastByte = HighByte(font.lastCode);
  Lines ranges;
  for (uint32_t low = HighByte(font.firstCode); low <= lastByte;) {
    uint32_t high = low;
    while (high < lastByte && font.codeSizes[high + 1] == font.codeSizes[low]) ++high;
    ranges.push_back(CodeSpaceRange(font, low, high));
    low = high + 1;
  }
  return ranges;
}

/// The last code that can share an entry with `first`. Within an entry, codes and values differ in their low byte only.
uint32_t EndOfRun(const _t_FTFontData& font, uint32_t first) {
  const std::u16string_view start = font.unicode.Get(first);
  // A value that is empty or has several units gets an entry of its own.
  if (start.size() != 1) return first;
  const auto continuesRun = [&](uint32_t code) {
    const std::u16string_view value = font.unicode.Get(code);
    // The value must rise in step with the code. Codes 0x41 to 0x43 with values 0x61 to 0x63 make
    // one run, but a step from value 0xFF to 0x100 ends it, as the high byte changes.
    return value.size() == 1 && value.front() == start.front() + (code - first) &&
           HighByte(value.front()) == HighByte(start.front()) && HighByte(code) == HighByte(first);
  };
  uint32_t last = first;
  while (last < font.lastCode && continuesRun(last + 1)) ++last;
  return last;
}

Lines Mappings(const _t_FTFontData& font) {
  Lines entries;
  for (uint32_t code = font.firstCode; code <= font.lastCode; ++code) {
    const std::u16string_view value = font.unicode.Get(code);
    // Where codes can have two bytes, those without a known value are left out; a single-byte font
    // lists them with the unknown character.
    if (!font.IsSingleByte() && value == kUnknownCharacter) continue;
    const uint32_t last = EndOfRun(font, code);
    // A code small enough to index `codeSizes` is a one-byte code if its own size there is 1; all
    // others are written with four digits.
    const bool isOneByte = code < font.codeSizes.size() && font.codeSizes[code] == 1;
    entries.push_back(FormatCodeRange(code, last, isOneByte) + ' ' + HexString(value));
    code = last;
  }
  return entries;
}

/// Sections of the kind `name`, none longer than the format allows.
miString Sections(const char* name, std::span<const miString> entries) {
  constexpr size_t kMaxEntries = 100;
  miString text;
  // 250 entries give sections of 100, 100 and 50, and an empty list gives no section at all.
  while (!entries.empty()) {
    const size_t count = std::min(entries.size(), kMaxEntries);
    miString opening;
    mirSprintf(opening, "%3zu begin%s\r", count, name);
    text += opening;
    for (const miString& entry : entries.first(count)) text.append(entry).append("\r");
    text.append("end").append(name).append("\r");
    entries = entries.subspan(count);
  }
  return text;
}

miString CMapText(const _t_FTFontData& font) {
  const miString name = miString(font.baseFont != kNoAtom ? KSAtomGetString(font.baseFont) : "") + "+0";
  miString text = "/CIDInit /ProcSet findresource begin\r12 dict begin\rbegincmap\r/CIDSystemInfo <<\r";
  text += "/Registry " + LiteralString(name) + " def\r/Ordering (T1UV) def\r/Supplement 0 def\r>> def\r";
  text += "/CMapName /" + EscapedName(name) + " def\r";
  text += Sections("codespacerange", CodeSpaceRanges(font));
  text += Sections("bfrange", Mappings(font));
  text += "endcmap\rCMapName currentdict /CMap defineresource pop\rend end\r\r";
  // The zero counts in `size()`, so it becomes the last byte of the stream's data.
  text += '\0';
  return text;
}

}  // namespace

// Only a stream counts: a /ToUnicode entry that is a name gives false.
bool HasToUni(const _t_FTFontData* font, const _t_FTData* context) {
  return font != nullptr && context != nullptr && !font->uniUnreliable && MoxDictGetStream(font->fontDict, ToUnicode_K);
}

bool WriteToUni(const _t_FTFontData* font, const _t_FTData* context) {
  if (context == nullptr) return false;
  if (font == nullptr) font = context->currentFont;
  if (font == nullptr || font->firstCode > font->lastCode) return false;
  // The text and the stream are complete before the dictionary is touched, so an error in making
  // either leaves the old entry in place.
  const KSErrorCode raised = miTry([&] {
    const miString text = CMapText(*font);
    const MoxObj stream =
        CharToStream(MoxObjGetDoc(font->fontDict), text.data(), static_cast<int32_t>(text.size()), true);
    MoxDictPut(font->fontDict, ToUnicode_K, stream);
  });
  return raised == 0;
}
