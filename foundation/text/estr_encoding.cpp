// Converting encoded strings through the host.
#include <iterator>

#include "foundation/entry/optional_table.h"
#include "foundation/errors/guard.h"
#include "foundation/memory/containers.h"
#include "foundation/text/cestr.h"
#include "foundation/text/estr_storage.h"
#include "foundation/text/host_converters.h"
#include "foundation/text/mi_string.h"
#include "foundation/text/ucs_string.h"
#include "sdk/core_tool.h"

namespace {

// Stands in for a unit that the target encoding cannot hold.
constexpr char16_t kBullet = 0x2022;
constexpr char16_t kEuro = 0x20AC;
/// The unit that stands for the euro sign on its way into PDFDocEncoding.
constexpr char16_t kEuroAlias = 0xFF9B;

/// By encoding, from 0.
constexpr int32_t kFontTypes[] = {0, 1, 0, 0, 2, 1, 15, 10, 11, 14, 8, 9, 3, 4, 5, 12, 13};
/// By font type, from 0.
constexpr int32_t kFontEncodings[] = {2, 5, 4, 12, 13, 14, 9, 6, 10, 11, 7, 8, 15, 16, 9, 6};

bool HasScriptInterface() {
  return miImportTable<KestScriptInterfaceTable>(KestScriptInterfaceTable::kVersion, gKestScriptInterfaceVersion);
}

int32_t SizeOf(std::string_view bytes) { return static_cast<int32_t>(bytes.size()); }

// Reads the bytes in the encoding that the string names and stores the units behind the mark. The
// escapes are collapsed last, when the string is already Unicode.
void ToUnicode(EStr s) {
  if (estr::IsUnicode(s)) return;
  miString units = RunConverter(KSEncodedToUnicode, ConvertEncodingToPtfm(s->encoding), estr::Bytes(s));
  estr::Store(s, units.insert(0, kUnicodeMark), kESEUnicode);
  EStrCollapseCountryAndLanguageEscapes(s);
}

/// Leaves a Unicode string as it is when `platform` cannot hold it.
void FromUnicodeIfLossless(EStr s, KSEncoding platform, ESEncoding encoding) {
  KSBool lossy = false;
  const miString bytes = RunConverter(KSUnicodeToEncoded, platform, estr::Characters(s), &lossy);
  // Bytes that begin like the mark would be read back as Unicode.
  if (!lossy && !bytes.starts_with(kUnicodeMark)) estr::Store(s, bytes, encoding);
}

// The string must be Unicode and the index below its length, since OffsetOf clamps a larger one to
// the end of the text. The length stays the same, so SetLength is not needed, but the old hash no
// longer fits.
void OverwriteUnit(EStr s, int32_t index, char16_t unit) {
  PutBigEndianUnit(s->bytes + estr::OffsetOf(s, index), unit);
  s->hash = 0;
}

/// Finds them by bisection, so that a text with few of them costs few conversions.
void ReplaceUnmappable(EStr s, KSEncoding platform, int32_t from, int32_t to) {
  if (from >= to) return;
  KSBool lossy = false;
  char scratch[4092];
  miGuarded([&] {
    KSUnicodeToEncoded(platform, s->bytes + estr::OffsetOf(s, from), 2 * (to - from), scratch, sizeof scratch, &lossy);
  });
  if (!lossy) return;
  // With 8 units and a bad one at 5, the ranges 0-8, 4-8, 4-6 and 5-6 report a loss and the others
  // end at once. The last holds one unit, which becomes the bullet. Units keep their width, so the
  // other ranges stay right.
  if (to - from == 1) return OverwriteUnit(s, from, kBullet);
  const int32_t middle = from + (to - from) / 2;
  ReplaceUnmappable(s, platform, from, middle);
  ReplaceUnmappable(s, platform, middle, to);
}

// Goes through Unicode whatever the string holds, so one pair of converters serves each change
// between byte encodings.
void ToBytes(EStr s, ESEncoding encoding) {
  const KSEncoding platform = ConvertEncodingToPtfm(encoding);
  ToUnicode(s);
  const int32_t count = EStrGetCharLen(s);
  // Must come before the search for unmappable units, which would otherwise judge the alias and
  // not the euro sign.
  if (SameEncoding(platform, kPDFDocEncoding)) {
    for (int32_t i = 0; i < count; ++i) {
      if (estr::StoredCharAt(s, i) == kEuroAlias) OverwriteUnit(s, i, kEuro);
    }
  }
  ReplaceUnmappable(s, platform, 0, count);
  estr::Store(s, RunConverter(KSUnicodeToEncoded, platform, estr::Characters(s)), encoding);
}

KSEncoding BestPlatformEncoding(ConstEStr unicode) {
  const std::string_view units = estr::Characters(unicode);
  return miGuarded([&] { return KSGetBestEncoding(units.data(), SizeOf(units)); });
}

}  // namespace

