/*
 * Reads a font set in steps that build on each other. `SetCFFData` must come first: it resets the
 * fields and finds the INDEXes that follow the header. `ParseCFFIndexedDict` then collects
 * operands until an operator names the field they belong to, and so supplies the offset that
 * `CharStrings` needs. The readers and views borrow the program's bytes, which must outlive them.
 */
#include "reflow/content/fonts/programs/cff_font.h"

#include <algorithm>
#include <span>

#include "reflow/content/fonts/font_tables.h"
#include "reflow/content/fonts/programs/cff_tokenizers.h"
#include "sdk/kest_support.h"

namespace {

constexpr size_t kMaxOperands = 48;
constexpr size_t kMaxStringLength = 255;

using Operands = std::span<const _t_CFFToken>;

/// An entry with one operand.
struct DictEntry {
  std::string_view key;
  // Fixed-point members fit this type too, so `isFixed` must tell which entries need converting.
  int32_t _t_CFFFont::*field = nullptr;
  bool isFixed = false;
};

// FontBBox, FontMatrix and Private take several operands, so `SetCFFDictEntry` handles them apart.
constexpr DictEntry kDictEntries[] = {
    {"version", &_t_CFFFont::version},
    {"Notice", &_t_CFFFont::notice},
    {"FullName", &_t_CFFFont::fullName},
    {"FamilyName", &_t_CFFFont::familyName},
    {"Weight", &_t_CFFFont::weight},
    {"PostScript", &_t_CFFFont::postScript},
    {"BaseFontName", &_t_CFFFont::baseFontName},
    {"isFixedPitch", &_t_CFFFont::isFixedPitch},
    {"ItalicAngle", &_t_CFFFont::italicAngle, true},
    {"UnderlinePosition", &_t_CFFFont::underlinePosition, true},
    {"UnderlineThickness", &_t_CFFFont::underlineThickness, true},
    {"PaintType", &_t_CFFFont::paintType},
    {"CharstringType", &_t_CFFFont::charstringType},
    {"UniqueID", &_t_CFFFont::uniqueId},
    {"StrokeWidth", &_t_CFFFont::strokeWidth, true},
    {"SyntheticBase", &_t_CFFFont::syntheticBase},
    {"Chameleon", &_t_CFFFont::chameleon},
    {"defaultWidthX", &_t_CFFFont::defaultWidthX},
    {"nominalWidthX", &_t_CFFFont::nominalWidthX},
    {"charset", &_t_CFFFont::charset},
    {"Encoding", &_t_CFFFont::encoding},
    {"CharStrings", &_t_CFFFont::charStrings},
    {"CIDFontVersion", &_t_CFFFont::cidFontVersion},
    {"CIDFontRevision", &_t_CFFFont::cidFontRevision},
    {"CIDFontType", &_t_CFFFont::cidFontType},
    {"CIDCount", &_t_CFFFont::cidCount},
    {"FDArray", &_t_CFFFont::fdArray},
    {"FDSelect", &_t_CFFFont::fdSelect},
};

void SetFixedArray(std::span<KSFixed> array, Operands operands) {
  // Too few operands leave the array as it was, such as the default matrix. With too many, the
  // last ones count.
  if (operands.size() < array.size()) return;
  std::ranges::transform(operands.last(array.size()), array.begin(), CFFOperandToFixed);
}

/// Takes the last operands, and nothing when there are too few.
void SetCFFDictEntry(_t_CFFFont& font, std::string_view key, Operands operands) {
  const DictEntry* entry = std::ranges::find(kDictEntries, key, &DictEntry::key);
  if (entry != std::end(kDictEntries) && !operands.empty()) {
    font.*entry->field = entry->isFixed ? CFFOperandToFixed(operands.back()) : operands.back().value;
  } else if (key == "FontBBox") {
    SetFixedArray(font.fontBBox, operands);
  } else if (key == "FontMatrix") {
    SetFixedArray(font.fontMatrix, operands);
  } else if (key == "Private" && operands.size() >= 2) {
    // The size precedes the offset: operands 40 and 1200 mean 40 bytes at offset 1200.
    font.privateSize = operands.last(2).front().value;
    font.privateOffset = operands.back().value;
  }
}

void ParseCFFDict(_t_CFFFont& font, std::string_view dict) {
  _t_CFFTokenizer tokenizer(dict);
  miVector<_t_CFFToken> operands;
  for (_t_CFFToken token; tokenizer.NextCFFToken(token) == CFFResult::kToken;) {
    if (token.kind == CFFTokenKind::kOperator) {
      SetCFFDictEntry(font, token.text, operands);
      // Operands precede their operator, so they must not carry over to the next entry.
      operands.clear();
    } else if (operands.size() < kMaxOperands) {
      operands.push_back(token);
    }
  }
}

}  // namespace

