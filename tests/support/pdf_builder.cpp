/*
 * Keeps a PDF file as a list of object bodies in source form, where the body at index i is object
 * i + 1, and turns the list into bytes at the end. New objects all pass through `Add`, so a
 * number, once given, stays. The catalog and the page tree are written last, into the two places
 * that the constructor holds for them, because they depend on all that was added. Tagging comes
 * after the pages, as it edits their bodies and sizes the parent tree by their number.
 */
#include "tests/support/pdf_builder.h"

#include <sstream>

namespace {

// Fixed numbers let a page name its parent before the page tree has a body.
constexpr const char* kCatalog = "1 0 R";
constexpr const char* kPageTree = "2 0 R";

// A new stream takes the global locale, which could write 0.5 as "0,5" or group the digits of an
// offset; the classic one keeps numbers valid PDF syntax.
template <typename... Pieces>
std::string Joined(const Pieces&... pieces) {
  std::ostringstream text;
  text.imbue(std::locale::classic());
  (text << ... << pieces);
  return text.str();
}

// An empty item stands for a gap and becomes null, so that later items keep their index: "3 0 R",
// "", "5 0 R" gives [3 0 R null 5 0 R ].
std::string ArrayOf(const std::vector<std::string>& items) {
  std::string array = "[";
  for (const std::string& item : items) array += (item.empty() ? "null" : item) + " ";
  return array + "]";
}

std::string StandardFonts() {
  std::string fonts;
  int number = 0;
  for (const char* name : {"Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Times-Roman", "Courier"}) {
    fonts +=
        Joined("/F", ++number, " << /Type /Font /Subtype /Type1 /BaseFont /", name, " /Encoding /WinAnsiEncoding >> ");
  }
  return fonts;
}

// stoul stops at the first space, so "7 0 R" gives 7 and thus index 6.
size_t IndexOf(const PdfBuilder::Ref& ref) { return std::stoul(ref) - 1; }

}  // namespace

// The first object added is therefore "3 0 R".
PdfBuilder::PdfBuilder() : bodies_(2) {}

// Until `Set` is called the object is null, which is still a valid body.
PdfBuilder::Ref PdfBuilder::Reserve() { return Add("null"); }

void PdfBuilder::Set(const Ref& ref, std::string body) { bodies_.at(IndexOf(ref)) = std::move(body); }

PdfBuilder::Ref PdfBuilder::Add(std::string body) {
  bodies_.push_back(std::move(body));
  return Joined(bodies_.size(), " 0 R");
}

// /Length counts the data alone, without the line end before endstream. The data may hold zero
// bytes, since its size is known.
PdfBuilder::Ref PdfBuilder::AddStream(std::string_view data, std::string_view entries) {
  return Add(Joined("<< /Length ", data.size(), " ", entries, " >>\nstream\n", data, "\nendstream"));
}

// The body has to begin with "<<", because `Tag` inserts an entry right after these two
// characters.
PdfBuilder::Ref PdfBuilder::AddPage(std::string_view content, std::string_view entries) {
  const Ref contents = AddStream(content);
  return pages_.emplace_back(
      Add(Joined("<< /Type /Page /Parent ", kPageTree, " /Contents ", contents, " ", entries, " >>")));
}

// Adds the element and its subtree, depth first, and notes in `owners`, by page and then by MCID,
// which element holds each marked sequence. The element is reserved first because its kids name it
// as their parent.
PdfBuilder::Ref PdfBuilder::AddElement(const Element& element, const Ref& parent,
                                       std::vector<std::vector<Ref>>& owners) {
  Ref self = Reserve();
  std::vector<std::string> kids;
  for (const int mcid : element.mcids) {
    std::vector<Ref>& ofPage = owners.at(element.page);
    // MCIDs that are skipped leave empty references: {0, 2} gives three places, of which the
    // middle one is written as null.
    if (mcid >= std::ssize(ofPage)) ofPage.resize(mcid + 1);
    ofPage[mcid] = self;
    kids.push_back(std::to_string(mcid));
  }
  for (const Element& kid : element.kids) kids.push_back(AddElement(kid, self, owners));
  if (!element.moreKids.empty()) kids.push_back(element.moreKids);
  // The kids from `mcids` are bare numbers, which a reader looks up on the page that /Pg names.
  Set(self, Joined("<< /Type /StructElem /S /", element.type, " /P ", parent, " /Pg ", pages_.at(element.page), " /K ",
                   ArrayOf(kids), " ", element.entries, " >>"));
  return self;
}

