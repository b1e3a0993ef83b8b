// Lists of pages without tags, as tag inference finds them and both readers draw the export.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/export/support/drawn_lists.h"
#include "tests/export/support/export_test.h"
#include "tests/support/abiword.h"
#include "tests/support/browser.h"
#include "tests/support/office.h"
#include "tests/support/tex.h"

namespace {

// One text object of a PDF content stream. Each has its own BT and ET, so the position counts from
// the page's origin and not from the text before. The text goes into the PDF string as it is,
// which lets callers pass octal escapes such as "\\225" but means that parentheses would need
// escaping.
std::string Text(double x, double y, const std::string& text, const std::string& font = "/F1 11") {
  return "BT " + font + " Tf " + std::to_string(x) + " " + std::to_string(y) + " Td (" + text + ") Tj ET\n";
}

// Lays out a page from top to bottom and notes on the way which list items a reader should draw.
// `Item` and `Paragraph` add to `content_` and lower `baseline_`; the test puts `content_` on a
// page, exports it, and `ExpectDrawnAsShown` compares the readers' drawings with `shown_`. Tests
// whose PDF comes from another program fill `shown_` by hand.
class UntaggedLists : public ExportTest {
 protected:
  /// An item whose label and text a tab parts, one line below the one before.
  void Item(int depth, const std::string& label, const std::string& text, const std::string& font = "/F1 11") {
    // Each level is 20 points further in, and the text is 20 points right of its label. A label of
    // depth 1 therefore stands at 92, exactly below the text of depth 0.
    const double x = 72 + 20.0 * depth;
    baseline_ -= 16;
    content_ += Text(x, baseline_, label, font) + Text(x + 20, baseline_, text);
    // Only the first word is kept to find the item by, so it should be unlike the other words of
    // the page. The label is kept as it was passed, so one written as an escape has to be replaced
    // before the comparison.
    shown_.push_back({label, text.substr(0, text.find(' ')), depth});
  }

  void Paragraph(const std::string& text) {
    // The gap is wider than the 16 points between items. From 760 the paragraph stands at 732, the
    // baseline is left at 720, and the next item stands at 704.
    baseline_ -= 28;
    content_ += Text(72, baseline_, text);
    baseline_ -= 12;
  }

  /// Both readers draw the RTF's lists as the page showed them.
  void ExpectDrawnAsShown(const std::string& rtf) {
    // The readers are separate programs that take a file, so the RTF is written out first. Each
    // block limits its trace to its own reader, so that a failure names the right one.
    const std::string file = folder().Write("lists.rtf", rtf);
    {
      SCOPED_TRACE("LibreOffice");
      ExpectListDrawn(OfficeConvert(folder(), file, "pdf"), shown_);
    }
    {
      SCOPED_TRACE("AbiWord");
      ExpectListDrawn(AbiWordConvert(folder(), file, "pdf"), shown_);
    }
  }

