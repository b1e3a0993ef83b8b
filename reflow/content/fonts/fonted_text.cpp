/*
 * Keeps the loaded fonts of a document in one list and chooses the current one from it. A request
 * first clears `currentFont`, then compares the dictionary with those of the listed fonts, and
 * loads and appends a font only when none matches. The list holds the fonts, and callers get plain
 * pointers into it, which end with the context.
 */
#include "reflow/content/fonts/fonted_text.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "foundation/atoms.h"
#include "reflow/content/fonts/cmaps/cmap_files.h"
#include "reflow/content/fonts/font_data.h"
#include "reflow/content/fonts/font_loader.h"
#include "reflow/content/objects/mox_access.h"

namespace {

/// Whether `other` has all the entries of `dict`, /Name aside.
bool EntriesMatch(MoxObj dict, MoxObj other) {
  return std::ranges::all_of(MoxDictGetKeys(dict), [&](KSAtom key) {
    return key == Name_K || MoxObjEqual(MoxDictGet(dict, key), MoxDictGet(other, key));
  });
}

// Both directions are needed, because one pass looks only at the keys of its first argument: a
// dictionary with two entries would match one that has the same two and a third.
bool IsSameFont(MoxObj a, MoxObj b) { return MoxObjEqual(a, b) || (EntriesMatch(a, b) && EntriesMatch(b, a)); }

_t_FTFontData* FindCachedFont(const _t_FTData& context, MoxObj fontDict) {
  // The name rules out nearly all the other fonts of a long document without a call to the host.
  const std::optional<KSAtom> baseFont = MoxDictGetName(fontDict, BaseFont_K);
  const auto found = std::find_if(context.fontList.rbegin(), context.fontList.rend(), [&](const auto& font) {
    // A dictionary without /BaseFont passes the name test for each font, so the full comparison
    // decides.
    return baseFont.value_or(font->baseFont) == font->baseFont && IsSameFont(fontDict, font->fontDict);
  });
  return found == context.fontList.rend() ? nullptr : found->get();
}

_t_FTFontData* SelectFont(_t_FTData& context, MoxObj fontDict, KSAtom resourceName, FTSetFontFlags* flags) {
  if (!MoxIsDict(fontDict)) throw FontFailure{FontError::kInvalid};
  if (flags != nullptr) {
    if (_t_FTFontData* cached = FindCachedFont(context, fontDict)) return cached;
    // Set before the load, so it is also true when `LoadFont` throws.
    flags->newlyBuilt = true;
  }
  // The font is loaded before the list grows, so a failed load adds no entry.
  return context.fontList.emplace_back(LoadFont(context, fontDict, resourceName)).get();
}

}  // namespace

// The library's tables are constant and its atoms are made on first use, so it has nothing to set up or to release.
void FontedTextInit() {}
void FontedTextFinish() {}

void FontedTextDocInit(PDDoc document, _t_FTData** context) { FontedTextDocInitEx(document, context, nullptr); }

void FontedTextDocInitEx(PDDoc document, _t_FTData** context, const char* cmapFolder) {
  *context = nullptr;
  miTry([&] {
    // The caller's pointer is set as the last step, so a failure before that leaves it null.
    auto created = std::make_unique<_t_FTData>();
    created->document = document;
    if (cmapFolder != nullptr) SetCMapFolder(*created, cmapFolder);
    *context = created.release();
  });
}

void FontedTextDocFinish(PDDoc /*document*/, _t_FTData* context) { delete context; }

_t_FTFontData* FontedTextSetFont(PDDoc document, _t_FTData* context, MoxObj fontDict, KSAtom resourceName) {
  FontError ignored = FontError::kNone;
  // Nobody reads these flags, but passing them is what makes `SelectFont` search the cache.
  FTSetFontFlags flags;
  return FontedTextSetFontEx(document, context, fontDict, resourceName, &ignored, &flags);
}

_t_FTFontData* FontedTextSetFontEx(PDDoc /*document*/, _t_FTData* context, MoxObj fontDict, KSAtom resourceName,
                                   FontError* error, FTSetFontFlags* flags) {
  if (flags != nullptr) *flags = {};
  if (context != nullptr) context->currentFont = nullptr;
  if (error == nullptr) return nullptr;
  if (context == nullptr) {
    *error = FontError::kInvalid;
    return nullptr;
  }
  *error = CatchFontError([&] { context->currentFont = SelectFont(*context, fontDict, resourceName, flags); });
  return context->currentFont;
}

_t_FTFontData* FontedTextSelectFont(_t_FTData* context, MoxObj fontDict, KSAtom resourceName) {
  if (context == nullptr) return nullptr;
  context->currentFont = nullptr;
  FTSetFontFlags flags;
  const KSErrorCode raised = miTry(
      [&] { CatchFontFailure([&] { context->currentFont = SelectFont(*context, fontDict, resourceName, &flags); }); });
  // Other raised errors end here, and the caller sees just a null font.
  if (raised == kErrNoMemory) miRaise(raised);
  return context->currentFont;
}
