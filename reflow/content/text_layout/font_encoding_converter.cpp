/*
 * Chooses how Unicode text becomes the codes of one font, then converts single characters or whole
 * strings that way. `setFont` looks at the font's encoding entry first and at its script only if
 * that settles nothing. The outcome is a byte table applied after PDFDocEncoding, a table of
 * characters searched backwards, a host encoding, or no table at all for plain Unicode or
 * PDFDocEncoding. `toFontEncoding` and `encode` both follow that choice, so `setFont` has to come
 * before them. The exported functions work on a copy of the string and swap it in on success.
 */
#include "reflow/content/text_layout/font_encoding_converter.h"

#include <algorithm>
#include <utility>

#include "foundation/atoms.h"
#include "foundation/text/cestr.h"
#include "foundation/text/estr_storage.h"
#include "foundation/text/host_converters.h"
#include "foundation/text/ucs_string.h"
#include "reflow/content/fonts/differences.h"
#include "reflow/content/objects/mox_access.h"
#include "sdk/pd_model.h"

namespace {

// The same bullet has different codes in the two encodings. This one is used before the byte table
// is applied, the next one as a finished code.
constexpr char kPDFDocBullet = '\x80';
constexpr uint8_t kWinAnsiBullet = 0x95;

struct Converted {
  miString bytes;
  KSBool lossy = false;
};

/// From big-endian units. Nothing after a host error.
std::optional<Converted> ConvertUnits(std::string_view units, KSEncoding encoding) {
  if (!HasConverters()) return std::nullopt;
  Converted result;
  if (miTry([&] { result.bytes = RunConverter(KSUnicodeToEncoded, encoding, units, &result.lossy); }) != 0) {
    return std::nullopt;
  }
  return result;
}

// Under such a CMap, UniJIS-UTF16-H for one, the codes are Unicode units themselves and need no
// table.
bool IsUnicodeCMap(std::string_view name) {
  return name.find("UCS2") != std::string_view::npos || name.find("UTF16") != std::string_view::npos;
}

/// Empty for a dictionary, unless it amends MacRomanEncoding, which then stands for it.
std::string_view EncodingName(MoxObj encoding) {
  if (const std::optional<KSAtom> name = MoxAsName(encoding)) return KSAtomGetString(*name);
  // An amended MacRomanEncoding is reported by name, so `useNamedEncoding` settles it with the
  // plain table and its Differences are not applied.
  const bool amendsMacRoman = MoxDictGetName(encoding, BaseEncoding_K) == KSAtom{MacRomanEncoding_K} &&
                              MoxDictGetArray(encoding, Differences_K);
  return amendsMacRoman ? "MacRomanEncoding" : "";
}

char16_t CharacterOfGlyph(std::string_view glyphName) {
  const GlyphValue value = GlyphNameToUVs({}, glyphName);
  return value.resolved && value.units.size() == 1 ? value.units.front() : kWinAnsiBullet;
}

std::array<char16_t, kSimpleCodeCount> AmendedWinAnsiCharacters(MoxObj differences) {
  std::array<char16_t, kSimpleCodeCount> characters{};
  std::ranges::copy(WinAnsiCharacters(), characters.begin());
  // Laid over the WinAnsi characters, so codes that the Differences do not mention keep their
  // usual meaning.
  ForEachDifference(differences,
                    [&](uint8_t code, std::string_view glyph) { characters[code] = CharacterOfGlyph(glyph); });
  return characters;
}

/// Runs `convert` on a copy of `s`, which takes the place of `s` unless the host raises.
template <typename Convert>
EStr ConvertOrKeep(EStr s, const Convert& convert) {
  if (s == nullptr) return nullptr;
  miTry([&] {
    const CEStr copy(s);
    convert(copy.get());
    // The contents are exchanged rather than the pointers, so the caller's `s` stays valid. Being
    // the last step, it is not reached after a raise.
    std::swap(*s, *copy.get());
  });
  return s;
}

miString CodesToUnits(PDFont font, std::string_view codes) {
  const auto length = static_cast<int32_t>(codes.size());
  // The first call, without a buffer, only measures. A negative answer counts as 0, since it would
  // otherwise turn into an enormous size.
  miString units(std::max(PDFontCodesToUnicode(font, codes.data(), length, nullptr, 0), 0), '\0');
  PDFontCodesToUnicode(font, codes.data(), length, units.data(), static_cast<int32_t>(units.size()));
  return units;
}

void EncodeByHost(EStr s, KSEncoding encoding) {
  if (!HasConverters()) return;
  // The converter takes Unicode units, so the string has to be in Unicode before its characters
  // are handed over.
  EStrSetEncoding(s, kESEUnicode);
  estr::Store(s, RunConverter(KSUnicodeToEncoded, encoding, estr::Characters(s)), kESEPlatform);
}

}  // namespace