  // Content stream of the page being laid out. A test with a second page has to empty it in
  // between.
  std::string content_;
  // Height of the last line set, in points from the bottom of the page. It has to go back to 760
  // for a new page, or the text would go on from where the last page ended.
  double baseline_ = 760;
  // Expected items in reading order, across all pages of the document.
  std::vector<ShownItem> shown_;
};

TEST_F(UntaggedLists, AreWrittenAsListsThatBothReadersNestAsThePageDid) {
  Paragraph("A list nested three deep, a list in roman numerals and a list that starts at 4.");
  Item(0, "1.", "one thing to say");
  Item(1, "a.", "apple tree");
  Item(1, "b.", "berry bush");
  Item(2, "i.", "ivy leaf");
  Item(2, "ii.", "ink spot");
  Item(1, "c.", "cherry pit");
  Item(0, "2.", "two things");
  Paragraph("Then the parts of the plan.");
  Item(0, "I.", "north part");
  Item(0, "II.", "south part");
  Paragraph("And the rest of the steps.");
  Item(0, "4.", "fourth step");
  Item(0, "5.", "later step");
  PdfBuilder pdf;
  // The exchange hands over the first page's content and leaves the member empty for the second,
  // while `shown_` keeps its items, since the readers draw both pages.
  pdf.AddPage(std::exchange(content_, {}));
  // The list goes on at the top of the next page.
  baseline_ = 760;
  Item(0, "6.", "last step");
  // A number at the start of a line, without a label's full stop, must not open a list.
  Paragraph("2024 was a dry year, and this sentence is no item of a list.");
  pdf.AddPage(content_);
  const std::string rtf = Export(pdf);
  // The second arabic list must keep its start at 4 and not count from 1.
  EXPECT_THAT(rtf, HasSubstr("\\levelstartat4"));
  // One list across the page break.
  const RtfDocument read(rtf);
  // "ls" is the list that a paragraph belongs to, and 0 means none. This check has to go with the
  // next one, because two paragraphs outside of lists would also be equal.
  EXPECT_NE(read.RunOf("last step")["ls"], 0);
  EXPECT_EQ(read.RunOf("last step")["ls"], read.RunOf("fourth step")["ls"]);
  EXPECT_THAT(rtf, HasSubstr("2024 was a dry year"));
  ExpectDrawnAsShown(rtf);
}

/// Lines as long as the measure, with a word of their own at their start, which end within their sentence.
std::string FullLine(const std::string& first) {
  // There is no full stop at the end, so that the line after it reads as the rest of the same
  // sentence.
  return first + " beke nuvidave gutate nipa vido beteki teto sitadesa leta vadipuvo relubutu over";
}

TEST_F(UntaggedLists, HangTheFurtherLinesOfAnItemAtItsText) {
  Paragraph(FullLine("Before"));
  // "\\225" is the octal escape that the page's font shows as a bullet. Two kinds of label are
  // used, so that the hanging indent is checked for bullets and for letters.
  const std::pair<const char*, const char*> items[] = {
      {"\\225", "alder"}, {"\\225", "birch"}, {"a.", "cedar"}, {"b.", "dogwood"}};
  for (const auto& [label, word] : items) {
    // A paragraph parts the bullets from the letters, so that the page shows two lists.
    if (std::string_view(label) == "a.") Paragraph("Then a list in letters.");
    Item(0, label, FullLine(word));
    // The further line starts at 92, where `Item` set the text of depth 0 (72 + 20), and not at
    // the label. The baseline follows it down, so that the next item is 16 points below this line
    // and not on top of it.
    content_ += Text(92, baseline_ - 13, "and its last words.");
    baseline_ -= 13;
  }
  Paragraph("After the list.");
  // The readers draw the bullet character itself, so the escape is replaced in what is expected.
  for (ShownItem& item : shown_) item.label = item.label == "\\225" ? "\u2022" : item.label;
  PdfBuilder pdf;
  pdf.AddPage(content_);
  const std::string file = folder().Write("hanging.rtf", Export(pdf));
  for (const auto& [reader, drawn] : {std::pair("LibreOffice", OfficeConvert(folder(), file, "pdf")),
                                      std::pair("AbiWord", AbiWordConvert(folder(), file, "pdf"))}) {
    SCOPED_TRACE(reader);
    ExpectListDrawn(drawn, shown_);
    // The readers' margin is the page's, and the page set each item's text 20 points in.
    const std::vector<DrawnLine> lines = DrawnLines(drawn);
    for (const auto& [label, word] : items) {
      SCOPED_TRACE(word);
      // Finds the drawn line that holds the item's own word; the line right after it is the item's
      // further line.
      const auto line = std::ranges::find_if(lines, [&](const DrawnLine& words) {
        return std::ranges::any_of(words, [&](const auto& drawnWord) { return drawnWord.second == word; });
      });
      // The further line has to exist before its first word is read below.
      ASSERT_LT(line + 1, lines.end());
      // A further line that fell back to the label would begin near 72, well outside of the
      // tolerance of 2 points.
      EXPECT_NEAR((line + 1)->begin()->first, 92, 2);
    }
  }
}

TEST_F(UntaggedLists, TakeTheRestOfAnItemThatAPageBreakSplitsIntoIt) {
  Paragraph(FullLine("Before"));
  Item(0, "1.", "one thing.");
  // The item fills its line and ends without a full stop at the foot of the page, so nothing on
  // the first page closes it.
  Item(0, "2.", FullLine("second"));
  PdfBuilder pdf;
  pdf.AddPage(std::exchange(content_, {}));
  // The rest of the item, and an item after it, at the top of the next page.
  baseline_ = 760;
  // Set with `Text` and not `Item`: it has no label and must not be expected as an item. It stands
  // at the indent of the item's text, which is what ties it to the item before the break.
  content_ += Text(92, baseline_, "onto the next page.");
  Item(0, "3.", "third thing.");
  Paragraph("After the list.");
  pdf.AddPage(content_);
  const std::string rtf = Export(pdf);
  const RtfDocument read(rtf);
  // Both parts have to be one paragraph, joined by a single blank in place of the page break.
  EXPECT_THAT(read.Texts(), testing::Contains(testing::EndsWith("relubutu over onto the next page.")));
  EXPECT_NE(read.RunOf("third")["ls"], 0);
  // The item after the split belongs to the same list as the first, so its number 3 goes on from
  // there.
  EXPECT_EQ(read.RunOf("third")["ls"], read.RunOf("one")["ls"]);
  ExpectDrawnAsShown(rtf);
}

TEST_F(UntaggedLists, ReadTheBulletsOfAFontWithoutUnicodeAsBullets) {
  // As a TeX article sets them: a glyph of a math font that only its name tells, hung left of the text.
  PdfBuilder pdf;
  // The glyph is a filled square of 300 units within a width of 500, which at 11 points advances
  // 5.5 points. It is added before the page, because the font dictionary below needs its
  // reference.
  const PdfBuilder::Ref dot = pdf.AddStream("500 0 100 150 400 450 d1 100 150 300 300 re f");
  // The encoding maps code 15 to the glyph name "bulletmath", and the font has no ToUnicode map.
  // The name is thus the only thing that tells which character is meant.
  const std::string font =
      "/F9 << /Type /Font /Subtype /Type3 /FontBBox [0 0 500 500] /FontMatrix [0.001 0 0 0.001 "
      "0 0] /CharProcs << /bulletmath " +
      dot +
      " >> /Encoding << /Type /Encoding /Differences [15 /bulletmath] >> /FirstChar 15 "
      "/LastChar 15 /Widths [500] /Resources << >> >>";
  Paragraph("Some text before the points of the article.");
  // "\\017" is octal for 15, the one code that the font encodes. Only the label uses /F9; the
  // item's text stays in /F1.
  Item(0, "\\017", "opening point", "/F9 11");
  Item(1, "\\017", "nested point", "/F9 11");
  Item(0, "\\017", "closing point", "/F9 11");
  // The document ends in a nested item.
  Item(1, "\\017", "parting point", "/F9 11");
  // The code in the page's font means nothing to a reader of the export, so each label is expected
  // as a real bullet.
  for (ShownItem& item : shown_) item.label = "\u2022";
  // The page names both fonts itself: /F9 for the labels, and /F1 because `Text` uses it by
  // default.
  pdf.AddPage(content_,
              "/Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> " + font + " >> >>");
  EXPECT_THAT(Export(pdf, "txt"), HasSubstr("\u2022 opening point"));
  ExpectDrawnAsShown(Export(pdf));
}

TEST_F(UntaggedLists, ReadTheSymbolBulletsOfSlidesAsBullets) {
  // One slide with a title and an outline, whose second item holds a nested list, so that bullets
  // of two levels are read.
  const std::string pdf = OfficePdf(folder(), "slides.fodp", FlatPresentation("", R"(<draw:page draw:name="one">
<draw:frame presentation:class="title" svg:x="2cm" svg:y="1cm" svg:width="24cm" svg:height="3cm">
<draw:text-box><text:p>Plans for the year</text:p></draw:text-box></draw:frame>
<draw:frame presentation:class="outline" svg:x="2cm" svg:y="5cm" svg:width="24cm" svg:height="12cm"><draw:text-box>
<text:list><text:list-item><text:p>Gauges along the river</text:p></text:list-item>
<text:list-item><text:p>Maps of every station</text:p><text:list><text:list-item><text:p>Posted each morning</text:p>
</text:list-item><text:list-item><text:p>Kept for a year</text:p></text:list-item></text:list></text:list-item>
<text:list-item><text:p>Walks on the banks</text:p></text:list-item></text:list>
</draw:text-box></draw:frame>
</draw:page>)"),
                                    Tagging::kUntagged);
  host::Document& document = OpenPdfFile(pdf);
  ASSERT_EQ(Save(document, "txt"), KVConversionStatus::kSuccess);
  const std::string text = ReadFile(Target("txt"));
  EXPECT_THAT(text, HasSubstr("\u2022 Gauges along the river"));
  // U+F095 is in the private use area, where a symbol font's codes have no common meaning. It must
  // come out as a bullet and not be passed through.
  EXPECT_THAT(text, Not(HasSubstr("\uF095")));
  ASSERT_EQ(Save(document, "rtf"), KVConversionStatus::kSuccess);
  // The page was not laid out by `Item`, so the expected items are listed by hand: label, first
  // word and depth.
  shown_ = {{"\u2022", "Gauges", 0},
            {"\u2022", "Maps", 0},
            {"\u2022", "Posted", 1},
            {"\u2022", "Kept", 1},
            {"\u2022", "Walks", 0}};
  ExpectDrawnAsShown(ReadFile(Target("rtf")));
}

TEST_F(UntaggedLists, ReadTheShapesThatABrowserDrawsAsBullets) {
  // A browser draws a disc, a ring and a small square before the items of the lists that it nests.
  const std::string pdf = BrowserPdf(folder(), "nested.html", R"(<html><body style="font: 12pt sans-serif">
<p>Before the lists there is a paragraph of running text that says what they hold.</p>
<ul><li>Gauges along the river, which the wardens read each morning and evening of the year, and which they keep
 in the books of the station</li>
<li>Maps of every station<ul><li>Posted each morning</li><li>Kept for a year<ul><li>Bound in leather</li>
<li>Shelved by year</li></ul></li></ul></li>
<li>Walks on the banks</li></ul>
<p>After the lists.</p></body></html>)",
                                     Tagging::kUntagged);
  host::Document& document = OpenPdfFile(pdf);
  ASSERT_EQ(Save(document, "txt"), KVConversionStatus::kSuccess);
  const std::string text = ReadFile(Target("txt"));
  // The text export keeps the three shapes apart as a disc, a ring and a small square, although
  // the page has no characters for them.
  EXPECT_THAT(text, HasSubstr("\u2022 Gauges along the river"));
  EXPECT_THAT(text, HasSubstr("\u25E6 Posted each morning"));
  EXPECT_THAT(text, HasSubstr("\u25AA Bound in leather"));
  ASSERT_EQ(Save(document, "rtf"), KVConversionStatus::kSuccess);
  const std::string rtf = ReadFile(Target("rtf"));
  const RtfDocument read(rtf);
  EXPECT_NE(read.RunOf("Gauges")["ls"], 0);
  // "Walks" comes after two nested levels and must still belong to the list that "Gauges" began.
  EXPECT_EQ(read.RunOf("Walks")["ls"], read.RunOf("Gauges")["ls"]);
  // In the drawn RTF the same bullet is expected at each depth, so here the levels are told by
  // their indents alone.
  shown_ = {{"\u2022", "Gauges", 0}, {"\u2022", "Maps", 0},    {"\u2022", "Posted", 1}, {"\u2022", "Kept", 1},
            {"\u2022", "Bound", 2},  {"\u2022", "Shelved", 2}, {"\u2022", "Walks", 0}};
  ExpectDrawnAsShown(rtf);
}

