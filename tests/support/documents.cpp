/*
 * Turns bytes and builders into open documents for a test, and reads back what they hold, draw or
 * save. Bytes become a numbered file, the file a document that the host adopts, and the document,
 * if wanted, a view. The folder and its counter are shared through the host's state, so each file
 * gets a name of its own.
 */
#include "tests/support/documents.h"

#include <cmath>
#include <optional>

#include "host/pdf/open_documents.h"
#include "host/pdf/writer.h"
#include "host/runtime/host.h"
#include "tests/support/files.h"

namespace {

struct Files {
  TempFolder folder;
  int count = 0;
};

}  // namespace

std::string PdfFile(std::string_view bytes) {
  Files& files = host::State<Files>();
  return files.folder.Write("document" + std::to_string(++files.count) + ".pdf", bytes);
}

host::Document& OpenPdfFile(const std::string& path) { return host::AdoptDocument(host::Document::Open(path)); }
host::Document& OpenPdf(const PdfBuilder& pdf) { return OpenPdfFile(PdfFile(pdf.Bytes())); }
host::View& ShowPdf(const PdfBuilder& pdf) { return host::ShowDocument(OpenPdf(pdf)); }

host::Object ParseObject(std::string_view source) {
  // The source becomes the value of a catalog key, so the host's own reading of a file parses it.
  PdfBuilder pdf;
  pdf.AddPage("");
  pdf.AddToCatalog("/Parsed " + std::string(source));
  return OpenPdf(pdf).Catalog().Get("Parsed");
}

host::Object ObjectAt(host::Document& document, const PdfBuilder::Ref& ref) {
  return document.ObjectNumbered(std::stoi(ref));
}

std::string ContentOf(const host::Page& page) {
  std::string content;
  for (const host::Object stream : page.Dict().Get("Contents").Elements()) {
    content += (content.empty() ? "" : "\n") + stream.StreamData();
  }
  return content;
}

host::Bitmap Draw(const host::Page& page, double scale) {
  const host::Rect area = page.DefaultMatrix().Apply(page.CropBox());
  // Rounds up, so that a part of a pixel at the edge still gets a whole one: 595.5 points at scale
  // 1 take 596 pixels.
  const auto pixels = [&](double points) { return static_cast<int32_t>(std::ceil(points * scale)); };
  return host::DrawPage(page, area, {pixels(area.Width()), pixels(area.Height())}, host::PixelFormat::kGray);
}

host::Rect InkBounds(const host::Bitmap& bitmap) {
  std::optional<host::Rect> bounds;
  const auto width = static_cast<size_t>(bitmap.size.width);
  for (size_t i = 0; i < bitmap.samples.size(); ++i) {
    if (bitmap.samples[i] == UINT8_MAX) continue;
    // The format's value serves as the number of samples in a pixel. With 3 of them and a width of
    // 10, sample 70 lies in pixel 23: column 3, row 2, a square from (3, 2) to (4, 3).
    const size_t pixel = i / static_cast<size_t>(bitmap.format);
    const size_t row = pixel / width;
    const host::Point corner{static_cast<double>(pixel % width), static_cast<double>(row)};
    const host::Rect square{corner.x, corner.y, corner.x + 1, corner.y + 1};
    // The first square starts the bounds; starting from an empty rectangle could draw the origin
    // into them.
    bounds = Union(bounds.value_or(square), square);
  }
  return bounds.value_or(host::Rect());
}

std::string SavedBytes(host::Document& document) {
  const std::string path = PdfFile("");
  host::SaveCopy(document, path);
  return ReadFile(path);
}
