/*
 * Converts text between UTF-16 units and byte encodings. Decode and Encode are the centre: plain
 * ASCII passes straight through, PDFDocEncoding goes by a table, UTF-8 is written by hand, and the
 * rest goes through iconv, whose descriptors are kept open. Around them stand the text strings of
 * PDF, where a mark at the start tells the encoding, and the converter entries, which exchange
 * UTF-16 as big-endian bytes. A character that cannot be converted is replaced, and Encode reports
 * the loss.
 */
#include "host/runtime/encodings.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <map>

#include "host/runtime/errors.h"
#include "host/runtime/host.h"
#include "host/runtime/services.h"
#include "host/runtime/table.h"
#include "sdk/core_tool.h"

namespace host {
namespace {

constexpr char16_t kReplacement = 0xFFFD;
constexpr std::string_view kUtf16Mark = "\xFE\xFF";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
// Naming the byte order keeps iconv from writing or expecting a mark.
constexpr const char* kNativeUtf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

/// ISO 32000-1, table D.2: Latin-1 but for two runs of codes.
constexpr std::array<char16_t, 256> kPDFDocCharacters = [] {
  std::array<char16_t, 256> table{};
  for (size_t code = 0; code < table.size(); ++code) table[code] = static_cast<char16_t>(code);
  std::ranges::copy(std::u16string_view(u"˘ˇˆ˙˝˛˚˜"), table.begin() + 0x18);
  // The 33 characters run from 0x80 to the euro sign at 0xA0; 0x9F has no character and holds
  // kReplacement.
  std::ranges::copy(std::u16string_view(u"•†‡…—–ƒ⁄‹›−‰„“”‘’‚™ﬁﬂŁŒŠŸŽıłœšž\uFFFD€"), table.begin() + 0x80);
  return table;
}();

std::string EncodePDFDoc(std::u16string_view units, bool& lossy) {
  std::string bytes;
  for (const char16_t unit : units) {
    // A character that stands at its own code needs no search. U+2022 does not and is found at
    // 0x80; U+00A0 is nowhere, since 0xA0 holds the euro sign, and gives '?'.
    const bool isItself = unit < kPDFDocCharacters.size() && kPDFDocCharacters[unit] == unit;
    const auto* found = isItself ? &kPDFDocCharacters[unit] : std::ranges::find(kPDFDocCharacters, unit);
    // The table does contain kReplacement, but only to mark a gap.
    const bool fits = found != kPDFDocCharacters.end() && unit != kReplacement;
    lossy |= !fits;
    bytes += fits ? static_cast<char>(found - kPDFDocCharacters.begin()) : '?';
  }
  return bytes;
}

/// iconv's descriptors, which are slow to open.
class Converters {
 public:
  Converters() = default;
  // A copy would close the same descriptors a second time.
  Converters(const Converters&) = delete;
  Converters& operator=(const Converters&) = delete;
  ~Converters() {
    for (const auto& [names, descriptor] : open_) iconv_close(descriptor);
  }

  iconv_t Get(const char* to, const char* from) {
    std::pair<std::string, std::string> names(to, from);
    if (const auto found = open_.find(names); found != open_.end()) return found->second;
    iconv_t descriptor = iconv_open(to, from);
    // iconv_open fails with -1, not with null.
    if (reinterpret_cast<intptr_t>(descriptor) == -1) Fail(std::string("Cannot convert ") + from + " to " + to + ".");
    return open_.emplace(std::move(names), descriptor).first->second;
  }

