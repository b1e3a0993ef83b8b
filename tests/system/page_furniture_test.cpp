// What belongs to the page and not to its text, through the commands a user runs on a file without tags.

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/abiword.h"
#include "tests/support/office.h"
#include "tests/support/pdf_builder.h"

namespace {

using testing::IsEmpty;

std::vector<std::string> WordsOf(const std::string& text) {
  std::istringstream words(text);
  return {std::istream_iterator<std::string>(words), {}};
}

std::string Text(double x, double y, const std::string& text, const std::string& font = "/F1 10") {
  return "BT " + font + " Tf " + std::to_string(x) + " " + std::to_string(y) + " Td (" + text + ") Tj ET\n";
}

/// Three pages set as a book's proofs: a running head, a folio, and each line numbered in the margin. The words of
/// the text alone are in `words`.
PdfBuilder Proofs(std::vector<std::string>& words) {
  const std::string fonts =
      "/Resources << /Font << /F1 << /Subtype /Type1 /BaseFont /Times-Roman >> "
      "/F2 << /Subtype /Type1 /BaseFont /Helvetica >> >> >>";
  PdfBuilder pdf;
  int number = 0;
  for (int page = 0; page < 3; ++page) {
    std::string content = Text(72, 760, "A Harbour Chronicle", "/F2 9") + Text(300, 40, std::to_string(page + 17));
    for (int line = 0; line < 12; ++line) {
      ++number;
      const std::string shown = "tide and wind bring boats home to the quay at dusk while the gulls cry" +
                                std::string(line % 4 == 3 ? " loudly." : "");
      // Flush right, as line numbers are set.
      content += Text(number < 10 ? 49 : 44.5, 720 - 13.0 * line, std::to_string(number), "/F2 8");
      content += Text(72, 720 - 13.0 * line, shown);
      for (std::string& word : WordsOf(shown)) words.push_back(word);
    }
    pdf.AddPage(content, fonts);
  }
  return pdf;
}

TEST(PageFurniture, StaysOutOfTheTextAndOfTheReflowedPagesAndRefusesNone) {
  const TempFolder folder;
  std::vector<std::string> words;
  const std::string pdf = folder.Write("proofs.pdf", Proofs(words).Bytes());

  for (const char* extension : {"rtf", "txt"}) {
    SCOPED_TRACE(extension);
    const std::string exported = folder / (std::string("proofs.") + extension);
    const ProgramResult result = RunProgram({ProgramPath("kxhost"), "export", pdf, exported});
    ASSERT_EQ(result.status, 0) << result.err;
    std::string text = ReadFile(std::string(extension) == "rtf" ? OfficeConvert(folder, exported, "txt") : exported);
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    EXPECT_EQ(WordsOf(text), words);
  }

  const std::string narrow = folder / "narrow.pdf";
  const ProgramResult result = RunProgram({ProgramPath("kxhost"), "reflow", pdf, narrow, "--width", "240"});
  ASSERT_EQ(result.status, 0);
  EXPECT_THAT(result.err, IsEmpty()) << "no page is refused";
  EXPECT_EQ(WordsOf(RunProgram({"pdftotext", narrow, "-"}).out), words);
}

/// A page's content, and the words of its text.
struct Sheet {
  std::string content;
  std::vector<std::string> words;

