/*
 * Builds a one-page tagged document from a Source, reflows it through the host, and reads the
 * result back by interpreting the page's content again. Refusal() is the step that the others rest
 * on: it sets the view that page() and view() use, so it or Reflow() has to run first. Words()
 * rebuilds words from glyph positions, and Find() and Lines() work on its sorted list. The free
 * functions at the end write the content and attribute strings that the tests join together.
 */
#include "tests/reflow/layout/layout_test.h"

#include <algorithm>
#include <cmath>

#include "host/pdf/content/interpreter.h"
#include "host/viewer/reflow.h"

namespace {

// In points. It absorbs the rounding of numbers written to the content, both for baselines that
// should be equal and for the edges of boxes.
constexpr double kTolerance = 0.05;

}  // namespace

// Takes the builder by value, so a caller's builder with extra objects can be passed to several
// calls without collecting pages.
std::string LayoutTest::Refusal(const Source& source, PdfBuilder pdf) {
  pdf.AddPage(source.content,
              "/Resources << /Font << /C << /Type /Font /Subtype /Type1 /BaseFont /Courier "
              "/Encoding /WinAnsiEncoding >> " +
                  source.fonts + " >> " + source.resources + " >> " + source.pageEntries);
  pdf.Tag(source.elements);
  pdf.AddToCatalog("/MarkInfo << /Marked true " + source.markInfo + " >>");
  view_ = &ShowPdf(pdf);
  const host::ReflowOutcome outcome = host::ReflowPage(*view_, 0, source.width);
  // A refusal without a reason must not look like success, for which the empty string stands.
  return outcome.reflowed || !outcome.reason.empty() ? outcome.reason : "no reason";
}

void LayoutTest::Reflow(const Source& source, PdfBuilder pdf) { EXPECT_EQ(Refusal(source, std::move(pdf)), ""); }

std::vector<Word> LayoutTest::Words() const {
  const host::PageContent content = host::InterpretPage(page());
  std::vector<Word> words;
  for (const host::Glyph& glyph : content.glyphs) {
    if (content.IsBlank(glyph)) continue;
    // A glyph continues the word when it starts within 1 of the last one's end on the same
    // baseline. A skipped blank leaves a gap of 6 at 10 points, and so ends the word; a raised
    // character begins a word of its own.
    const bool goesOn = !words.empty() && std::abs(words.back().right - glyph.start) < 1 &&
                        std::abs(words.back().baseline - glyph.baseline) < kTolerance;
    if (!goesOn)
      words.push_back({.left = glyph.start, .baseline = glyph.baseline, .size = content.PlaceOf(glyph).size});
    // Whatever lies outside ASCII becomes one '~' for each UTF-16 unit, which keeps the texts
    // comparable as plain strings.
    for (const char16_t unit : content.TextOf(glyph)) words.back().text += unit < 0x80 ? static_cast<char>(unit) : '~';
    words.back().right = glyph.end;
  }
  // Baselines are rounded to quarter points before comparing, so that tiny differences do not
  // upset the order from left to right.
  std::ranges::stable_sort(words, {},
                           [](const Word& word) { return std::pair(-std::round(word.baseline * 4), word.left); });
  return words;
}

// Matches whole words only. On failure the test goes on with a Word of zeros, so later
// expectations may fail as well.
Word LayoutTest::Find(std::string_view text) const {
  const std::vector<Word> words = Words();
  const auto found = std::ranges::find(words, text, &Word::text);
  if (found != words.end()) return *found;
  ADD_FAILURE() << "no word " << text << " in " << testing::PrintToString(Lines());
  return {};
}

Texts LayoutTest::Lines() const {
  Texts lines;
  double baseline = 0;
  for (const Word& word : Words()) {
    // Each word is compared with the one before it, and a drop of more than 0.5 starts a line.
    // Text raised by 2 thus counts as a line above its neighbours.
    if (lines.empty() || baseline - word.baseline > 0.5) {
      lines.push_back(word.text);
    } else {
      lines.back() += " " + word.text;
    }
    baseline = word.baseline;
  }
  return lines;
}

std::vector<host::Rect> LayoutTest::Drawings() const {
  std::vector<host::Rect> boxes;
  for (const host::Drawing& drawing : host::InterpretPage(page()).drawings) boxes.push_back(drawing.box);
  return boxes;
}

std::string Marked(int mcid, std::string_view content) {
  return "/P << /MCID " + std::to_string(mcid) + " >> BDC " + std::string(content) + " EMC\n";
}

// Starts at x 50, and 14 lower for each number: sequence 0 at 700, sequence 3 at 658.
std::string Shown(int mcid, std::string_view operators) {
  return Marked(mcid, "BT /C 10 Tf 50 " + std::to_string(700 - 14 * mcid) + " Td " + std::string(operators) + " ET");
}

// The text is not escaped, so parentheses in it have to balance.
std::string Plain(int mcid, std::string_view text) { return Shown(mcid, "(" + std::string(text) + ") Tj"); }

std::string Layout(std::string_view attributes) { return "/A << /O /Layout " + std::string(attributes) + " >>"; }

testing::Matcher<host::Rect> IsRect(double x0, double y0, double x1, double y1) {
  const auto near = [](double value) { return testing::DoubleNear(value, kTolerance); };
  return testing::FieldsAre(near(x0), near(y0), near(x1), near(y1));
}

// GoogleTest finds this by the namespace of its argument, which is why it has to be in host.
void host::PrintTo(const Rect& rect, std::ostream* out) {
  *out << "[" << rect.x0 << " " << rect.y0 << " " << rect.x1 << " " << rect.y1 << "]";
}
