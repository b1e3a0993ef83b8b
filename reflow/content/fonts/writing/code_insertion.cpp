#include "reflow/content/fonts/writing/code_insertion.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "foundation/atoms.h"
#include "foundation/util/rounding.h"
#include "reflow/content/fonts/glyph_encoding.h"
#include "reflow/content/objects/mox_access.h"
#include "reflow/content/objects/new_objects.h"

namespace {

/// The first of the font's codes that shows `glyph`, and that means `value` where one is given.
std::optional<uint16_t> FindCode(const _t_FTFontData& font, std::string_view glyph,
                                 std::optional<std::u16string_view> value = std::nullopt) {
  for (uint16_t code = font.firstCode; code <= font.lastCode; ++code) {
    if (font.glyphNames[code] == glyph && (!value || font.unicode.Get(code) == *value)) return code;
  }
  return std::nullopt;
}

/// A code without a glyph: among the font's codes if it can be, and else as near to them as it can be.
std::optional<uint16_t> FindFreeCode(const _t_FTFontData& font) {
  // Below it lie the control codes, and the space, which word spacing applies to.
  constexpr int kFirstPreferred = 46;
  constexpr int kLastCode = kSimpleCodeCount - 1;
  const auto isFree = [&](int code) { return code != 0 && font.glyphNames[code] == kNotDefGlyph; };
  const std::pair<int, int> upward[] = {
      {kFirstPreferred, font.lastCode}, {font.firstCode, kFirstPreferred - 1}, {font.lastCode + 1, kLastCode}};
  for (const auto& [first, last] : upward) {
    for (int code = first; code <= last; ++code) {
      if (isFree(code)) return code;
    }
  }
  for (int code = font.firstCode - 1; code > 0; --code) {
    if (isFree(code)) return code;
  }
  return std::nullopt;
}

bool TakesFurtherCodes(FontKind kind) {
  return kind == FontKind::kType1 || kind == FontKind::kType3 || kind == FontKind::kMMType1 ||
         kind == FontKind::kStandardType1;
}

double NotDefWidth(const _t_FTFontData& font) {
  const auto notDef = std::ranges::find(font.glyphNames, kNotDefGlyph);
  return notDef != font.glyphNames.end() ? font.widths[notDef - font.glyphNames.begin()] : 0;
}

/// Edits a font's dictionary, and no object that other fonts may share with it.
class FontDictEditor {
 public:
  explicit FontDictEditor(const _t_FTFontData& font) : font_(font), dict_(font.fontDict), doc_(MoxObjGetDoc(dict_)) {}

  void SetGlyph(uint16_t code, const char* glyphName) {
    const MoxObj differences = OwnDifferences(OwnEncoding());
    MoxArrayInsert(differences, kMoxArrayEnd, MoxNewInteger(doc_, false, code));
    MoxArrayInsert(differences, kMoxArrayEnd, MoxNewName(doc_, false, KSAtomFromString(glyphName)));
  }

  /// The codes between the font's and `code` get the width `filler`.
  void SetWidth(uint16_t code, double width, double filler) {
    const MoxObj widths = OwnWidths();
    int32_t first = MoxDictGetIntOrZero(dict_, FirstChar_K);
    for (; first > code; --first) MoxArrayInsert(widths, 0, NewNumber(filler));
    MoxDictPutInt(dict_, FirstChar_K, first);
    while (MoxArrayLength(widths) <= code - first) MoxArrayInsert(widths, kMoxArrayEnd, NewNumber(filler));
    if (code > MoxDictGetIntOrZero(dict_, LastChar_K)) {
      MoxDictPutInt(dict_, LastChar_K, first + MoxArrayLength(widths) - 1);
    }
    MoxArrayPut(widths, code - first, NewNumber(width));
  }

 private:
  static MoxObj Put(MoxObj dict, KSAtom key, MoxObj value) {
    MoxDictPut(dict, key, value);
    return MoxDictGet(dict, key);
  }

  MoxObj Own(MoxObj dict, KSAtom key) const {
    const MoxObj value = MoxDictGet(dict, key);
    return font_.edited ? value : Put(dict, key, CopyMoxObj(doc_, value, true));
  }

  MoxObj OwnEncoding() const {
    if (MoxDictGetDict(dict_, Encoding_K)) return Own(dict_, Encoding_K);
    const MoxObj encoding = MoxNewDict(doc_, true, 3);
    MoxDictPutName(encoding, Type_K, Encoding_K);
    if (const std::optional<KSAtom> base = MoxDictGetName(dict_, Encoding_K)) {
      MoxDictPutName(encoding, BaseEncoding_K, *base);
    }
    return Put(dict_, Encoding_K, encoding);
  }