// Begins by restoring the defaults, so nothing of an earlier font remains and a null font leaves
// the converter passing Unicode through.
void CFontEncodingConverter::setFont(PDFont font) {
  *this = {};
  if (font == nullptr) return;
  script_ = PDFontGetCollectionScript(font);
  MoxObj encoding;
  // A raise is absorbed here and leaves `encoding` as constructed. Raises in the later steps do
  // reach the caller.
  miTry([&] { encoding = MoxDictGet(PDFontGetMoxObj(font), Encoding_K); });
  const std::string_view name = EncodingName(encoding);
  setOrdering(font, name);
  // The order matters: each step runs only if the one before has settled nothing, and the code
  // script is the last resort.
  if (!useNamedEncoding(name) && !useBaseEncoding(encoding)) useCodeScript(font);
}

void CFontEncodingConverter::setOrdering(PDFont font, std::string_view encodingName) {
  constexpr std::pair<std::string_view, Ordering> kOrderings[] = {
      {"-Japan1", Ordering::kJapan1}, {"-Korea1", Ordering::kKorea1}, {"-GB1", Ordering::kGB1}};
  const KSAtom collection = PDFontGetCIDSystemInfo(font);
  // Without a collection the ordering stays `kOther` and both flags stay false, so `remapCJK`
  // changes nothing.
  if (collection == kNoAtom) return;
  for (const auto& [suffix, ordering] : kOrderings) {
    if (std::string_view(KSAtomGetString(collection)).ends_with(suffix)) ordering_ = ordering;
  }
  hasUnicodeCMap_ = IsUnicodeCMap(encodingName);
  hasKoreanByteCMap_ = encodingName == "KSCms-UHC-H" || encodingName == "KSCpc-EUC-H";
}

bool CFontEncodingConverter::useNamedEncoding(std::string_view name) {
  if (name == "WinAnsiEncoding") useByteTable(PDFDocToWinAnsi());
  if (name == "MacRomanEncoding") useByteTable(PDFDocToMacRoman());
  // A Unicode CMap also counts as settled, though no table is set: `mode_` simply stays
  // `kESEUnicode`.
  return !byteTable_.empty() || IsUnicodeCMap(name);
}

bool CFontEncodingConverter::useBaseEncoding(MoxObj encoding) {
  const KSAtom base = MoxDictGetName(encoding, BaseEncoding_K).value_or(kNoAtom);
  if (base != WinAnsiEncoding_K && base != MacRomanEncoding_K) return false;
  // Only WinAnsiEncoding arrives here with Differences, as an amended MacRomanEncoding was settled
  // by name before. That is why the table can start from the WinAnsi characters.
  if (const std::optional<MoxObj> differences = MoxDictGetArray(encoding, Differences_K)) {
    mode_ = kESEPlatform;
    unicodeTable_ = AmendedWinAnsiCharacters(*differences);
  } else {
    useHostEncoding(PDGetEncodingByName(base));
  }
  return true;
}

void CFontEncodingConverter::useCodeScript(PDFont font) {
  const KSScript script = PDFontGetCodeScript(font);
  // Returning without a choice keeps `kESEUnicode`, the default that `setFont` has just restored.
  if (script == kScriptUnicode) return;
  if (script == kScriptOwnEncoding) return useHostEncoding(PDFontGetOwnEncoding(font));
  if (script != kScriptRoman) return useHostEncoding(PDFontGetScriptEncoding(font));

  const int32_t index = PDFontGetEncodingIndex(font);
  if (index == kPDMacRomanEncodingIndex) return useByteTable(PDFDocToMacRoman());
  if (index == kPDWinAnsiEncodingIndex) return useByteTable(PDFDocToWinAnsi());
  // A Roman font with any other encoding index is treated as if its codes were PDFDocEncoding.
  mode_ = kESEPDFDoc;
}

void CFontEncodingConverter::useByteTable(std::span<const uint8_t> table) {
  mode_ = kESEPlatform;
  byteTable_ = table;
}

// Takes effect only while both tables are unset, since `toFontEncoding` and `encode` look at those
// first.
void CFontEncodingConverter::useHostEncoding(KSEncoding encoding) {
  mode_ = kESEPlatform;
  hostEncoding_ = encoding;
}

char16_t CFontEncodingConverter::remapCJK(char16_t unit) const {
  constexpr char16_t kPound = 0x00A3;
  constexpr char16_t kYen = 0x00A5;
  constexpr char16_t kWidePound = 0xFFE1;
  constexpr char16_t kWideYen = 0xFFE5;
  constexpr char16_t kWideWon = 0xFFE6;
  const bool isKorean = ordering_ == Ordering::kKorea1;
  if (unit == u'\\' && ordering_ == Ordering::kJapan1) return kYen;
  // In a Korean font a backslash becomes U+FFE6, unless the CMap is one of the two with a code of
  // its own for it, such as KSCms-UHC-H.
  if (unit == u'\\' && isKorean && !hasKoreanByteCMap_) return kWideWon;
  if (unit == kYen && isKorean && hasUnicodeCMap_) return kWideYen;
  if (unit == kPound && (isKorean || ordering_ == Ordering::kGB1) && hasUnicodeCMap_) return kWidePound;
  return unit;
}

