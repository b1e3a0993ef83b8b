/*
 * Reads CSS declarations into a SpanStyle and writes the result as cabinet entries. Apply splits
 * the list, finds the setter for a property in kProperties and lets it overwrite its fields;
 * properties that are not mentioned keep their values, which is how nested styles inherit. PutInto
 * turns the finished style into booleans, numbers, texts and atoms, with nested cabinets for the
 * colour and the font families.
 */
#include "host/viewer/rich_text/span_style.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "host/runtime/atoms.h"
#include "host/runtime/encodings.h"
#include "host/runtime/owned.h"
#include "host/runtime/texts.h"

namespace host {
namespace {

// The position in this list is the value that SpanStyle::alignment holds, so the order matters.
constexpr std::string_view kAlignments[] = {"left", "center", "right", "justify"};
constexpr std::string_view kGenericFamilies[] = {"serif", "sans-serif", "monospace", "cursive", "fantasy"};
constexpr double kLargestSize = 1000;

std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kPadding = " \t\r\n'\"";
  // With nothing but padding the search gives npos, which is cut down to the size and leaves an
  // empty text; below, npos + 1 wraps to 0 and keeps it empty.
  text.remove_prefix(std::min(text.find_first_not_of(kPadding), text.size()));
  return text.substr(0, text.find_last_not_of(kPadding) + 1);
}

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find(separator, start), text.size());
    // Empty pieces are dropped, so a trailing separator or a run of spaces adds nothing.
    if (const std::string_view piece = Trimmed(text.substr(start, end - start)); !piece.empty())
      pieces.emplace_back(piece);
    start = end + 1;
  }
  return pieces;
}

/// The number that `text` begins with, or 0.
double NumberIn(std::string_view text) {
  double number = 0;
  // Parsing stops at the unit, so "12pt" gives 12. A leading plus is stepped over because
  // from_chars does not accept one, and on failure `number` keeps its 0.
  std::from_chars(text.begin() + (text.starts_with('+') ? 1 : 0), text.end(), number, std::chars_format::fixed);
  // from_chars also reads "inf" and "nan", which must not reach the conversions to integers.
  return std::isfinite(number) ? std::clamp(number, -kLargestSize, kLargestSize) : 0;
}

bool Mentions(std::string_view value, std::string_view word) { return value.find(word) != std::string_view::npos; }

void SetColor(SpanStyle& style, std::string_view value) {
  std::array<double, 3> rgb{};
  if (value.starts_with('#') && (value.size() == 4 || value.size() == 7)) {
    // One digit for a component in the short form, two in the long one: "#f80" gives 15/15, 8/15
    // and 0, and "#ff8000" gives 255/255, 128/255 and 0.
    const size_t digits = value.size() / 3;
    for (size_t i = 0; i < rgb.size(); ++i) {
      const std::string_view hex = value.substr(1 + i * digits, digits);
      unsigned level = 0;
      std::from_chars(hex.begin(), hex.end(), level, 16);
      rgb[i] = level / (digits == 1 ? 15.0 : 255.0);
    }
  } else if (const auto levels = Split(value.substr(value.find('(') + 1), ','); levels.size() == rgb.size()) {
    // For "rgb(255, 0, 0)" the pieces are "255", "0" and "0)"; NumberIn stops at the bracket.
    std::ranges::transform(levels, rgb.begin(), [](const std::string& level) { return NumberIn(level) / 255; });
  } else {
    // A colour name ends up here and leaves the inherited colour in place.
    return;
  }
  style.color = rgb;
}

void SetWeight(SpanStyle& style, std::string_view value) {
  const int numeric = static_cast<int>(NumberIn(value));
  // A positive number is taken as it is, "bold" and "bolder" become 700, and other words such as
  // "normal" go back to 400.
  style.weight = numeric > 0 ? numeric : value.starts_with("bold") ? SpanStyle::kBoldWeight : SpanStyle().weight;
}

void SetRise(SpanStyle& style, std::string_view value) {
  const double offset = value == "super" ? 1 : value == "sub" ? -1 : NumberIn(value);
  // Just the direction is kept: "2pt" gives 1, "-3pt" gives -1 and "baseline" gives 0.
  style.rise = static_cast<int>(offset > 0) - static_cast<int>(offset < 0);
}

/// Producers give the words of this shorthand in any order.
void SetFont(SpanStyle& style, std::string_view value) {
  std::string families;
  // For "bold 12pt Times New Roman, serif" this sets weight 700 and size 12 and gathers "Times New
  // Roman, serif ", which is split at the comma below. Three-character words ending in "00" are
  // tested before sizes, or "700" would be taken for a size.
  for (const std::string& word : Split(value, ' ')) {
    if (word == "italic" || word == "oblique") {
      style.italic = true;
    } else if (word == "bold" || (word.size() == 3 && word.ends_with("00"))) {
      SetWeight(style, word);
    } else if (NumberIn(word) > 0) {
      style.size = NumberIn(word);
    } else if (word != "normal") {
      families += word + " ";
    }
  }
  if (!families.empty()) style.families = Split(families, ',');
}

