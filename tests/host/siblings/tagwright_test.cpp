/*
 * Builds small PDF pages from content operators, has them tagged, and checks the structure that
 * comes out. Most tests go through Tag or TagPage, which give each block back as an outline string
 * such as P(...) or Figure(#...), and which also check that the first page still draws the same.
 * The later tests call the page entry, TectraInferPage, where the callbacks of Client receive the
 * elements and the new content, and the test itself puts that content on the page. Heights are in
 * PDF user space, so a smaller y is a later line.
 */
#include "host/siblings/tagwright/tagwright.h"

#include <gmock/gmock.h>

#include <functional>
#include <optional>
#include <sstream>

#include "host/runtime/atoms.h"
#include "sdk/pdf_edit.h"
#include "sdk/tectra.h"
#include "tests/host/siblings/structure_test.h"
#include "tests/support/office.h"
#include "tests/support/pictured_pages.h"

namespace host {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// Gives the tests two ways in: Tag for a whole document and TagPage for the content of a single
// page. TagPage ends in Tag, so a test through either one checks the drawing as well as the
// structure.
class TagwrightTest : public StructureTest {
 protected:
  /// Tags the document, which must draw as before, and gives the outline of each block.
  std::vector<std::string> Tag(Document& document) {
    // The picture is taken before tagging because tagging rewrites the content in place. Only the
    // first page is compared, at one and a half times its size, so a change on a later page needs
    // a check of its own.
    const Bitmap before = Draw(document.PageAt(0), 1.5);
    const TectraOptions options{.flags = kTectraFlagsDocument};
    EXPECT_TRUE(TectraTagDocument(document.Handle(), &options));
    EXPECT_TRUE(document.IsTagged());
    EXPECT_TRUE(Draw(document.PageAt(0), 1.5) == before);
    std::vector<std::string> outlines;
    // The order of the blocks is the reading order, which is why tests compare the list as a whole
    // and do not search it.
    for (TrelliNode block : BlocksOf(document)) outlines.push_back(Outline(block));
    return outlines;
  }

