#include "reflow/content/fonts/standard_fonts.h"

#include <algorithm>
#include <array>

namespace {

struct Family {
  std::string_view prefix;
  StandardFont regular = StandardFont::kNone;
  bool hasStyles = false;
};

constexpr Family kFamilies[] = {
    {"Courier", StandardFont::kCourier, true}, {"Helvetica", StandardFont::kHelvetica, true},
    {"Arial", StandardFont::kHelvetica, true}, {"Times", StandardFont::kTimesRoman, true},
    {"Symbol", StandardFont::kSymbol, false},  {"ZapfDingbats", StandardFont::kZapfDingbats, false},
};

// How far a style lies from the regular font in `StandardFont`.
constexpr int kBoldOffset = 1;
constexpr int kItalicOffset = 2;

constexpr int32_t kCourierWidth = 600;

struct Metrics {
  int16_t left, top, right, bottom;
  std::span<const GlyphWidth> (*widths)() = nullptr;  ///< Null for a fixed pitch.
  GlyphNameList (*encoding)() = StandardEncoding;
};

/// In the order of `StandardFont`.
constexpr std::array<Metrics, static_cast<size_t>(StandardFont::kNone)> kMetrics = {{
    {-28, 805, 628, -250},
    {-113, 801, 749, -250},
    {20, 805, 586, -250},
    {-7, 801, 712, -250},
    {-166, 931, 1000, -225, HelveticaWidths},
    {-170, 962, 1003, -228, HelveticaBoldWidths},
    {-122, 918, 918, -225, HelveticaWidths},
    {-126, 962, 910, -228, HelveticaBoldWidths},
    {-168, 898, 1000, -218, TimesRomanWidths},
    {-168, 935, 1000, -218, TimesBoldWidths},
    {-169, 883, 1010, -217, TimesItalicWidths},
    {-200, 921, 996, -218, TimesBoldItalicWidths},
    {-180, 1010, 1090, -293, SymbolWidths, SymbolEncoding},
    {-1, 820, 981, -143, ZapfDingbatsWidths, ZapfDingbatsEncoding},
}};

const Metrics& MetricsOf(StandardFont font) { return kMetrics[static_cast<size_t>(font)]; }

int StyleOffset(std::string_view fontName) {
  const auto mentions = [&](std::string_view style) { return fontName.find(style) != std::string_view::npos; };
  return (mentions("Bold") ? kBoldOffset : 0) + (mentions("Italic") || mentions("Oblique") ? kItalicOffset : 0);
}

}  // namespace

StandardFont FindStandardFont(std::string_view fontName) {
  for (const Family& family : kFamilies) {
    if (!fontName.starts_with(family.prefix)) continue;
    return static_cast<StandardFont>(static_cast<int>(family.regular) + (family.hasStyles ? StyleOffset(fontName) : 0));
  }
  return StandardFont::kNone;
}

KSFixedRect StandardFontBox(StandardFont font) {
  const Metrics& box = MetricsOf(font);
  return {box.left * kFixedOne, box.top * kFixedOne, box.right * kFixedOne, box.bottom * kFixedOne};
}

GlyphNameList StandardFontEncoding(StandardFont font) { return MetricsOf(font).encoding(); }

int32_t StandardGlyphWidth(StandardFont font, std::string_view glyphName) {
  if (MetricsOf(font).widths == nullptr) return kCourierWidth;
  const std::span<const GlyphWidth> widths = MetricsOf(font).widths();
  const auto find = [&](std::string_view name) {
    return std::ranges::lower_bound(widths, name, {}, &GlyphWidth::name);
  };
  const auto glyph = find(glyphName);
  return (glyph != widths.end() && glyph->name == glyphName ? glyph : find(kNotDefGlyph))->width;
}