void SetAlignment(SpanStyle& style, std::string_view value) {
  const auto* found = std::ranges::find(kAlignments, value);
  // An unknown word falls back to the first alignment, left.
  style.alignment = found != std::end(kAlignments) ? static_cast<int>(found - kAlignments) : 0;
}

void SetDecoration(SpanStyle& style, std::string_view value) {
  style.underline = Mentions(value, "underline") || Mentions(value, "word");
  style.strikethrough = Mentions(value, "line-through");
}

using Setter = void (*)(SpanStyle& style, std::string_view value);

constexpr std::pair<std::string_view, Setter> kProperties[] = {
    {"color", SetColor},
    {"font", SetFont},
    {"font-family", [](SpanStyle& style, std::string_view value) { style.families = Split(value, ','); }},
    {"font-size", [](SpanStyle& style, std::string_view value) { style.size = std::max(NumberIn(value), 0.0); }},
    {"font-stretch", [](SpanStyle& style, std::string_view value) { style.stretch = value; }},
    {"font-style", [](SpanStyle& style, std::string_view value) { style.italic = value != "normal"; }},
    {"font-variant", [](SpanStyle& style, std::string_view value) { style.variant = value; }},
    {"font-weight", SetWeight},
    {"text-align", SetAlignment},
    {"text-decoration", SetDecoration},
    {"vertical-align", SetRise},
};

/// "RGB" and the components.
KSCab ColorCabinet(const std::array<double, 3>& rgb) {
  OwnedCab cab(KSCabNew());
  KSCabPutString(cab.get(), "0", "RGB");
  for (size_t i = 0; i < rgb.size(); ++i) KSCabPutDouble(cab.get(), std::to_string(i + 1).c_str(), rgb[i]);
  return cab.release();
}

/// Two names, and the generic family if one is given.
KSCab FamilyCabinet(std::vector<std::string> names) {
  const auto generic = std::ranges::find_first_of(names, kGenericFamilies);
  // The atom is made before the erasure below, which invalidates the iterator.
  const KSAtom genericFamily = generic != names.end() ? Atom(*generic) : kNoAtom;
  // A generic family that is the sole name stays, so that entry "0" has a name.
  if (generic != names.end() && names.size() > 1) names.erase(generic);
  // Cuts off further names or pads with empty ones, since both entries are written: "Arial,
  // sans-serif" gives "Arial" and "".
  names.resize(2);

  OwnedCab cab(KSCabNew());
  KSCabPutText(cab.get(), "0", NewText(FromUtf8(names[0])));
  KSCabPutText(cab.get(), "1", NewText(FromUtf8(names[1])));
  KSCabPutAtom(cab.get(), "2", genericFamily);
  return cab.release();
}

}  // namespace

void SpanStyle::Apply(std::string_view declarations) {
  for (const std::string_view declaration : Split(declarations, ';')) {
    // The first colon separates name and value, so later colons stay in the value.
    const size_t colon = declaration.find(':');
    const auto* property = std::ranges::find(kProperties, Trimmed(declaration.substr(0, colon)),
                                             [](const auto& row) { return row.first; });
    if (property != std::end(kProperties)) property->second(*this, Trimmed(declaration.substr(colon + 1)));
  }
}

void SpanStyle::PutInto(KSCab span) const {
  KSCabPutBool(span, "underline", underline);
  KSCabPutBool(span, "strikethrough", strikethrough);
  KSCabPutBool(span, "superscript", rise > 0);
  KSCabPutBool(span, "subscript", rise < 0);
  KSCabPutInt(span, "alignment", alignment);
  KSCabPutText(span, "href", NewText(FromUtf8(href)));
  // Rounds halves away from zero: 10.5 becomes 11.
  KSCabPutInt(span, "textSize", static_cast<int32_t>(std::lround(size)));
  KSCabPutAtom(span, "fontStyle", Atom(italic ? "cssItalic" : "cssNormal"));
  KSCabPutInt(span, "fontWeight", weight);
  KSCabPutAtom(span, "fontVariant", Atom(variant));
  KSCabPutAtom(span, "fontStretch", Atom(stretch));
  // Without a colour or families their entries are left out, whereas the other entries are written
  // with their defaults.
  if (color) KSCabPutCab(span, "textColor", ColorCabinet(*color));
  if (!families.empty()) KSCabPutCab(span, "fontFamily", FamilyCabinet(families));
}

}  // namespace host