  // The entries go into the page's dictionary as PDF source, which is how tests add a crop box,
  // fonts or annotations to the page.
  std::vector<std::string> TagPage(const std::string& content, const std::string& entries = "") {
    PdfBuilder pdf;
    pdf.AddPage(content, entries);
    return Tag(OpenPdf(pdf));
  }
};

TEST_F(TagwrightTest, FindsAWordProcessorsParagraphsAcrossColumnsAndPages) {
  std::vector<std::string> expected;
  std::string body;
  for (int number = 0; number < 20; ++number) {
    std::string text = "Paragraph " + std::to_string(number);
    // The product is reduced first, so paragraph 4 gets 70 + 28 % 23 = 75 words, and every
    // paragraph has from 70 to 92. Pieces begin at letter 0 to 6 and are 3 to 7 letters long, so
    // the furthest one ends at letter 13, just where the 13 letters of the word end.
    for (int word = 0; word < 70 + number * 7 % 23; ++word)
      text += " " + std::string("recollections").substr(word * number % 7, 3 + word % 5);
    body += "<text:p text:style-name='Body'>" + text + ".</text:p>";
    expected.push_back("P(" + text + ".)");
  }
  Document& document = OpenPdfFile(OfficePdf(folder(), "columns.fodt", FlatText(body, 2), Tagging::kUntagged));
  // Without a second page the test would still pass, but would say nothing about paragraphs that
  // run over from one page to the next.
  ASSERT_GT(document.PageCount(), 1);
  EXPECT_EQ(Tag(document), expected);
  // A paragraph broken between columns must not get a box that spans both of them.
  for (TrelliNode block : BlocksOf(document)) EXPECT_LT(BoxOf(block).Width(), 300) << "a box is within one column";
  // qpdf leaves with status 0 only where it finds neither errors nor warnings, so this holds the
  // saved structure to the syntax of the file format too.
  EXPECT_EQ(RunProgram({"qpdf", "--check", PdfFile(SavedBytes(document))}).status, 0);
}

// Draws the same page in three orders and expects one reading order, so position has to decide and
// not the sequence of the operators.
TEST_F(TagwrightTest, ReadsColumnsInOrderHoweverTheyAreDrawn) {
  const std::string title = ShownText(150, 730, "A title that runs across both of the columns", "/F2 16");
  std::string left;
  std::string right;
  std::string byLines;
  std::string expected[2];
  for (int line = 0; line < 5; ++line) {
    // The full stop comes on the fifth line only, so that nothing before it suggests the end of a
    // paragraph within a column.
    const std::string words =
        " column holds line " + std::to_string(line) + " of its running text" + (line == 4 ? "." : "");
    const std::string pair[] = {ShownText(72, 700 - 12 * line, "One" + words),
                                ShownText(320, 700 - 12 * line, "Two" + words)};
    left += pair[0];
    right += pair[1];
    // Both columns line by line, as a program that writes across the page would do. Read in
    // drawing order, this would mix the two texts.
    byLines += pair[0] + pair[1];
    expected[0] += (line > 0 ? " One" : "One") + words;
    expected[1] += (line > 0 ? " Two" : "Two") + words;
  }
  const std::string foot = ShownText(72, 60, "Foot") + ShownText(500, 60, "7");
  // First the order of reading, then everything backwards with the right column before the left,
  // then the columns interleaved.
  for (const std::string& content :
       {title + left + right + foot, foot + right + left + title, title + byLines + foot}) {
    // The asterisks are the outline's mark around text in the bold font. The word and the number
    // at the foot are far apart but share a line, so they make one paragraph with a single space
    // between them.
    EXPECT_THAT(TagPage(content), ElementsAre("P(*A title that runs across both of the columns*)",
                                              "P(" + expected[0] + ")", "P(" + expected[1] + ")", "P(Foot 7)"));
  }
}

// Covers rows that must not be read down their columns: a table, and contents entries whose
// leaders are typed or drawn.
TEST_F(TagwrightTest, ReadsTablesAndContentsRowByRow) {
  // Only an outer frame is ruled, from 70 to 370 across and from 660 to 712 up. The cells have no
  // rules between them, so their rows and columns have to come from where the text stands.
  std::string content = "70 660 300 52 re S ";
  for (int row = 0; row < 3; ++row) {
    for (int cell = 0; cell < 3; ++cell)
      content += ShownText(72 + 100 * cell, 700 - 14 * row, "c" + std::to_string(3 * row + cell));
  }
  EXPECT_THAT(TagPage(content), ElementsAre("Table(TR(TD(P(c0))TD(P(c1))TD(P(c2)))TR(TD(P(c3))TD(P(c4))TD(P(c5)))"
                                            "TR(TD(P(c6))TD(P(c7))TD(P(c8))))"));
  EXPECT_THAT(TagPage(ShownText(72, 700, "Entry . . . . . . . . . . . . . . 1") +
                      ShownText(72, 688, "Entry . . . . . . . . . . . . . . 2")),
              testing::SizeIs(2));
  // Leaders drawn as dots.
  std::string leaders;
  for (int entry = 0; entry < 2; ++entry) {
    const int y = 700 - 12 * entry;
    leaders += ShownText(72, y, "Entry") + ShownText(300, y, std::to_string(entry + 1));
    // Places 45 dots, from x 110 to 286, between the entry's name and its number. They are filled
    // curves and no text, and must neither become a figure nor part the number from its entry.
    for (int x = 110; x < 290; x += 4) {
      const std::string at = std::to_string(x) + " " + std::to_string(y + 1);
      leaders += at + " m " + std::to_string(x + 1) + " " + std::to_string(y + 2) + " " + at + " " +
                 std::to_string(x + 1) + " " + std::to_string(y) + " c f ";
    }
  }
  EXPECT_THAT(TagPage(leaders), ElementsAre("P(Entry 1)", "P(Entry 2)"));
}

/// One text object, no space characters, and paragraphs that only an indent or a short line tells apart.
constexpr const char* kTypeset =
    "BT /F4 10 Tf 0.1 Tc 87 700 Td "
    "[(Words)-333(set)-333(with)-333(gaps)-333(alone)-333(run)-333(over)-333(a)-333(bro-)] TJ "
    "-15 -12 Td [(ken)-333(line)-333(and)-333(then)-333(\\256ll)-333(the)-333(second)-333(to)-333(its)-333(end.)] TJ "
    "15 -12 Td [(Another)-333(one)-333(is)] TJ /F2 10 Tf [-333(short.)] TJ /F4 10 Tf 12 TL 1 0 (Last) \" ET";

// Sets the same text plainly and through a turned form. The gaps between words are moves of 333
// thousandths, 3.33 points at size 10, so each space in the expected text has to be inferred from
// the distance.
TEST_F(TagwrightTest, GivesTypesetTextItsSpacesAndMendsBrokenWords) {
  PdfBuilder pdf;
  const std::string fonts =
      "/Font << /F4 << /Subtype /Type1 /BaseFont /Times-Roman >> /F2 << /Subtype /Type1 /BaseFont /Times-Bold >> >>";
  // The matrix takes a point x, y to 792 - y, x, so the start of the text at 87, 700 lands at 92,
  // 87 and the lines run up the page. The page's own turn of 90 degrees makes them level again.
  // The fonts are named in the form's resources and not in the page's.
  const auto form =
      pdf.AddStream(std::string("Q q ") + kTypeset,
                    "/Subtype /Form /BBox [0 0 612 792] /Matrix [0 1 -1 0 792 0] /Resources << " + fonts + " >>");
  pdf.AddPage("/X Do", "/Rotate 90 /Resources << /XObject << /X " + form + " >> >>");
  PdfBuilder plain;
  plain.AddPage(kTypeset, "/Resources << " + fonts + " >>");

  for (const PdfBuilder* source : {&plain, &pdf}) {
    Document& document = OpenPdf(*source);
    // Read before tagging, so the spaces and the mended word come from reading the page and do not
    // depend on what tagging writes.
    EXPECT_EQ(PageText(document),
              "Words set with gaps alone run over a broken line and then fill the second to its end.\nAnother one is "
              "short.\nLast\n");
    // The hyphen is still drawn, as Tag compares the pictures, but it sits in a Span that adds
    // nothing to the text, so the word reads as broken. The first two paragraphs are told apart by
    // the indent of 15 points, the last two by the short line.
    EXPECT_THAT(
        Tag(document),
        ElementsAre("P(Words set with gaps alone run over a broSpan()ken line and then fill the second to its end.)",
                    "P(Another one is *short.*)", "P(Last)"));
    // Tagging writes real space characters into the gaps, so that a program that only reads the
    // strings finds the words apart.
    EXPECT_THAT(ContentOf(document.PageAt(0)), HasSubstr("( ) Tj"));
  }
}

// The font's matrix is the identity, so its size says little about how large the glyphs look: at
// size 0.125 a glyph 70 units high is 8.75 points high. The move of -30000 thousandths opens a gap
// of 30 x 0.125 = 3.75 points, which has to count as a space.
TEST_F(TagwrightTest, SpacesABitmapFontByTheSizeOfItsGlyphs) {
  PdfBuilder pdf;
  const auto glyph = pdf.AddStream("50 0 0 0 40 70 d1 0 0 40 70 re f");
  pdf.AddPage(
      "BT /B 0.125 Tf 72 700 Td [(a) -30000 (a)] TJ ET",
      "/Resources << /Font << /B << /Subtype /Type3 /FontMatrix [1 0 0 1 0 0] /FontBBox [0 0 40 70] /FirstChar 97 "
      "/LastChar 97 /Widths [50] /Encoding << /Differences [97 /a] >> /CharProcs << /a " +
          glyph + " >> >> >> >>");
  Document& document = OpenPdf(pdf);
  EXPECT_THAT(Tag(document), ElementsAre("P(a a)"));
  // The inserted space is set at a size that suits the visible glyphs and not at the nominal
  // 0.125, at which it would have next to no width.
  EXPECT_THAT(ContentOf(document.PageAt(0)), HasSubstr("12.5 Tf"));
}

// A raised glyph does not by itself leave its line or become a script. The bracket is raised by 9
// points at full size and stays plain text, while the 2 is raised by 4 points and set at 7 instead
// of 10, which makes it a superscript, shown between carets.
TEST_F(TagwrightTest, KeepsAFormulaInItsLineAndMarksItsScripts) {
  const std::string content =
      "BT /F1 10 Tf 72 700 Td (f) Tj 9 Ts (\\() Tj 0 Ts (x) Tj /F1 7 Tf 4 Ts (2) Tj /F1 10 Tf 0 Ts ( here) Tj ET";
  EXPECT_THAT(TagPage(content), ElementsAre("P(f ( xSpan(^2^) here)"));
}

// Puts what must become a figure beside what must not: an image and a line drawing against a
// shaded ground, a rule, an artifact and text outside the crop box.
TEST_F(TagwrightTest, FindsFiguresAndLinksButNoDecoration) {
  const std::string image = "q 40 0 0 30 72 650 cm BI /W 4 /H 1 /BPC 8 /CS /G ID  EI  EI Q ";
  const std::string diagram =
      "100 500 m 300 600 l S 100 600 m 300 500 l S 100 500 m 200 620 300 500 300 500 c S " + ShownText(190, 505, "x");
  // A ground behind one line of text and a single level rule are decoration, so the text on the
  // ground stays a paragraph and neither shape gives a figure.
  const std::string shade = "0.9 g 70 395 200 30 re f 0 g 72 380 m 500 380 l S ";
  PdfBuilder pdf;
  // The rectangle covers just the word "here" in a line that begins at 72, so the line has to be
  // split into three parts around the link.
  const auto link = pdf.Add("<< /Subtype /Link /Rect [92 697 113 710] >>");
  // The page carries marks from before although the document is not tagged: an MCID that belongs
  // to no structure, and a foot already marked as an artifact, which must stay out of the outline.
  // The last text stands at 20, below the crop box, which begins at 40.
  pdf.AddPage("/P << /MCID 4 >> BDC " + ShownText(72, 700, "See here now") + "EMC " + image + diagram + shade +
                  ShownText(72, 400, "Shaded") + "/Artifact BMC " + ShownText(72, 50, "Foot") + "EMC " +
                  ShownText(72, 20, "Cropped"),
              "/CropBox [0 40 612 792] /Annots [" + link + "]");
  Document& document = OpenPdf(pdf);
  EXPECT_THAT(Tag(document), ElementsAre("P(See Link(@here) now)", "Figure(#)", "Figure(#x)", "P(Shaded)"));
  // The image fills the unit square, so its matrix gives the box: 72 + 40 = 112 across and 650 +
  // 30 = 680 up.
  EXPECT_EQ(AttributeOf(BlocksOf(document)[1], "BBox", "Layout").AsRect(), (Rect{72, 650, 112, 680}));
  // The old mark keeps its tag but loses its MCID, which might otherwise clash with the numbers
  // that tagging gives out.
  EXPECT_THAT(ContentOf(document.PageAt(0)), HasSubstr("/P BMC"));
}

TEST_F(TagwrightTest, TakesTheLabelsOfItsAxesIntoAPlot) {
  // The label stands 15 points under the axis, and the caption 15 points under the label, so
  // distance hardly tells them apart. The label is drawn between the two strokes of the plot, the
  // caption after both.
  const std::string plot = "100 500 m 300 500 l S " + ShownText(190, 485, "2020") + "100 500 m 300 600 l S ";
  EXPECT_THAT(TagPage(ShownText(100, 610, "Above") + plot + ShownText(100, 470, "Caption")),
              ElementsAre("P(Above)", "Figure(#2020)", "P(Caption)"));
}

/// Lines of running text from `top` down, and the paragraph that they make.
std::pair<std::string, std::string> Paragraph(double top, int lines, const std::string& words) {
  // Lines are 14 points apart, so a paragraph of 4 lines from 740 has its last at 740 - 42 = 698.
  // Only the last line ends in a full stop, and the second part of the pair is the outline that
  // Tag should give for the first.
  std::string content;
  std::string text;
  for (int line = 0; line < lines; ++line) {
    const std::string shown = words + " in line " + std::to_string(line) + (line + 1 == lines ? "." : "");
    content += ShownText(72, top - 14 * line, shown);
    text += (line > 0 ? " " : "") + shown;
  }
  return {content, "P(" + text + ")"};
}

// Strokes that touch one another usually belong to one drawing, but a frame or a grid may link
// everything on a page. These pages check that such lines do not draw the running text into a
// figure.
TEST_F(TagwrightTest, AFrameOrAGridAcrossThePageIsNoFigureOfItsText) {
  const auto [above, first] = Paragraph(740, 4, "Running text that goes on over the page");
  const auto [below, second] = Paragraph(280, 4, "More of the text that the page holds");
  // The rules end on the frame and the chart's axis ends on the rules, so all these strokes hang
  // together and their common box holds both paragraphs. Only the chart with its two labels may
  // become a figure.
  const std::string frame = "36 36 m 576 36 l S 576 36 m 576 756 l S 576 756 m 36 756 l S 36 756 m 36 36 l S ";
  const std::string rules = "36 600 m 576 600 l S 36 300 m 576 300 l S ";
  // Its axes touch the rules, and its labels are drawn amid its lines.
  const std::string chart = "100 300 m 100 600 l S 100 320 m 540 320 l S 100 320 m 200 400 l 300 380 l 400 500 l S " +
                            ShownText(95, 308, "0") + ShownText(490, 308, "2024") +
                            "120 320 m 150 360 160 370 180 350 c S 300 320 m 320 380 340 300 360 340 c S ";
  EXPECT_THAT(TagPage(above + frame + rules + chart + below), ElementsAre(first, "Figure(#0 2024)", second));

  // A form of ruled cells, with a round button in each row that touches the ruling.
  std::string form;
  std::vector<std::string> expected = {first};
  // Seven level rules from 60 to 660 and three upright ones make six rows of two cells, the first
  // row being at the top.
  for (int row = 0; row <= 6; ++row)
    form += "36 " + std::to_string(60 + 100 * row) + " m 576 " + std::to_string(60 + 100 * row) + " l S ";
  for (const int x : {36, 200, 576}) form += std::to_string(x) + " 60 m " + std::to_string(x) + " 660 l S ";
  for (int row = 0; row < 6; ++row) {
    const double y = 630 - 100 * row;
    // Each button is an oval 8 points wide and 10 high whose right end lies at 200, exactly on the
    // middle rule. The curves must not turn the grid they touch into a drawing.
    form += "192 " + std::to_string(y) + " m 192 " + std::to_string(y + 5) + " 200 " + std::to_string(y + 5) + " 200 " +
            std::to_string(y) + " c 200 " + std::to_string(y - 5) + " 192 " + std::to_string(y - 5) + " 192 " +
            std::to_string(y) + " c f ";
    const std::string label = "Field " + std::to_string(row);
    const std::string value = "Entered value " + std::to_string(row);
    form += ShownText(44, y - 3, label) + ShownText(208, y - 3, value);
    // The label and the value of a row are in separate cells but on one line, and the expected
    // outline joins them into a single paragraph.
    expected.push_back("P(" + label + " " + value + ")");
  }
  EXPECT_THAT(TagPage(above + form), testing::ElementsAreArray(expected));
}

// The counterpart to the drawings that take in their text: sentences over several lines in a
// decorated box remain a paragraph, and the box and the icon leave no figure behind.
TEST_F(TagwrightTest, RunningTextWithinDrawingsStaysText) {
  const auto [inside, paragraph] = Paragraph(600, 3, "A note set in a box that has round corners");
  // The outline is used twice, once filled with grey and once stroked, so the same shape reaches
  // the tagger as two paths.
  const std::string box =
      "60 300 m 60 640 l 60 650 70 650 70 650 c 510 650 l 520 650 520 640 520 640 c 520 300 l "
      "520 290 510 290 510 290 c 70 290 l 60 290 60 300 60 300 c h ";
  const std::string icon = "480 620 m 480 630 490 630 490 620 c 490 610 480 610 480 620 c f ";
  // Exactly one block may come out, so the small round icon beside the text has to count as
  // decoration as well.
  EXPECT_THAT(TagPage("0.9 g " + box + "f 0 g " + box + "S " + icon + inside), ElementsAre(paragraph));
}

TEST_F(TagwrightTest, MakesAFigureOfEachDrawingWithTheTextInsideIt) {
  // A chart over strips of traces, each strip as low as a line or two and labelled with its time inside.
  std::string charts = "100 500 m 100 650 l S 100 500 m 500 500 l S " + ShownText(95, 488, "0") +
                       "100 510 m 200 600 l 300 560 l 400 640 l S " + ShownText(480, 488, "2024") +
                       "100 500 m 500 500 l S ";
  // Trelli ends the text of each with a blank, as the text that follows is elsewhere.
  std::vector<std::string> expected = {"Figure(#0 2024 )"};
  // The strips stand at 440, 410 and 380, close enough together that merging them by distance
  // would give one figure instead of three.
  for (int strip = 0; strip < 3; ++strip) {
    const double y = 440 - 30.0 * strip;
    const std::string time = "08:" + std::to_string(strip) + "0";
    charts += ShownText(76, y + 8, time, "/F1 7") + "72 " + std::to_string(y + 5) + " m";
    // The height cycles through 16, 0 and 8 points above y, beginning with 90 / 18 % 3 = 2, so the
    // trace is a zigzag 16 points high. That is hardly more than a line of text, and still it has
    // to pass for a drawing.
    for (int x = 90; x <= 540; x += 18)
      charts += " " + std::to_string(x) + " " + std::to_string(y + (x / 18 % 3) * 8) + " l";
    charts += " S ";
    // The middle one in a frame of its own.
    if (strip == 1) charts += "70 " + std::to_string(y - 3) + " 472 22 re S ";
    // The last strip has nothing after it, so its text ends without the blank.
    expected.push_back("Figure(#" + time + (strip < 2 ? " )" : ")"));
  }
  EXPECT_EQ(TagPage(charts), expected);

  // A flowchart of boxes with round corners, joined by arrows, whose steps run over two lines.
  const auto box = [](int bottom) {
    // Moves a point of the box up by its bottom edge, so that one outline serves for all the
    // steps.
    const auto at = [&](int x, int y) { return std::to_string(x) + " " + std::to_string(bottom + y) + " "; };
    return at(160, 0) + "m " + at(440, 0) + "l " + at(450, 0) + at(450, 10) + at(450, 10) + "c " + at(450, 40) + "l " +
           at(450, 50) + at(440, 50) + at(440, 50) + "c " + at(160, 50) + "l " + at(150, 50) + at(150, 40) +
           at(150, 40) + "c " + at(150, 10) + "l " + at(150, 0) + at(160, 0) + at(160, 0) + "c h S ";
  };
  std::string flowchart;
  const std::string steps[][2] = {{"Collect the water samples from each of", "the three wells before noon."},
                                  {"Seal and label every bottle with the", "well and the hour it was taken."},
                                  {"Carry the bottles to the laboratory in", "the cool box on the same day."}};
  // The boxes begin at 600, 500 and 400 and are 50 high. An arrow from 600 down to 550 thus
  // touches the top of the next box at 500 + 50, which links all three into one drawing.
  for (int step = 0; step < 3; ++step) {
    const int bottom = 600 - 100 * step;
    flowchart +=
        box(bottom) + ShownText(160, bottom + 30, steps[step][0]) + ShownText(160, bottom + 16, steps[step][1]);
    if (step < 2) {
      flowchart += "300 " + std::to_string(bottom) + " m 300 " + std::to_string(bottom - 50) + " l S 296 " +
                   std::to_string(bottom - 44) + " m 300 " + std::to_string(bottom - 50) + " l 304 " +
                   std::to_string(bottom - 44) + " l f ";
    }
  }
  // A matcher for one element also demands that there is just one block: sentences in boxes that
  // arrows join are part of the drawing, though a single box around a paragraph is not a figure.
  EXPECT_THAT(TagPage(flowchart), ElementsAre(testing::StartsWith("Figure(#Collect the water samples")));
  // A chart of level bars on an axis, each bar as low as a line.
  std::string bars = "100 550 m 100 620 l S ";
  // Filled bars 12 points high look much like shading behind a line. They begin on a common axis
  // and differ in length, 150, 200 and 250 points.
  for (int bar = 0; bar < 3; ++bar) {
    const int y = 600 - 20 * bar;
    bars += ShownText(60, y + 2, "Region") + "100 " + std::to_string(y) + " " + std::to_string(150 + 50 * bar) +
            " 12 re f ";
  }
  // Asks only that some figure comes out, and leaves open how the labels beside the bars are
  // grouped.
  EXPECT_THAT(TagPage(bars), testing::Contains(testing::StartsWith("Figure(")));
  // One such box, whose text is a label and no paragraph.
  EXPECT_THAT(TagPage(box(600) + ShownText(160, 620, "Start")), ElementsAre("Figure(#Start)"));
}

// Boxes, shading and ruled cells that hold text must leave it as text, whichever sides of it are
// ruled.
TEST_F(TagwrightTest, KeepsTheTextOfABoxAroundAParagraphOrOfACell) {
  const auto [lines, paragraph] = Paragraph(640, 4, "A paragraph that a ruled box holds");
  // The box holds the lines closely, as it would those that wrap within it.
  EXPECT_THAT(TagPage("66 590 204 70 re S " + lines), ElementsAre(paragraph));
  EXPECT_THAT(TagPage("0.9 g 70 395 200 30 re f 0 g " + ShownText(72, 400, "Shaded heading")),
              ElementsAre("P(Shaded heading)"));

  // Rows parted by level rules that an upright one joins on the left, and columns parted by upright rules under one
  // across their heads: each cell has rules on two opposite sides only.
  std::string rows = "70 500 m 70 600 l S ";
  std::string columns = "70 600 m 400 600 l S ";
  std::vector<std::string> rowText;
  std::vector<std::string> columnText;
  // Four rules bound three cells: level ones at 500, 525, 550 and 575, upright ones at 70, 180,
  // 290 and 400.
  for (int rule = 0; rule < 4; ++rule) {
    rows += "70 " + std::to_string(500 + 25 * rule) + " m 400 " + std::to_string(500 + 25 * rule) + " l S ";
    columns += std::to_string(70 + 110 * rule) + " 500 m " + std::to_string(70 + 110 * rule) + " 600 l S ";
  }
  for (int cell = 0; cell < 3; ++cell) {
    rows += ShownText(80, 509 + 25 * cell, "Row " + std::to_string(cell));
    columns += ShownText(80 + 110 * cell, 580, "Column " + std::to_string(cell));
    // Cells are drawn from the bottom up, the first at 509 and the third at 559, so the reading
    // order begins with Row 2.
    rowText.push_back("P(Row " + std::to_string(2 - cell) + ")");
  }
  EXPECT_THAT(TagPage(rows), testing::ElementsAreArray(rowText));
  // The three heads share one line, and with nothing under them they are read across as a single
  // paragraph.
  EXPECT_THAT(TagPage(columns), ElementsAre("P(Column 0 Column 1 Column 2)"));
}

/// How many pictures the content draws outside a figure's marked content.
int PicturesOutsideFigures(const std::string& content) {
  // Splits the content at white space, without a real parser. That is enough for content whose
  // operators stand apart, but a string that held one of these operators as a word would be
  // counted too.
  std::istringstream tokens(content);
  std::vector<bool> figures;
  std::string last;
  std::string token;
  int outside = 0;
  while (tokens >> token) {
    // The tag is the last token that began with a slash. In "/Figure <</MCID 0>> BDC" the
    // dictionary's first token begins with an angle bracket, so the tag is still remembered when
    // BDC comes; a blank after the brackets would put the key in its place.
    if (token == "BDC" || token == "BMC") figures.push_back(last == "/Figure");
    if (token == "EMC" && !figures.empty()) figures.pop_back();
    // Looks through all the open marks and not just the innermost, so a picture within another
    // mark inside a figure still counts as inside.
    if (token == "Do" && std::ranges::find(figures, true) == figures.end()) ++outside;
    if (token.starts_with('/')) last = token;
  }
  return outside;
}

// A drawing made of a great many small pictures must give one figure with one box, and not a
// figure for each picture.
TEST_F(TagwrightTest, MakesOneFigureOfADrawingLetteredInPictures) {
  Document& document = OpenPdf(LetteredDrawing(2400));
  EXPECT_THAT(Tag(document), ElementsAre(testing::StartsWith("Figure(")));
  // If the attribute is not a rectangle, an empty one takes its place, so the comparison below
  // reports the edges and the test goes on.
  const Rect box = AttributeOf(BlocksOf(document)[0], "BBox", "Layout").AsRect().value_or(Rect{});
  for (const auto& [edge, frame] : {std::pair{box.x0, kLetteredFrame.x0},
                                    {box.y0, kLetteredFrame.y0},
                                    {box.x1, kLetteredFrame.x1},
                                    {box.y1, kLetteredFrame.y1}})
    EXPECT_NEAR(edge, frame, 1);
  // The outline alone would not show a picture left out of the figure, so the content is searched
  // as well.
  EXPECT_EQ(PicturesOutsideFigures(ContentOf(document.PageAt(0))), 0);

  // Pictures cut to the ink of each glyph, of x-height, ascenders and descenders, in three lines without a frame, are
  // one figure; as small, but set apart, each is a figure of its own.
  const auto figuresOf = [&](const std::function<std::string(int line, int place)>& placed) {
    // The caller's function gives the six numbers of each picture's matrix, so the two layouts
    // below share the same 30 pictures and differ only in size and place.
    PdfBuilder pdf;
    const auto picture =
        pdf.AddStream("\x80", "/Subtype /Image /Width 1 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceGray");
    std::string content;
    for (int line = 0; line < 3; ++line) {
      for (int place = 0; place < 10; ++place) content += "q " + placed(line, place) + " cm /P Do Q ";
    }
    pdf.AddPage(content, "/Resources << /XObject << /P " + picture + " >> >>");
    return Tag(OpenPdf(pdf));
  };
  const auto cut = [](int line, int place) {
    // The whole-number division adds 6 points after every fourth picture. Pictures are 5 wide and
    // 6 apart, so the gap is 1 point within a group and 7 between groups: the fourth ends at 95
    // and the fifth begins at 102, much like letters and words.
    const double x = 72 + 6 * place + 6 * (place / 4);
    const double y = 600 - 11 * line;
    const int shape = (place * 3 + line) % 3;
    // The first line is 5 points high, the second 7, and the third 7 but sunk by 2, so the lines
    // differ in height and in where they begin.
    const double height = shape == 0 ? 5 : 7;
    const double bottom = shape == 2 ? y - 2 : y;
    return "5 0 0 " + std::to_string(height) + " " + std::to_string(x) + " " + std::to_string(bottom);
  };
  EXPECT_THAT(figuresOf(cut), ElementsAre(testing::StartsWith("Figure(")));
  // Squares of 10 points at steps of 30 leave 20 points of space on both axes, twice their own
  // size, so none belongs with its neighbour.
  EXPECT_THAT(figuresOf([](int line, int place) {
                return "10 0 0 10 " + std::to_string(72 + 30 * place) + " " + std::to_string(600 - 30 * line);
              }),
              testing::SizeIs(30));
}

// A sheet with a very large number of pictures must still be tagged in full, with a frame around
// it and without.
TEST_F(TagwrightTest, PutsEveryPictureInAFigureWhereTheSearchesRunOut) {
  for (const bool framed : {false, true}) {
    SCOPED_TRACE(framed ? "framed" : "unframed");
    Document& document = OpenPdf(PhotographSheet(2100, framed));
    // This would also hold for an empty list, so the count below is what shows that the pictures
    // did end up in figures.
    EXPECT_THAT(Tag(document), testing::Each(testing::StartsWith("Figure(")));
    EXPECT_EQ(PicturesOutsideFigures(ContentOf(document.PageAt(0))), 0);
  }
}

// Content that gets no element must still be marked, and the kind of artifact depends on where it
// lies: outside the crop box it belongs to the page, inside it to the layout.
TEST_F(TagwrightTest, MarksWhatNoElementHoldsAsAnArtifact) {
  const std::string cropMark = "0 0 m 20 20 l S ";
  const std::string rule = "72 650 m 540 650 l S ";
  PdfBuilder pdf;
  // The crop box begins at 30, 30, so the mark from 0, 0 to 20, 20 and the word at 5, 5 lie wholly
  // outside it, while the rule at 650 lies inside.
  pdf.AddPage(cropMark + ShownText(72, 700, "Text") + rule + ShownText(5, 5, "slug"), "/CropBox [30 30 582 762]");
  Document& document = OpenPdf(pdf);
  EXPECT_THAT(Tag(document), ElementsAre("P(Text)"));
  const std::string content = ContentOf(document.PageAt(0));
  EXPECT_THAT(content, HasSubstr("/Artifact <</Type/Page>> BDC\n0 0 m"));
  EXPECT_THAT(content, HasSubstr("/Artifact <</Type/Layout>> BDC\n72 650 m"));
  // The class without a capital E keeps the match from running past an EMC, so the word has to
  // stand in the very sequence that this mark opens.
  EXPECT_THAT(content, testing::ContainsRegex("/Artifact <</Type/Page>> BDC\n[^E]*\\(slug\\)"));
}

// Numbers that belong to the page's furniture are dropped from the text, and numbers that belong
// to its meaning are kept. The cases come in near pairs, so a rule that is loosened for one is
// likely to break its neighbour.
TEST_F(TagwrightTest, TellsFoliosAndLineNumbersFromTheNumbersOfTheText) {
  // The texts to keep and to drop are looked for as parts of the outlines, so a case need not
  // spell out its whole structure.
  struct Case {
    const char* name;
    std::string content;
    std::vector<std::string> kept;
    std::vector<std::string> dropped;
  };
  const auto [lines, paragraph] = Paragraph(700, 4, "Words of the text that the page holds");
  std::string numbered;
  std::string table = ShownText(72, 740, "Rows of a table, each with its number:");
  for (int line = 0; line < 4; ++line) {
    // Line numbers are small and stand in the margin at 50. The table's numbers have the size of
    // the text and stand at 72, where the text itself begins, as a first column.
    const double y = 700 - 14.0 * line;
    numbered += ShownText(50, y, std::to_string(901 + line), "/F1 7") +
                ShownText(72, y, "A line of the text beside its number");
    table += ShownText(72, y, std::to_string(61 + line)) + ShownText(120, y, "apples") + ShownText(300, y, "pears");
  }
  std::string everyFifth;
  std::string hanging;
  for (int line = 0; line < 12; ++line) {
    const double y = 700 - 14.0 * line;
    if (line % 5 == 4) everyFifth += ShownText(50, y, std::to_string(line + 1), "/F1 7");
    everyFifth += ShownText(72, y, "A line of a poem");
    // Items of three lines each, numbered before the first.
    if (line % 3 == 0) hanging += ShownText(56, y, std::to_string(81 + line / 3));
    hanging += ShownText(72, y, "An item that runs over three lines");
  }
  // A heading and a paragraph without numbers over clauses of one line each, numbered in the margin.
  std::string lease = ShownText(72, 740, "Lease of the flat", "/F1 14") +
                      Paragraph(710, 3, "The landlord lets the flat to the tenant on these terms").first;
  const char* clauses[] = {"The rent is due on the first day of each month",
                           "The tenant keeps the rooms dry",
                           "The landlord mends the roof",
                           "No pets are kept without leave",
                           "Either side may end the lease",
                           "Keys go back on the last day"};
  // Clauses at the top and the foot, with a paragraph between them.
  std::string split = Paragraph(698, 2, "A paragraph between the clauses").first;
  // Line numbers that pass over a table above them and a note set small below them.
  std::string passing = ShownText(72, 754, "Tide") + ShownText(200, 754, "High") + ShownText(72, 740, "Neap") +
                        ShownText(200, 740, "Low") + ShownText(72, 610, "A note set small", "/F1 7");
  std::string stock = ShownText(100, 740, "Stock on hand at the quay");
  const char* goods[] = {"apples", "pears", "herring", "rope"};
  for (int row = 0; row < 6; ++row) {
    const double y = 650 - 14.0 * row;
    lease += ShownText(56, y, std::to_string(row + 1)) + ShownText(72, y, clauses[row]);
    // Clauses 4 to 6 skip two places, which the paragraph's lines at 698 and 684 fill: clause 3 is
    // at 740 - 28 = 712 and clause 4 at 740 - 70 = 670. The spacing stays even throughout, though
    // the numbers are interrupted.
    const double splitY = 740 - 14.0 * (row < 3 ? row : row + 2);
    split += ShownText(56, splitY, std::to_string(row + 1)) + ShownText(72, splitY, clauses[row]);
    // The four numbered lines run from 700 to 658. Their numbers have the same small size as the
    // note below them, so size alone must not cause the note to be dropped.
    if (row < 4)
      passing += ShownText(50, y + 50, std::to_string(901 + row), "/F1 7") + ShownText(72, y + 50, "A numbered line");
    if (row < 4)
      stock += ShownText(72, y + 50, std::to_string(row + 1)) + ShownText(100, y + 50, goods[row]) +
               ShownText(300, y + 50, "40");
  }
  // Words such as "civil" consist only of letters that are also roman numerals, but are no number.
  // The chapter's number is kept for its size and place at the top, and the 42 stands only 45
  // points under the last line, far above where a folio would be.
  const Case cases[] = {
      {"a folio", lines + ShownText(300, 60, "417"), {"in line 3."}, {"417"}},
      {"a word of roman letters where a folio stands", lines + ShownText(300, 60, "civil"), {"civil"}, {}},
      {"another such word", lines + ShownText(300, 60, "ill"), {"ill"}, {}},
      {"numbers of every fifth line", everyFifth, {"A line of a poem"}, {"5 A line", "10"}},
      {"numbers of the items of a list", hanging, {"81", "84"}, {}},
      {"a chapter's number", ShownText(300, 740, "3", "/F1 30") + lines, {"P(3)", "in line 0"}, {}},
      {"a foot with words", lines + ShownText(72, 60, "Foot") + ShownText(500, 60, "7"), {"P(Foot 7)"}, {}},
      {"line numbers", numbered, {"A line of the text"}, {"901", "904"}},
      {"numbers in a table", table, {"61", "64"}, {}},
      {"numbered clauses", lease, {"1 The rent", "6 Keys"}, {}},
      {"a table's row numbers", stock, {"1 apples", "4 rope"}, {}},
      {"numbered clauses around a paragraph", split, {"1 The rent", "4 No pets", "6 Keys"}, {}},
      {"line numbers that pass over a table and a note", passing, {"Tide", "A note set small"}, {"901", "904"}},
      {"a number in the body", lines + ShownText(72, 658 - 45, "42"), {"P(42)"}, {}},
  };
  for (const auto& [name, content, kept, dropped] : cases) {
    SCOPED_TRACE(name);
    std::string outlines;
    // The line break between blocks keeps a text from being found across two of them, so "1 The
    // rent" proves that the number and its clause are in one block.
    for (const std::string& outline : TagPage(content)) outlines += outline + "\n";
    for (const std::string& text : kept) EXPECT_THAT(outlines, HasSubstr(text));
    for (const std::string& text : dropped) EXPECT_THAT(outlines, Not(HasSubstr(text)));
  }
}

// Each case is a document of three pages, as a running head shows itself only by comparison: what
// repeats or counts up with the pages is dropped, and what merely resembles it is kept.
TEST_F(TagwrightTest, TellsRunningHeadsByTheirPageNumbersThatStepWithThePage) {
  struct Case {
    const char* name;
    std::function<std::string(int page)> content;
    std::vector<std::string> kept;
    std::vector<std::string> dropped;
  };
  const std::string body = Paragraph(700, 4, "Words of the text that the page holds").first;
  const Case cases[] = {
      {"a head with its page number and a folio",
       [&](int page) {
         // The folio counts 12, 13, 14 in roman numerals while the head counts 17, 18, 19, so a
         // page has two series of numbers that both step with it.
         const char* folios[] = {"xii", "xiii", "xiv"};
         return ShownText(72, 760, "Notes on the tides") + ShownText(520, 760, std::to_string(page + 17)) + body +
                ShownText(300, 40, folios[page]);
       },
       {"in line 3."},
       {"tides", "17", "xii", "xiv"}},
      {"a head on a band across the page, and a foot over a rule at its edge",
       [&](int page) {
         // The band covers the full width from 748 to the top at 792. The foot has no number, but
         // its words are the same on all three pages.
         return "0.8 g 0 748 612 44 re f 0 g " + ShownText(72, 760, "Notes on the tides") +
                ShownText(520, 760, std::to_string(page + 17)) + body + ShownText(72, 40, "The harbour office") +
                "0 20 m 612 20 l S";
       },
       {"in line 3."},
       {"tides", "17", "office"}},
      {"a head on a tab narrower than the text that runs off the page",
       [&](int page) {
         // The body names its page by a letter, so that only the head repeats. The string must be
         // built first, since adding a character to a plain literal would move the pointer
         // instead.
         return "0.8 g 60 750 140 42 re f 0 g " + ShownText(72, 760, "Chapter one") +
                ShownText(520, 760, std::to_string(page + 41)) +
                Paragraph(700, 4, std::string("Words of page ") + "abc"[page] + " that run on across it").first;
       },
       {"in line 3."},
       {"Chapter", "41"}},
      {"a head on a band across the text that stops short of the page's edge",
       [&](int page) {
         return "0.8 g 60 750 492 24 re f 0 g " + ShownText(72, 760, "Notes on the tides") +
                ShownText(520, 760, std::to_string(page + 17)) +
                Paragraph(700, 4, std::string("Words of page ") + "abc"[page] + " that run on across it").first;
       },
       {"in line 3."},
       {"tides", "17"}},
      {"a foot within a box, and a head on a swatch",
       [&](int page) {
         // The head on its swatch and the foot in its box repeat on every page just as running
         // heads do, and are kept all the same. Only the bare number, 17 to 19, is dropped.
         return "0.6 g 60 750 200 30 re f 0 g " + ShownText(72, 760, "Grey 0.60") + body + "60 30 300 30 re S" +
                ShownText(72, 40, "Keep this sheet dry") + ShownText(300, 100, std::to_string(page + 17));
       },
       {"Grey 0.60", "Keep this sheet dry"},
       {"17"}},
      {"a grid of swatches",
       [&](int page) {
         std::string grid = ShownText(72, 760, "Greys from 0." + std::to_string(10 + 30 * page));
         for (int row = 0; row < 3; ++row) {
           for (int column = 0; column < 3; ++column) {
             // The values rise evenly from page to page, but by 30 and not by one as a page number
             // does. The last swatch on the first page is 10 + 20 + 6 = 36, and on the third 70 +
             // 20 + 6 = 96.
             const int value = 10 + 30 * page + 10 * row + 3 * column;
             grid += ShownText(72 + 150.0 * column, 720 - 40.0 * row,
                               std::string(1, 'A' + column) + " = 0." + std::to_string(value));
           }
         }
         return grid;
       },
       {"Greys from 0.10", "A = 0.10", "C = 0.36", "A = 0.70", "C = 0.96"},
       {}},
      {"a statement",
       [&](int page) {
         // The figures differ on each page without stepping by one, though the words around them
         // stay the same, so the lines are content.
         const char* readings[] = {"2650", "2790", "2911"};
         const char* amounts[] = {"132.50", "98.20", "143.75"};
         return ShownText(72, 760, std::string("Meter 4711 read on the 3rd: ") + readings[page] + " units") + body +
                ShownText(72, 500, std::string("Amount due ") + amounts[page]);
       },
       {"2650 units", "2911 units", "due 132.50", "due 143.75"},
       {}},
      {"a number low on a short page, where the body of the others stands",
       [&](int page) {
         // The other pages have 45 lines, down to 700 - 14 x 44 = 84. The 42 at 150 therefore
         // stands where they have running text, and not in a margin that the pages share.
         return page == 1 ? body + ShownText(72, 150, "42")
                          : Paragraph(700, 45, page == 0 ? "A full page" : "Another full page").first;
       },
       {"P(42)"},
       {}},
      {"words of roman letters",
       [&](int page) {
         // All three words are made of roman letters and follow the same words on every page, but
         // they do not count up.
         const char* moods[] = {"civil", "ill", "civic"};
         return ShownText(72, 760, std::string("The crowd was ") + moods[page]) + body;
       },
       {"was civil", "was ill", "was civic"},
       {}},
      {"slides whose titles are numbered as the slides are, set larger than their text",
       [&](int page) {
         // Slides of one line tell their text by the size of most glyphs, not of most lines.
         return ShownText(72, 740, "Options (" + std::to_string(page + 1) + ")", "/F1 28") +
                Paragraph(680, page == 0 ? 4 : 1, "Choose what the harbour needs").first;
       },
       {"Options (1)", "Options (2)", "Options (3)"},
       {}},
      {"a foot set larger than the text that it ends, as under a printed listing",
       [&](int page) {
         // The contrast to the slides above: larger type does not by itself make a line a title,
         // and here the numbered line at the foot is dropped.
         return Paragraph(700, 4, std::string("Words of page ") + "abc"[page]).first +
                ShownText(420, 40, "Printed by the office, sheet " + std::to_string(page + 1), "/F1 12");
       },
       {"in line 3."},
       {"Printed"}},
  };
  for (const auto& [name, content, kept, dropped] : cases) {
    SCOPED_TRACE(name);
    PdfBuilder pdf;
    // The cases index arrays of three entries by page, so a fourth page would need more entries in
    // each of them.
    for (int page = 0; page < 3; ++page) pdf.AddPage(content(page));
    std::string outlines;
    for (const std::string& outline : Tag(OpenPdf(pdf))) outlines += outline + "\n";
    for (const std::string& text : kept) EXPECT_THAT(outlines, HasSubstr(text));
    for (const std::string& text : dropped) EXPECT_THAT(outlines, Not(HasSubstr(text)));
  }
}

// With full lines there is neither indent nor short line to go by, so each item has to begin
// because its label continues the series.
TEST_F(TagwrightTest, BeginsAnItemAtEachNumberOfAList) {
  const std::string fonts = "/Resources << /Font << /F1 << /Subtype /Type1 /BaseFont /Helvetica >> >> >>";
  // Lines as long as the measure, so that only the labels can part them.
  const std::string words = " vudu beke nuvidave gutate nipa vido beteki teto sitadesa leta vadipuvo relubutu mirimugu";
  // C. and D. are also roman numerals, so a label can be read in more than one way, and those
  // around it have to settle which is meant.
  for (const auto& labels : {std::vector<std::string>{"1.", "2.", "3.", "4."},
                             {"i.", "ii.", "iii.", "iv."},
                             {"I.", "II.", "III.", "IV."},
                             {"A.", "B.", "C.", "D."}}) {
    SCOPED_TRACE(labels[1]);
    std::string content;
    std::string items;
    for (size_t n = 0; n < labels.size(); ++n) {
      content += ShownText(72, 700 - 12.0 * static_cast<double>(n), labels[n] + words);
      // The text begins with the blank that follows the label. That blank belongs to the Lbl, so
      // the LBody is expected without it.
      items += "LI(Lbl(" + labels[n] + " )LBody(" + words.substr(1) + "))";
    }
    EXPECT_THAT(TagPage(content, fonts), ElementsAre("L(" + items + ")"));
  }
}

// Lines that hang and lines of prose broken by a display look alike from their indents, so both
// are set here on the same measure.
TEST_F(TagwrightTest, BeginsAnItemAtEachLineOfLinesThatHangButNotAtProseAroundADisplay) {
  const std::string fonts =
      "/Resources << /Font << /F1 << /Subtype /Type1 /BaseFont /Helvetica >> "
      "/M << /Subtype /Type1 /BaseFont /Courier >> >> >>";
  // A long line of prose sets the width of the column. Whether a line is short, or had room for
  // the next word, can only be judged against it.
  const std::string column =
      ShownText(72, 740, "The society reads the gauges along the river every morning and posts a map of every station");
  // The forms of a synopsis: two hang, one for want of room, and a form reaches so near the edge that the name of
  // the next would not have fit after it.
  const std::vector<std::string> forms =
      TagPage(column + ShownText(72, 700, "gauge [-a rounds] [-b bits] [-C comment] [-f output_file] [-m format]") +
                  ShownText(120, 688, "[-O option] [-t kind]") +
                  ShownText(72, 676,
                            "gauge -c [-a rounds] [-C comment] [-f stationfile] [-P station] [-x] [-zz] [-q quiet] "
                            "[-r rate] [-w]") +
                  ShownText(72, 664, "gauge -l [-v]") +
                  ShownText(72, 652, "gauge -Y find-stations [-O option] [-S station] [-T time] -s signature_file -f") +
                  ShownText(120, 640, "allowed_signers_file") + ShownText(72, 628, "gauge -k [-u]"),
              fonts);
  // The last of these shows that a hanging line at 120 is joined to the form above it, while the
  // short forms before and after stay apart. The first two forms on the page are not checked here.
  EXPECT_THAT(forms, testing::IsSupersetOf({"P(gauge -l [-v])", "P(gauge -k [-u])",
                                            "P(gauge -Y find-stations [-O option] [-S station] [-T time] -s "
                                            "signature_file -f allowed_signers_file)"}));
  // Prose whose line runs to the edge before a command set in, with space around it, and goes on after it.
  const std::vector<std::string> prose = TagPage(
      column +
          ShownText(72, 728, "so that anyone can see how high the water stands; to read one gauge, type the command") +
          ShownText(100, 712, "gauge -r mill", "/M 10") +
          ShownText(72, 696,
                    "The society will answer by printing the level of the gauge at the mill, and the level of") +
          ShownText(72, 684,
                    "the water at the mark that it keeps, so that anyone can see whether the water stands high.") +
          ShownText(72, 672, "To read two gauges, type") + ShownText(100, 656, "gauge -r mill dam", "/M 10") +
          ShownText(72, 640, "which prints both."),
      fonts);
  // Joins the end of the line at 740 to the start of the one at 728, which shows that these lines
  // of prose were not split into items.
  EXPECT_THAT(prose, Contains(HasSubstr("every station so that anyone")));
}

// The same two lines give two results: beside text in another font they are a listing and keep
// their lines, while on a page set wholly in a typewriter font they are prose.
TEST_F(TagwrightTest, KeepsTheLinesOfAListingButNotOfTypewrittenProse) {
  const std::string fonts =
      "/Resources << /Font << /F1 << /Subtype /Type1 /BaseFont /Helvetica >> "
      "/M << /Subtype /Type1 /BaseFont /Courier >> >> >>";
  const std::string lines =
      ShownText(72, 700, "first = one + two", "/M 10") + ShownText(72, 688, "other = two + one", "/M 10");
  // The heading and the two lines of the listing make three blocks.
  EXPECT_THAT(TagPage(ShownText(72, 730, "Example:") + lines, fonts), testing::SizeIs(3));
  EXPECT_THAT(TagPage(lines, fonts), testing::SizeIs(1));
}

// A document that has a structure is left with it, and those who registered are told only where a
// new structure was made.
TEST_F(TagwrightTest, KeepsTheAuthorsTagsAndTellsOfNewOnes) {
  int notices = 0;
  // The counter is a local variable that the callback reaches through its data pointer, so it has
  // to be unregistered before this test returns.
  TectraRegisterUpdateProc(
      Atom("Test"), [](PDDoc, TectraAction, void* data) { ++*static_cast<int*>(data); }, &notices);
  PdfBuilder pdf;
  pdf.AddPage(MarkedText(0, 72, 700, "Own"));
  // Opened before the builder gets its tags, so this document has the marked content but no
  // structure, while the one opened after it has both.
  Document& untagged = OpenPdf(pdf);
  pdf.Tag({{.type = "H2", .mcids = {0}}});
  EXPECT_THAT(Tag(OpenPdf(pdf)), ElementsAre("H2(Own)"));
  // Tagging reports success for the tagged document too, so the count is what tells that nothing
  // new was made.
  EXPECT_EQ(notices, 0);
  EXPECT_THAT(Tag(untagged), ElementsAre("P(Own)"));
  EXPECT_EQ(notices, 1);
  TectraUnregisterUpdateProc(Atom("Test"));
}

// A cancel arrives as a raised error, and must leave no half-built structure behind.
TEST_F(TagwrightTest, ACancelLeavesTheDocumentAsItWas) {
  PdfBuilder pdf;
  pdf.AddPage(ShownText(72, 700, "First"));
  pdf.AddPage(ShownText(72, 700, "Second"));
  Document& document = OpenPdf(pdf);
  const std::string before = SavedBytes(document);
  int asked = 0;
  // Lets the first question pass and cancels at the second, so that the work has already begun
  // when it is broken off.
  KVStatusMonitorProcs monitor{.cancel = [](void* data) -> KSBool { return ++*static_cast<int*>(data) == 2; },
                               .cancelData = &asked};
  const TectraOptions options{.monitor = &monitor};
  EXPECT_EQ(RaisedBy([&] { TectraTagDocument(document.Handle(), &options); }), kErrCancelled);
  // Comparing all the saved bytes covers the content of both pages as well as the structure.
  EXPECT_EQ(SavedBytes(document), before);
}

/// A client of the page entry that notes what it is told.
struct Client {
  Document* document = nullptr;
  std::vector<std::string> owners;  ///< Of each container, with its parent.
  Object contents;
  Object resources;

