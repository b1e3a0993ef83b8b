// Tag inference on the pages of a small untagged book, whole and through the structure of each page: its paragraphs,
// figures and furniture, and its tables, of rules that cross or of columns of text.
//
// The input is the content of the book's pages, one after another with a form feed between them. A book of one page's
// content has three pages of it, so that heads, folios and line numbers stand again on the pages around; on each page,
// an '@' is its number. A line of a page's content that begins with "%Annots" gives the page its annotations, such as
// the widgets of a form's fields: the rest of the line is the value of the page's /Annots.

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "host/pdf/open_documents.h"
#include "host/runtime/errors.h"
#include "host/runtime/owned.h"
#include "host/stand_in.h"
#include "sdk/tectra.h"
#include "sdk/trelli.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/pdf_builder.h"

namespace {

/// Enough for heads to be compared with those two pages on and back.
constexpr size_t kMostPages = 6;
constexpr size_t kPagesOfOneContent = 3;
constexpr std::string_view kAnnotationsLine = "%Annots";

/// What one page is built from: its content, and the further entries of its dictionary.
struct PageSource {
  std::string content;
  std::string entries;
};

PageSource SourceOf(std::string content) {
  PageSource source;
  for (size_t at = content.find(kAnnotationsLine); at != content.npos; at = content.find(kAnnotationsLine, at)) {
    if (at > 0 && content[at - 1] != '\n') {
      at += kAnnotationsLine.size();
      continue;
    }
    const size_t end = std::min(content.find('\n', at), content.size());
    source.entries += "/Annots " + content.substr(at + kAnnotationsLine.size(), end - at - kAnnotationsLine.size());
    content.erase(at, end - at);
  }
  source.content = std::move(content);
  return source;
}

std::vector<std::string> PagesOf(std::string_view input) {
  std::vector<std::string> pages;
  for (size_t at = 0; pages.size() < kMostPages;) {
    const size_t end = std::min(input.find('\f', at), input.size());
    pages.emplace_back(input.substr(at, end - at));
    if (end == input.size()) break;
    at = end + 1;
  }
  if (pages.size() == 1) {
    const std::string only = std::move(pages[0]);
    pages.assign(kPagesOfOneContent, only);
  }
  for (size_t page = 0; page < pages.size(); ++page) {
    std::string& content = pages[page];
    for (size_t at = content.find('@'); at != content.npos; at = content.find('@', at))
      content.replace(at, 1, std::to_string(page + 1));
  }
  return pages;
}

/// Reads the text of every element, as an export does.
void ReadTree(TrelliNode node) {
  const host::OwnedText text(TrelliNodeGetText(node));
  for (TrelliNode kid = TrelliNodeGetFirstKid(node); kid != nullptr; kid = TrelliNodeGetNextSibling(kid)) ReadTree(kid);
}

/// The structure service infers each page's blocks itself, for the accessible text and for the page's node.
void ReadStructure(host::Document& document) {
  const TrelliConfigRec config{.flags = kTrelliFlagsDocument};
  const TrelliPrivConfigRec privateConfig{.makeSpans = true, .makeStyles = true};
  const TrelliDoc structure = TrelliDocOpen(document.Handle(), kNoAtom, &config, &privateConfig);
  host::Try([&] {
    ReadTree(TrelliDocGetRoot(structure));
    for (int32_t page = 0; page < document.PageCount(); ++page)
      ReadTree(TrelliPageGetNode(TrelliDocAcquirePage(structure, page)));
  });
  TrelliDocClose(kNoAtom, structure);
}

}  // namespace

void FuzzOne(std::string_view input) {
  [[maybe_unused]] static const bool served = (host::ServeEverything(), true);
  static const std::string path =
      (std::filesystem::temp_directory_path() / ("tag_inference_fuzzer." + std::to_string(getpid()) + ".pdf")).string();

  PdfBuilder book;
  for (std::string& content : PagesOf(input)) {
    const PageSource page = SourceOf(std::move(content));
    book.AddPage(page.content, page.entries);
  }
  std::ofstream(path, std::ios::binary) << book.Bytes();

  host::Document* document = nullptr;
  host::Try([&] { document = &host::AdoptDocument(host::Document::Open(path)); });
  if (document == nullptr) return;
  host::Try([&] {
    ReadStructure(*document);
    const TectraOptions options{.flags = kTectraFlagsDocument};
    TectraTagDocument(document->Handle(), &options);
    ReadStructure(*document);
  });
  host::CloseDocument(*document);
}