TEST_F(UntaggedLists, ReadAGlyphThatTellsNothingBeforeEachItemAsABullet) {
  // TeX without the outlines of its fonts draws them from bitmaps, in fonts whose glyph names tell nothing.
  const std::string pdf = TexPdf(folder(), "points.tex", R"(\pdfmapfile{}
\documentclass{article}
\usepackage[T1]{fontenc}
\usepackage{textcomp}
\renewcommand{\labelitemi}{\textbullet}
\begin{document}
Some text before the points of the article, which runs for a line or two so that it reads as running text of its own.
\begin{itemize}
\item Opening point of the list, which is long enough to wrap onto a second line, so that its further lines hang
at its text.
\item Middle point.
\item Closing point.
\end{itemize}
And the text after the list.
\end{document}
)");
  host::Document& document = OpenPdfFile(pdf);
  ASSERT_EQ(Save(document, "txt"), KVConversionStatus::kSuccess);
  // Neither a character code nor a glyph name tells that this is a bullet, so it can only be read
  // from where the glyph stands: before each item.
  EXPECT_THAT(ReadFile(Target("txt")), HasSubstr("\u2022 Middle point."));
  ASSERT_EQ(Save(document, "rtf"), KVConversionStatus::kSuccess);
  shown_ = {{"\u2022", "Opening", 0}, {"\u2022", "Middle", 0}, {"\u2022", "Closing", 0}};
  ExpectDrawnAsShown(ReadFile(Target("rtf")));
}

