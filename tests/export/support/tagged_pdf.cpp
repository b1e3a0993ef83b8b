/*
 * Writes page content as PDF operators and returns elements that refer to it by marked-content
 * number. Line, Inline, At and Drawing all end in Mark, which appends to the last page. They share
 * inText_, which tells whether a text object is open there, and baseline_, from which the next
 * line is placed. Tagged and Untagged build from copies, so drawing can go on afterwards.
 */
#include "tests/export/support/tagged_pdf.h"

#include <utility>

namespace {

constexpr double kLeftMargin = 72;
constexpr double kFirstBaseline = 720;
constexpr double kLineDistance = 20;

}  // namespace

Element Group(std::string type, Elements kids, std::string entries) {
  // Read before the kids are moved away. A group without kids counts as on page 0.
  const int page = kids.empty() ? 0 : kids.front().page;
  return {.type = std::move(type), .kids = std::move(kids), .entries = std::move(entries), .page = page};
}

std::string Attributes(std::string_view owner, std::string_view attributes) {
  return "/A << /O /" + std::string(owner) + " " + std::string(attributes) + " >> ";
}

Element TaggedPdf::Line(std::string type, std::string_view text, std::string entries) {
  // The first line of a page stands at 720 and the next at 700. After At with y = 300, it would be
  // 280.
  return At(kLeftMargin, baseline_ - kLineDistance, std::move(type), text, std::move(entries));
}

Element TaggedPdf::Inline(std::string type, std::string_view text, std::string entries) {
  // With no text object open, as after a drawing or on a new page, there is no text to follow.
  if (!inText_) return Line(std::move(type), text, std::move(entries));
  return Mark(std::move(type), Show(text), std::move(entries));
}

Element TaggedPdf::At(double x, double y, std::string type, std::string_view text, std::string entries) {
  if (!std::exchange(inText_, true)) pages_.back().content += "BT\n";
  baseline_ = y;
  const std::string position = "1 0 0 1 " + std::to_string(x) + " " + std::to_string(y) + " Tm ";
  return Mark(std::move(type), position + Show(text), std::move(entries));
}

Element TaggedPdf::Drawing(std::string type, std::string_view operators, std::string entries) {
  // Path operators may not stand inside a text object, so it is closed first; the next text opens
  // another.
  if (std::exchange(inText_, false)) pages_.back().content += "ET\n";
  return Mark(std::move(type), "q " + std::string(operators) + " Q", std::move(entries));
}

TaggedPdf& TaggedPdf::Font(std::string fontAndSize, std::string rgb) {
  font_ = std::move(fontAndSize);
  color_ = std::move(rgb);
  return *this;
}

TaggedPdf& TaggedPdf::NewPage(std::string entries) {
  if (std::exchange(inText_, false)) pages_.back().content += "ET\n";
  pages_.push_back({std::move(entries)});
  // One line too high, because Line steps down before it draws.
  baseline_ = kFirstBaseline + kLineDistance;
  return *this;
}

PdfBuilder TaggedPdf::Tagged(const Elements& elements, std::string_view rootEntries) const {
  PdfBuilder pdf = Untagged();
  pdf.Tag(elements, rootEntries);
  return pdf;
}

PdfBuilder TaggedPdf::Untagged() const {
  PdfBuilder pdf = builder_;
  for (const Page& page : pages_) {
    // Only the last page can still have its text object open, since NewPage closes it on the
    // others.
    pdf.AddPage(page.content + (inText_ && &page == &pages_.back() ? "ET\n" : ""), page.entries);
  }
  return pdf;
}

Element TaggedPdf::Mark(std::string type, const std::string& operators, std::string entries) {
  Page& page = pages_.back();
  // Numbers start at 0 on each page, so an element needs its page as well to find its content.
  const int mcid = page.nextMcid++;
  page.content += "/" + type + " << /MCID " + std::to_string(mcid) + " >> BDC " + operators + " EMC\n";
  return {.type = std::move(type),
          .mcids = {mcid},
          .entries = std::move(entries),
          .page = static_cast<int>(pages_.size()) - 1};
}

// The text goes in unescaped, so callers must escape parentheses and backslashes themselves.
std::string TaggedPdf::Show(std::string_view text) const {
  return color_ + " rg " + font_ + " Tf (" + std::string(text) + ") Tj";
}
