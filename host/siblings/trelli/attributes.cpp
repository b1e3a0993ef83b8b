#include "host/siblings/trelli/attributes.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "host/runtime/atoms.h"
#include "host/runtime/errors.h"

namespace host::trelli {
namespace {

/// Attribute objects can be shared, so that a small file holds millions.
constexpr size_t kMostAttributes = 1000;

constexpr int32_t kNormalWeight = 400;
constexpr int32_t kBoldWeight = 700;

const char* NameOf(FamilyClass familyClass) {
  switch (familyClass) {
    case FamilyClass::kSerif:
      return "serif";
    case FamilyClass::kSansSerif:
      return "sans-serif";
    case FamilyClass::kMonospace:
      return "monospace";
    case FamilyClass::kCursive:
      return "cursive";
    case FamilyClass::kSymbol:
      return "Symbol";
    case FamilyClass::kUnknown:
      break;
  }
  return "";
}

}  // namespace

Attributes ReadAttributes(Object objects) {
  Attributes attributes;
  for (const Object object : objects.Elements()) {
    const KSAtom owner = object.Get("O").AsAtom();
    for (const auto& [name, value] : object.Entries()) {
      if (AtomName(name) != "O") attributes.push_back({name, owner, value});
    }
    if (attributes.size() > kMostAttributes) Fail("an element of the document's structure has too many attributes");
  }
  return attributes;
}

const Attribute* Find(const Attributes& attributes, KSAtom name, KSAtom owner) {
  const auto found = std::find_if(attributes.rbegin(), attributes.rend(), [&](const Attribute& attribute) {
    return attribute.name == name && (owner == kNoAtom || attribute.owner == owner);
  });
  return found == attributes.rend() ? nullptr : &*found;
}

double SizeUnitOf(const Attributes& attributes, const Rect& contentBox) {
  // Padding and borders explain a small difference.
  constexpr double kLeastFactor = 10;
  constexpr double kThousandTwips = 50;
  const Attribute* box = Find(attributes, Atom("BBox"), Atom("Layout"));
  const Attribute* width = Find(attributes, Atom("Width"), Atom("Layout"));
  if (width == nullptr || width->value.AsNumber() <= 0) return 1;
  const double factor =
      (box != nullptr ? box->value.AsRect().value_or(Rect{}) : contentBox).Width() / width->value.AsNumber();
  if (factor < kLeastFactor) return 1;
  // Content need not fill its element, so it shows only that the unit is wrong.
  return box != nullptr ? factor : kThousandTwips;
}

void ScaleSizes(Attributes& attributes, double factor) {
  for (Attribute& attribute : attributes) {
    const bool isSize = attribute.name == Atom("Width") || attribute.name == Atom("Height");
    if (isSize && attribute.value.IsNumber()) attribute.value = Object::Real(attribute.value.AsNumber() * factor);
  }
}

double IndentUnitOf(const std::vector<IndentSample>& samples) {
  // Noise can make a few points look like more than one, but not like ten.
  constexpr double kLeastFactor = 10;
  constexpr double kAgreement = 0.1;
  constexpr size_t kFewestWitnesses = 2;
  // Blocks of one indent can stand further in for other reasons, such as a drop cap, but not further out.
  std::map<std::pair<int32_t, double>, double> lefts;
  for (const IndentSample& sample : samples) {
    auto [place, isNew] = lefts.try_emplace({sample.page, sample.indent}, sample.box.x0);
    place->second = std::min(place->second, sample.box.x0);
  }
  // How far a block moves for each unit of indent, between the indents that come next to each other on a page.
  std::vector<double> slopes;
  for (auto next = lefts.begin(); next != lefts.end(); ++next) {
    if (next == lefts.begin() || std::prev(next)->first.first != next->first.first) continue;
    const auto& [before, left] = *std::prev(next);
    slopes.push_back((next->second - left) / (next->first.second - before.second));
  }
  if (slopes.empty()) return 1;
  std::ranges::nth_element(slopes, slopes.begin() + slopes.size() / 2);
  const double factor = slopes[slopes.size() / 2];
  if (factor < kLeastFactor) return 1;
  // Pairs of blocks that move alike show the unit; one pair alone may move for other reasons.
  const auto agree =
      std::ranges::count_if(slopes, [&](double slope) { return std::abs(slope - factor) <= kAgreement * factor; });
  if (2 * static_cast<size_t>(agree) <= slopes.size() || static_cast<size_t>(agree) < kFewestWitnesses) return 1;
  // No indent in that unit may reach past the right edge of its own block.
  const bool fits =
      std::ranges::all_of(samples, [&](const IndentSample& sample) { return sample.indent * factor <= sample.box.x1; });
  return fits ? factor : 1;
}

void ScaleIndents(Attributes& attributes, double factor) {
  for (Attribute& attribute : attributes) {
    const bool isIndent = attribute.name == Atom("StartIndent") || attribute.name == Atom("EndIndent") ||
                          attribute.name == Atom("TextIndent");
    if (isIndent && attribute.value.IsNumber()) attribute.value = Object::Real(attribute.value.AsNumber() * factor);
  }
}

std::shared_ptr<const Attributes> StyleAttributes::Of(const TextStyle& style) {
  std::shared_ptr<const Attributes>& list = lists_[style];
  if (!list) list = std::make_shared<Attributes>(Make(style));
  return list;
}

Attributes StyleAttributes::Make(const TextStyle& style) {
  if (!scratch_) scratch_ = Document::CreateScratch();
  const Object color = scratch_->NewArray(3);
  for (const int shift : {16, 8, 0}) color.Append(Object::Real((style.color >> shift & 0xFF) / 255.0));

  Attributes attributes;
  const auto add = [&](const char* name, Object value) {
    attributes.push_back({Atom(name), Atom("AutoTextStyle"), value});
  };
  const auto addName = [&](const char* name, std::string_view value) {
    if (!value.empty()) add(name, Object::Name(value));
  };
  // The value of a form field has no face of the page's.
  if (style.face != nullptr) {
    addName("FontName", style.face->name);
    addName("FontFamily", style.face->family);
    addName("FontFamilyClass", NameOf(style.face->familyClass));
  }
  addName("FontStyle", style.italic ? "Italic" : "Normal");
  add("FontWeight", Object::Integer(style.bold ? kBoldWeight : kNormalWeight));
  add("FontSize", Object::Real(style.size));
  add("Color", color);
  if (style.baselineShift != 0)
    attributes.push_back({Atom("BaselineShift"), Atom("Layout"), Object::Integer(style.baselineShift)});
  return attributes;
}

}  // namespace host::trelli