TEST_F(UntaggedLists, ReadTheLabelsThatAParenthesisClosesOrEnclosesAsTeXSetsThem) {
  // Each list numbers its items in its own way, as an article sets them.
  const struct {
    const char* numbering;
    std::vector<ShownItem> items;
  } lists[] = {{R"(\arabic{enumi}))", {{"1)", "Apple"}, {"2)", "Birch"}, {"3)", "Cedar"}}},
               {R"(\alph{enumi}))", {{"a)", "Daisy"}, {"b)", "Elder"}, {"c)", "Fern"}}},
               {R"((\roman{enumi}))", {{"(i)", "Gorse"}, {"(ii)", "Hazel"}, {"(iii)", "Iris"}}}};
  std::string body;
  for (const auto& list : lists) {
    // The label is redefined right before each list, so it holds for that list and is replaced for
    // the next. The running text in between keeps the three lists apart.
    body += std::string(R"(\renewcommand{\labelenumi}{)") + list.numbering + "}\n" +
            "Some running text before the list, long enough to fill a line of its own and to run on to the next one.\n"
            "\\begin{enumerate}\n\\item " +
            list.items[0].word +
            " stands first, in words enough to wrap onto a second line, so that its further lines hang at its text.\n";
    // Starts at 1 because the first item is written above, with a longer text that wraps.
    for (size_t item = 1; item < list.items.size(); ++item)
      body += "\\item " + list.items[item].word + " stands next.\n";
    body += "\\end{enumerate}\n";
  }
  host::Document& document = OpenPdfFile(
      TexPdf(folder(), "counted.tex", R"(\documentclass{article}\begin{document})" + body + R"(\end{document})"));
  ASSERT_EQ(Save(document, "txt"), KVConversionStatus::kSuccess);
  const std::string text = ReadFile(Target("txt"));
  for (const auto& list : lists) {
    // The word "stands" follows in each item, so label, word and the start of the text have to be
    // on one line with single blanks.
    for (const ShownItem& item : list.items) EXPECT_THAT(text, HasSubstr(item.label + " " + item.word + " stands"));
  }
  ASSERT_EQ(Save(document, "rtf"), KVConversionStatus::kSuccess);
  const std::string rtf = folder().Write("counted.rtf", ReadFile(Target("rtf")));
  // Each reader converts the file once, and its drawing is then checked for each of the three
  // lists on its own.
  for (const auto& [reader, drawn] : {std::pair{"LibreOffice", OfficeConvert(folder(), rtf, "pdf")},
                                      std::pair{"AbiWord", AbiWordConvert(folder(), rtf, "pdf")}}) {
    SCOPED_TRACE(reader);
    for (const auto& list : lists) ExpectListDrawn(drawn, list.items);
  }
}