  // The callbacks are plain functions without an object, so each finds its client through the
  // pointer that Options sets as clientData.
  static Client& Of(void* data) { return *static_cast<Client*>(data); }

  static MoxObj CreateElement(KSAtom type, MoxObj /*hint*/, void* data) {
    // Elements are made in the client's own document as indirect objects, so that others can refer
    // to them. The root is made in the same way, with the type Root.
    const Object element = Of(data).document->MakeIndirect(Of(data).document->NewDict());
    element.Put("S", Object::Name(type));
    return element;
  }

  static KSBool AddContainerKid(MoxObj element, PDEContainer container, int32_t /*position*/, void* data) {
    Client& client = Of(data);
    // A container must arrive without properties, as it is for the client to choose the dictionary
    // and the tag.
    EXPECT_FALSE(PDEContainerGetDict(container, nullptr));
    const Object dict = client.document->NewDict();
    PDEContainerSetDict(container, dict, true);
    // Counts from 70 by the containers seen so far, before this one is noted, so the first gets 70
    // and the fifth 74. The odd start shows that the client's own numbers are used.
    dict.Put("MCID", Object::Integer(std::ssize(client.owners) + 70));
    PDEContainerSetTag(container, Atom("Mine"));
    // Reads the type of the parent through P, which addElementKid sets. An element therefore has
    // to be joined to its parent before it gets a container, or the name before the slash would
    // not be there.
    client.owners.push_back(std::string(Object(element).Get("P").Get("S").AsName()) + "/" +
                            std::string(Object(element).Get("S").AsName()));
    return true;
  }

