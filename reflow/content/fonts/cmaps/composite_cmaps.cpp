/*
 * Fills a composite font's table from codes to CIDs by reading its /Encoding, then its table from
 * codes to characters by way of those CIDs. The encoding is a named file or a stream, and either
 * may use further CMaps. The reader writes straight into the font, so a later mapping of a code
 * replaces an earlier one. The second step looks the CIDs up in a file of their collection and
 * depends on `codeToCid` from the first.
 */
#include "reflow/content/fonts/cmaps/composite_cmaps.h"

#include <numeric>

#include "foundation/atoms.h"
#include "reflow/content/fonts/cmaps/cmap_files.h"
#include "reflow/content/objects/mox_access.h"
#include "reflow/content/text/characters.h"

namespace {

/// The CID of a code that the CMap does not map. No collection reaches it.
constexpr uint16_t kUnmappedCid = 0xFFFD;

/// Reads the characters of a collection's CIDs. A file that is missing leaves them unknown.
class CollectionCMapReader : public CMapReader {
 public:
  explicit CollectionCMapReader(_t_FTData& context) : context_(context) {}

  void ParseUniCMapFile(std::string_view name) {
    if (const ScopedFile file = OpenCMapFile(context_, name)) Read(ReadHostFileProc(file.get()));
  }

  std::u16string_view CharacterOf(uint16_t cid) const { return characters_.Get(cid); }

 private:
  static constexpr size_t kMaxUnits = 7;

  void OnUseCMap(std::string_view name) override {
    if (MayFollowAnother()) ParseUniCMapFile(name);
  }
  // In such a file the codes on the left are CIDs. Units beyond `kMaxUnits` are cut off.
  void OnUnicode(uint16_t cid, std::u16string_view units) override { characters_.Set(cid, units.substr(0, kMaxUnits)); }

  _t_FTData& context_;
  UnicodeTable characters_{kCompositeCodeCount};
};

std::string_view SystemInfoString(MoxObj cidFontDict, KSAtom key) {
  constexpr size_t kMaxLength = 32;
  const std::optional<std::string_view> text = MoxDictGetCString(MoxDictGet(cidFontDict, CIDSystemInfo_K), key);
  if (!text || text->size() > kMaxLength) throw FontFailure{FontError::kMalformed};
  return *text;
}

/// Such a CID is as often a glyph index, so it must not pass for a character that ends a line or is not shown.
void TakeCidsAsCharacters(_t_FTFontData& font) {
  for (size_t code = 0; code < kCompositeCodeCount; ++code) {
    const char16_t unit = font.codeToCid[code];
    // A code with CID 0x41 becomes "A"; a skipped one keeps what the new table holds.
    if (!Unicode_IsNewline(unit) && unit != kSoftHyphen) font.unicode.Set(code, {&unit, 1});
  }
}

}  // namespace

EncodingCMapReader::EncodingCMapReader(_t_FTData& context, _t_FTFontData& font) : context_(context), font_(font) {
  font_.codeToCid.assign(kCompositeCodeCount, kUnmappedCid);
}

void EncodingCMapReader::ReadCMap(MoxObj cmap) {
  if (const std::optional<KSAtom> name = MoxAsName(cmap)) {
    ParseCMapFile(KSAtomGetString(*name));
  } else if (MoxObjGetType(cmap) == MoxType::kStream) {
    ParseCMapStream(cmap);
  }
}

void EncodingCMapReader::ParseCMapFile(std::string_view name) {
  // A file of that name wins over the built-in Identity mappings, which need none.
  if (const ScopedFile file = OpenCMapFile(context_, name)) {
    Read(ReadHostFileProc(file.get()));
  } else if (name == "Identity-H" || name == "Identity-V") {
    UseIdentity(name.ends_with('V'));
  } else {
    throw FontFailure{FontError::kCMapNotFound};
  }
}

// A CMap takes the mappings of one that it uses, but not its writing mode.

void EncodingCMapReader::ParseCMapStream(MoxObj stream) {
  const bool wasVertical = font_.vertical;
  // Comes first, so that the mappings in the stream's own data replace the inherited ones.
  if (MayFollowAnother()) ReadCMap(MoxDictGet(stream, UseCMap_K));
  // Undoes the mode that the used CMap may have set. A /WMode defined in the data, which is read
  // next, has the last word.
  OnWritingMode(MoxDictGetInt(stream, WMode_K).value_or(wasVertical));
  ReadStreamData(stream);
}

void EncodingCMapReader::OnUseCMap(std::string_view name) {
  const bool wasVertical = font_.vertical;
  if (MayFollowAnother()) ParseCMapFile(name);
  // The used CMap ran through the same hooks and may have changed the mode.
  font_.vertical = wasVertical;
}

void EncodingCMapReader::UseIdentity(bool vertical) {
  font_.vertical = vertical;
  font_.codeSizes.fill(2);
  // The two bytes of a code are its CID: code 0x0041 gets CID 0x0041.
  std::iota(font_.codeToCid.begin(), font_.codeToCid.end(), uint16_t{0});
}

void EncodingCMapReader::OnNotdefCid(uint16_t code, uint16_t cid) {
  if (font_.codeToCid[code] == 0) font_.codeToCid[code] = cid;
}

void ParseType0EncCMap(_t_FTData& context, _t_FTFontData& font) {
  const MoxObj encoding = MoxDictGet(font.fontDict, Encoding_K);
  // `ReadCMap` passes over any other object in silence, which here would leave every code
  // unmapped.
  if (!MoxAsName(encoding) && MoxObjGetType(encoding) != MoxType::kStream) throw FontFailure{FontError::kMalformed};
  EncodingCMapReader(context, font).ReadCMap(encoding);
}

void ParseType0UniCMap(_t_FTData& context, _t_FTFontData& font, MoxObj cidFontDict) {
  const std::string_view registry = SystemInfoString(cidFontDict, Registry_K);
  const std::string_view ordering = SystemInfoString(cidFontDict, Ordering_K);
  font.unicode = UnicodeTable(kCompositeCodeCount);

  if (ordering == "Identity") return TakeCidsAsCharacters(font);

  CollectionCMapReader collection(context);
  // Registry "R" and ordering "O" make the name "R-O-UCS2".
  collection.ParseUniCMapFile(miString(registry).append("-").append(ordering).append("-UCS2"));
  // Walks the codes and not the CIDs, because several codes may share one CID.
  for (size_t code = 0; code < kCompositeCodeCount; ++code) {
    font.unicode.Set(code, collection.CharacterOf(font.codeToCid[code]));
  }
}
