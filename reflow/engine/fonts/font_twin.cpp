/*
 * Derives a font for horizontal lines from a vertical one, working on copies so that the original
 * is left alone. When the script is known, the twin is encoded by a Unicode CMap and its
 * descendant loses its embedded program, so that the viewer supplies the glyphs. Otherwise only
 * the encoding's name changes, and codes and glyphs stay the same.
 */
#include "reflow/engine/fonts/font_twin.h"

#include "foundation/atoms.h"
#include "reflow/content/objects/mox_access.h"
#include "reflow/content/objects/new_objects.h"
#include "reflow/engine/fonts/cjk_font_utils.h"

namespace {

/// Gives `dict` its own copy of the dictionary under `key`, and returns that.
std::optional<MoxObj> Unshare(MoxDoc doc, MoxObj dict, KSAtom key) {
  const std::optional<MoxObj> shared = MoxDictGetDict(dict, key);
  // An indirect dictionary may serve other fonts too, so it is copied before it is edited. A
  // direct one belongs to `dict` alone.
  if (shared && MoxObjIsIndirect(*shared)) MoxDictPut(dict, key, CopyMoxObj(doc, *shared, true));
  return MoxDictGetDict(dict, key);
}

void ChangeFontMoxName(MoxObj dict, KSAtom key) {
  const std::optional<KSAtom> name = MoxDictGetName(dict, key);
  if (name) MoxDictPutName(dict, key, CJKFontUtils::ChangeToHorizontalVariant(*name));
}

void ChangeFontMoxString(MoxObj dict, KSAtom key, std::string_view text) {
  // Only a string that is already there is replaced; a missing entry is not added.
  if (!MoxDictGetString(dict, key)) return;
  MoxDictReplace(dict, key, MoxNewString(MoxObjGetDoc(dict), false, text.data(), static_cast<int32_t>(text.size())));
}

// Stops at the first program that it finds, since a descriptor holds at most one. The result tells
// the caller whether the font was embedded.
bool RemoveFontProgram(MoxObj descriptor) {
  for (const KSAtom key : {KSAtom{FontFile3_K}, KSAtom{FontFile2_K}, KSAtom{FontFile_K}}) {
    if (!MoxDictKnown(descriptor, key)) continue;
    MoxDictRemove(descriptor, key);
    return true;
  }
  return false;
}

/// Turns an embedded font, which may lack the horizontal glyphs, into a request for any font of `collection`.
void ChangeDescendantFont(MoxDoc doc, MoxObj descendant, std::string_view collection) {
  const std::optional<MoxObj> descriptor = Unshare(doc, descendant, FontDescriptor_K);
  // A font that is not embedded keeps its names and its collection, as the viewer has to find
  // glyphs for it anyway.
  if (!descriptor || !RemoveFontProgram(*descriptor)) return;
  ChangeFontMoxName(descendant, BaseFont_K);
  ChangeFontMoxName(*descriptor, FontName_K);

  // A font that is of the collection already keeps the registry by which viewers know it.
  const std::optional<MoxObj> systemInfo = Unshare(doc, descendant, CIDSystemInfo_K);
  if (!systemInfo || MoxDictGetString(*systemInfo, Ordering_K) == collection) return;
  ChangeFontMoxString(*systemInfo, Registry_K, "Torvane");
  ChangeFontMoxString(*systemInfo, Ordering_K, collection);
}

void ReplaceDescendant(MoxDoc doc, MoxObj twin, MoxObj font) {
  const MoxObj shared = MoxArrayGet(MoxDictGet(font, DescendantFonts_K), 0);
  if (!MoxIsDict(shared)) return;
  const MoxObj descendant = CopyMoxObj(doc, shared, true);
  ChangeDescendantFont(doc, descendant, CJKFontUtils::FindCharacterCollection(font));
  // The array is new as well, because the one that the twin got from `font` may be an indirect
  // object that both refer to.
  const MoxObj descendants = MoxNewArray(doc, false, 1);
  MoxArrayPut(descendants, 0, descendant);
  MoxDictReplace(twin, DescendantFonts_K, descendants);
}

}  // namespace

bool IsVerticalFont(MoxObj font) {
  // An /Encoding that is a stream has no name here, so such a font does not count as vertical.
  return MoxDictGetName(font, Subtype_K) == KSAtom{Type0_K} &&
         CJKFontUtils::IsVerticalVariant(MoxDictGetName(font, Encoding_K).value_or(kNoAtom));
}

MoxObj NewHorizontalTwin(MoxDoc doc, MoxObj font) {
  const MoxObj twin = CopyMoxObj(doc, font, true);
  const KSAtom unicodeCMap = CJKFontUtils::FindUnicodeCMap(font);
  // Without a Unicode CMap the codes must keep their meaning, so only the writing direction
  // changes: "Identity-V" becomes "Identity-H".
  if (unicodeCMap == kNoAtom) {
    ChangeFontMoxName(twin, Encoding_K);
    return twin;
  }
  MoxDictPutName(twin, Encoding_K, unicodeCMap);
  ChangeFontMoxName(twin, BaseFont_K);
  // The old map is keyed by the font's own codes and would give wrong text for the Unicode values
  // that the twin is shown with.
  MoxDictRemove(twin, ToUnicode_K);
  ReplaceDescendant(doc, twin, font);
  return twin;
}