CFFIndex::CFFIndex(ByteReader& program) : count_(program.U16()) {
  // An empty INDEX consists of its count alone, so reading on would consume bytes of whatever
  // follows.
  if (count_ == 0) return;
  offsetSize_ = program.U8();
  // There is one offset more than items, to mark the end of the last: three items with two-byte
  // offsets take 8 bytes.
  offsets_ = ByteReader(program.Bytes((count_ + 1) * offsetSize_));
  // `OffsetOf` reads `offsets_`, which must therefore be set before this. The final offset gives
  // the length of all items.
  items_ = ByteReader(program.Bytes(OffsetOf(count_)));
}

size_t CFFIndex::OffsetOf(size_t index) const {
  // Offsets count from 1. A 0 wraps around, and so fails the read that uses it.
  return offsets_.At(index * offsetSize_).Unsigned(offsetSize_) - size_t{1};
}

std::string_view CFFIndex::operator[](size_t index) const {
  if (index >= count_) throw ByteRangeError();
  // Stored offsets 1 and 6 give an item that starts at 0 and has 5 bytes.
  return items_.At(OffsetOf(index)).Bytes(OffsetOf(index + 1) - OffsetOf(index));
}

void _t_CFFFont::SetCFFData(std::string_view program) {
  *this = {};
  // The matrix that holds unless a DICT has its own FontMatrix.
  const KSFixed thousandth = KSDoubleToFixed(0.001);
  fontMatrix = {thousandth, 0, 0, thousandth, 0, 0};

  data = ByteReader(program);
  ByteReader header = data;
  for (uint8_t* field : {&majorVersion, &minorVersion, &headerSize, &offsetSize}) *field = header.U8();
  // The header states its own size, so one longer than these four fields is skipped correctly.
  ByteReader indexes = data.At(headerSize);
  // Each INDEX moves the shared reader past itself, so this order must be that of the program.
  for (CFFIndex* index : {&names, &topDicts, &strings, &globalSubrs}) *index = CFFIndex(indexes);
}

void _t_CFFFont::ParseCFFIndexedDict(size_t index) {
  ParseCFFDict(*this, topDicts[index]);
  // The Top DICT has to be read first, since it gives the place and size of the Private DICT. An
  // offset of 0 means there is none.
  if (privateOffset != 0) ParseCFFDict(*this, data.At(privateOffset).Bytes(privateSize));
}

std::string_view _t_CFFFont::CFFSIDToString(uint32_t id) const {
  const GlyphNameList standard = CFFStdStrings();
  // Ids count through the standard strings first, so the id equal to their number is the font's
  // string 0. One past the font's last string throws.
  const std::string_view text = id < standard.size() ? standard[id] : strings[id - standard.size()];
  if (text.empty()) throw ByteRangeError();
  return text.substr(0, kMaxStringLength);
}

CFFIndex _t_CFFFont::CharStrings() const {
  // Needs a DICT that has set `charStrings`; at 0 this would read the header as an INDEX.
  ByteReader position = data.At(charStrings);
  return CFFIndex(position);
}