TEST_F(UntaggedLists, KeepABlockOfCodeBetweenItemsWithinTheListAsTeXSetsIt) {
  // The verbatim block belongs to the first item and stands before the second, so it interrupts
  // the numbering on the page without ending the list.
  const std::string pdf = TexPdf(folder(), "steps.tex", R"(\documentclass{article}
\begin{document}
Build the program in three steps, each of which the text below says in words of its own.
\begin{enumerate}
\item Fetch the source, in words enough to wrap onto a second line, so that its further lines hang at its text:
\begin{verbatim}
git clone example
cd example
\end{verbatim}
\item Configure the build.
\item Compile the program.
\end{enumerate}
Then run it.
\end{document}
)");
  host::Document& document = OpenPdfFile(pdf);
  ASSERT_EQ(Save(document, "txt"), KVConversionStatus::kSuccess);
  const std::string text = ReadFile(Target("txt"));
  for (const char* kept :
       {"1. Fetch the source", "git clone example", "cd example", "2. Configure the build.", "3. Compile the program."})
    EXPECT_THAT(text, HasSubstr(kept));
  ASSERT_EQ(Save(document, "rtf"), KVConversionStatus::kSuccess);
  const std::string rtf = ReadFile(Target("rtf"));
  const RtfDocument read(rtf);
  // Each line of code has to be a paragraph of its own, without a label and without being joined
  // to its neighbour.
  EXPECT_THAT(read.Texts(), testing::IsSupersetOf({"git clone example", "cd example"}));
  // One list, whose numbering the code between its items does not break.
  EXPECT_NE(read.RunOf("Fetch")["ls"], 0);
  EXPECT_EQ(read.RunOf("Configure")["ls"], read.RunOf("Fetch")["ls"]);
  EXPECT_EQ(read.RunOf("Compile")["ls"], read.RunOf("Fetch")["ls"]);
  // The lines of code are not listed, because no label may be drawn for them.
  shown_ = {{"1.", "Fetch", 0}, {"2.", "Configure", 0}, {"3.", "Compile", 0}};
  const std::string file = folder().Write("steps.rtf", rtf);
  for (const auto& [reader, drawn] : {std::pair{"LibreOffice", OfficeConvert(folder(), file, "pdf")},
                                      std::pair{"AbiWord", AbiWordConvert(folder(), file, "pdf")}}) {
    SCOPED_TRACE(reader);
    ExpectListDrawn(drawn, shown_);
    // The code stands in as far as the item's text, as on the page.
    const auto leftOf = [lines = DrawnLines(drawn)](const std::string& word) {
      for (const DrawnLine& line : lines) {
        for (const auto& [left, drawnWord] : line) {
          if (drawnWord == word) return left;
        }
      }
      // The failure does not end the test, since a lambda that returns a value cannot use an
      // ASSERT; the 0 returned only lets the comparison go on.
      ADD_FAILURE() << "No line holds " << word;
      return 0.0;
    };
    // "git" and "cd" begin the two lines of code, and "Fetch" is the first word of the item's
    // text, after its number.
    EXPECT_NEAR(leftOf("git"), leftOf("Fetch"), 2);
    EXPECT_NEAR(leftOf("cd"), leftOf("Fetch"), 2);
  }
}

