/*
 * Builds a font record from its dictionary, in an order that the steps depend on. The kind is
 * settled first and picks the simple or the composite path, which fills the code range, the widths
 * and the first Unicode values. /ToUnicode is then laid over those, and a Type 3 font loses its
 * line ends last. The steps share the one record and fail by throwing, which destroys the record
 * with its owner.
 */
#include "reflow/content/fonts/font_loader.h"

#include <algorithm>
#include <utility>

#include "foundation/atoms.h"
#include "reflow/content/fonts/cid_widths.h"
#include "reflow/content/fonts/cmaps/composite_cmaps.h"
#include "reflow/content/fonts/cmaps/to_unicode.h"
#include "reflow/content/fonts/font_error.h"
#include "reflow/content/fonts/font_metrics.h"
#include "reflow/content/fonts/glyph_names.h"
#include "reflow/content/fonts/programs/embedded_program.h"
#include "reflow/content/fonts/simple_encoding.h"
#include "reflow/content/fonts/standard_fonts.h"
#include "reflow/content/objects/mox_access.h"
#include "reflow/content/text/characters.h"

namespace {

std::string_view NameOf(const _t_FTFontData& font) { return StripSubsetPrefix(KSAtomGetString(font.baseFont)); }

FontKind DeclaredKind(MoxObj fontDict) {
  const std::pair<KSAtom, FontKind> kinds[] = {
      {Type0_K, FontKind::kType0},
      {Type1_K, FontKind::kType1},
      {TrueType_K, FontKind::kTrueType},
      {Type3_K, FontKind::kType3},
      {MMType1_K, FontKind::kMMType1},
      {CIDFontType0_K, FontKind::kCIDFontType0},
      {CIDFontType2_K, FontKind::kCIDFontType2},
  };
  const std::optional<KSAtom> subtype = MoxDictGetName(fontDict, Subtype_K);
  for (const auto& [name, kind] : kinds) {
    // A missing /Subtype equals none of the names and ends as `kUnknown`, which `LoadFont`
    // refuses.
    if (subtype == name) return kind;
  }
  return FontKind::kUnknown;
}

bool HasOwnMetrics(MoxObj fontDict) {
  // All four are needed; a font that lacks one of them is treated as having no metrics.
  return MoxDictGetDict(fontDict, FontDescriptor_K) && MoxDictGetInt(fontDict, FirstChar_K) &&
         MoxDictGetInt(fontDict, LastChar_K) && MoxDictGetArray(fontDict, Widths_K);
}

/// A Type 1 or TrueType font without metrics of its own must be one of the standard fonts.
void Classify(_t_FTFontData& font) {
  font.fontKind = DeclaredKind(font.fontDict);
  const bool isType1 = font.fontKind == FontKind::kType1;
  // A font with metrics of its own leaves here with `standardFont` at `kNone`, even under a
  // standard name, so its own widths and box are used.
  if ((!isType1 && font.fontKind != FontKind::kTrueType) || HasOwnMetrics(font.fontDict)) return;

  font.standardFont = FindStandardFont(NameOf(font));
  if (font.standardFont == StandardFont::kNone) {
    font.fontKind = FontKind::kUnknown;
  } else {
    font.fontKind = isType1 ? FontKind::kStandardType1 : FontKind::kStandardTrueType;
  }
}

/// The encoding that holds where the font's dictionary says nothing.
GlyphEncoding BuiltInEncoding(const _t_FTFontData& font) {
  if (font.standardFont != StandardFont::kNone) return GlyphEncoding(StandardFontEncoding(font.standardFont));
  if (font.fontKind != FontKind::kType3) return LoadEmbeddedFontProgram(font.fontDict);
  if (!MoxDictGetDict(font.fontDict, CharProcs_K)) throw FontFailure{FontError::kNoMemory};
  // A Type 3 font draws its glyphs by procedures and has no font program to ask, so it starts from
  // an empty encoding.
  return {};
}

void BuildSimpleFontUnicode(_t_FTFontData& font) {
  const std::string_view fontName = NameOf(font);
  font.unicode = UnicodeTable(kSimpleCodeCount);
  for (size_t code = font.firstCode; code <= font.lastCode; ++code) {
    const GlyphValue value = GlyphNameToUVs(fontName, font.glyphNames[code]);
    font.unicode.Set(code, value.units);
    // One unresolved name marks the whole font. `ApplyToUnicode` may clear the mark again.
    if (!value.resolved) font.uniUnreliable = true;
  }
}

void LoadSimpleFont(_t_FTFontData& font) {
  ReadFontGeometry(font.fontDict, font);
  // The names come before the widths, because standard widths are looked up by glyph name.
  font.glyphNames = BuildSimpleEncoding(font.fontDict, BuiltInEncoding(font)).TakeNames();
  if (font.standardFont == StandardFont::kNone) {
    ReadSimpleFontWidths(font);
  } else {
    ReadStandardFontWidths(font);
  }
  // Needs the matrix, the widths and the code range, all set above.
  if (font.fontKind == FontKind::kType3) font.em = EstimateType3Em(font);
  BuildSimpleFontUnicode(font);
}

void LoadCompositeFont(_t_FTData& context, _t_FTFontData& font) {
  const MoxObj descendants = MoxDictGet(font.fontDict, DescendantFonts_K);
  const MoxObj cidFont = MoxArrayGet(descendants, 0);
  if (MoxArrayLength(descendants) != 1 || !MoxIsDict(cidFont)) throw FontFailure{FontError::kMalformed};

  // The descriptor with the box belongs to the descendant, not to the Type 0 dictionary.
  ReadFontGeometry(cidFont, font);
  font.firstCode = 0;
  // Every 16-bit code counts as defined, whether or not the CMap maps it.
  font.lastCode = kCompositeCodeCount - 1;
  ParseType0EncCMap(context, font);
  ParseType0Widths(font, cidFont);
  ParseType0UniCMap(context, font, cidFont);
}

/// The glyphs of the logo font stand for private-use characters, whatever its /ToUnicode says.
bool IgnoresToUnicode(const _t_FTFontData& font) {
  const FontKind kind = font.fontKind;
  return (kind == FontKind::kType0 || kind == FontKind::kType1 || kind == FontKind::kMMType1) &&
         IsLogoFont(NameOf(font));
}

/// Bitmap fonts number their glyphs with letters, so a "c" may be called "CR", and /ToUnicode may repeat the mistake.
void ForgetLineEnds(_t_FTFontData& font) {
  for (size_t code = font.firstCode; code <= font.lastCode; ++code) {
    // One line end among several characters is enough to drop the whole value.
    if (std::ranges::none_of(font.unicode.Get(code), Unicode_IsNewline)) continue;
    font.unicode.Set(code, kUnknownCharacter);
    font.uniUnreliable = true;
  }
}

}  // namespace

std::unique_ptr<_t_FTFontData> LoadFont(_t_FTData& context, MoxObj fontDict, KSAtom resourceName) {
  auto font = std::make_unique<_t_FTFontData>();
  font->fontDict = fontDict;
  font->resourceName = resourceName;
  // Must be set before `Classify`, which looks this name up among the standard fonts.
  font->baseFont = MoxDictGetName(fontDict, BaseFont_K).value_or(resourceName);
  // In a composite font this size remains for first bytes that no code space range covers.
  font->codeSizes.fill(1);
  Classify(*font);

  switch (font->fontKind) {
    case FontKind::kCIDFontType0:
    case FontKind::kCIDFontType2:
    case FontKind::kUnknown:
      throw FontFailure{FontError::kBadArgument};
    case FontKind::kType0:
      LoadCompositeFont(context, *font);
      break;
    default:
      LoadSimpleFont(*font);
  }
  if (!IgnoresToUnicode(*font)) ApplyToUnicode(*font);
  // Has to follow `ApplyToUnicode`, which can bring line ends in and overwrites `uniUnreliable`.
  if (font->fontKind == FontKind::kType3) ForgetLineEnds(*font);
  return font;
}
