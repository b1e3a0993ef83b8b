// Small PDF files, written from their source.
#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Collects objects in PDF syntax and writes them with a correct cross-reference table.
///
/// Every page inherits the fonts /F1 Helvetica, /F2 Helvetica-Bold, /F3 Helvetica-Oblique, /F4 Times-Roman and /F5
/// Courier, and a media box of 612 by 792, unless its own entries say otherwise.
class PdfBuilder {
 public:
  /// A reference such as "7 0 R".
  using Ref = std::string;

  PdfBuilder();

  /// An object that `Set` gives its body later.
  Ref Reserve();
  void Set(const Ref& ref, std::string body);
  Ref Add(std::string body);
  /// `entries` stand in its dictionary beside /Length.
  Ref AddStream(std::string_view data, std::string_view entries = "");

  /// Appends a page. `entries` stand in its dictionary.
  Ref AddPage(std::string_view content, std::string_view entries = "");

  /// A structure element with its subtree.
  struct Element {
    std::string type;
    /// The marked content, on the page `page`, that comes before `kids`.
    std::vector<int> mcids;
    std::vector<Element> kids;
    /// Further entries of its dictionary, such as "/A << /O /Layout /TextAlign /Center >>".
    std::string entries;
    /// Further items of /K after the others, such as an object reference.
    std::string moreKids;
    int page = 0;
  };

  /// Makes the document a tagged one, with `elements` below a Document element and a parent tree to match. The pages
  /// must have been added. `rootEntries` stand in the tree's root.
  void Tag(const std::vector<Element>& elements, std::string_view rootEntries = "");

  void AddToCatalog(std::string_view entries);
  void AddToTrailer(std::string_view entries);

  std::string Bytes() const;

 private:
  Ref AddElement(const Element& element, const Ref& parent, std::vector<std::vector<Ref>>& owners);

  std::vector<std::string> bodies_;
  std::vector<Ref> pages_;
  std::string catalogEntries_;
  std::string trailerEntries_;
};

/// Content that shows `text` at (x, y) as the marked sequence `mcid`.
std::string MarkedText(int mcid, double x, double y, std::string_view text, std::string_view font = "/F1 12");