  MoxObj OwnDifferences(MoxObj encoding) const {
    if (MoxDictGetArray(encoding, Differences_K)) return Own(encoding, Differences_K);
    return Put(encoding, Differences_K, MoxNewArray(doc_, true, 2));
  }

  /// Afterwards /FirstChar is a code, and tells where the array begins.
  MoxObj OwnWidths() const {
    const bool isPlaced = GlyphEncoding::IsCode(MoxDictGetInt(dict_, FirstChar_K).value_or(-1));
    if (isPlaced && MoxDictGetArray(dict_, Widths_K)) return Own(dict_, Widths_K);

    const MoxObj widths = MoxNewArray(doc_, true, font_.lastCode - font_.firstCode + 1);
    for (size_t code = font_.firstCode; code <= font_.lastCode; ++code) {
      MoxArrayInsert(widths, kMoxArrayEnd, NewNumber(font_.widths[code]));
    }
    MoxDictPutInt(dict_, FirstChar_K, font_.firstCode);
    MoxDictPutInt(dict_, LastChar_K, font_.lastCode);
    return Put(dict_, Widths_K, widths);
  }

  MoxObj NewNumber(double value) const {
    const int32_t whole = TruncateToInt32(value);
    return whole == value ? MoxNewInteger(doc_, false, whole) : MoxNewFloat(doc_, false, static_cast<float>(value));
  }

  const _t_FTFontData& font_;
  MoxObj dict_;
  MoxDoc doc_;
};

/// Makes `code` a second one for the glyph of `existing`, in the dictionary and in the record.
void AddCode(_t_FTFontData& font, uint16_t code, uint16_t existing) {
  const double filler = NotDefWidth(font);
  FontDictEditor editor(font);
  editor.SetGlyph(code, font.glyphNames[existing].c_str());
  editor.SetWidth(code, font.widths[existing], filler);
  font.edited = true;

  font.glyphNames[code] = font.glyphNames[existing];
  while (font.firstCode > code) font.widths[--font.firstCode] = filler;
  while (font.lastCode < code) font.widths[++font.lastCode] = filler;
  font.widths[code] = font.widths[existing];
  font.codeSizes[code] = font.codeSizes[existing];
}

struct Insertion {
  uint16_t code = 0;
  FontError error = FontError::kNone;
};

Insertion Insert(_t_FTFontData& font, std::string_view glyph, std::u16string_view value) {
  if (!TakesFurtherCodes(font.fontKind)) return {.error = FontError::kWrongFontKind};
  const std::optional<uint16_t> existing = FindCode(font, glyph);
  if (!existing) return {.error = FontError::kCodeOutOfRange};
  const std::optional<uint16_t> code = FindFreeCode(font);
  if (!code) return {.error = FontError::kNoRoom};

  bool stored = false;
  const KSErrorCode raised = miTry([&] {
    AddCode(font, *code, *existing);
    stored = font.unicode.Set(*code, value);
  });
  if (raised != 0) return {*code, FontError::kHostError};
  return stored ? Insertion{.code = *code} : Insertion{.error = FontError::kNoRoom};
}

}  // namespace

uint16_t InsertCharCodeEx(_t_FTFontData* font, const _t_FTData* context, const char16_t* units, int32_t count,
                          const char* glyphName, KSBool* found, FontError* error) {
  if (found != nullptr) *found = false;
  if (error != nullptr) *error = FontError::kNone;
  if (context == nullptr || units == nullptr || glyphName == nullptr || found == nullptr || error == nullptr) return 0;
  if (font == nullptr) font = context->currentFont;
  if (font == nullptr || font->glyphNames.empty() || count < 0) return 0;

  const std::u16string_view value(units, count);
  if (const std::optional<uint16_t> code = FindCode(*font, glyphName, value)) {
    *found = true;
    return *code;
  }
  const Insertion insertion = Insert(*font, glyphName, value);
  *error = insertion.error;
  return insertion.code;
}

uint16_t InsertCharCode(_t_FTFontData* font, const _t_FTData* context, const char16_t* units, int32_t count,
                        const char* glyphName, KSBool* found) {
  FontError ignored = FontError::kNone;
  return InsertCharCodeEx(font, context, units, count, glyphName, found, &ignored);
}