char16_t EStrCharAt(ConstEStr s, int32_t index) {
  if (index < 0 || index >= EStrGetCharLen(s)) return 0;
  const char16_t stored = estr::StoredCharAt(s, index);
  // Below 0x80 the stored byte is taken as the character itself, which spares a call to the host
  // for plain ASCII.
  if (estr::IsUnicode(s) || stored < 0x80 || !HasConverters()) return stored;
  char unit[4] = {};
  // A string that is not Unicode has one byte to a character and no mark, so the index is also the
  // byte offset.
  miGuarded([&] { KSEncodedToUnicode(kPDFDocEncoding, s->bytes + index, 1, unit, sizeof unit, nullptr); });
  return BigEndianUnit(unit);
}

// Changes the label only: the bytes are neither converted nor checked.
EStr EStrThisIsTheEncoding(EStr s, ESEncoding encoding) {
  s->encoding = encoding;
  return s;
}

EStr EStrSetEncoding(EStr s, ESEncoding encoding) {
  if (encoding == s->encoding) return s;
  // An empty text needs no converters, only the right start for its new encoding.
  if (EStrIsNull(s)) {
    estr::Empty(s, encoding);
    return s;
  }
  // The string then keeps its old encoding, so a caller has to look at `encoding` to learn whether
  // the change took place.
  if (!HasConverters()) return s;
  // Has to be settled first, as the branches below compare real encodings. The answer may be the
  // encoding that the string has already, hence the second comparison further down.
  if (encoding == kESEBest) encoding = EStrGetBestESEEncoding(s);
  if (encoding == kESEUnicode) {
    ToUnicode(s);
  } else if (encoding == kESEPDText && s->encoding != kESEPDFDoc) {
    // PD text is a choice of two forms: PDFDocEncoding when nothing is lost by it, else marked
    // Unicode. A string in PDFDocEncoding is one of them already.
    ToUnicode(s);
    FromUnicodeIfLossless(s, kPDFDocEncoding, kESEPDFDoc);
  } else if (encoding != kESEPDText && encoding != s->encoding) {
    ToBytes(s, encoding);
  }
  return s;
}

// The script only decides whether the string stays Unicode. The target is the application's
// language encoding, whichever other script is given.
EStr EStrSetEncodingWithPDScript(EStr s, int32_t script) {
  EStrSetEncoding(s, kESEUnicode);
  if (script == kScriptUnicode || script == kScriptOwnEncoding || !HasConverters()) return s;
  const KSEncoding platform = miGuarded(KVAppGetLanguageEncoding);
  // Bullets replace what the encoding lacks, so that the next step finds a text it can convert. If
  // the encoding lacks the bullet too, the string stays Unicode.
  ReplaceUnmappable(s, platform, 0, EStrGetCharLen(s));
  FromUnicodeIfLossless(s, platform, kESEPlatform);
  return s;
}

// Encodings without a branch of their own, kESEUnicode among them, count as PDFDocEncoding.
KSEncoding ConvertEncodingToPtfm(ESEncoding encoding) {
  if (encoding == kESEPlatform || encoding == kESESystem) return miGuarded(PDGetPlatformEncoding);
  return encoding == kESEShiftJIS ? kShiftJISEncoding : kPDFDocEncoding;
}

// Not a full inverse: an encoding other than these two comes back as kESEPlatform.
ESEncoding ConvertPtfmToEncoding(KSEncoding platform) {
  if (SameEncoding(platform, kPDFDocEncoding)) return kESEPDFDoc;
  return SameEncoding(platform, kShiftJISEncoding) ? kESEShiftJIS : kESEPlatform;
}

// Several encodings share a font type, so the way back can differ: encoding 1 gives type 1, and
// type 1 gives encoding 5.
int32_t ESEToFontType(ESEncoding encoding) {
  return encoding >= 0 && encoding < std::ssize(kFontTypes) ? kFontTypes[encoding] : 0;
}

ESEncoding FontTypeToESE(int32_t fontType) {
  if (fontType < 0 || fontType >= std::ssize(kFontEncodings)) return kESEPlatform;
  return static_cast<ESEncoding>(kFontEncodings[fontType]);
}

// Only Unicode and PDFDocEncoding strings are examined. One in another encoding answers with that
// encoding.
ESEncoding EStrGetBestESEEncoding(ConstEStr s) {
  if (s->encoding != kESEUnicode && s->encoding != kESEPDFDoc) return s->encoding;
  if (!HasScriptInterface() || !HasConverters()) return kESEPlatform;
  return ConvertPtfmToEncoding(BestPlatformEncoding(CEStr(s, kESEUnicode).get()));
}

ESEncoding EStrGetBestEncodingWithPref(ConstEStr s, ESEncoding preferred) {
  if (preferred == kESEBest) return EStrGetBestESEEncoding(s);
  if (!HasScriptInterface()) return kESEPlatform;
  // Named, because `units` points into its buffer until the host call is done.
  const CEStr unicode(s, kESEUnicode);
  const std::string_view units = estr::Characters(unicode.get());
  return ConvertPtfmToEncoding(miGuarded(
      [&] { return KSGetBestEncodingPreferring(units.data(), SizeOf(units), ConvertEncodingToPtfm(preferred)); }));
}

// Changes the string itself. One that fits PDFDocEncoding is no longer Unicode afterwards and
// gives null, as it does when the converters are absent.
KSEncoding EStrGetBestEncoding(EStr s) {
  EStrSetEncoding(s, kESEPDText);
  return estr::IsUnicode(s) && HasConverters() ? BestPlatformEncoding(s) : nullptr;
}
