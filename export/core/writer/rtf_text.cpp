/*
 * Turns text into RTF that stays pure ASCII, by escaping whatever a reader could take for markup
 * or decode differently. The string getters pick one host encoding for the whole text and pass it
 * to an encoder. EncodeAsRtfHex works on encoded bytes and EncodeAsRtfUCS on UTF-16 units, while
 * EncodeAsRtfRun first tries control words and Thai clusters. They share the Append helpers, which
 * add to the caller's string, so the encoders keep no state between calls.
 */
#include "export/core/writer/rtf_text.h"

#include <algorithm>

#include "export/core/writer/markup.h"
#include "foundation/holders.h"
#include "foundation/text/characters.h"
#include "sdk/core_tool.h"

namespace {

constexpr char16_t kLastASCII = 0x7F;
constexpr char16_t kLastLatin1 = 0xFF;

constexpr char16_t kThaiNikhahit = 0x0E4D;
constexpr char16_t kThaiSaraAa = 0x0E32;
constexpr char16_t kThaiSaraAm = 0x0E33;

bool IsThaiToneMark(char16_t unit) { return unit >= 0x0E48 && unit <= 0x0E4B; }
bool IsThaiAttachedVowel(char16_t unit) { return unit >= 0x0E34 && unit <= 0x0E3A; }

struct SpecialChar {
  char16_t unit;
  std::string_view word;
};

// The words made of letters carry their own delimiting blank, so text can follow directly. Symbols
// such as \~ need none, and a blank after them would show as text.
constexpr SpecialChar kSpecialChars[] = {
    {u'\t', "\\tab "},      {u'\n', "\\line "},     {0x00A0, "\\~"},          {0x00AD, "\\-"},
    {0x2000, "\\qmspace "}, {0x2002, "\\enspace "}, {0x2003, "\\emspace "},   {0x200C, "\\zwnj "},
    {0x200D, "\\zwj "},     {0x2011, "\\_"},        {0x2013, "\\endash "},    {0x2014, "\\emdash "},
    {0x2018, "\\lquote "},  {0x2019, "\\rquote "},  {0x201C, "\\ldblquote "}, {0x201D, "\\rdblquote "},
    {0xFEFF, "\\zwnbo "},   {0xFFFF, "\\zwbo "},
};

/// One UTF-16 unit in a host encoding.
class EncodedUnit {
 public:
  EncodedUnit(char16_t unit, KSEncoding encoding) {
    // The unit is split by hand, high byte first, so the input is the same whatever the machine's
    // byte order.
    const char bigEndian[] = {static_cast<char>(unit >> 8), static_cast<char>(unit)};
    size_ = std::clamp(KSUnicodeToEncoded(encoding, bigEndian, sizeof bigEndian, bytes_, kRoom, nullptr), 0, kRoom);
  }

  std::string_view bytes() const { return {bytes_, static_cast<size_t>(size_)}; }
  /// Zero when the host gave none.
  char first() const { return bytes_[0]; }

 private:
  static constexpr int32_t kRoom = 16;

  char bytes_[kRoom] = {};
  int32_t size_ = 0;
};

void AppendHexEscape(miString& out, char byte) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  // A plain char may be negative, and shifting it would give a negative index. As unsigned, 0xE9
  // becomes \'E9.
  const auto value = static_cast<unsigned char>(byte);
  AppendMarkup(out, "\\'", kDigits[value >> 4], kDigits[value & 0xF]);
}

/// An ASCII character in the platform encoding, which is itself but for the three that RTF would read as markup.
void AppendASCII(miString& out, char byte) {
  if (byte == '\\' || byte == '{' || byte == '}') out += '\\';
  out += byte;
}

void AppendByte(miString& out, char byte, KSEncoding encoding) {
  // In other encodings even ASCII values are escaped: the second byte of a Shift_JIS character can
  // be 0x5C, which a reader would take for a backslash.
  if (encoding != kPlatformEncoding || static_cast<unsigned char>(byte) > kLastASCII) return AppendHexEscape(out, byte);
  AppendASCII(out, byte);
}

void AppendWithOneFallbackByte(miString& out, char16_t unit, const EncodedUnit& fallback) {
  AppendMarkup(out, "\\u", unit, ' ');
  AppendHexEscape(out, fallback.first());
}

void AppendUnit(miString& out, char16_t unit, KSEncoding encoding) {
  // ASCII is itself in the platform encoding, which spares most text the host's converter.
  if (encoding == kPlatformEncoding && unit <= kLastASCII) return AppendByte(out, static_cast<char>(unit), encoding);

  const EncodedUnit encoded(unit, encoding);
  if (unit <= (encoding == kPlatformEncoding ? kLastLatin1 : kLastASCII)) {
    for (const char byte : encoded.bytes()) AppendByte(out, byte, encoding);
  } else if (encoded.bytes().size() >= 2) {
    AppendMarkup(out, "{\\uc", encoded.bytes().size(), "\\u", unit, ' ');
    for (const char byte : encoded.bytes()) AppendHexEscape(out, byte);
    out += '}';
  } else {
    AppendWithOneFallbackByte(out, unit, encoded);
  }
}

