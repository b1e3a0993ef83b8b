#include "host/pdf/content/glyph_reader.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <span>

#include "host/pdf/content/bullet_glyphs.h"
#include "host/pdf/content/characters.h"
#include "host/pdf/document.h"

namespace host {
namespace {

constexpr double kGlyphUnit = 0.001;
constexpr double kUsualAscent = 0.8;
constexpr double kUsualDescent = 0.2;
constexpr double kUsualWidth = 0.5;
/// The sine of the least angle at which an upright font passes for italic.
constexpr double kLeastSlant = 0.15;
constexpr double kLargestMeasure = 1e6;
/// Sizes are rounded to twentieths of a point, so that rounding in the file does not tell equal ones apart.
constexpr double kSizeSteps = 20;
/// A byte whose code has not been looked up.
constexpr int kUnasked = -2;

/// One copy of each face in a document, so that styles can compare faces by address.
struct KnownFaces {
  explicit KnownFaces(const Document&) {}
  std::set<FontFace> faces;
};

/// Keeps what a damaged file gives within reach of every later sum and conversion.
double Tamed(double value) { return std::isnan(value) ? 0 : std::clamp(value, -kLargestMeasure, kLargestMeasure); }

double Plausible(double value, double least, double most, double otherwise) {
  return value >= least && value <= most ? value : otherwise;
}

/// A Type 3 font may have any scale, which only its widths betray.
double EmOf(const pdf_font_desc& font) {
  if (font.font->t3procs == nullptr) return 1;
  double sum = 0;
  int count = 0;
  for (const pdf_hmtx& range : std::span(font.hmtx, static_cast<size_t>(font.hmtx_len))) {
    if (range.w <= 0) continue;
    sum += range.w * kGlyphUnit;
    ++count;
  }
  const double em = count == 0 ? 1 : sum / count / kUsualWidth;
  return em > 0.3 && em < 3 ? 1 : em;
}

bool IsSimple(const pdf_font_desc& font) {
  return font.encoding->codespace_len == 1 && font.encoding->codespace[0].n == 1;
}

/// The library matches a code of n bytes only against the ranges of n bytes, and otherwise takes one byte for code 0.
bool HasOneByteCodes(const pdf_cmap& encoding) {
  const std::span ranges(encoding.codespace, static_cast<size_t>(std::max(encoding.codespace_len, 0)));
  return !ranges.empty() && std::ranges::all_of(ranges, [](const auto& range) { return range.n == 1; });
}

LoadedFont::Code DecodedCode(pdf_cmap* encoding, std::string_view bytes) {
  // The library only reads the bytes.
  auto* data = reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.data()));
  unsigned int code = 0;
  const auto stated = static_cast<size_t>(pdf_decode_cmap(encoding, data, data + bytes.size(), &code));
  return {.cid = std::max(pdf_lookup_cmap(encoding, code), -1), .length = std::clamp<size_t>(stated, 1, bytes.size())};
}

bool IsMapped(const fz_text_item& item, const pdf_font_desc& font) {
  // Bitmap fonts number their glyphs with letters, so one may bear the name of a control character.
  const int least = font.font->t3procs != nullptr ? ' ' : 1;
  return item.ucs >= least && item.ucs != FZ_REPLACEMENT_CHARACTER;
}

/// A simple font without a way to Unicode most often has its letters where ASCII has them.
char32_t CharacterOf(const fz_text_item& item, int cid, const pdf_font_desc& font) {
  if (IsMapped(item, font)) return static_cast<char32_t>(item.ucs);
  return IsSimple(font) && cid >= ' ' && cid <= '~' ? static_cast<char32_t>(cid) : FZ_REPLACEMENT_CHARACTER;
}

}  // namespace

LoadedFont::LoadedFont(Document& document, pdf_font_desc* font, Object dict)
    : font_(pdf_keep_font(mupdf::Context(), font)), em_(EmOf(*font)) {
  FontFace face = DescribeFont(dict);
  if (font->is_embedded != 0) {
    face.bold = face.bold || font->font->flags.is_bold != 0;
    face.italic = face.italic || font->font->flags.is_italic != 0;
  }
  face_ = &*document.Attachment<KnownFaces>().faces.insert(std::move(face)).first;
  if (IsDingbatFont(dict) && !dict.Get("ToUnicode").IsStream()) dingbats_.emplace(dict, *font);
  symbol_ = IsSymbolFont(dict);
  leastMapped_ = font->font->t3procs != nullptr ? ' ' : 1;
  bulletCodes_ = BulletCodesOf(dict);
  oneByteCodes_ = HasOneByteCodes(*font->encoding);
  cidOfByte_.fill(kUnasked);

  const bool vertical = font->wmode != 0;
  const double ascent = font->ascent != 0 ? font->ascent * kGlyphUnit : fz_font_ascender(mupdf::Context(), font->font);
  const double descent =
      font->descent != 0 ? font->descent * kGlyphUnit : fz_font_descender(mupdf::Context(), font->font);
  ascent_ = vertical ? 0.5 : Plausible(ascent, 0.5, 1.2, kUsualAscent);
  descent_ = vertical ? 0.5 : Plausible(std::abs(descent), 0.05, 0.5, kUsualDescent);
}

