// A page's content, read with its text arrays taken out ahead of the library's lexer and read whole by the library:
// what the page draws must be the same to the bit either way.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/pdf/content/interpreter.h"
#include "host/pdf/open_documents.h"
#include "host/runtime/errors.h"
#include "host/stand_in.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/exact_fields.h"
#include "tests/support/pdf_builder.h"

namespace {

/// Draws nothing, and has the reading leave the whole page to the library: an inline image outside its clip.
constexpr std::string_view kLeftToLibrary = "q 1000 1000 1 1 re W n BI /W 1 /H 1 /BPC 8 /CS /G ID A EI Q\n";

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
    if (ExactFieldsOf(read) != ExactFieldsOf(byLibrary)) std::abort();
  });
  host::CloseDocument(*document);
}