  // The options hold a pointer to this client, so it has to stay in place and outlive every call
  // that uses them.
  TectraOptions Options() {
    return {.addContainerKid = &AddContainerKid,
            .addObjRefKid = [](MoxObj, MoxObj, int32_t, void*) -> KSBool { return true; },
            .addElementKid = [](MoxObj parent, MoxObj kid, int32_t, void*) -> KSBool {
              Object(kid).Put("P", parent);
              return true;
            },
            .createElement = &CreateElement,
            .getRoot = [](void* data) { return CreateElement(Atom("Root"), {}, data); },
            .setAttribute = [](MoxObj, KSAtom, KSAtom, MoxObj, void*) -> KSBool { return true; },
            .setContents = [](MoxObj contents, MoxObj resources, void* data) -> KSBool {
              // Only keeps what it is handed. The page is not changed until a test puts these two
              // objects into it.
              Of(data).contents = contents;
              Of(data).resources = resources;
              return true;
            },
            .clientData = this};
  }
};

// The page entry must hand everything to the callbacks and write nothing itself, so that a client
// can inspect or drop the result.
TEST_F(TagwrightTest, ThePageEntryHandsOverNewContentAndLeavesThePageAlone) {
  PdfBuilder pdf;
  pdf.AddPage(kTypeset);
  Document& document = OpenPdf(pdf);
  Page& page = document.PageAt(0);
  const std::string saved = SavedBytes(document);
  const Bitmap drawn = Draw(page);
  Client client{.document = &document};
  const TectraOptions options = client.Options();
  ASSERT_TRUE(TectraInferPage(page.Handle(), &options));
  EXPECT_EQ(SavedBytes(document), saved);
  // The first paragraph takes three containers: the text before the hyphen, the hyphen in its
  // Span, and the text after it. The other two paragraphs take one each, which makes five, so the
  // last has the MCID 74.
  EXPECT_THAT(client.owners, ElementsAre("Document/P", "P/Span", "Document/P", "Document/P", "Document/P"));
  EXPECT_THAT(client.contents.StreamData(), HasSubstr("/Mine <</MCID 74>> BDC"));

  // Content and resources go in together, as the new content may use names that only the new
  // resources define.
  page.Dict().Put("Contents", client.contents);
  page.Dict().Put("Resources", client.resources);
  EXPECT_TRUE(Draw(page) == drawn);
}

// Something read about a page while the one before it was being handled must not be used once the
// page has changed.
TEST_F(TagwrightTest, ThePageEntryReadsAgainAPageThatWasEditedAfterItWasReadForTheOneBefore) {
  for (const bool duringLayout : {false, true}) {
    PdfBuilder pdf;
    pdf.AddPage(ShownText(72, 700, "First"));
    pdf.AddPage(ShownText(72, 700, "Second"));
    Document& document = OpenPdf(pdf);
    Client client{.document = &document};
    const TectraOptions options = client.Options();
    ASSERT_TRUE(TectraInferPage(document.PageAt(0).Handle(), &options));
    // Comes after the first page has been handled and before the second is asked for, which is the
    // moment when anything kept about the second page goes out of date.
    document.PageAt(1).Dict().Put("Contents", document.NewStream(ShownText(72, 700, "Edited")));
    // Laying out the next page anew excuses its own edits, and not those before it.
    std::optional<PageLayoutEdits> layout;
    // Made after the edit, and held in an optional so that in this round it lasts through the
    // second call, while the other round runs without it.
    if (duringLayout) layout.emplace(document);
    ASSERT_TRUE(TectraInferPage(document.PageAt(1).Handle(), &options));
    EXPECT_THAT(client.contents.StreamData(), HasSubstr("(Edited)")) << duringLayout;
  }
}

// White text would vanish if its ground were left out, so it is set in black, but the change must
// not spread to shapes drawn in the same colour.
TEST_F(TagwrightTest, ThePageEntrySetsWhiteTextInBlackAndNothingElse) {
  const std::string ground = "0.5 g 60 600 300 150 re f ";
  const std::string white = "/DeviceRGB cs 1 1 1 sc ";
  const std::string square = "72 610 9 9 re f";
  PdfBuilder pdf;
  // White is set once and serves both the title and the square after it, so the new content has to
  // return to white once the text is done.
  pdf.AddPage(ground + white + ShownText(72, 700, "Title") + square);
  // Draws the result that is wanted: the title in black and the square still white on the grey
  // ground.
  pdf.AddPage(ground + "0 g " + ShownText(72, 700, "Title") + white + square);
  Document& document = OpenPdf(pdf);
  Page& page = document.PageAt(0);
  Client client{.document = &document};
  const TectraOptions options = client.Options();
  ASSERT_TRUE(TectraInferPage(page.Handle(), &options));
  page.Dict().Put("Contents", client.contents);
  EXPECT_TRUE(Draw(page) == Draw(document.PageAt(1)));
}

}  // namespace
}  // namespace host
