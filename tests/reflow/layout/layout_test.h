// Reflows a small tagged page, and reads back what it then draws.
#pragma once

#include <gmock/gmock.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/documents.h"
#include "tests/support/host_test.h"

using Element = PdfBuilder::Element;
using Texts = std::vector<std::string>;

/// Glyphs that follow each other without a gap.
struct Word {
  std::string text;
  double left = 0;
  double right = 0;
  double baseline = 0;
  double size = 0;
};

/// Text is in Courier at 10 points, named /C: a character is 6 wide, and a line 12 high.
class LayoutTest : public PlugInTest {
 protected:
  // The column at the default width, which has room for 33 characters.
  static constexpr double kWidth = 232;
  static constexpr double kLeft = 16;
  static constexpr double kRight = 216;
  static constexpr double kTop = 776;
  static constexpr double kLine = 12;

  struct Source {
    std::string content;
    std::vector<Element> elements;
    std::string pageEntries;
    std::string resources;  ///< Beside the fonts.
    std::string fonts;      ///< Beside /C.
    std::string markInfo;   ///< Beside /Marked.
    double width = kWidth;
  };

  /// Why the page was refused; empty when it was reflowed. `pdf` may hold objects that `source` refers to.
  std::string Refusal(const Source& source, PdfBuilder pdf = {});
  /// Fails the test when the page is refused.
  void Reflow(const Source& source, PdfBuilder pdf = {});

  host::Page& page() const { return view_->document.PageAt(0); }
  host::View& view() const { return *view_; }

  /// From the top down, and then from left to right.
  std::vector<Word> Words() const;
  /// The first such word.
  Word Find(std::string_view text) const;
  /// The words of each baseline, with one blank between them.
  Texts Lines() const;
  /// The boxes of the paths, images and shadings, in the order of their drawing.
  std::vector<host::Rect> Drawings() const;

 private:
  host::View* view_ = nullptr;
};

/// The sequence `mcid`.
std::string Marked(int mcid, std::string_view content);
/// A sequence with a text object that starts on a line of its own, and goes on with `operators`.
std::string Shown(int mcid, std::string_view operators);
/// The same, for one plain string.
std::string Plain(int mcid, std::string_view text);
/// The /A entry with these layout attributes.
std::string Layout(std::string_view attributes);

testing::Matcher<host::Rect> IsRect(double x0, double y0, double x1, double y1);

namespace host {
void PrintTo(const Rect& rect, std::ostream* out);
}
