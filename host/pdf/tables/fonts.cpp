/*
 * Answers questions about fonts: the script and encoding of their codes, their widths and their
 * Unicode text. Most entries look up the Font behind the handle and derive the answer from its
 * encoding name or its character collection. Widths are handed out as a record with callbacks,
 * which lives until the plug-in releases it.
 */
#include "host/pdf/document.h"
#include "host/pdf/font.h"
#include "host/pdf/tables/tables.h"
#include "host/runtime/atoms.h"
#include "host/runtime/encodings.h"
#include "host/runtime/fixed.h"
#include "host/runtime/live_handles.h"
#include "host/runtime/table.h"
#include "sdk/pd_model.h"

namespace host {
namespace {

// Keyed by the /Ordering of the character collection, which must match exactly.
constexpr std::pair<std::string_view, KSScript> kCollectionScripts[] = {
    {"Japan1", kScriptJapanese}, {"Japan2", kScriptJapanese}, {"CNS1", kScriptTraditionalChinese},
    {"Korea1", kScriptKorean},   {"KR", kScriptKorean},       {"GB1", kScriptSimplifiedChinese},
};

HandleCount gLiveWidths("font widths");

// The record that plug-ins see is the base, and its callbacks cast it back to reach the font. That
// holds because such records are created only as FontWidths. The font is held by reference, so it
// must outlive the record.
struct FontWidths : PDFontWidthsRec {
  explicit FontWidths(Font& measured) : font(measured) {
    measure = [](PDFontWidthsRec* self, uint32_t code) {
      return ToFixed(static_cast<FontWidths*>(self)->font.Width(code));
    };
    // The record deletes itself, so the caller must not touch it after this call.
    release = [](PDFontWidthsRec* self) { delete static_cast<FontWidths*>(self); };
  }

  Font& font;
  Counted<gLiveWidths> counted;
};

void EnumerateFonts(PDDoc doc, int32_t firstPage, int32_t lastPage, PDFontEnumProc visit, void* data,
                    void* /*progress*/, void* /*progressData*/) {
  for (Font* font : FontsOfPages(Document::From(doc), firstPage, lastPage)) {
    // A visitor that returns 0 ends the enumeration.
    if (!visit(font->Handle(), nullptr, data)) return;
  }
}

// An ordering that is not in the list, or none at all, counts as Roman.
KSScript CollectionScript(PDFont font) {
  const std::string_view ordering = Font::From(font).Collection().Get("Ordering").AsBytes();
  for (const auto& [name, script] : kCollectionScripts) {
    if (name == ordering) return script;
  }
  return kScriptRoman;
}

// Tells how the codes are written, not which characters they stand for. "UniJIS-UCS2-H" gives
// Unicode by its name; "90ms-RKSJ-H" has none of the marks, so the collection decides, and Japan1
// gives Japanese.
KSScript CodeScript(PDFont handle) {
  const Font& font = Font::From(handle);
  if (!font.IsComposite()) return kScriptRoman;
  for (const std::string_view twoByteMark : {"UCS2", "UTF16", "Identity"}) {
    if (font.EncodingName().find(twoByteMark) != std::string_view::npos) return kScriptUnicode;
  }
  return CollectionScript(handle);
}

// Joins registry and ordering, as in "Adobe-Japan1". A font without a collection has no such atom.
KSAtom SystemInfo(PDFont font) {
  const Object collection = Font::From(font).Collection();
  if (!collection.IsDict()) return kNoAtom;
  return Atom(
      std::string(collection.Get("Registry").AsBytes()).append("-").append(collection.Get("Ordering").AsBytes()));
}

int32_t EncodingIndex(PDFont font) {
  const std::string_view name = Font::From(font).EncodingName();
  if (name == "MacRomanEncoding") return kPDMacRomanEncodingIndex;
  return name == "WinAnsiEncoding" ? kPDWinAnsiEncodingIndex : kPDOtherEncodingIndex;
}

// Names other than these two, the empty one included, fall back to PDFDocEncoding.
KSEncoding EncodingNamed(std::string_view name) {
  if (name == "MacRomanEncoding") return kMacRomanEncoding;
  return name == "WinAnsiEncoding" ? kWindows1252Encoding : kPDFDocEncoding;
}

// Returns the bytes that the whole text needs, even when fewer fit, and adds no terminator. Text
// of two UTF-16 units with a size of 2 copies the first unit and returns 4. A null buffer only
// measures.
int32_t CodesToUnicode(PDFont font, const char* codes, int32_t length, char* buffer, int32_t size) {
  const std::string units = ToBigEndian(Font::From(font).ToUnicode({codes, static_cast<size_t>(std::max(length, 0))}));
  if (buffer != nullptr && size > 0) units.copy(buffer, static_cast<size_t>(size));
  return static_cast<int32_t>(units.size());
}

}  // namespace

void ServeFonts() {
  const auto table = Table<PDModelTable>::Serve();
  table.Bind<PDDocEnumFonts>(&EnumerateFonts);
  table.Bind<PDFontFromMoxObj>([](MoxObj dict) { return Font::Of(dict).Handle(); });
  table.Bind<PDFontGetMoxObj>([](PDFont font) -> MoxObj { return Font::From(font).Dict(); });
  table.Bind<PDFontGetCollectionScript>(&CollectionScript);
  table.Bind<PDFontGetCodeScript>(&CodeScript);
  table.Bind<PDFontGetCIDSystemInfo>(&SystemInfo);
  table.Bind<PDFontGetEncodingIndex>(&EncodingIndex);
  table.Bind<PDFontGetScriptEncoding>([](PDFont font) { return EncodingOfScript(CollectionScript(font)); });
  table.Bind<PDFontGetOwnEncoding>([](PDFont font) { return EncodingNamed(Font::From(font).EncodingName()); });
  table.Bind<PDGetEncodingByName>([](KSAtom name) { return EncodingNamed(AtomName(name)); });
  table.Bind<PDFontAcquireWidths>([](PDFont font) -> PDFontWidthsRec* { return new FontWidths(Font::From(font)); });
  table.Bind<PDFontCodesToUnicode>(&CodesToUnicode);
  table.Bind<PDFontFirstCodeToUCS>([](PDFont font, const char* codes, int32_t length, char* unit) {
    // Room for two bytes keeps just the first unit, high byte first. If the codes give no text,
    // `unit` stays as it was.
    CodesToUnicode(font, codes, length, unit, sizeof(char16_t));
  });
}

}  // namespace host
