// Page content read by the operation reader, which reads the syntax itself where it is sure to, and read through the
// library's lexer alone: every token must be the same, field for field and each number to the bit.

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/pdf/content/content_syntax.h"
#include "host/pdf/open_documents.h"
#include "host/pdf/page.h"
#include "host/runtime/errors.h"
#include "host/stand_in.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/pdf_builder.h"

namespace {

bool Same(const host::Token& a, const host::Token& b) {
  return a.kind == b.kind && a.source == b.source && a.value == b.value &&
         std::memcmp(&a.number, &b.number, sizeof a.number) == 0;
}

}  // namespace

void FuzzOne(std::string_view input) {
  [[maybe_unused]] static const bool served = (host::ServeEverything(), true);
  static const std::string path =
      (std::filesystem::temp_directory_path() / ("content_syntax_fuzzer." + std::to_string(getpid()) + ".pdf"))
          .string();
  static const bool written = [] {
    PdfBuilder pdf;
    pdf.AddPage("");
    return static_cast<bool>(std::ofstream(path, std::ios::binary) << pdf.Bytes());
  }();
  if (!written) std::abort();

  // The page has no resources, so an inline image with a named colour space is damaged.
  host::Document* document = nullptr;
  host::Try([&] { document = &host::AdoptDocument(host::Document::Open(path)); });
  if (document == nullptr) return;
  const host::Object resources = document->PageAt(0).Resources();
  host::Try([&] {
    host::OperationReader own(input, *document, resources);
    host::OperationReader library(input, *document, resources, host::OperationReader::Lexing::kLibrary);
    while (true) {
      const std::vector<host::Token>& a = own.Next();
      const std::vector<host::Token>& b = library.Next();
      if (a.size() != b.size()) std::abort();
      for (size_t index = 0; index < a.size(); ++index) {
        if (!Same(a[index], b[index])) std::abort();
      }
      if (a.empty()) return;
    }
  });
  host::CloseDocument(*document);
}