TEST_F(UntaggedLists, TakeNoSentenceThatCountsWithinRunningTextForAList) {
  // Justified, so that the count falls where it may along the lines, at their starts too.
  const std::string sentence =
      "To make the bread 1. mix the flour and the salt 2. stir in the yeast 3. add the water 4. knead the dough "
      "5. leave it to rise 6. knead it again 7. shape the loaf 8. leave it once more 9. bake it in a hot oven 10. "
      "let it cool 11. cut it 12. eat it while it is fresh 13. keep the rest in a cloth 14. give the crumbs to the "
      "birds 15. wash the bowl 16. put the flour away 17. sweep the floor 18. and rest";
  // The same sentence is set by two programs, which justify and break the lines in their own ways,
  // so that the result does not hang on one layout.
  const std::pair<const char*, std::string> pages[] = {
      {"LibreOffice", OfficePdf(folder(), "bread.fodt",
                                FlatText("<text:p text:style-name=\"Body\">Before the sentence.</text:p>"
                                         "<text:p text:style-name=\"Counted\">" +
                                             sentence + ".</text:p><text:p text:style-name=\"Body\">After it.</text:p>",
                                         1,
                                         R"(<style:style style:name="Counted" style:family="paragraph"
 style:parent-style-name="Body"><style:paragraph-properties fo:text-align="justify"/></style:style>)"),
                                Tagging::kUntagged)},
      {"Chromium", BrowserPdf(folder(), "bread.html",
                              "<html><body style=\"font: 12pt serif; width: 30em\"><p>Before the sentence.</p>"
                              "<p style=\"text-align: justify\">" +
                                  sentence + ".</p><p>After it.</p></body></html>",
                              Tagging::kUntagged)}};
  for (const auto& [producer, pdf] : pages) {
    SCOPED_TRACE(producer);
    // A line of the page begins with a count, as an item's would.
    EXPECT_TRUE(std::ranges::any_of(DrawnLines(pdf), [](const DrawnLine& line) {
      const std::string_view first = line.begin()->second;
      return first.size() > 1 && first.ends_with('.') &&
             std::ranges::all_of(first.substr(0, first.size() - 1),
                                 [](char digit) { return std::isdigit(static_cast<unsigned char>(digit)) != 0; });
    }));
    host::Document& document = OpenPdfFile(pdf);
    ASSERT_EQ(Save(document, "txt"), KVConversionStatus::kSuccess);
    // The sentence has to come out on one line, without the breaks that it had on the page.
    EXPECT_THAT(ReadFile(Target("txt")), HasSubstr(sentence + "."));
    ASSERT_EQ(Save(document, "rtf"), KVConversionStatus::kSuccess);
    const std::string rtf = ReadFile(Target("rtf"));
    const RtfDocument read(rtf);
    // The paragraph must equal the sentence, so neither a label before it nor a split at one of
    // the counts would pass.
    EXPECT_THAT(read.Texts(), testing::Contains(sentence + "."));
    EXPECT_EQ(read.RunOf("To make the bread")["ls"], 0);
    // Each reader draws one paragraph of the sentence, which no label begins.
    const std::string file = folder().Write(std::string(producer) + ".rtf", rtf);
    for (const auto& [reader, drawn] : {std::pair{"LibreOffice", OfficeConvert(folder(), file, "txt:Text")},
                                        std::pair{"AbiWord", AbiWordConvert(folder(), file, "txt")}}) {
      SCOPED_TRACE(reader);
      // The newline on either side shows that nothing stands before or after the sentence in its
      // paragraph, where a reader would write a list label.
      EXPECT_THAT(ReadFile(drawn), HasSubstr("\n" + sentence + ".\n"));
    }
  }
}

