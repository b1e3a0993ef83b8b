#include "reflow/content/fonts/programs/truetype.h"

#include <algorithm>
#include <array>

#include "foundation/byte_reader.h"

namespace {

/// The glyph index of each code; 0 where there is none.
using GlyphOfCode = std::array<uint16_t, kSimpleCodeCount>;
/// The name of each glyph index.
using GlyphNames = miVector<std::string_view>;

/// A table that reaches past the end of the font counts as absent.
std::optional<ByteReader> FindTable(const ByteReader& font, std::string_view tag) {
  constexpr size_t kTableCountOffset = 4;
  constexpr size_t kDirectoryOffset = 12;
  constexpr size_t kRecordSize = 16;

  const uint16_t tableCount = font.At(kTableCountOffset).U16();
  ByteReader directory = font.At(kDirectoryOffset);
  for (uint16_t i = 0; i < tableCount && directory.remaining() >= kRecordSize; ++i) {
    const std::string_view tableTag = directory.Bytes(4);
    directory.Skip(4);  // The checksum.
    const uint32_t offset = directory.U32();
    const uint32_t length = directory.U32();
    if (tableTag == tag && font.Holds(offset, length)) return font.Slice(offset, length);
  }
  return std::nullopt;
}

struct CmapId {
  uint16_t platform = 0;
  uint16_t encoding = 0;