/// Appends two units if they form one Thai cluster.
bool AppendThaiCluster(miString& out, char16_t first, char16_t second, KSEncoding encoding) {
  const auto append = [&](char16_t unit) { AppendWithOneFallbackByte(out, unit, EncodedUnit(unit, encoding)); };
  // Both units take the single-byte fallback form, without the group that AppendUnit could put
  // around one of them and so between the two.
  if (IsThaiToneMark(first) && IsThaiAttachedVowel(second)) {
    append(first);
    append(second);
    return true;
  }
  // U+0E4D and U+0E32 are the compatibility decomposition of U+0E33, so the pair goes out as that
  // one character.
  if (first == kThaiNikhahit && second == kThaiSaraAa) {
    append(kThaiSaraAm);
    return true;
  }
  return false;
}

}  // namespace

void FLIP_BYTES(std::span<char16_t> units) {
  for (char16_t& unit : units) unit = static_cast<char16_t>(unit << 8 | unit >> 8);
}

KSEncoding FindBestEncoding(const CKSText& text) {
  const HostBlock<char16_t> units(KSTextGetUnicodeCopy(text.get(), KSUnicodeFormat::kUTF16BigEndian));
  if (units == nullptr) miRaise(kErrNoMemory);
  // The copy ends at a zero unit, which looks the same in either byte order. The host wants bytes,
  // so 3 units count as 6.
  const size_t length = std::u16string_view(units.get()).size() * sizeof(char16_t);
  return KSGetBestEncoding(reinterpret_cast<const char*>(units.get()), static_cast<int32_t>(length));
}

CKSText GetEncodedStringAsText(const char* string) {
  return string != nullptr ? CKSText(string, CKSText::kPDText) : CKSText();
}

bool NeedsRtfUCSEncoding(const char* string) {
  const CKSText text = GetEncodedStringAsText(string);
  // The limits match those in AppendUnit: U+00E9 passes as plain in the platform encoding, but
  // calls for the Unicode form in another one.
  const char16_t lastPlain = FindBestEncoding(text) == kPlatformEncoding ? kLastLatin1 : kLastASCII;
  const std::u16string_view units = text.units();
  return std::any_of(units.begin(), units.end(), [=](char16_t unit) { return unit > lastPlain; });
}

miString GetUCSEncodedString(const CKSText& text) {
  const KSEncoding encoding = FindBestEncoding(text);
  return EncodeAsRtfUCS(text.units(), encoding);
}

miString GetUCSEncodedString(const char* string) { return GetUCSEncodedString(GetEncodedStringAsText(string)); }

miString GetUCSEncodedStringFromAtom(KSAtom atom) { return GetUCSEncodedString(KSAtomGetString(atom)); }

miString GetHostEncodedString(const CKSText& text) {
  return EncodeAsRtfHex(text.getmiString(CKSText::kEncoded), FindBestEncoding(text));
}

miString GetHostEncodedString(const char* string) { return GetHostEncodedString(GetEncodedStringAsText(string)); }

miString GetTableEntryName(const CKSText& name) {
  miString out;
  for (const char byte : GetHostEncodedString(name)) {
    // The name is escaped already, and an escape contains no semicolon, so a semicolon found here
    // is a literal one. It becomes \'3B.
    if (byte == ';') {
      AppendHexEscape(out, byte);
    } else {
      out += byte;
    }
  }
  return out;
}

miString EncodeAsRtfHex(std::string_view bytes, KSEncoding encoding) {
  miString out;
  for (const char byte : bytes) AppendByte(out, byte, encoding);
  return out;
}

miString EncodeAsRtfUCS(std::u16string_view units, KSEncoding encoding) {
  miString out;
  for (const char16_t unit : units) AppendUnit(out, unit, encoding);
  return out;
}

miString EncodeAsRtfRun(std::u16string_view units, KSEncoding encoding, bool keepTabs) {
  miString out;
  out.reserve(units.size());
  // A cluster takes two units and one position.
  for (size_t index = 0, position = 0; index < units.size(); ++index, ++position) {
    const char16_t unit = units[index];
    // Most text is printable ASCII, which is itself in the platform encoding and no special character.
    if (unit >= u' ' && unit <= kLastASCII && encoding == kPlatformEncoding) {
      AppendASCII(out, static_cast<char>(unit));
      continue;
    }
    // Covers the last two positions. In a run of 5 units without clusters, a line feed at position
    // 2 becomes \line, while one at 3 or 4 is dropped.
    const bool endsRun = position + 2 >= units.size();
    if ((unit == u'\t' && !keepTabs) || (unit == u'\n' && endsRun)) continue;

    // The table comes before AppendUnit, which would write U+00A0 or U+00AD as a mere byte in the
    // platform encoding.
    if (const std::string_view word = EncodeSpecialChar(unit); !word.empty()) {
      out += word;
    } else if (index + 1 < units.size() && AppendThaiCluster(out, unit, units[index + 1], encoding)) {
      // The cluster has used up the next unit too; the loop's own increment steps over the first.
      ++index;
    } else {
      AppendUnit(out, unit, encoding);
    }
  }
  return out;
}

std::string_view EncodeSpecialChar(char16_t unit) {
  // No entry of the table lies in this range, so the search can be spared.
  if (unit >= u' ' && unit <= kLastASCII) return {};
  for (const SpecialChar& special : kSpecialChars) {
    if (special.unit == unit) return special.word;
  }
  return {};
}

miString GetLowerCaseString(std::string_view bytes) {
  miString lower(bytes);
  for (char& byte : lower) byte = ToASCIILower(byte);
  return lower;
}

CKSText GetLineBreakAsUTF16BEText() { return GetLFBreakAsUTF16BEText(); }

CKSText GetLFBreakAsUTF16BEText() { return CKSText(std::u16string_view(u"\n")); }
