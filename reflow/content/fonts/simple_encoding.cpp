#include "reflow/content/fonts/simple_encoding.h"

#include "foundation/atoms.h"
#include "reflow/content/fonts/differences.h"
#include "reflow/content/fonts/font_error.h"
#include "reflow/content/objects/mox_access.h"

namespace {

GlyphNameList NamedEncoding(KSAtom name) {
  if (name == WinAnsiEncoding_K) return WinAnsiEncoding();
  if (name == MacRomanEncoding_K) return MacRomanEncoding();
  if (name == MacExpertEncoding_K) return MacExpertEncoding();
  if (name == PDFDocEncoding_K) return PDFDocEncoding();
  if (name == StandardEncoding_K) return StandardEncoding();
  throw FontFailure{FontError::kBadArgument};
}

/// Fonts draw the no-break space and the soft hyphen with the ordinary glyphs. Naming such a glyph at the code that the
/// base encoding gives to the special character does not make the character an ordinary one.
bool IsDrawnWith(std::string_view baseGlyph, std::string_view glyph) {
  return (baseGlyph == "nbspace" && glyph == "space") || (baseGlyph == "shy" && glyph == "hyphen");
}

/// `base` is empty unless the dictionary names one.
void ApplyDifferences(MoxObj differences, GlyphNameList base, GlyphEncoding& encoding) {
  ForEachDifference(differences, [&](uint8_t code, std::string_view glyph) {
    encoding.Set(code, !base.empty() && IsDrawnWith(base[code], glyph) ? base[code] : glyph);
  });
}

}  // namespace

GlyphEncoding BuildSimpleEncoding(MoxObj fontDict, GlyphEncoding builtIn) {
  const MoxObj entry = MoxDictGet(fontDict, Encoding_K);
  if (const std::optional<KSAtom> name = MoxAsName(entry)) return GlyphEncoding(NamedEncoding(*name));
  if (!MoxIsDict(entry)) return builtIn;

  const std::optional<KSAtom> baseName = MoxDictGetName(entry, BaseEncoding_K);
  const GlyphNameList base = baseName ? NamedEncoding(*baseName) : GlyphNameList();
  GlyphEncoding encoding = baseName ? GlyphEncoding(base) : std::move(builtIn);
  ApplyDifferences(MoxDictGet(entry, Differences_K), base, encoding);
  return encoding;
}
