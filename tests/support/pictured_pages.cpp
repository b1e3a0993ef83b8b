/*
 * Draws pages that consist of pictures, with sizes and positions computed so that the layout is
 * the same on each run. A drawing and a photograph sheet hold few image objects and paint them
 * many times through a transformation matrix, whereas each scanned page gets an image of its own.
 * The images are raw samples, without a compression filter, and the finished builder is returned
 * so that a test can still add to it.
 */
#include "tests/support/pictured_pages.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace {

// The lettering's pitch, in points.
constexpr double kLetterPitch = 6;
// A letter is 5 by 7 points, so the pitches leave 1 point between letters and 3 between lines.
constexpr double kLinePitch = 10;
// A blank of one letter's pitch follows each word, so a full line of 50 letters starts its last
// one 6 * (49 + 9) = 348 points from the left.
constexpr int kLettersInWord = 5;
constexpr int kWordsInLine = 10;

/// Letters of five by seven dots, drawn at the top left of a stencil of seven by ten pixels.
struct Letter {
  char name;
  std::array<std::string_view, 7> rows;
};

constexpr Letter kLetters[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
};

/// A stencil paints where its samples are 0; each row of seven fills a byte.
std::string StencilOf(const Letter& letter) {
  // Ten rows of one byte each, at first all ones, which paints nothing. The letter fills rows 1 to
  // 7 and leaves the others blank.
  std::string samples(10, '\xFF');
  for (size_t row = 0; row < letter.rows.size(); ++row) {
    unsigned bits = 0xFF;
    for (size_t column = 0; column < letter.rows[row].size(); ++column) {
      // The shift by one more than the column leaves the first pixel blank. A row "#####" clears
      // the bits 0x7C and gives 0x83; the lowest bit is padding, as a row has seven pixels.
      if (letter.rows[row][column] == '#') bits &= ~(0x80U >> (column + 1));
    }
    samples[row + 1] = static_cast<char>(bits);
  }
  return samples;
}

// to_string writes six decimals, of which the trailing zeros go: "200.500000" becomes "200.5". The
// search stops at the point at the latest, so the zeros of a whole number such as 2140 stay.
std::string Number(double value) {
  std::string text = std::to_string(value);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

// Each letter's stencil is stored once, under the letter as its resource name, and painted again
// for each place where it occurs.
PdfBuilder LetteredDrawing(int letters) {
  PdfBuilder pdf;
  std::string stencils;
  for (const Letter& letter : kLetters) {
    stencils +=
        std::string("/") + letter.name + " " +
        pdf.AddStream(StencilOf(letter),
                      "/Type /XObject /Subtype /Image /Width 7 /Height 10 /ImageMask true /BitsPerComponent 1") +
        " ";
  }
  const host::Rect& frame = kLetteredFrame;
  std::string content = "0.8 w " + Number(frame.x0) + " " + Number(frame.y0) + " " + Number(frame.Width()) + " " +
                        Number(frame.Height()) + " re S\n";
  // The title block, ruled, in the lower right corner.
  content += "396 84 168 60 re S 396 114 m 564 114 l S 480 84 m 480 114 l S\n";
  const double left = frame.x0 + 36;
  const double top = frame.y1 - 36;
  for (int index = 0; index < letters; ++index) {
    const int line = index / (kLettersInWord * kWordsInLine);
    const int inLine = index % (kLettersInWord * kWordsInLine);
    const double x = left + kLetterPitch * (inLine + inLine / kLettersInWord);
    const double y = top - kLinePitch * line;
    // Steps of 7 through eight letters meet each of them before one repeats, as 7 and 8 have no
    // common factor: A, T, O, N and so on. Adding the line shifts the sequence.
    const char name = kLetters[(index * 7 + line) % std::size(kLetters)].name;
    // An image fills the unit square, so the matrix gives its size in points and its lower left
    // corner.
    content += "q 5 0 0 7 " + Number(x) + " " + Number(y) + " cm /" + name + " Do Q\n";
  }
  pdf.AddPage(content, "/Resources << /XObject << " + stencils + ">> >>");
  return pdf;
}

PdfBuilder PhotographSheet(int count, bool framed) {
  constexpr int kInRow = 42;
  // Rounds up, so that a last row that is not full counts: 42 photographs take one row, 43 take
  // two.
  const int rows = (count + kInRow - 1) / kInRow;
  // A photograph and its gap take 50 points across and 40 down, and the margins 40 in all: the
  // sheet is 2140 wide, and 120 high with two rows.
  const double width = 50.0 * kInRow + 40;
  const double height = 40.0 * rows + 40;
  PdfBuilder pdf;
  const auto photograph = pdf.AddStream(std::string("\x20\x90\xC0\x60", 4),
                                        "/Type /XObject /Subtype /Image /Width 2 /Height 2 /BitsPerComponent 8 "
                                        "/ColorSpace /DeviceGray");
  std::string content = framed ? "10 10 " + Number(width - 20) + " " + Number(height - 20) + " re S\n" : "";
  for (int index = 0; index < count; ++index) {
    // The last photograph of a row ends at 25 + 50 * 41 + 40 = 2115, which leaves 25 points on the
    // right as on the left. The lowest row stands at y = 20, clear of the frame at 10.
    const double x = 25 + 50.0 * (index % kInRow);
    const double y = height - 60 - 40.0 * (index / kInRow);
    content += "q 40 0 0 30 " + Number(x) + " " + Number(y) + " cm /P Do Q\n";
  }
  // The page's own media box and resources take the place of those inherited from the page tree.
  pdf.AddPage(content, "/MediaBox [0 0 " + Number(width) + " " + Number(height) + "] /Resources << /XObject << /P " +
                           photograph + " >> >>");
  return pdf;
}

PdfBuilder ScannedPages(int count) {
  // A pixel for every six points of the page, which is the default's, and a line of type every four, two pixels high.
  constexpr int kWidth = 102;
  // 102 by 132 pixels at six points each make the 612 by 792 points of the page.
  constexpr int kHeight = 132;
  constexpr int kMargin = 12;
  // In pixels, and hides the constant of the same name above, which is in points.
  constexpr int kLinePitch = 4;
  PdfBuilder pdf;
  for (int page = 0; page < count; ++page) {
    std::string samples(static_cast<size_t>(kWidth) * kHeight, '\xF0');
    for (int line = kMargin; line + kMargin < kHeight; line += kLinePitch) {
      const int end = kWidth - kMargin - (7 * (line + page)) % 30;
      for (int row = line; row < line + kLinePitch / 2; ++row) {
        std::fill_n(samples.begin() + row * kWidth + kMargin, end - kMargin, '\x20');
      }
    }
    const auto scan =
        pdf.AddStream(samples, "/Type /XObject /Subtype /Image /Width " + std::to_string(kWidth) + " /Height " +
                                   std::to_string(kHeight) + " /ColorSpace /DeviceGray /BitsPerComponent 8");
    pdf.AddPage("q 612 0 0 792 0 0 cm /Scan Do Q", "/Resources << /XObject << /Scan " + scan + " >> >>");
  }
  return pdf;
}
