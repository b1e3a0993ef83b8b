// Tagged documents for export tests, described by their structure alone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/pdf_builder.h"

using Element = PdfBuilder::Element;
using Elements = std::vector<Element>;

/// An element that holds other elements.
Element Group(std::string type, Elements kids, std::string entries = "");

/// The entry /A with attributes of one owner: `Attributes("Layout", "/TextAlign /Center")`.
std::string Attributes(std::string_view owner, std::string_view attributes);

/// Draws the text of each element as that is made, so elements must be made in reading order, as they are in a braced
/// list.
class TaggedPdf {
 public:
  /// `pageEntries` stand in the dictionary of the first page.
  explicit TaggedPdf(std::string pageEntries = "") { NewPage(std::move(pageEntries)); }

  /// An element whose content is `text` on a line of its own. `text` is the inside of a PDF string.
  Element Line(std::string type, std::string_view text, std::string entries = "");
  /// The same, but going on right behind the text before.
  Element Inline(std::string type, std::string_view text, std::string entries = "");
  /// The same, with its baseline beginning at (x, y).
  Element At(double x, double y, std::string type, std::string_view text, std::string entries = "");
  /// An element whose content is these operators.
  Element Drawing(std::string type, std::string_view operators, std::string entries = "");

  /// For the text to come: a font of `PdfBuilder` with its size, and a colour's three components.
  TaggedPdf& Font(std::string fontAndSize, std::string rgb = "0 0 0");
  TaggedPdf& NewPage(std::string entries = "");

  /// For further objects, and for entries of the catalog and the trailer.
  PdfBuilder& builder() { return builder_; }
  /// The document with `elements` below its Document element. `rootEntries` stand in the root of its structure tree.
  PdfBuilder Tagged(const Elements& elements, std::string_view rootEntries = "") const;
  PdfBuilder Untagged() const;

 private:
  struct Page {
    std::string entries;
    std::string content;
    int nextMcid = 0;
  };

  Element Mark(std::string type, const std::string& operators, std::string entries);
  std::string Show(std::string_view text) const;

  PdfBuilder builder_;
  std::vector<Page> pages_;
  std::string font_ = "/F1 10";
  std::string color_ = "0 0 0";
  double baseline_ = 0;
  bool inText_ = false;
};
