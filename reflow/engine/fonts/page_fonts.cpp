/*
 * Keeps track of the fonts that a page's text selects and of the vertical ones that need a
 * horizontal twin. `CreateNewFontResource` comes first, as it stores the resources that the other
 * methods read and records a prefix for each twin. While content is rewritten, the lookups tell
 * which prefix to add and whether codes must become Unicode, and `NewResources` then builds the
 * twins under those same names. Selecting a font changes the document's shared font context.
 */
#include "reflow/engine/fonts/page_fonts.h"

#include <algorithm>

#include "foundation/atoms.h"
#include "foundation/errors/guard.h"
#include "reflow/content/fonts/font_data.h"
#include "reflow/content/fonts/fonted_text.h"
#include "reflow/content/objects/mox_access.h"
#include "reflow/content/objects/new_objects.h"
#include "reflow/engine/fonts/cjk_font_utils.h"
#include "reflow/engine/fonts/font_twin.h"
#include "sdk/pd_model.h"

namespace {

constexpr char kTwinMark = 'X';
constexpr KSErrorCode kErrNoSuchFont = 17;

KSAtom AtomOf(const miString& name) { return KSAtomFromString(name.c_str()); }

}  // namespace

void PageFonts::CreateNewFontResource(MoxObj resources) {
  resources_ = resources;
  fontNameChanges_.clear();
  const std::optional<MoxObj> fonts = MoxDictGetDict(resources, Font_K);
  if (!fonts) return;

  for (const KSAtom name : MoxDictGetKeys(*fonts)) {
    const MoxObj font = MoxDictGet(*fonts, name);
    // A name that starts with the mark gets no twin, because `UpdateFontChangeRec` strips all
    // leading marks: a twin "XXF1" of "XF1" would be read back as one of "F1".
    if (KSAtomGetString(name)[0] == kTwinMark || !IsVerticalFont(font)) continue;
    AddToFontChangeRec(*fonts, name, CJKFontUtils::FindUnicodeCMap(font) != kNoAtom);
  }
}

// No name that gets a twin begins with the mark, so the names of two twins never collide.
void PageFonts::AddToFontChangeRec(MoxObj fonts, KSAtom name, bool toUnicode) {
  const miString text = KSAtomGetString(name);
  // For "F1" this tries "XF1" and, if the resources have that already, "XXF1", which makes the
  // prefix "XX".
  miString prefix(1, kTwinMark);
  while (MoxDictKnown(fonts, AtomOf(prefix + text))) prefix += kTwinMark;
  fontNameChanges_[text] = {prefix, toUnicode};
}

// Works back from the twin's name: "XXF1" records the prefix "XX" for "F1". The twin's encoding
// tells whether it takes Unicode, as the CMaps that `NewHorizontalTwin` puts in begin with "Uni".
// A dictionary without the mark or a named encoding records nothing, yet the result is true.
bool PageFonts::UpdateFontChangeRec(KSAtom twinName, MoxObj font) {
  if (!MoxIsDict(font)) return false;
  const std::string_view name = KSAtomGetString(twinName);
  const std::optional<KSAtom> encoding = MoxDictGetName(font, Encoding_K);
  if (encoding && name.starts_with(kTwinMark)) {
    const std::string_view cmap = KSAtomGetString(*encoding);
    // A name made up of marks alone has no other character to find, so the length is capped at
    // that of the name.
    const size_t prefixLength = std::min(name.find_first_not_of(kTwinMark), name.size());
    fontNameChanges_[miString(name.substr(prefixLength))] = {miString(prefixLength, kTwinMark),
                                                             cmap.starts_with("Uni") && cmap != "Uni"};
  }
  return true;
}

MoxObj PageFonts::NewResources() const {
  MoxDoc doc = PDDocGetMoxDoc(doc_);
  const MoxObj fonts = MoxDictGet(resources_, Font_K);
  const MoxObj newFonts = CopyMoxObj(doc, fonts, true);
  for (const auto& [name, change] : fontNameChanges_) {
    // Twins are made from the original fonts and put beside them, so text that still selects the
    // old name keeps working.
    MoxDictPut(newFonts, AtomOf(change.prefix + name), NewHorizontalTwin(doc, MoxDictGet(fonts, AtomOf(name))));
  }
  const MoxObj resources = CopyMoxObj(doc, resources_, true);
  MoxDictReplace(resources, Font_K, newFonts);
  return resources;
}

const PageFonts::FontChange* PageFonts::FindChange(std::string_view name) const {
  // The map's transparent comparison takes the view as it is, with no string built for each
  // lookup.
  const auto found = fontNameChanges_.find(name);
  return found == fontNameChanges_.end() ? nullptr : &found->second;
}

std::string_view PageFonts::TwinPrefix(std::string_view name) const {
  const FontChange* change = FindChange(name);
  return change == nullptr ? std::string_view() : change->prefix;
}

bool PageFonts::NeedToChangeEncodingToUnicode(std::string_view name) const {
  const FontChange* change = FindChange(name);
  return change != nullptr && change->toUnicode;
}

void PageFonts::MaybeUpdateFontResource(std::string_view name) {
  // The font context outlives the page, so its current font may be that of another one. A string is shown with
  // the font of the one before it far more often than not, and this is asked for each.
  if (hasFont_ && name == fontName_) return;

  miString newName(name);
  const KSAtom atom = AtomOf(newName);
  const std::optional<MoxObj> font = MoxDictGetDict(MoxDictGet(resources_, Font_K), atom);
  // This raises before any field changes, so the former font stays on record as the current one.
  if (!font) miRaise(kErrNoSuchFont);
  fontDict_ = *font;
  hasFont_ = true;
  fontName_ = std::move(newName);
  FontedTextSelectFont(fontContext_, fontDict_, atom);
}

bool PageFonts::TryUpdateFontResource(std::string_view name) {
  const KSErrorCode error = miTry([&] { MaybeUpdateFontResource(name); });
  // The guard catches every error, so the one for memory has to be raised again here.
  if (error == kErrNoMemory) miRaise(error);
  return error == 0;
}

const _t_FTFontData* PageFonts::CurrentFont() const {
  return fontContext_ != nullptr ? fontContext_->currentFont : nullptr;
}

// Without a loaded font the answer is 1, which leaves a size that is multiplied by it unchanged.
double PageFonts::Em() const { return CurrentFont() != nullptr ? CurrentFont()->em : 1; }

bool PageFonts::IsType3() const { return CurrentFont() != nullptr && CurrentFont()->fontKind == FontKind::kType3; }