/// A word of its own for each of many items, made of syllables that read as no word of a language.
std::string Word(int number) {
  // The tens digit picks the first syllable and the units digit the second: 36 gives "mo" and
  // "se", so "mosegu". Words differ for 0 to 99 and repeat from 100 on.
  constexpr const char* kSyllables[] = {"ba", "ke", "di", "mo", "lu", "ra", "se", "to", "vi", "no"};
  return std::string(kSyllables[number / 10 % 10]) + kSyllables[number % 10] + "gu";
}

TEST_F(UntaggedLists, KeepEachItemOfAListThatRunsOnAcrossColumnsAndPagesWhole) {
  // Items of four lines or so, enough to fill both columns of a page and to go on into the next.
  std::string body =
      "<text:p text:style-name=\"Body\">Before the list, a paragraph of running text.</text:p>"
      "<text:list text:style-name=\"Numbers\">";
  std::vector<std::string> items;
  // With 36 items, the numbers for the first words stay below 100, where `Word` gives no word
  // twice.
  for (int item = 0; item < 36; ++item) {
    // Its first word is its own, in capitals.
    std::string text = Word(item);
    // The filler words are in lower case, so the capital keeps a first word from being found
    // inside another item, even where the filler repeats its syllables.
    text[0] = static_cast<char>(std::toupper(text[0]));
    // Steps of 7 per item and 3 per word give neighbouring items different texts. Item 0 begins
    // "Babagu bamogu", from the numbers 0 and 3.
    for (int word = 1; word < 24; ++word) text += " " + Word(item * 7 + word * 3);
    items.push_back(text + ".");
    body += "<text:list-item><text:p text:style-name=\"Body\">" + items.back() + "</text:p></text:list-item>";
    shown_.push_back({std::to_string(item + 1) + ".", text.substr(0, text.find(' ')), 0});
  }
  body += "</text:list><text:p text:style-name=\"Body\">After the list.</text:p>";
  // The 2 sets the page in two columns. The list style hangs the text 0.7 cm in, with the number
  // at the margin.
  const std::string pdf =
      OfficePdf(folder(), "columns.fodt", FlatText(body, 2, R"(<text:list-style style:name="Numbers">
<text:list-level-style-number text:level="1" style:num-suffix="." style:num-format="1">
<style:list-level-properties text:list-level-position-and-space-mode="label-alignment">
<style:list-level-label-alignment text:label-followed-by="listtab" text:list-tab-stop-position="0.7cm"
 fo:text-indent="-0.7cm" fo:margin-left="0.7cm"/></style:list-level-properties></text:list-level-style-number>
</text:list-style>)"),
                Tagging::kUntagged);
  host::Document& document = OpenPdfFile(pdf);
  ASSERT_EQ(Save(document, "txt"), KVConversionStatus::kSuccess);
  // The accessible text is page by page, so that the item that ends a page goes on after the page's end.
  std::string text = ReadFile(Target("txt"));
  // Line and page ends all become blanks, and runs of blanks then become one. An item that goes on
  // in the next column or page can so be compared as one string.
  std::ranges::replace_if(
      text, [](char blank) { return std::isspace(static_cast<unsigned char>(blank)); }, ' ');
  text.erase(std::ranges::unique(text, [](char a, char b) { return a == ' ' && b == ' '; }).begin(), text.end());
  for (size_t item = 0; item < items.size(); ++item)
    EXPECT_THAT(text, HasSubstr(std::to_string(item + 1) + ". " + items[item]));
  ASSERT_EQ(Save(document, "rtf"), KVConversionStatus::kSuccess);
  const std::string rtf = ReadFile(Target("rtf"));
  const RtfDocument read(rtf);
  for (const std::string& item : items) {
    // The whole item must end one paragraph, so an item split at a column or page end would fail
    // here.
    EXPECT_THAT(read.Texts(), testing::Contains(testing::EndsWith(item)));
    // Each item is found by its own first word and compared with the first item, so a list that
    // began anew on some page would show. One check against 0 after the loop is then enough for
    // all of them.
    EXPECT_EQ(read.RunOf(item.substr(0, item.find(' ')))["ls"], read.RunOf(shown_[0].word)["ls"]) << item;
  }
  EXPECT_NE(read.RunOf(shown_[0].word)["ls"], 0);
  ExpectDrawnAsShown(rtf);
}

