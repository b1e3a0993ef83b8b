#include "reflow/content/fonts/programs/cff_encoding.h"

#include <algorithm>

#include "reflow/content/fonts/programs/cff_tokenizers.h"

namespace {

/// An embedded set should have one font. Many could all point to the same large tables.
constexpr size_t kMaxFonts = 16;
/// Offsets up to this lie inside the header, so they can only select predefined tables.
constexpr int32_t kLastPredefined = 4;

/// The name of each glyph index, without its variant suffix.
using Charset = miVector<std::string_view>;

Charset PredefinedCharset(int32_t number, size_t glyphCount) {
  const GlyphNameList charsets[] = {CFFStdEncs(), CFFStdEncExps(), CFFStdEncExpSubs()};
  if (number < 0 || number >= std::ssize(charsets)) throw ByteRangeError();
  const GlyphNameList names = charsets[number].first(std::min(glyphCount, charsets[number].size()));
  return {names.begin(), names.end()};
}

Charset ParseCFFCharset(const _t_CFFFont& font) {
  const size_t glyphCount = font.CharStrings().size();
  if (font.charset <= kLastPredefined) return PredefinedCharset(font.charset, glyphCount);

  // Each string id is followed by the number of further ids in its range, in as many bytes as the format says.
  ByteReader table = font.data.At(font.charset);
  const uint8_t countSize = table.U8();
  if (countSize > 2) throw ByteRangeError();
  Charset names = {kNotDefGlyph};
  while (names.size() < glyphCount) {
    const uint32_t first = table.U16();
    const uint32_t last = first + table.Unsigned(countSize);
    for (uint32_t id = first; id <= last && names.size() < glyphCount; ++id) {
      names.push_back(StripVariant(font.CFFSIDToString(id)));
    }
  }
  return names;
}

void SetIfPresent(GlyphEncoding& encoding, int64_t code, std::string_view glyph, const Charset& charset) {
  const bool present = std::ranges::find(charset, StripVariant(glyph)) != charset.end();
  encoding.Set(code, present ? glyph : kNotDefGlyph);
}

GlyphEncoding PredefinedEncoding(int32_t number, const Charset& charset) {
  const GlyphNameList names = number == 0 ? StandardEncoding() : number == 1 ? ExpertEncoding() : GlyphNameList();
  GlyphEncoding encoding;
  for (int64_t code = 0; const std::string_view glyph : names) SetIfPresent(encoding, code++, glyph, charset);
  return encoding;
}

/// Gives codes to the glyphs from 1 on. Each code is followed by the number of further codes in its range, in
/// `countSize` bytes.
void ReadCodeRanges(ByteReader& table, size_t countSize, const Charset& charset, GlyphEncoding& encoding) {
  size_t glyph = 1;
  for (uint8_t left = table.U8(); left > 0; --left) {
    const uint32_t first = table.U8();
    const uint32_t last = first + table.Unsigned(countSize);
    for (uint32_t code = first; code <= last; ++code, ++glyph) {
      encoding.Set(static_cast<uint8_t>(code), glyph < charset.size() ? charset[glyph] : kNotDefGlyph);
    }
  }
}

GlyphEncoding ParseCFFEncoding(const _t_CFFFont& font) {
  constexpr uint8_t kHasSupplements = 0x80;
  const Charset charset = ParseCFFCharset(font);
  if (font.encoding <= kLastPredefined) return PredefinedEncoding(font.encoding, charset);

  GlyphEncoding encoding;
  ByteReader table = font.data.At(font.encoding);
  const uint8_t flags = table.U8();
  const size_t format = flags & ~kHasSupplements;
  if (format > 1) return encoding;
  ReadCodeRanges(table, format, charset, encoding);
  for (uint8_t left = (flags & kHasSupplements) != 0 ? table.U8() : 0; left > 0; --left) {
    const uint8_t code = table.U8();
    SetIfPresent(encoding, code, font.CFFSIDToString(table.U16()), charset);
  }
  return encoding;
}

/// Reads Top DICTs from `next` on, until the font has glyphs.
bool ParseNextFont(_t_CFFFont& font, size_t& next) {
  while (next < std::min(font.topDicts.size(), kMaxFonts)) {
    font.ParseCFFIndexedDict(next++);
    if (font.charStrings != 0) return true;
  }
  return false;
}

void SkipLeadingOperands(std::string_view charstring) {
  _t_CSTokenizer tokenizer(charstring);
  _t_CSToken token;
  while (tokenizer.NextCSToken(token) == CFFResult::kToken && token.kind == CFFTokenKind::kNumber) {
  }
}

}  // namespace

std::optional<GlyphEncoding> ParseCFF1Ex(_t_CFFFont& font, std::string_view program) try {
  font.SetCFFData(program);
  size_t next = 0;
  return ParseNextFont(font, next) ? std::optional(ParseCFFEncoding(font)) : std::nullopt;
} catch (const ByteRangeError&) {
  return std::nullopt;
}

bool ParseCFF1(_t_CFFFont& font, std::string_view program) try {
  font.SetCFFData(program);
  for (size_t next = 0; ParseNextFont(font, next);) {
    ParseCFFEncoding(font);
    const CFFIndex glyphs = font.CharStrings();
    for (size_t glyph = 0; glyph < glyphs.size(); ++glyph) SkipLeadingOperands(glyphs[glyph]);
  }
  return true;
} catch (const ByteRangeError&) {
  return false;
}
