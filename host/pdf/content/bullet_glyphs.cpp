#include "host/pdf/content/bullet_glyphs.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>

namespace host {
namespace {

/// In ems.
constexpr double kSmallestDot = 0.1;
constexpr double kLargestDot = 0.7;
constexpr double kLeastRise = 0.05;
constexpr double kMostSlant = 1.4;
constexpr size_t kLongestGlyphName = 64;

void CountContour(fz_context*, void* count, float, float) { ++*static_cast<int*>(count); }
void Ignore(fz_context*, void*, float, float) {}
void IgnoreCurve(fz_context*, void*, float, float, float, float, float, float) {}
void IgnoreClose(fz_context*, void*) {}

}  // namespace

bool NamesBullet(fz_font* font, int glyph) {
  const auto face = static_cast<FT_Face>(font->ft_face);
  if (face == nullptr || !FT_HAS_GLYPH_NAMES(face)) return false;
  std::array<char, kLongestGlyphName> name{};
  return FT_Get_Glyph_Name(face, static_cast<FT_UInt>(glyph), name.data(), name.size()) == 0 &&
         IsBulletName(name.data());
}

namespace {

bool IsDot(fz_font* font, int glyph) {
  fz_rect bounds{};
  int contours = 0;
  const bool measured = mupdf::Try([&](fz_context* context) {
    static const fz_path_walker kCounter{
        .moveto = CountContour, .lineto = Ignore, .curveto = IgnoreCurve, .closepath = IgnoreClose};
    bounds = fz_bound_glyph(context, font, glyph, fz_identity);
    fz_path* outline = fz_outline_glyph(context, font, glyph, fz_identity);
    if (outline != nullptr) {
      fz_walk_path(context, outline, &kCounter, &contours);
      fz_drop_path(context, outline);
    }
  });
  const double width = bounds.x1 - bounds.x0;
  const double height = bounds.y1 - bounds.y0;
  return measured && contours == 1 && width >= kSmallestDot && width <= kLargestDot && height >= kSmallestDot &&
         height <= kLargestDot && width <= kMostSlant * height && height <= kMostSlant * width &&
         bounds.y0 >= kLeastRise;
}

}  // namespace

bool IsBulletName(std::string_view name) { return name.starts_with("bullet"); }

std::bitset<256> BulletCodesOf(Object font) {
  std::bitset<256> codes;
  int code = 0;
  for (const Object item : font.Get("Encoding").Get("Differences").Elements()) {
    if (item.IsInteger()) {
      code = item.AsInteger();
    } else if (item.IsName()) {
      if (code >= 0 && code < static_cast<int>(codes.size()) && IsBulletName(item.AsName())) codes.set(code);
      ++code;
    }
  }
  return codes;
}

bool DrawsBullet(fz_font* font, int glyph) { return glyph > 0 && (NamesBullet(font, glyph) || IsDot(font, glyph)); }

}  // namespace host