  void Show(double x, double y, const std::string& text, const std::string& font = "/F1 10") {
    content += Text(x, y, text, font);
    for (std::string& word : WordsOf(text)) words.push_back(std::move(word));
  }
  /// Text that is furniture and not the text's own.
  void Mark(double x, double y, const std::string& text, const std::string& font) { content += Text(x, y, text, font); }
};

constexpr const char* kOrdinals[] = {"first", "second", "third"};

/// Each of these books of three pages keeps the words of its text, and only those, in the accessible text and on the
/// reflowed pages.
TEST(PageFurniture, KeepsTheTextOfPagesThatLookAlike) {
  struct Book {
    const char* name;
    std::function<void(int page, Sheet& sheet)> draw;
  };
  const Book books[] = {
      {"heads whose numbers do not pair up",
       [](int page, Sheet& sheet) {
         const char* heads[] = {"3 4", "#3", "5 6"};
         // Alone in the margin, a number is a folio.
         if (page == 1) {
           sheet.Mark(72, 760, heads[page], "/F1 10");
         } else {
           sheet.Show(72, 760, heads[page]);
         }
         sheet.Show(72, 700, std::string("The text below the head of the ") + kOrdinals[page] + " page");
         sheet.Show(72, 686, std::string("and the ") + kOrdinals[page] + " line of it");
       }},
      {"a grid of labelled swatches",
       [](int page, Sheet& sheet) {
         sheet.Show(72, 760, std::string("The ") + kOrdinals[page] + " sheet of greys", "/F1 14");
         for (int row = 0; row < 4; ++row) {
           for (int column = 0; column < 4; ++column) {
             const double x = 72 + 120.0 * column;
             const double y = 690 - 90.0 * row;
             const std::string grey = "0." + std::to_string(15 + 20 * row + 5 * column);
             sheet.content +=
                 "q " + grey + " g " + std::to_string(x) + " " + std::to_string(y - 60) + " 100 75 re f Q ";
             sheet.Show(x + 8, y, std::string(1, static_cast<char>('A' + column)) + " = " + grey);
           }
         }
       }},
      {"a poem under its title, every fifth line numbered",
       [](int page, Sheet& sheet) {
         const char* things[] = {"hall", "lamps", "street", "gate", "bell", "yard", "roof"};
         sheet.Show(72, 740, std::string("The ") + kOrdinals[page] + " evening at the school", "/F1 16");
         for (int line = 0; line < 12; ++line) {
           const double y = 700 - 14.0 * line;
           if (line % 5 == 4) sheet.Mark(50, y, std::to_string(line + 1), "/F1 7");
           sheet.Show(72, y, std::string("and the school opened its ") + things[(page * 12 + line) % 7]);
         }
       }},
  };
  for (const auto& [name, draw] : books) {
    SCOPED_TRACE(name);
    const TempFolder folder;
    PdfBuilder builder;
    std::vector<std::string> words;
    for (int page = 0; page < 3; ++page) {
      Sheet sheet;
      draw(page, sheet);
      builder.AddPage(sheet.content);
      words.insert(words.end(), sheet.words.begin(), sheet.words.end());
    }
    const std::string pdf = folder.Write("book.pdf", builder.Bytes());

    const std::string text = folder / "book.txt";
    const ProgramResult exported = RunProgram({ProgramPath("kxhost"), "export", pdf, text});
    EXPECT_EQ(exported.status, 0) << exported.err;
    std::string read = ReadFile(text);
    if (read.starts_with("\xEF\xBB\xBF")) read.erase(0, 3);
    EXPECT_EQ(WordsOf(read), words);

    const std::string narrow = folder / "narrow.pdf";
    const ProgramResult reflowed = RunProgram({ProgramPath("kxhost"), "reflow", pdf, narrow, "--width", "240"});
    EXPECT_EQ(reflowed.status, 0) << reflowed.err;
    EXPECT_THAT(reflowed.err, IsEmpty()) << "no page is refused";
    // In the order of drawing, since the reader's own order runs the digits of "3 4" together.
    EXPECT_EQ(WordsOf(RunProgram({"pdftotext", "-raw", narrow, "-"}).out), words);
  }
}

/// A presentation of slides with these `titles` in type of `titleSize`, each with a few points of its own in 24 pt.
std::string Slides(const std::vector<std::string>& titles, std::string_view titleSize) {
  const std::string styles = R"(<style:style style:name="Frame" style:family="presentation">
<style:graphic-properties draw:stroke="none" draw:fill="none"/></style:style>
<style:style style:name="Title" style:family="text"><style:text-properties fo:font-family="'Liberation Sans'"
 fo:font-size=")" + std::string(titleSize) +
                             R"("/></style:style>
<style:style style:name="Point" style:family="text"><style:text-properties fo:font-family="'Liberation Sans'"
 fo:font-size="24pt"/></style:style>)";
  std::string slides;
  const char* things[] = {"nets", "ropes", "sails", "oars", "buoys", "hooks", "lamps"};
  for (size_t slide = 1; slide <= titles.size(); ++slide) {
    std::string points;
    // A slide of a single point has more glyphs in its title than in the point.
    for (size_t point = 0; point < (slide == 3 ? 1 : 2 + slide % 3); ++point) {
      points += R"(<text:list-item><text:p><text:span text:style-name="Point">Mend the )" +
                std::string(things[(slide + point) % 7]) + " before dawn " + std::to_string(point + 1) +
                "</text:span></text:p></text:list-item>";
    }
    slides += R"(<draw:page draw:master-page-name="Default"><draw:frame presentation:style-name="Frame"
 presentation:class="title" svg:x="1.4cm" svg:y="0.6cm" svg:width="25.2cm" svg:height="2.6cm"><draw:text-box>
<text:p><text:span text:style-name="Title">)" +
              titles[slide - 1] + R"(</text:span></text:p></draw:text-box></draw:frame><draw:frame
 presentation:style-name="Frame" presentation:class="outline" svg:x="1.4cm" svg:y="3.7cm" svg:width="25.2cm"
 svg:height="10cm"><draw:text-box><text:list>)" +
              points + "</text:list></draw:text-box></draw:frame></draw:page>\n";
  }
  return FlatPresentation(styles, slides);
}

