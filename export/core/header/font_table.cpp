#include "export/core/header/font_table.h"

#include <algorithm>

#include "export/core/writer/markup.h"
#include "export/core/writer/rtf_text.h"
#include "foundation/atoms.h"

namespace {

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

bool RTFFontMgr::TextOrder::operator()(const CKSText& a, const CKSText& b) const {
  return !b.isEmpty() && (a.isEmpty() || a.compare(b) < 0);
}

int32_t RTFFontMgr::FindRTFFont(const RTFFont& font) const {
  int32_t first = -1;
  const auto consider = [&](const FirstIndexes& indexes, const CKSText& key) {
    const auto found = indexes.find(key);
    if (found == indexes.end() || *fonts_[found->second] != font) return;
    if (first < 0 || found->second < first) first = found->second;
  };
  consider(firstOfName_, font.name);
  consider(font.name.isEmpty() ? firstOfFamily_ : firstNamelessOfFamily_, font.family);
  return first;
}

int32_t RTFFontMgr::FindRTFFont(const CKSText& name) const {
  const auto hasName = [&](const auto& font) { return font->name.get() == name.get(); };
  const auto found = std::find_if(fonts_.begin(), fonts_.end(), hasName);
  return found != fonts_.end() ? static_cast<int32_t>(found - fonts_.begin()) : -1;
}

int32_t RTFFontMgr::AddRTFFont(const RTFFont& font) {
  const auto index = static_cast<int32_t>(fonts_.size());
  fonts_.push_back(std::make_unique<RTFFont>(font));
  firstOfFamily_.try_emplace(font.family, index);
  if (font.name.isEmpty()) {
    firstNamelessOfFamily_.try_emplace(font.family, index);
  } else {
    firstOfName_.try_emplace(font.name, index);
  }
  return index;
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
