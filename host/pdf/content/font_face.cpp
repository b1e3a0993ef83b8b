/*
 * Works out a font's name, family, class, weight and slant from its dictionary, without looking at
 * its glyphs. DescribeFont takes the name and the descriptor, strips the subset tag, and matches
 * the lowered name against the word lists below, with the descriptor's flags and figures as
 * further evidence. The class is settled before the family is final, because the replacement of
 * little-known families depends on it.
 */
#include "host/pdf/content/font_face.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string_view>
#include <utility>

#include "host/runtime/ascii.h"

namespace host {
namespace {

using Words = std::span<const std::string_view>;

// ISO 32000-1, table 123.
constexpr int32_t kFixedPitchFlag = 1 << 0;
// The table counts bits from 1, so its bit 2 is 1 << 1 here, and its bit 19 is 1 << 18.
constexpr int32_t kSerifFlag = 1 << 1;
constexpr int32_t kScriptFlag = 1 << 3;
constexpr int32_t kItalicFlag = 1 << 6;
constexpr int32_t kForceBoldFlag = 1 << 18;
constexpr int32_t kLightestBoldWeight = 600;
constexpr size_t kSubsetTagLength = 6;

// Looked for in the name in lower case. TeX's fonts have their style in an abbreviation at the start.
constexpr std::string_view kBoldWords[] = {"bold", "black", "heavy", "-demi", "-bd", "l-medi"};
// An abbreviation may stand in both this list and the italic one: "cmbxti10" matches "cmb" here
// and "cmbxti" there, so it is bold and italic.
constexpr std::string_view kBoldStarts[] = {"cmb", "cmssbx", "cmmib", "sfbx", "sfbi", "sfsx", "ecbx", "ecbi"};
constexpr std::string_view kItalicWords[] = {"italic", "oblique", "slant", "kursiv", "reguital", "mediital"};
constexpr std::string_view kItalicEnds[] = {"-it", "boldit", "lightit", "ital", "obli"};
constexpr std::string_view kItalicStarts[] = {"cmti", "cmsl", "cmmi", "cmbxti", "cmbxsl",
                                              "sfti", "sfbi", "sfsl", "ecti"};

constexpr std::string_view kSymbolWords[] = {"symbol", "dingbat", "wingding", "webding"};
// "monl" is needed besides "mono" for names such as "nimbusmonl-regu".
constexpr std::string_view kMonospaceWords[] = {"mono", "courier", "consol", "cmtt", "cmitt",  "cmsltt",
                                                "sftt", "ectt",    "txtt",   "monl", "cursor", "typewriter"};
constexpr std::string_view kSansSerifWords[] = {"sans",    "arial", "helvetica", "gothic", "verdana",
                                                "calibri", "cmss",  "sfss",      "sanl",   "heros"};
constexpr std::string_view kSerifWords[] = {"serif", "times", "roman", "mincho", "georgia", "cambria",
                                            "cmr",   "cmb",   "cmti",  "cmsl",   "cmmi",    "cmcsc",
                                            "sfrm",  "sfbx",  "sfti",  "romno9", "termes"};

constexpr std::string_view kStandInStarts[] = {"nimbus", "texgyretermes", "texgyreheros", "texgyrecursor"};
/// Of families that end in a design size.
constexpr std::string_view kTexStarts[] = {"cm", "lm", "sf"};

/// What follows the family in a name without a hyphen or comma, the last part first.
constexpr std::string_view kNameEndings[] = {"MT", "Italic", "Oblique", "Bold", "Regular", "PS"};
/// First parts of families that are written in one word.
constexpr std::string_view kJoinedStarts[] = {"Deja", "Free", "Sim", "Ming", "OpenSymbol"};

bool Contains(std::string_view name, Words words) {
  return std::ranges::any_of(words, [&](std::string_view word) { return name.find(word) != name.npos; });
}

bool StartsWith(std::string_view name, Words words) {
  return std::ranges::any_of(words, [&](std::string_view word) { return name.starts_with(word); });
}

bool EndsWith(std::string_view name, Words words) {
  return std::ranges::any_of(words, [&](std::string_view word) { return name.ends_with(word); });
}

// The tag counts only if the first plus sign follows exactly six capitals: "ABCDEF+Arial" gives
// "Arial", but "Abcdef+Arial" stays whole. The result views the bytes of `name`.
std::string_view WithoutSubsetTag(std::string_view name) {
  const bool tagged =
      name.find('+') == kSubsetTagLength && std::ranges::all_of(name.substr(0, kSubsetTagLength), IsUpper);
  return tagged ? name.substr(kSubsetTagLength + 1) : name;
}

/// "TimesNewRomanPS-BoldMT" gives "Times New Roman".
std::string FamilyOfName(std::string_view name) {
  constexpr std::string_view kMakerPrefix = "MS-";
  // The search skips the hyphen of "MS-", which belongs to the family, so "MS-Gothic" is not cut
  // down to "MS". Otherwise it starts at 1, so that a leading hyphen does not leave an empty
  // family.
  const size_t styleStart = name.find_first_of("-,", name.starts_with(kMakerPrefix) ? kMakerPrefix.size() : 1);
  name = name.substr(0, styleStart);
  // Each ending is tried once, in this order: "TimesNewRomanPSMT" loses "MT" and then "PS". A name
  // that is nothing but an ending is kept.
  for (const std::string_view ending : kNameEndings) {
    if (name.size() > ending.size() && name.ends_with(ending)) name.remove_suffix(ending.size());
    while (name.ends_with(' ')) name.remove_suffix(1);
  }

  std::string family;
  bool joinsNextWord = StartsWith(name, kJoinedStarts);
  for (const char c : name) {
    const bool startsWord = IsUpper(c) && !family.empty() && IsLower(family.back());
    // The exchange runs only where a word starts, so the first such place uses up the exception:
    // "DejaVuSans" gives "DejaVu Sans".
    if (startsWord && !std::exchange(joinsNextWord, false)) family += ' ';
    family += c == '-' ? ' ' : c;
  }
  return family;
}

// The order decides names that match several lists: "dejavusansmono" is monospace although it
// contains "sans", and "mssansserif" is sans serif although it contains "serif". The fixed pitch
// and script flags count only when no word matches.
FamilyClass ClassOf(std::string_view lowered, int32_t flags) {
  if (Contains(lowered, kSymbolWords)) return FamilyClass::kSymbol;
  if (Contains(lowered, kMonospaceWords)) return FamilyClass::kMonospace;
  if (Contains(lowered, kSansSerifWords)) return FamilyClass::kSansSerif;
  if (Contains(lowered, kSerifWords) || (flags & kSerifFlag) != 0) return FamilyClass::kSerif;
  if ((flags & kFixedPitchFlag) != 0) return FamilyClass::kMonospace;
  return (flags & kScriptFlag) != 0 ? FamilyClass::kCursive : FamilyClass::kUnknown;
}

/// No word processor knows TeX's fonts, or the free copies of the standard fonts (ISO 32000-1, 9.6.2.2), by their
/// names. Its own guess is often so much wider that the text overflows.
std::string CommonFamilyOf(const FontFace& face, std::string_view lowered) {
  // Expects the family and class to be set already. "CMR10" starts with "cm", ends in a digit and
  // is a serif by "cmr", so it becomes "Times". A font of another class than the three below keeps
  // its own family.
  const bool isOfTex =
      StartsWith(lowered, kTexStarts) && face.family.find_last_of("0123456789") == face.family.size() - 1;
  if (!isOfTex && !StartsWith(lowered, kStandInStarts)) return face.family;
  if (face.familyClass == FamilyClass::kSerif) return "Times";
  if (face.familyClass == FamilyClass::kSansSerif) return "Helvetica";
  return face.familyClass == FamilyClass::kMonospace ? "Courier" : face.family;
}

}  // namespace

FontFace DescribeFont(Object font) {
  // A composite font keeps its descriptor in its descendant, while a simple font has its own.
  const Object descendant = font.Get("DescendantFonts").At(0);
  const Object glyphs = descendant.IsDict() ? descendant : font;
  const Object descriptor = glyphs.Get("FontDescriptor");
  const Object baseFont = glyphs.Get("BaseFont");
  const int32_t flags = descriptor.Get("Flags").AsInteger();

  FontFace face;
  face.name = WithoutSubsetTag((baseFont.IsName() ? baseFont : descriptor.Get("FontName")).AsName());
  const std::string_view statedFamily = descriptor.Get("FontFamily").AsBytes();
  // Bytes outside printable ASCII may be in another encoding, so such a family is passed over for
  // one derived from the name.
  const bool readable =
      !statedFamily.empty() && std::ranges::all_of(statedFamily, [](char c) { return c >= ' ' && c <= '~'; });
  face.family = readable ? statedFamily : FamilyOfName(face.name);

  const std::string lowered = Lowered(face.name);
  face.familyClass = ClassOf(lowered, flags);
  // Must follow the two assignments above, since it reads both the class and the family found so
  // far.
  face.family = CommonFamilyOf(face, lowered);
  // Any one sign is enough, so a bold name wins over a descriptor that states a light weight.
  face.bold = Contains(lowered, kBoldWords) || StartsWith(lowered, kBoldStarts) || (flags & kForceBoldFlag) != 0 ||
              descriptor.Get("FontWeight").AsInteger() >= kLightestBoldWeight;
  // The angle is negative for type that leans to the right, hence the absolute value: -12 counts
  // as italic, 0.5 does not.
  face.italic = Contains(lowered, kItalicWords) || StartsWith(lowered, kItalicStarts) ||
                EndsWith(lowered, kItalicEnds) || (flags & kItalicFlag) != 0 ||
                std::abs(descriptor.Get("ItalicAngle").AsNumber()) > 1;
  return face;
}

}  // namespace host
