// Opening and drawing PDF files in a test that has a running host. What is opened closes when the host ends.
#pragma once

#include <string>
#include <string_view>

#include "host/pdf/document.h"
#include "host/pdf/drawing.h"
#include "host/pdf/page.h"
#include "host/viewer/views.h"
#include "tests/support/pdf_builder.h"

/// Writes `bytes` to a file that lasts as long as the host, and returns its path.
std::string PdfFile(std::string_view bytes);

/// Opens a document without a window.
host::Document& OpenPdfFile(const std::string& path);
host::Document& OpenPdf(const PdfBuilder& pdf);

/// Opens a document in a new front window.
host::View& ShowPdf(const PdfBuilder& pdf);

/// The object with this PDF syntax, such as "<< /A [1 2] >>", as a direct object of a document of its own.
host::Object ParseObject(std::string_view source);

/// The indirect object that the builder called `ref`.
host::Object ObjectAt(host::Document& document, const PdfBuilder::Ref& ref);

/// The decoded content of a page; that of several streams with line feeds between.
std::string ContentOf(const host::Page& page);

/// The whole page as it is shown, in grey, at `scale` pixels to the point.
host::Bitmap Draw(const host::Page& page, double scale = 1);

/// The bounds of the pixels that are not white, with y down. Without area when there are none.
host::Rect InkBounds(const host::Bitmap& bitmap);

/// The file that saving the document would give. Two such are equal when the objects in use are, in their order.
std::string SavedBytes(host::Document& document);