char CFontEncodingConverter::fromPDFDoc(char byte) const {
  return byteTable_.empty() ? byte : static_cast<char>(byteTable_[static_cast<uint8_t>(byte)]);
}

char CFontEncodingConverter::fromUnicodeTable(char16_t unit) const {
  // Searches from code 0 up, so a character that several codes show gets the lowest of them. One
  // that no code shows gets the bullet.
  const auto* const found = std::ranges::find(*unicodeTable_, unit);
  return static_cast<char>(found != unicodeTable_->end() ? found - unicodeTable_->begin() : kWinAnsiBullet);
}

std::optional<miString> CFontEncodingConverter::toFontEncoding(char16_t unit) const {
  if (unicodeTable_) return miString{fromUnicodeTable(unit)};
  miString bigEndian(sizeof unit, '\0');
  PutBigEndianUnit(bigEndian.data(), unit);
  if (mode_ == kESEUnicode) return bigEndian;

  // The byte table is indexed by PDFDocEncoding, so the character goes there first. U+2022 becomes
  // 0x80, and the table then gives the font's code for it.
  const bool viaPDFDoc = mode_ == kESEPDFDoc || !byteTable_.empty();
  const std::optional<Converted> code = ConvertUnits(bigEndian, viaPDFDoc ? kPDFDocEncoding : hostEncoding_);
  // Also guards the `front()` below, which needs at least one byte.
  if (!code || code->bytes.empty()) return std::nullopt;
  if (viaPDFDoc) return miString{fromPDFDoc(code->lossy ? kPDFDocBullet : code->bytes.front())};
  // No bullet can stand in here, because its code in an arbitrary host encoding is not known. A
  // lossy result therefore counts as none.
  return code->lossy ? std::nullopt : std::optional(code->bytes);
}

void CFontEncodingConverter::encode(EStr s) const {
  // For Unicode and PDFDocEncoding, `EStrSetEncoding` does the whole conversion, and no table is
  // involved.
  if (mode_ != kESEPlatform) {
    EStrSetEncoding(s, mode_);
    return;
  }
  if (byteTable_.empty() && !unicodeTable_) return EncodeByHost(s, hostEncoding_);

  // Each table reads a different input: the character table is searched for Unicode units, while
  // the byte table is indexed by PDFDocEncoding bytes.
  EStrSetEncoding(s, unicodeTable_ ? kESEUnicode : kESEPDFDoc);
  miString codes;
  for (int32_t i = 0, count = EStrGetCharLen(s); i < count; ++i) {
    const char16_t stored = estr::StoredCharAt(s, i);
    // Either way one stored character gives one byte. In the second case it is already a
    // PDFDocEncoding byte, so the cast loses nothing.
    codes += unicodeTable_ ? fromUnicodeTable(stored) : fromPDFDoc(static_cast<char>(stored));
  }
  estr::Store(s, codes, mode_);
}

ESEncoding EStrGetPDFontEncoding(PDFont font) {
  CFontEncodingConverter converter;
  // If `setFont` raises before it has chosen, the answer is the default, `kESEUnicode`.
  miTry([&] { converter.setFont(font); });
  return converter.mode();
}

EStr EStrSetEncodingWithPDFont(EStr s, PDFont font) {
  return ConvertOrKeep(s, [&](EStr copy) {
    CFontEncodingConverter converter;
    // A raise here is caught in `ConvertOrKeep`, which then leaves the caller's string alone.
    converter.setFont(font);
    converter.encode(copy);
  });
}

EStr EStrSetEncodingWithVoidEncoding(EStr s, KSEncoding hostEncoding) {
  return ConvertOrKeep(s, [&](EStr copy) { EncodeByHost(copy, hostEncoding); });
}

EStr EStrSetEncodingToUCSFromPDFont(EStr s, PDFont font) {
  return ConvertOrKeep(s, [&](EStr copy) {
    // Only a string in platform codes needs the font to be read. The others already say what their
    // characters are, and without a font there is nothing to ask.
    if (font == nullptr || copy->encoding == kESEPDFDoc || estr::IsUnicode(copy)) {
      EStrSetEncoding(copy, kESEUnicode);
      return;
    }
    const miString units = CodesToUnits(font, estr::Bytes(copy));
    EStrSetUCSBytesWithSize(copy, units.empty() ? nullptr : units.data(), static_cast<int32_t>(units.size()));
  });
}