char32_t LoadedFont::UnusualCharacterFor(const fz_text_item& item, int cid) const {
  const bool mapped = IsMapped(item, *font_);
  const char32_t character =
      symbol_ ? SymbolCharacterOf(CharacterOf(item, cid, *font_)) : CharacterOf(item, cid, *font_);
  if ((mapped && !IsSymbolPrivateUse(character)) || item.gid < 0) return character;
  if (!mapped && IsSimple(*font_) && cid >= 0 && cid < static_cast<int>(bulletCodes_.size()) && bulletCodes_[cid])
    return kBullet;
  // A symbol font may draw anything at a private character, so its glyph's shape tells a bullet.
  const auto [known, isNew] = bullets_.try_emplace(item.gid);
  if (isNew) known->second = mapped ? DrawsBullet(font_->font, item.gid) : NamesBullet(font_->font, item.gid);
  return known->second ? kBullet : character;
}

LoadedFont::Code LoadedFont::CodeAt(std::string_view bytes) const {
  if (!oneByteCodes_) return DecodedCode(font_->encoding, bytes);
  int& cid = cidOfByte_[static_cast<uint8_t>(bytes.front())];
  if (cid == kUnasked) cid = DecodedCode(font_->encoding, bytes.substr(0, 1)).cid;
  return {.cid = cid, .length = 1};
}

double LoadedFont::LookUpWidth(int cid) const {
  int unkept = 0;
  int& width = cid < std::ssize(widths_) ? widths_[cid] : unkept;
  if (width == 0) width = pdf_lookup_hmtx(mupdf::Context(), font_.get(), cid).w;
  return width * kGlyphUnit;
}

TextRun LoadedFont::RunFor(const Matrix& matrix) const {
  const Point along{Tamed(matrix.a), Tamed(matrix.b)};
  const Point up{Tamed(matrix.c), Tamed(matrix.d)};
  const double width = std::sqrt(along.x * along.x + along.y * along.y);
  const double height = std::sqrt(up.x * up.x + up.y * up.y);

  TextRun run;
  run.style = {.face = face_, .bold = face_->bold, .italic = face_->italic};
  run.direction = {1, 0};
  run.em = em_;
  if (width == 0 || height == 0) return run;

  run.direction = font_->wmode != 0 ? Point{-up.x / height, -up.y / height} : Point{along.x / width, along.y / width};
  const double size = Tamed(em_ * std::abs(along.x * up.y - along.y * up.x) / width);
  run.style.size = std::round(size * kSizeSteps) / kSizeSteps;
  run.style.italic = run.style.italic || (along.x * up.x + along.y * up.y) / (width * height) > kLeastSlant;
  run.ascent = ascent_ * size;
  run.descent = descent_ * size;
  return run;
}

void GlyphReader::Begin(ShownStrings strings) {
  strings_ = strings;
  codes_.clear();
  next_ = 0;
  decoded_ = false;
}

void GlyphReader::Read(const fz_text_span& span, const LoadedFont& font, const Matrix& matrix, Point direction,
                       PageContent& content) {
  pdf_font_desc& native = font.Native();
  if (!decoded_) Decode(font);
  const Matrix toText = matrix.Then(ToTextSpace(direction));
  const Matrix glyphToText = mupdf::Wrap(span.trm).Then(toText);

  for (const fz_text_item& item : std::span(span.items, static_cast<size_t>(span.len))) {
    // An item without a glyph is a further character of the one before it.
    const bool isGlyph = item.gid >= 0;
    if (isGlyph ? next_ >= codes_.size() : next_ == 0) return;
    const Code code = codes_[isGlyph ? next_++ : next_ - 1];
    if (isGlyph) {
      Point pen = toText.Apply(Point{item.x, item.y});
      double advance = 0;
      if (native.wmode == 0) {
        advance = font.WidthOf(code.cid) * glyphToText.a;
      } else {
        const pdf_vmtx metrics = pdf_lookup_vmtx(mupdf::Context(), &native, code.cid);
        pen = {pen.x + metrics.y * kGlyphUnit * glyphToText.c, pen.y + metrics.x * kGlyphUnit * glyphToText.b};
        advance = metrics.w * kGlyphUnit * glyphToText.c;
      }
      content.glyphs.push_back({.start = Tamed(pen.x),
                                .end = Tamed(pen.x) + std::max(Tamed(advance), 0.0),
                                .baseline = Tamed(pen.y),
                                .textStart = static_cast<uint32_t>(content.text.size()),
                                .codeEnd = code.end});
    }
    const std::optional<char16_t> named = isGlyph ? font.NamedCharacterOf(code.cid) : std::nullopt;
    AppendPlain(content.text, named ? *named : font.CharacterFor(item, code.cid));
    Glyph& glyph = content.glyphs.back();
    glyph.textLength = static_cast<uint32_t>(content.text.size()) - glyph.textStart;
  }
}

void GlyphReader::Decode(const LoadedFont& font) {
  decoded_ = true;
  fz_context* context = mupdf::Context();
  uint32_t offset = 0;
  DecodeString(font, strings_.bytes, offset);
  for (const TextArrayElement& element : strings_.elements) {
    if (element.IsString()) DecodeString(font, element.String(), offset);
  }
  for (int index = 0, count = pdf_array_len(context, strings_.array); index < count; ++index) {
    size_t length = 0;
    const char* bytes = pdf_to_string(context, pdf_array_get(context, strings_.array, index), &length);
    DecodeString(font, {bytes, length}, offset);
  }
}

void GlyphReader::DecodeString(const LoadedFont& font, std::string_view bytes, uint32_t& offset) {
  while (!bytes.empty()) {
    const auto [cid, length] = font.CodeAt(bytes);
    bytes.remove_prefix(length);
    offset += static_cast<uint32_t>(length);
    if (cid >= 0) codes_.push_back({cid, offset});
  }
}

}  // namespace host
