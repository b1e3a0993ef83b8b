// The fonts of a document, and the \fonttbl group that lists them.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "foundation/memory/containers.h"
#include "foundation/text/ks_text.h"
#include "sdk/trelli.h"

/// A font as structure attributes describe it.
struct RTFFont : CmiAlloc {
  /// By name when both have one, else by family.
  bool operator==(const RTFFont& other) const;
  bool IsSymbolFont() const;

  CKSText name;
  CKSText family;
  CKSText altFamily;
  KSAtom familyClass = kNoAtom;
  KSAtom stretch = kNoAtom;
  KSAtom variant = kNoAtom;
  KSEncoding encoding = kPlatformEncoding;  ///< Of the fallback bytes of text in this font.
  PDFont contentFont = nullptr;  ///< For a font that is known from a page's content. It is only carried along.
};

/// Index 0, the default font, is whichever comes first. Only the fonts that are added in the collecting pass reach the
/// header.
class RTFFontMgr : public CmiAlloc {
 public:
  /// The font's index, or -1.
  int32_t FindRTFFont(const RTFFont& font) const;
  /// The index of the font whose name is this very text object, or -1.
  int32_t FindRTFFont(const CKSText& name) const;
  /// These two append a font without looking for it, and return its index.
  int32_t AddRTFFont(const RTFFont& font);
  int32_t AddRTFFont(const CKSText& name);
  int32_t FindOrAddFont(const RTFFont& font);

  /// Null when there is no such font.
  RTFFont* GetFontAtIndex(int32_t index) const;
  /// False when there is no such font.
  bool IsSymbolFont(int32_t index) const;
  /// Adds the font that the element's attributes name, if it is new. 0 when they name none.
  int32_t GetFontIndexForDomElement(TrelliNode element);

  static KSEncoding FindBestFontEncoding(const CKSText& text);
  /// The control word, without its backslash.
  static std::string_view PdfFamilyClassToRtfGenericFamily(KSAtom familyClass);

  miString EmitFontTable() const;

 private:
  /// Without regard to case. A missing text counts as an empty one.
  struct TextOrder {
    bool operator()(const CKSText& a, const CKSText& b) const;
  };
  using FirstIndexes = miMap<CKSText, int32_t, TextOrder>;

  miVector<std::unique_ptr<RTFFont>> fonts_;
  // Where to look for a font that is equal to another
  FirstIndexes firstOfName_;
  FirstIndexes firstOfFamily_;
  FirstIndexes firstNamelessOfFamily_;
};