TEST_F(UntaggedLists, BeginTheNextOuterItemAfterANestedOneThatReachesTheMarginAnew) {
  // The nested item's last line is justified too, so that it ends at the margin, within its sentence.
  const std::string words =
      "vudu beke nuvidave gutate nipa vido beteki teto sitadesa leta vadipuvo relubutu nuvida gutate nipa vido "
      "beteki teto sitadesa leta vadipuvo relubutu babu";
  const std::string pdf = BrowserPdf(folder(), "nested.html",
                                     R"(<html><body style="font: 12pt sans-serif">
<p>Before the list there is a paragraph of running text that says what it holds.</p>
<ol><li>Gauges along the river<ul><li style="text-align: justify; text-align-last: justify">)" +
                                         words +
                                         R"(</li></ul></li>
<li>ragokogi next</li></ol>
<p>After the list.</p></body></html>)",
                                     Tagging::kUntagged);
  host::Document& document = OpenPdfFile(pdf);
  ASSERT_EQ(Save(document, "txt"), KVConversionStatus::kSuccess);
  const std::string text = ReadFile(Target("txt"));
  EXPECT_THAT(text, HasSubstr(words));
  // This is what the text would hold if the outer item were taken for the rest of the nested one.
  EXPECT_THAT(text, Not(HasSubstr("babu 2.")));
  EXPECT_THAT(text, HasSubstr("2. ragokogi next"));
  ASSERT_EQ(Save(document, "rtf"), KVConversionStatus::kSuccess);
  const std::string rtf = ReadFile(Target("rtf"));
  const RtfDocument read(rtf);
  // The nested paragraph has to stop at its own last word and take in nothing of the next item.
  EXPECT_THAT(read.Texts(), testing::Contains(testing::EndsWith(words)));
  EXPECT_NE(read.RunOf("ragokogi")["ls"], 0);
  // Both outer items belong to one list, which the nested item between them must not break.
  EXPECT_EQ(read.RunOf("ragokogi")["ls"], read.RunOf("Gauges")["ls"]);
  // The depths go from 0 to 1 and back, so the second number has to be drawn at the outer indent
  // again.
  shown_ = {{"1.", "Gauges", 0}, {"\u2022", "vudu", 1}, {"2.", "ragokogi", 0}};
  ExpectDrawnAsShown(rtf);
}

}  // namespace
