// A page's content, read with its text arrays taken out ahead of the library's lexer and read whole by the library:
// what the page draws must be the same to the bit either way.

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/pdf/content/interpreter.h"
#include "host/pdf/open_documents.h"
#include "host/runtime/errors.h"
#include "host/stand_in.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/pdf_builder.h"

namespace {

/// Draws nothing, and has the reading leave the whole page to the library: an inline image outside its clip.
constexpr std::string_view kLeftToLibrary = "q 1000 1000 1 1 re W n BI /W 1 /H 1 /BPC 8 /CS /G ID A EI Q\n";

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool Same(const host::Rect& a, const host::Rect& b) {
  return SameBits(a.x0, b.x0) && SameBits(a.y0, b.y0) && SameBits(a.x1, b.x1) && SameBits(a.y1, b.y1);
}

bool Same(const host::PageContent& a, const host::PageContent& b) {
  if (a.text != b.text || a.runs.size() != b.runs.size() || a.glyphs.size() != b.glyphs.size() ||
      a.drawings.size() != b.drawings.size())
    return false;
  for (size_t index = 0; index < a.runs.size(); ++index) {
    const host::TextRun& x = a.runs[index];
    const host::TextRun& y = b.runs[index];
    if (x.style.face != y.style.face || !SameBits(x.style.size, y.style.size) || x.style.color != y.style.color ||
        x.style.bold != y.style.bold || x.style.italic != y.style.italic ||
        !SameBits(x.style.baselineShift, y.style.baselineShift) || x.marking.sequence.mcid != y.marking.sequence.mcid ||
        x.marking.artifact != y.marking.artifact || !SameBits(x.direction.x, y.direction.x) ||
        !SameBits(x.direction.y, y.direction.y) || !SameBits(x.em, y.em) || !SameBits(x.ascent, y.ascent) ||
        !SameBits(x.descent, y.descent) || x.amidRightToLeft != y.amidRightToLeft || x.firstGlyph != y.firstGlyph ||
        x.endGlyph != y.endGlyph)
      return false;
  }
  for (size_t index = 0; index < a.glyphs.size(); ++index) {
    const host::Glyph& x = a.glyphs[index];
    const host::Glyph& y = b.glyphs[index];
    if (!SameBits(x.start, y.start) || !SameBits(x.end, y.end) || !SameBits(x.baseline, y.baseline) || x.run != y.run ||
        x.textStart != y.textStart || x.textLength != y.textLength || x.absorbed != y.absorbed ||
        x.opensShowing != y.opensShowing || x.operation != y.operation || x.codeEnd != y.codeEnd)
      return false;
  }
  for (size_t index = 0; index < a.drawings.size(); ++index) {
    const host::Drawing& x = a.drawings[index];
    const host::Drawing& y = b.drawings[index];
    if (x.kind != y.kind || !Same(x.box, y.box) || x.rectilinear != y.rectilinear || x.closed != y.closed ||
        x.filled != y.filled || x.marking.sequence.mcid != y.marking.sequence.mcid ||
        x.marking.artifact != y.marking.artifact)
      return false;
  }
  return true;
}

}  // namespace

void FuzzOne(std::string_view input) {
  [[maybe_unused]] static const bool served = (host::ServeEverything(), true);
  static const std::string path =
      (std::filesystem::temp_directory_path() / ("text_arrays_fuzzer." + std::to_string(getpid()) + ".pdf")).string();

  PdfBuilder pdf;
  pdf.AddPage(std::string(input));
  pdf.AddPage(std::string(kLeftToLibrary) + std::string(input));
  std::ofstream(path, std::ios::binary) << pdf.Bytes();

  host::Document* document = nullptr;
  host::Try([&] { document = &host::AdoptDocument(host::Document::Open(path)); });
  if (document == nullptr) return;
  host::Try([&] {
    const host::PageContent read = host::InterpretPage(document->PageAt(0));
    const host::PageContent byLibrary = host::InterpretPage(document->PageAt(1));
    if (!Same(read, byLibrary)) std::abort();
  });
  host::CloseDocument(*document);
}