 private:
  std::map<std::pair<std::string, std::string>, iconv_t> open_;
};

const char* IconvName(KSEncoding encoding) {
  // Null means UTF-8 here; the converter entries have made it Windows-1252 before they get this
  // far.
  if (encoding == nullptr) return kUTF8Encoding;
  // The code page, unlike the bare standard, keeps the backslash and the tilde.
  return SameEncoding(encoding, kShiftJISEncoding) ? "CP932" : encoding;
}

/// Converts as much of `input` as can be converted, takes that off it, and appends the result to `output`.
template <typename In, typename Out>
void ConvertPrefix(iconv_t descriptor, std::basic_string_view<In>& input, std::basic_string<Out>& output) {
  char* in = const_cast<char*>(reinterpret_cast<const char*>(input.data()));
  size_t inLeft = input.size() * sizeof(In);
  for (bool full = true; full;) {
    std::array<Out, 512> chunk;
    char* out = reinterpret_cast<char*>(chunk.data());
    size_t outLeft = sizeof(chunk);
    // Only a full chunk asks for another round. Any other error ends the loop with the offending
    // input at the front of what is left, for the caller to replace.
    full = iconv(descriptor, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1) && errno == E2BIG;
    output.append(chunk.data(), chunk.size() - outLeft / sizeof(Out));
  }
  input.remove_prefix(input.size() - inLeft / sizeof(In));
}

/// Such text is the same in every encoding here.
template <typename Char>
bool IsPlainAscii(std::basic_string_view<Char> text) {
  // Control codes other than these stay out, as PDFDocEncoding has characters of its own at 0x18
  // to 0x1F.
  return std::ranges::all_of(text,
                             [](Char c) { return (c >= ' ' && c <= '~') || c == '\n' || c == '\r' || c == '\t'; });
}

bool StartsWithSurrogatePair(std::u16string_view units) {
  return units.size() >= 2 && (units[0] & 0xFC00) == 0xD800 && (units[1] & 0xFC00) == 0xDC00;
}

/// UTF-8 is the encoding of most texts that are written out, of whole pages of them; iconv takes several times as long
/// on each unit. A unit that stands for no character, a surrogate without its other half, gives '?' as iconv's does.
std::string EncodeUtf8(std::u16string_view units, bool& lossy) {
  std::string bytes;
  bytes.reserve(units.size());
  const auto isAscii = [](char16_t unit) { return unit < 0x80; };
  for (size_t index = 0; index < units.size(); ++index) {
    char32_t code = units[index];
    if (isAscii(units[index])) {
      // Most of a text is a run of ASCII, which stands as it is.
      const auto run = units.substr(index);
      const size_t length = std::ranges::find_if_not(run, isAscii) - run.begin();
      bytes.append(run.begin(), run.begin() + static_cast<ptrdiff_t>(length));
      // The loop's own step adds the last one.
      index += length - 1;
      continue;
    }
    if (StartsWithSurrogatePair(units.substr(index))) {
      // D83D DE00: 0x3D shifted by ten is 0xF400, the low half adds 0x200, and with 0x10000 that
      // is U+1F600. The index moves on to the low half, which is then used up.
      code = 0x10000 + ((code - 0xD800) << 10) + (units[++index] - 0xDC00);
    } else if ((code & 0xF800) == 0xD800) {
      bytes += '?';
      lossy = true;
      continue;
    }
    if (code < 0x80) {
      bytes += static_cast<char>(code);
    } else if (code < 0x800) {
      bytes += static_cast<char>(0xC0 | code >> 6);
      bytes += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      // U+20AC gives E2 82 AC: the top four bits, then six and six.
      bytes += static_cast<char>(0xE0 | code >> 12);
      bytes += static_cast<char>(0x80 | (code >> 6 & 0x3F));
      bytes += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      bytes += static_cast<char>(0xF0 | code >> 18);
      bytes += static_cast<char>(0x80 | (code >> 12 & 0x3F));
      bytes += static_cast<char>(0x80 | (code >> 6 & 0x3F));
      bytes += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return bytes;
}

bool Holds(KSEncoding encoding, std::u16string_view units) {
  // Most texts that are asked about are plain ASCII, which is the same in every encoding.
  if (IsPlainAscii(units)) return true;
  bool lossy = false;
  Encode(units, encoding, &lossy);
  return !lossy;
}

// The converter entries

KSEncoding ForConverter(KSEncoding encoding) { return encoding != nullptr ? encoding : kWindows1252Encoding; }

std::string_view Bytes(const char* bytes, int32_t length) { return {bytes, static_cast<size_t>(std::max(length, 0))}; }

int32_t Deliver(std::string_view result, char* buffer, int32_t size) {
  // Without a buffer the whole length in bytes is given, so a caller can ask for the size first.
  // With one, as much as fits is copied, without a terminator, and the number copied is given.
  return static_cast<int32_t>(buffer != nullptr ? result.copy(buffer, std::max(size, 0)) : result.size());
}

int32_t EncodedToUnicode(KSEncoding encoding, const char* bytes, int32_t length, char* buffer, int32_t size,
                         KSBool* lossy) {
  const std::u16string units = Decode(Bytes(bytes, length), ForConverter(encoding));
  // Decode reports no loss, so its replacement character serves as the sign; a U+FFFD that was in
  // the text counts as well.
  if (lossy != nullptr) *lossy = units.find(kReplacement) != std::u16string::npos;
  // An even size, so that no unit is cut in half: a buffer of 7 bytes takes three units.
  return Deliver(ToBigEndian(units), buffer, size & ~1);
}

int32_t UnicodeToEncoded(KSEncoding encoding, const char* units, int32_t length, char* buffer, int32_t size,
                         KSBool* lossy) {
  bool lost = false;
  const std::string bytes = Encode(FromBigEndian(Bytes(units, length)), ForConverter(encoding), &lost);
  if (lossy != nullptr) *lossy = lost;
  return Deliver(bytes, buffer, size);
}

KSEncoding GetBestEncoding(const char* units, int32_t length) {
  return BestEncoding(FromBigEndian(Bytes(units, length)));
}

KSEncoding GetBestEncodingPreferring(const char* units, int32_t length, KSEncoding preferred) {
  const std::u16string text = FromBigEndian(Bytes(units, length));
  // A null preference is tested as Windows-1252 but given back as null.
  return Holds(ForConverter(preferred), text) ? preferred : BestEncoding(text);
}

}  // namespace

std::u16string Decode(std::string_view bytes, KSEncoding encoding) {
  if (IsPlainAscii(bytes)) return {bytes.begin(), bytes.end()};
  std::u16string units;
  if (SameEncoding(encoding, kPDFDocEncoding)) {
    // Through uint8_t, since a char of 0x80 or more may be negative and would index before the
    // table.
    for (const char byte : bytes) units += kPDFDocCharacters[static_cast<uint8_t>(byte)];
    return units;
  }
  iconv_t descriptor = State<Converters>().Get(kNativeUtf16, IconvName(encoding));
  // Each byte that stops iconv becomes one U+FFFD and the conversion goes on after it: in UTF-8,
  // 61 FF 62 gives a, U+FFFD, b.
  while (ConvertPrefix(descriptor, bytes, units), !bytes.empty()) {
    units += kReplacement;
    bytes.remove_prefix(1);
  }
  return units;
}

std::string Encode(std::u16string_view units, KSEncoding encoding, bool* lossy) {
  bool lost = false;
  std::string bytes;
  if (IsPlainAscii(units)) {
    bytes.assign(units.begin(), units.end());
  } else if (SameEncoding(encoding, kPDFDocEncoding)) {
    bytes = EncodePDFDoc(units, lost);
  } else if (encoding == nullptr || SameEncoding(encoding, kUTF8Encoding)) {
    bytes = EncodeUtf8(units, lost);
  } else {
    iconv_t descriptor = State<Converters>().Get(IconvName(encoding), kNativeUtf16);
    while (ConvertPrefix(descriptor, units, bytes), !units.empty()) {
      bytes += '?';
      lost = true;
      // A pair is one character and gives one '?'.
      units.remove_prefix(StartsWithSurrogatePair(units) ? 2 : 1);
    }
  }
  if (lossy != nullptr) *lossy = lost;
  return bytes;
}

void AppendCodePoint(std::u16string& units, char32_t codePoint) {
  if (codePoint < 0x10000) {
    units += static_cast<char16_t>(codePoint);
  } else if (codePoint <= 0x10FFFF) {
    units += static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10));
    // 0x10000 is a multiple of 0x400, so the low ten bits need no subtraction: U+1F600 gives D83D
    // DE00.
    units += static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
  } else {
    units += kReplacement;
  }
}

std::u16string FromBigEndian(std::string_view bytes) {
  // An odd last byte is dropped.
  std::u16string units(bytes.size() / 2, 0);
  for (size_t i = 0; i < units.size(); ++i) {
    units[i] = static_cast<char16_t>(static_cast<uint8_t>(bytes[2 * i]) << 8 | static_cast<uint8_t>(bytes[2 * i + 1]));
  }
  return units;
}

std::string ToBigEndian(std::u16string_view units) {
  std::string bytes(units.size() * 2, 0);
  for (size_t i = 0; i < units.size(); ++i) {
    bytes[2 * i] = static_cast<char>(units[i] >> 8);
    bytes[2 * i + 1] = static_cast<char>(units[i]);
  }
  return bytes;
}

std::u16string DecodePDText(std::string_view bytes) {
  if (bytes.starts_with(kUtf16Mark)) return FromBigEndian(bytes.substr(kUtf16Mark.size()));
  if (bytes.starts_with(kUtf8Mark)) return FromUtf8(bytes.substr(kUtf8Mark.size()));
  return Decode(bytes, kPDFDocEncoding);
}

std::string EncodePDText(std::u16string_view units) {
  bool lossy = false;
  std::string bytes = Encode(units, kPDFDocEncoding, &lossy);
  // Text that happens to encode to a mark's bytes, such as þÿ to FE FF, would be read back in the
  // wrong encoding, so it is written as marked UTF-16 although PDFDocEncoding holds it.
  if (!lossy && !bytes.starts_with(kUtf16Mark) && !bytes.starts_with(kUtf8Mark)) return bytes;
  return std::string(kUtf16Mark) + ToBigEndian(units);
}

std::string_view TerminatedPDText(const char* string) {
  if (string == nullptr) return {};
  if (std::strncmp(string, kUtf16Mark.data(), kUtf16Mark.size()) != 0) return string;
  // In UTF-16 a single zero byte may be part of a unit, so the search goes by pairs: FE FF 00 41
  // 00 00 has length 4. A string of this kind must end with two zero bytes.
  size_t length = 0;
  while (string[length] != '\0' || string[length + 1] != '\0') length += 2;
  return {string, length};
}

KSEncoding EncodingOfScript(KSScript script) {
  switch (script) {
    case kScriptJapanese:
      return kShiftJISEncoding;
    case kScriptTraditionalChinese:
      return "Big5";
    case kScriptKorean:
      return "CP949";
    case kScriptSimplifiedChinese:
      return "GBK";
    default:
      return kWindows1252Encoding;
  }
}

KSEncoding BestEncoding(std::u16string_view units) {
  // Shift-JIS is chosen only when it holds the text and Windows-1252 does not. Otherwise the
  // platform's encoding is the answer, without a test of whether it holds the text.
  return !Holds(kWindows1252Encoding, units) && Holds(kShiftJISEncoding, units) ? kShiftJISEncoding : kPlatformEncoding;
}

void ServeEncodings() {
  const auto table = Table<CoreToolTable>::Serve();
  table.Bind<KSEncodedToUnicode>(&EncodedToUnicode);
  table.Bind<KSUnicodeToEncoded>(&UnicodeToEncoded);
  table.Bind<KSGetBestEncoding>(&GetBestEncoding);
  Table<KestScriptInterfaceTable>::Serve().Bind<KSGetBestEncodingPreferring>(&GetBestEncodingPreferring);
}

}  // namespace host
