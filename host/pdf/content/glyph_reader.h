// Turns the library's spans of text into glyphs with characters and advances. Private to this folder.
#pragma once

#include <array>
#include <bitset>
#include <map>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "host/pdf/content/bullet_glyphs.h"
#include "host/pdf/content/page_content.h"
#include "host/pdf/content/symbolic_fonts.h"
#include "host/pdf/content/text_arrays.h"
#include "host/pdf/mupdf.h"

namespace host {

/// The operand of a text-showing operator: one string, or an array with strings in it, as the library or as a reading
/// of its own holds it.
struct ShownStrings {
  std::string_view bytes = {};
  pdf_obj* array = nullptr;
  std::span<const TextArrayElement> elements = {};
};

/// A font as the library has loaded it.
class LoadedFont {
 public:
  /// `dict` is the font dictionary, where that is known.
  LoadedFont(Document& document, pdf_font_desc* font, Object dict);

  pdf_font_desc& Native() const { return *font_; }
  /// In ems.
  double WidthOf(int cid) const {
    return cid >= 0 && cid < std::ssize(widths_) && widths_[cid] != 0 ? widths_[cid] * kGlyphUnit : LookUpWidth(cid);
  }
  /// The style and measures of text that `matrix` carries from glyph space, at a size of 1, to user space.
  TextRun RunFor(const Matrix& matrix) const;
  /// The character that the font's glyph names give `cid`, where the library cannot read them.
  std::optional<char16_t> NamedCharacterOf(int cid) const {
    return dingbats_ ? dingbats_->CharacterOf(cid) : std::nullopt;
  }
  /// The character of the glyph of `item`, which draws `cid`. A bullet that no map or a private one gives is a bullet.
  char32_t CharacterFor(const fz_text_item& item, int cid) const {
    // Most glyphs are mapped to a character that is no symbol's.
    const bool plain = !symbol_ && item.ucs >= leastMapped_ && item.ucs != FZ_REPLACEMENT_CHARACTER &&
                       !IsSymbolPrivateUse(static_cast<char32_t>(item.ucs));
    return plain ? static_cast<char32_t>(item.ucs) : UnusualCharacterFor(item, cid);
  }

  /// The first code of a string that the font shows: how many bytes it takes, and its CID, or -1 where it has none.
  struct Code {
    int cid = -1;
    size_t length = 1;
  };
  /// `bytes` is not empty.
  Code CodeAt(std::string_view bytes) const;

 private:
  static constexpr double kGlyphUnit = 0.001;

  char32_t UnusualCharacterFor(const fz_text_item& item, int cid) const;
  double LookUpWidth(int cid) const;

  mupdf::Owned<pdf_font_desc> font_;
  const FontFace* face_ = nullptr;
  double em_ = 1;  ///< The height of the type at a size of 1.
  double ascent_ = 0;
  double descent_ = 0;
  mutable std::array<int, 256> widths_{};  ///< Of the low CIDs that have been asked for.
  std::optional<DingbatCodes> dingbats_;   ///< Of the standard dingbat font, unless the file maps it to Unicode.
  bool symbol_ = false;                    ///< Whether it is the Symbol font.
  int leastMapped_ = 1;                    ///< The least character that a glyph of the font is mapped to.
  std::bitset<256> bulletCodes_;           ///< The codes that the dictionary names as bullets.
  mutable std::map<int, bool> bullets_;    ///< Whether the glyph draws a bullet, for those that have been asked for.
  /// Where every code is one byte long, the first byte alone spells a code, and the CID of each is kept once asked for.
  bool oneByteCodes_ = false;
  mutable std::array<int, 256> cidOfByte_{};  ///< The CID, -1 for none, or less until asked for.
};

/// Follows one text-showing operation. Spans do not say which codes they come from, and only the codes lead to the
/// widths that the file states, so the strings are decoded alongside.
class GlyphReader {
 public:
  void Begin(ShownStrings strings);
  /// Whether every code has had its glyph. Text that is both filled and stroked arrives twice.
  bool IsDone() const { return decoded_ && next_ >= codes_.size(); }
  /// Appends the span's glyphs to `content`, for the caller to give them a run. `matrix` leads to user space.
  void Read(const fz_text_span& span, const LoadedFont& font, const Matrix& matrix, Point direction,
            PageContent& content);

 private:
  struct Code {
    int cid = 0;
    uint32_t end = 0;
  };

  void Decode(const LoadedFont& font);
  void DecodeString(const LoadedFont& font, std::string_view bytes, uint32_t& offset);

  ShownStrings strings_;
  std::vector<Code> codes_;
  size_t next_ = 0;
  bool decoded_ = false;
};

}  // namespace host
