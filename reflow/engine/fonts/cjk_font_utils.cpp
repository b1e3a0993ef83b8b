/*
 * Finds the script of a composite font and, from a table of four East Asian collections, the
 * ordering and the Unicode CMap that belong to it. The character collection decides first, and the
 * language tag is asked only when that gives Roman. A script that the table lacks yields an empty
 * or missing name, which callers take as a sign that the font cannot be switched to Unicode. The
 * name functions at the end work on text alone.
 */
#include "reflow/engine/fonts/cjk_font_utils.h"

#include <algorithm>

#include "foundation/atoms.h"
#include "foundation/text/characters.h"
#include "reflow/content/objects/mox_access.h"
#include "sdk/pd_model.h"

namespace CJKFontUtils {
namespace {

struct Collection {
  KSScript script = kScriptRoman;
  std::string_view ordering;
  const char* unicodeCMap = nullptr;
};

constexpr Collection kCollections[] = {
    {kScriptJapanese, "Japan1", "UniJIS-UCS2-HW-H"},
    {kScriptTraditionalChinese, "CNS1", "UniCNS-UCS2-H"},
    {kScriptKorean, "Korea1", "UniKS-UCS2-H"},
    {kScriptSimplifiedChinese, "GB1", "UniGB-UCS2-H"},
};

struct Language {
  std::string_view tag;
  KSScript script = kScriptRoman;
};

// The tags must be in lower case, because only the font's own tag is folded before the comparison.
// The whole tag has to match: "ja-JP" is found, but a longer tag that starts with "ja" is not.
constexpr Language kLanguages[] = {
    {"ja", kScriptJapanese},  {"ja-jp", kScriptJapanese}, {"zh-tw", kScriptTraditionalChinese}, {"ko", kScriptKorean},
    {"ko-kp", kScriptKorean}, {"ko-kr", kScriptKorean},   {"zh-cn", kScriptSimplifiedChinese},
};

const Collection* CollectionOf(MoxObj font) {
  const Collection* found = std::ranges::find(kCollections, FindFontScript(font), &Collection::script);
  return found == std::end(kCollections) ? nullptr : found;
}

}  // namespace

std::string_view GetLangKeyInCIDFontDescriptor(MoxObj font) {
  const MoxObj descriptor = MoxDictGet(MoxArrayGet(MoxDictGet(font, DescendantFonts_K), 0), FontDescriptor_K);
  return KSAtomGetString(MoxDictGetName(descriptor, Lang_K).value_or(kNoAtom));
}

KSScript FindScriptFromLangKey(MoxObj font) {
  const std::string_view tag = GetLangKeyInCIDFontDescriptor(font);
  for (const Language& language : kLanguages) {
    if (std::ranges::equal(tag, language.tag, {}, ToASCIILower)) return language.script;
  }
  return kScriptRoman;
}

KSScript FindFontScript(MoxObj font) {
  if (MoxIsNull(font)) return kNoFont;
  const KSScript script = PDFontGetCollectionScript(PDFontFromMoxObj(font));
  // Roman counts as no answer from the collection, so the language tag may still name a script. If
  // it does not, the result is Roman again.
  return script == kScriptRoman ? FindScriptFromLangKey(font) : script;
}

std::string_view FindCharacterCollection(MoxObj font) {
  const Collection* collection = CollectionOf(font);
  return collection == nullptr ? std::string_view() : collection->ordering;
}

KSAtom FindUnicodeCMap(MoxObj font) {
  const Collection* collection = CollectionOf(font);
  return collection == nullptr ? kNoAtom : KSAtomFromString(collection->unicodeCMap);
}

bool IsVerticalVariant(KSAtom name) { return std::string_view(KSAtomGetString(name)).ends_with('V'); }

KSAtom ChangeToHorizontalVariant(KSAtom name) {
  if (name == kNoAtom) return kNoAtom;
  miString text = KSAtomGetString(name);
  // "V" becomes "H", and "ABCDEF+Mincho-V" becomes "Mincho-H". A name with neither a final V nor a
  // plus sign comes back unchanged.
  if (text.ends_with('V')) text.back() = 'H';
  if (const size_t plus = text.find('+'); plus != miString::npos) text.erase(0, plus + 1);
  return KSAtomFromString(text.c_str());
}

}  // namespace CJKFontUtils