void PdfBuilder::Tag(const std::vector<Element>& elements, std::string_view rootEntries) {
  const Ref root = Reserve();
  std::vector<std::vector<Ref>> owners(pages_.size());
  // The Document element has the default page 0, so at least one page must exist, or `at` throws.
  const Ref document = AddElement({.type = "Document", .kids = elements}, root, owners);

  std::vector<std::string> numbers;
  for (size_t page = 0; page < pages_.size(); ++page) {
    // The page's index serves as the key in the number tree and as the page's /StructParents; the
    // two must agree for a reader to get from marked content to its element.
    numbers.push_back(Joined(page, " ", Add(ArrayOf(owners[page]))));
    bodies_[IndexOf(pages_[page])].insert(2, Joined(" /StructParents ", page));
  }
  Set(root, Joined("<< /Type /StructTreeRoot /K ", document, " /ParentTree << /Nums ", ArrayOf(numbers), " >> ",
                   rootEntries, " >>"));
  AddToCatalog("/MarkInfo << /Marked true >> /StructTreeRoot " + root);
}

void PdfBuilder::AddToCatalog(std::string_view entries) { catalogEntries_ += Joined(" ", entries); }

void PdfBuilder::AddToTrailer(std::string_view entries) { trailerEntries_ += Joined(" ", entries); }

// Works on a copy of the bodies, so the builder can be added to and written again.
std::string PdfBuilder::Bytes() const {
  std::vector<std::string> bodies = bodies_;
  bodies[IndexOf(kCatalog)] = Joined("<< /Type /Catalog /Pages ", kPageTree, catalogEntries_, " >>");
  bodies[IndexOf(kPageTree)] = Joined("<< /Type /Pages /Count ", pages_.size(), " /Kids ", ArrayOf(pages_),
                                      " /MediaBox [0 0 612 792] /Resources << /Font << ", StandardFonts(), ">> >> >>");

  std::string file = "%PDF-1.7\n";
  // The table has one entry more than there are bodies, for object 0, the head of the free list.
  std::string table = Joined("xref\n0 ", bodies.size() + 1, "\n0000000000 65535 f \n");
  for (size_t i = 0; i < bodies.size(); ++i) {
    const std::string offset = std::to_string(file.size());
    // An entry must be exactly 20 bytes long, hence the padding to ten digits and the space before
    // the line end. The first object starts after the nine bytes of the header: "0000000009 00000
    // n ".
    table += std::string(10 - offset.size(), '0') + offset + " 00000 n \n";
    file += Joined(i + 1, " 0 obj\n", bodies[i], "\nendobj\n");
  }
  // The table is not part of `file`, so the file's size is the offset at which the table starts,
  // as startxref needs.
  return Joined(file, table, "trailer\n<< /Size ", bodies.size() + 1, " /Root ", kCatalog, trailerEntries_,
                " >>\nstartxref\n", file.size(), "\n%%EOF\n");
}

// `text` goes into a PDF string as it is, so the caller must escape backslashes and unbalanced
// parentheses.
std::string MarkedText(int mcid, double x, double y, std::string_view text, std::string_view font) {
  return Joined("/P << /MCID ", mcid, " >> BDC BT ", font, " Tf ", x, " ", y, " Td (", text, ") Tj ET EMC\n");
}