  bool operator==(const CmapId&) const = default;
};
constexpr CmapId kMacRoman{1, 0};
constexpr CmapId kUnicodeBmp{3, 1};

std::optional<ByteReader> FindTTCmapSubtable(const ByteReader& cmap, CmapId wanted) {
  constexpr size_t kRecordCountOffset = 2;
  constexpr size_t kRecordSize = 8;
  constexpr size_t kSubtableHeaderSize = 6;

  ByteReader records = cmap.At(kRecordCountOffset);
  for (uint16_t left = records.U16(); left > 0 && records.remaining() >= kRecordSize; --left) {
    const CmapId id{records.U16(), records.U16()};
    const uint32_t offset = records.U32();
    if (id == wanted && cmap.Holds(offset, kSubtableHeaderSize)) return cmap.At(offset);
  }
  return std::nullopt;
}

/// Consecutive codes, as formats 2 and 4 describe them.
struct Segment {
  size_t firstCode = 0;
  size_t endCode = 0;  ///< One past the last.
  uint16_t delta = 0;
};

/// Takes the glyphs from the array that a range offset points to, counting from where that offset is stored.
void MapThroughArray(const Segment& segment, const ByteReader& rangeOffsetField, GlyphOfCode& glyphs) {
  ByteReader array = rangeOffsetField.At(ByteReader(rangeOffsetField).U16());
  for (size_t code = segment.firstCode; code < std::min(segment.endCode, glyphs.size()); ++code) {
    if (const uint16_t glyph = array.U16(); glyph != 0) glyphs[code] = glyph + segment.delta;
  }
}

// Each of these is given its subtable after the format, the length and the language.

void ReadByteEncoding(ByteReader body, GlyphOfCode& glyphs) {
  for (uint16_t& glyph : glyphs) glyph = body.U8();
}

void ReadHighByteMapping(const ByteReader& body, GlyphOfCode& glyphs) {
  constexpr size_t kKeysSize = 512;
  ByteReader subheader = body.At(kKeysSize + body.At(0).U16());
  const size_t firstCode = subheader.U16();
  const Segment singleBytes{firstCode, firstCode + subheader.U16(), subheader.U16()};
  MapThroughArray(singleBytes, subheader.At(subheader.position()), glyphs);
}

void ReadSegmentMapping(const ByteReader& body, GlyphOfCode& glyphs) {
  constexpr size_t kEndCodesOffset = 8;
  constexpr size_t kPadding = 2;
  const size_t arraySize = body.At(0).U16() / 2 * 2;
  const size_t startCodes = kEndCodesOffset + arraySize + kPadding;
  const size_t deltas = startCodes + arraySize;
  const size_t rangeOffsets = deltas + arraySize;

  for (size_t entry = 0; entry < arraySize; entry += 2) {
    const Segment segment{body.At(startCodes + entry).U16(), body.At(kEndCodesOffset + entry).U16() + size_t{1},
                          body.At(deltas + entry).U16()};
    if (segment.firstCode >= glyphs.size()) continue;
    if (body.At(rangeOffsets + entry).U16() != 0) {
      MapThroughArray(segment, body.At(rangeOffsets + entry), glyphs);
      continue;
    }
    for (size_t code = segment.firstCode; code < std::min(segment.endCode, glyphs.size()); ++code) {
      if (const uint16_t glyph = code + segment.delta; glyph != 0) glyphs[code] = glyph;
    }
  }
}

void ReadTrimmedTable(ByteReader body, GlyphOfCode& glyphs) {
  const size_t firstCode = body.U16();
  const size_t endCode = std::min(firstCode + body.U16(), glyphs.size());
  for (size_t code = firstCode; code < endCode; ++code) glyphs[code] = body.U16();
}

/// Nothing for a format that is not known.
std::optional<GlyphOfCode> ReadSubtable(const ByteReader& subtable) {
  enum Format { kByteEncoding = 0, kHighByteMapping = 2, kSegmentMapping = 4, kTrimmedTable = 6 };
  constexpr size_t kBodyOffset = 6;

  GlyphOfCode glyphs{};
  const ByteReader body = subtable.At(kBodyOffset);
  try {
    switch (subtable.At(0).U16()) {
      case kByteEncoding:
        ReadByteEncoding(body, glyphs);
        break;
      case kHighByteMapping:
        ReadHighByteMapping(body, glyphs);
        break;
      case kSegmentMapping:
        ReadSegmentMapping(body, glyphs);
        break;
      case kTrimmedTable:
        ReadTrimmedTable(body, glyphs);
        break;
      default:
        return std::nullopt;
    }
  } catch (const ByteRangeError&) {
    // The codes before the end of the table count.
  }
  return glyphs;
}

std::string_view NameAt(GlyphNameList names, size_t index) {
  return index < names.size() ? names[index] : kNotDefGlyph;
}

GlyphNames StandardNames() { return {WGL4GlyphNames().begin(), WGL4GlyphNames().end()}; }

/// Version 3.0 has no names. Whole fonts mostly keep to the standard order, but in a subset any letter may stand in the
/// place of the carriage return, and would end a line.
GlyphNames GuessedNames() {
  constexpr size_t kCarriageReturn = 2;
  GlyphNames names = StandardNames();
  names[kCarriageReturn] = kNotDefGlyph;
  return names;
}

/// Version 2.0: an index for each glyph, into the standard names followed by the table's own.
GlyphNames ReadIndexedNames(ByteReader body) {
  constexpr size_t kMaxNameLength = 135;
  ByteReader indices(body.Bytes(size_t{body.U16()} * 2));

  GlyphNames known = StandardNames();
  while (!body.AtEnd() && known.size() < UINT16_MAX) {
    const uint8_t length = body.U8();
    if (length > body.remaining()) break;
    known.push_back(body.Bytes(length).substr(0, kMaxNameLength));
  }

  GlyphNames names;
  while (!indices.AtEnd()) names.push_back(NameAt(known, indices.U16()));
  return names;
}

/// Version 2.5: for each glyph, its distance from its place in the standard order.
GlyphNames ReadReorderedNames(ByteReader body, size_t glyphCount) {
  body.Skip(2);  // The table's own glyph count.
  GlyphNames names;
  while (names.size() < glyphCount && !body.AtEnd())
    names.push_back(NameAt(WGL4GlyphNames(), names.size() + body.S8()));
  return names;
}

size_t GlyphCount(const ByteReader& font) {
  constexpr size_t kGlyphCountOffset = 4;
  const std::optional<ByteReader> maxp = FindTable(font, "maxp");
  return maxp && maxp->Holds(kGlyphCountOffset, 2) ? maxp->At(kGlyphCountOffset).U16() : 0;
}

std::optional<GlyphNames> ReadGlyphNames(const ByteReader& font) {
  enum Version : uint32_t { kStandard = 0x10000, kIndexed = 0x20000, kReordered = 0x25000, kNameless = 0x30000 };
  constexpr uint32_t kReorderedAsFixed = 0x28000;
  constexpr size_t kBodyOffset = 32;

  const std::optional<ByteReader> post = FindTable(font, "post");
  if (!post) return std::nullopt;
  switch (post->At(0).U32()) {
    case kStandard:
      return StandardNames();
    case kNameless:
      return GuessedNames();
    case kIndexed:
      return ReadIndexedNames(post->At(kBodyOffset));
    case kReordered:
    case kReorderedAsFixed:
      return ReadReorderedNames(post->At(kBodyOffset), GlyphCount(font));
    default:
      return std::nullopt;
  }
}

std::optional<GlyphOfCode> ReadGlyphsOfCodes(const ByteReader& font) {
  const std::optional<ByteReader> cmap = FindTable(font, "cmap");
  if (!cmap) return std::nullopt;
  for (const CmapId id : {kMacRoman, kUnicodeBmp}) {
    if (const std::optional<ByteReader> subtable = FindTTCmapSubtable(*cmap, id)) return ReadSubtable(*subtable);
  }
  return std::nullopt;
}

}  // namespace

std::optional<GlyphEncoding> ParseType2Ex(std::string_view program) try {
  const ByteReader font(program);
  const std::optional<GlyphOfCode> glyphs = ReadGlyphsOfCodes(font);
  const std::optional<GlyphNames> names = ReadGlyphNames(font);
  if (!glyphs || !names) return std::nullopt;

  GlyphEncoding encoding;
  for (int64_t code = 0; const uint16_t glyph : *glyphs) encoding.Set(code++, NameAt(*names, glyph));
  return encoding;
} catch (const ByteRangeError&) {
  return std::nullopt;
}