/// Where `titles` stand in `text`, in order.
std::vector<std::string> TitlesIn(const std::string& text, const std::vector<std::string>& titles) {
  std::vector<std::pair<size_t, std::string>> found;
  for (const std::string& title : titles) {
    for (size_t at = text.find(title); at != std::string::npos; at = text.find(title, at + 1))
      found.emplace_back(at, title);
  }
  std::ranges::sort(found);
  std::vector<std::string> inOrder;
  for (const auto& [at, title] : found) inOrder.push_back(title);
  return inOrder;
}

/// A title numbered as those of the slides around it is the slide's, not a running head: where it is set larger than
/// the text, and where it is set in the size of the text among titles that read otherwise.
TEST(PageFurniture, LeavesTheTitlesOfSlidesThatAreNumberedAlikeInTheText) {
  std::vector<std::string> numbered;
  for (int slide = 1; slide <= 8; ++slide) numbered.push_back("Options (" + std::to_string(slide) + ")");
  const struct {
    std::vector<std::string> titles;
    std::string_view size;
  } decks[] = {
      {numbered, "40pt"},
      {{"Harbour", "Boats", "Options (1)", "Options (2)", "Options (3)", "Crews", "Tides", "Summary"}, "24pt"},
  };
  for (const auto& [titles, size] : decks) {
    SCOPED_TRACE(titles[0] + " in " + std::string(size));
    const TempFolder folder;
    const std::string pdf = OfficePdf(folder, "slides.fodp", Slides(titles, size), Tagging::kUntagged);
    const std::string text = folder / "slides.txt";
    const ProgramResult exported = RunProgram({ProgramPath("kxhost"), "export", pdf, text});
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(TitlesIn(ReadFile(text), titles), titles);
    const std::string rtf = folder / "slides.rtf";
    const ProgramResult written = RunProgram({ProgramPath("kxhost"), "export", pdf, rtf});
    ASSERT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(TitlesIn(ReadFile(OfficeConvert(folder, rtf, "txt")), titles), titles) << "LibreOffice";
    EXPECT_EQ(TitlesIn(ReadFile(AbiWordConvert(folder, rtf, "txt")), titles), titles) << "AbiWord";
  }
}

}  // namespace
