// The fonts of a page while it is reflowed: the current one, and horizontal twins for the vertical ones.
#pragma once

#include <string_view>

#include "foundation/memory/containers.h"
#include "sdk/types.h"

struct _t_FTData;
struct _t_FTFontData;

/// A vertical composite font cannot be set in horizontal lines, so the reflowed content selects a twin of it instead.
class PageFonts {
 public:
  /// `fontContext` is the document's, and outlives this.
  PageFonts(PDDoc doc, _t_FTData* fontContext) : doc_(doc), fontContext_(fontContext) {}

  /// Takes the page's resources and finds the fonts that need a twin. It changes nothing in the document.
  void CreateNewFontResource(MoxObj resources);
  bool HasVerticalText() const { return !fontNameChanges_.empty(); }
  /// A new direct copy of the resources whose /Font also holds the twins, for the page to use in their place. The
  /// resources themselves stay as they are, since other pages may share them.
  MoxObj NewResources() const;

  // Font names are resource names without the slash.

  bool NeedToChangeFontName(std::string_view name) const { return !TwinPrefix(name).empty(); }
  /// What goes before `name` to make its twin's name: "X", repeated where that name is taken. Empty without a twin.
  std::string_view TwinPrefix(std::string_view name) const;
  /// Whether the twin takes two-byte Unicode values in place of the font's own codes.
  bool NeedToChangeEncodingToUnicode(std::string_view name) const;

  /// Makes the font `name` the current one of the font context, which has none when it cannot be loaded. Raises when
  /// the resources lack it, or memory runs out.
  void MaybeUpdateFontResource(std::string_view name);
  /// The same for a reader that can go on without the font: false when the resources lack it. Raises only when memory
  /// runs out, since that tells nothing of the font.
  bool TryUpdateFontResource(std::string_view name);
  _t_FTData* GetFonts() const { return fontContext_; }
  /// The dictionary of the current font.
  MoxObj FontDict() const { return fontDict_; }
  /// The height of the current font's type at a size of 1.
  double Em() const;
  bool IsType3() const;

  /// Records a font's change from the entry of its twin in a font resource. False when `font` is no dictionary.
  bool UpdateFontChangeRec(KSAtom twinName, MoxObj font);

 private:
  struct FontChange {
    miString prefix;
    bool toUnicode = false;
  };

  void AddToFontChangeRec(MoxObj fonts, KSAtom name, bool toUnicode);
  const FontChange* FindChange(std::string_view name) const;
  /// Null when it could not be loaded.
  const _t_FTFontData* CurrentFont() const;

  PDDoc doc_ = nullptr;
  _t_FTData* fontContext_ = nullptr;
  MoxObj resources_;
  miString fontName_;
  MoxObj fontDict_;
  bool hasFont_ = false;  ///< Whether `fontDict_` was found under `fontName_`.
  miMap<miString, FontChange, std::less<>> fontNameChanges_;
};
