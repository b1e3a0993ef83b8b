#include "export/core/header/font_table.h"

#include <algorithm>

#include "export/core/writer/markup.h"
#include "export/core/writer/rtf_text.h"
#include "foundation/atoms.h"

namespace {

template <typename Predicate>
int32_t IndexOfFirst(const miVector<std::unique_ptr<RTFFont>>& fonts, Predicate matches) {
  const auto found = std::find_if(fonts.begin(), fonts.end(), [&](const auto& font) { return matches(*font); });
  return found != fonts.end() ? static_cast<int32_t>(found - fonts.begin()) : -1;
}

const CKSText& WrittenName(const RTFFont& font) {
  if (!font.family.isEmpty()) return font.family;
  return font.altFamily.isEmpty() ? font.name : font.altFamily;
}

}  // namespace

bool RTFFont::operator==(const RTFFont& other) const {
  if (!name.isEmpty() && !other.name.isEmpty()) return name == other.name;
  return family.isEmpty() ? other.family.isEmpty() : family == other.family;
}

bool RTFFont::IsSymbolFont() const { return familyClass == Symbol_K; }

int32_t RTFFontMgr::FindRTFFont(const RTFFont& font) const {
  return IndexOfFirst(fonts_, [&](const RTFFont& known) { return known == font; });
}

int32_t RTFFontMgr::FindRTFFont(const CKSText& name) const {
  return IndexOfFirst(fonts_, [&](const RTFFont& known) { return known.name.get() == name.get(); });
}

int32_t RTFFontMgr::AddRTFFont(const RTFFont& font) {
  fonts_.push_back(std::make_unique<RTFFont>(font));
  return static_cast<int32_t>(fonts_.size()) - 1;
}

int32_t RTFFontMgr::AddRTFFont(const CKSText& name) { return AddRTFFont(RTFFont{.name = name}); }

int32_t RTFFontMgr::FindOrAddFont(const RTFFont& font) {
  const int32_t index = FindRTFFont(font);
  return index >= 0 ? index : AddRTFFont(font);
}

RTFFont* RTFFontMgr::GetFontAtIndex(int32_t index) const {
  return index >= 0 && index < std::ssize(fonts_) ? fonts_[index].get() : nullptr;
}

bool RTFFontMgr::IsSymbolFont(int32_t index) const {
  const RTFFont* font = GetFontAtIndex(index);
  return font != nullptr && font->IsSymbolFont();
}

int32_t RTFFontMgr::GetFontIndexForDomElement(TrelliNode element) {
  const auto text = [&](KSAtom name) { return CKSTextEnclose(TrelliNodeGetAttrText(element, name, AutoTextStyle_K)); };
  RTFFont font{.name = text(FontName_K), .family = text(FontFamily_K), .altFamily = text(FontFamilyAlt_K)};
  if (font.name.isEmpty() && font.family.isEmpty()) return 0;
  if (const int32_t known = FindRTFFont(font); known >= 0) return known;

  font.familyClass = text(FontFamilyClass_K).getKSAtom();
  font.stretch = text(FontStretch_K).getKSAtom();
  font.variant = text(FontVariant_K).getKSAtom();
  return AddRTFFont(font);
}

KSEncoding RTFFontMgr::FindBestFontEncoding(const CKSText& text) { return FindBestEncoding(text); }

std::string_view RTFFontMgr::PdfFamilyClassToRtfGenericFamily(KSAtom familyClass) {
  static constexpr std::pair<std::string_view, std::string_view> kFamilies[] = {
      {"monospace", "fmodern"}, {"serif", "froman"},      {"sans_serif", "fswiss"}, {"sans-serif", "fswiss"},
      {"cursive", "fscript"},   {"decorative", "fdecor"}, {"fantasy", "fdecor"},    {"Symbol", "ftech"},
  };
  const std::string_view name = KSAtomGetString(familyClass);
  for (const auto& [pdfName, word] : kFamilies) {
    if (name == pdfName) return word;
  }
  return "fnil";
}

miString RTFFontMgr::EmitFontTable() const {
  miString out = "{\\fonttbl";
  for (int32_t number = 0; const auto& font : fonts_) {
    AppendMarkup(out, "{\\f", number++, '\\', PdfFamilyClassToRtfGenericFamily(font->familyClass), ' ',
                 GetTableEntryName(WrittenName(*font)));
    if (!font->altFamily.isEmpty()) AppendMarkup(out, "{\\*\\falt ", GetTableEntryName(font->altFamily), '}');
    out += ";}";
  }
  return out + '}';
}
