/*
 * Looks up fonts by dictionary and answers questions about their encoding, widths and characters.
 * Each document holds one Font per dictionary, made on the first request, and its address serves
 * as the plug-in's handle. Width and ToUnicode share a library font that Load reads when first
 * needed; both turn a character code into a CID before looking anything up.
 */
#include "host/pdf/font.h"

#include <map>
#include <unordered_set>

#include "host/pdf/document.h"
#include "host/pdf/mupdf.h"
#include "host/pdf/page.h"
#include "host/runtime/encodings.h"
#include "host/runtime/errors.h"

namespace host {
namespace {

constexpr double kGlyphUnitsPerEm = 1000;
constexpr char16_t kReplacementCharacter = 0xFFFD;

struct DocumentFonts {
  explicit DocumentFonts(Document& /*document*/) {}
  // Growth of a std::map does not move its entries, so pointers and handles to these fonts stay
  // valid.
  std::map<uint64_t, Font> byDict;
};

void AppendCharacters(std::u16string& text, const pdf_font_desc& font, int cid) {
  int characters[PDF_MRANGE_CAP];
  // The library gives -1 for a code outside the CMap. As unsigned that is the largest value, which
  // fails the bound below and so ends as U+FFFD.
  const auto index = static_cast<unsigned>(cid);
  const int count = font.to_unicode != nullptr ? pdf_lookup_cmap_full(font.to_unicode, index, characters) : 0;
  for (int i = 0; i < count; ++i) AppendCodePoint(text, static_cast<char32_t>(characters[i]));
  if (count > 0) return;
  const bool isKnown = index < font.cid_to_ucs_len && font.cid_to_ucs[index] != 0;
  text += isKnown ? static_cast<char16_t>(font.cid_to_ucs[index]) : kReplacementCharacter;
}

}  // namespace

struct Font::Loaded {
  mupdf::Owned<pdf_font_desc> font;
};

Font::Font(Object dict) : dict_(dict) {}
Font::~Font() = default;

Font& Font::Of(Object dict) {
  if (!dict.IsDict()) Raise(kErrBadParameter);
  return dict.Owner()->Attachment<DocumentFonts>().byDict.try_emplace(dict.Id(), dict).first->second;
}

Font& Font::From(PDFont handle) {
  if (handle == nullptr) Raise(kErrBadParameter);
  return *reinterpret_cast<Font*>(handle);
}

std::string_view Font::EncodingName() const {
  const Object encoding = dict_.Get("Encoding");
  if (encoding.IsName()) return encoding.AsName();
  return encoding.Get(encoding.IsStream() ? "CMapName" : "BaseEncoding").AsName();
}

const Font::Loaded& Font::Load() {
  if (!loaded_) {
    pdf_document* const document = mupdf::Native(*dict_.Owner());
    pdf_obj* const dict = mupdf::Native(dict_);
    loaded_ = std::make_unique<Loaded>(
        mupdf::Own([&](fz_context* context) { return pdf_load_font(context, document, nullptr, dict); }));
  }
  return *loaded_;
}

double Font::Width(uint32_t code) {
  pdf_font_desc* const font = Load().font.get();
  // From code to CID to advance: a width of 500 units comes out as 0.5.
  return pdf_lookup_hmtx(mupdf::Context(), font, pdf_lookup_cmap(font->encoding, code)).w / kGlyphUnitsPerEm;
}

std::u16string Font::ToUnicode(std::string_view codes) {
  const pdf_font_desc& font = *Load().font;
  std::vector<unsigned char> bytes(codes.begin(), codes.end());
  std::u16string text;
  for (size_t position = 0; position < bytes.size();) {
    unsigned code = 0;
    const int length = pdf_decode_cmap(font.encoding, &bytes[position], bytes.data() + bytes.size(), &code);
    // Moves on by one byte at least, or a length of 0 would repeat the loop forever.
    position += static_cast<size_t>(std::max(length, 1));
    AppendCharacters(text, font, pdf_lookup_cmap(font.encoding, code));
  }
  return text;
}

std::vector<Font*> FontsOfPages(Document& document, int32_t firstPage, int32_t lastPage) {
  std::vector<Object> resources;
  for (int32_t number = firstPage; number <= lastPage; ++number)
    resources.push_back(document.PageAt(number).Resources());
  std::unordered_set<uint64_t> seen;
  const auto isNew = [&](Object dict) { return dict.IsDict() && seen.insert(dict.Id()).second; };
  std::vector<Font*> fonts;
  // Forms add their resources to the list during the walk, so it goes by index, and copies the
  // entry, which growth could move. Forms that refer back to each other end at `seen`.
  for (size_t i = 0; i < resources.size(); ++i) {
    const Object dict = resources[i];
    if (!isNew(dict)) continue;
    for (const auto& [name, font] : dict.Get("Font").Entries()) {
      if (isNew(font)) fonts.push_back(&Font::Of(font));
    }
    for (const auto& [name, form] : dict.Get("XObject").Entries()) resources.push_back(form.Get("Resources"));
  }
  return fonts;
}

}  // namespace host
