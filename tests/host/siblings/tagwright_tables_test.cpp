// The tables that tag inference finds on pages without tags.

#include <gmock/gmock.h>

#include <cstring>
#include <map>
#include <regex>
#include <tuple>

#include "host/runtime/atoms.h"
#include "sdk/tectra.h"
#include "tests/host/siblings/structure_test.h"

namespace host {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

/// Helvetica, whose digits are all as wide, at 10 points: "/F2" is its bold face.
std::string Text(double x, double y, const std::string& text, const std::string& font = "/F1") {
  return ShownText(x, y, text, font + " 10");
}

/// A number that ends at `right`.
std::string Number(double right, double y, const std::string& digits) {
  constexpr double kDigitWidth = 5.56;
  return Text(right - kDigitWidth * static_cast<double>(digits.size()), y, digits);
}

std::string Line(double x0, double y0, double x1, double y1) {
  return std::to_string(x0) + " " + std::to_string(y0) + " m " + std::to_string(x1) + " " + std::to_string(y1) +
         " l S\n";
}

/// A row of text: of each stretch, where it begins and what it says.
using Placed = std::vector<std::pair<double, std::string>>;

/// Rows 12 points apart from the top down, all in one font.
std::string Rows(const std::vector<Placed>& rows, const std::string& font = "/F1") {
  std::string content;
  for (size_t row = 0; row < rows.size(); ++row) {
    for (const auto& [x, text] : rows[row]) content += Text(x, 700 - 12 * static_cast<double>(row), text, font);
  }
  return content;
}

/// Where a column's text stands: from `x` on, or, for a column of numbers, ending at `x`.
struct Stop {
  double x = 0;
  bool right = false;
};

/// Rows 12 points apart from the top down, each cell at the stop of its column; an empty cell shows nothing.
std::string Columns(const std::vector<std::vector<std::string>>& rows, const std::vector<Stop>& stops) {
  std::string content;
  for (size_t row = 0; row < rows.size(); ++row) {
    const double y = 700 - 12 * static_cast<double>(row);
    for (size_t column = 0; column < rows[row].size(); ++column) {
      const std::string& text = rows[row][column];
      if (text.empty()) continue;
      content += stops[column].right ? Number(stops[column].x, y, text) : Text(stops[column].x, y, text);
    }
  }
  return content;
}

/// The resources of a page with /F1 and the font `name`, `base` whose codes read as text through `mappings`, the
/// ranges and characters of a map in its own syntax.
std::string FontsWithMap(PdfBuilder& pdf, const std::string& name, const std::string& base,
                         const std::string& mappings) {
  const std::string map =
      "/CIDInit /ProcSet findresource begin 12 dict begin begincmap /CMapName /Map def 1 begincodespacerange <00> "
      "<FF> endcodespacerange " +
      mappings + " endcmap CMapName currentdict /CMap defineresource pop end end";
  return "/Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> " + name + " " +
         pdf.Add("<< /Type /Font /Subtype /Type1 /BaseFont " + base + " /ToUnicode " + pdf.AddStream(map) + " >>") +
         " >> >>";
}

/// How often each word, a run of letters and digits, stands in the text.
std::map<std::string, int> CountWords(const std::string& text) {
  std::map<std::string, int> counts;
  static const std::regex kWord("[A-Za-z0-9]+");
  for (auto word = std::sregex_iterator(text.begin(), text.end(), kWord); word != std::sregex_iterator(); ++word)
    ++counts[word->str()];
  return counts;
}

/// The words of the strings that a page's content shows; an escaped character parts two words.
std::map<std::string, int> WordsShown(const std::string& content) {
  std::string shown;
  static const std::regex kString(R"(\(((?:[^()\\]|\\.)*)\))");
  for (auto string = std::sregex_iterator(content.begin(), content.end(), kString); string != std::sregex_iterator();
       ++string)
    shown += std::regex_replace(string->str(1), std::regex(R"(\\[0-7]{1,3}|\\.)"), " ") + " ";
  return CountWords(shown);
}

/// Expects the blocks of a page that must stay text: no table is made of it, and each word that it shows comes back
/// as often in them.
void ExpectText(const std::vector<std::string>& blocks, const std::string& content) {
  EXPECT_THAT(blocks, testing::Each(Not(testing::AnyOf(HasSubstr("TD"), HasSubstr("TH")))));
  std::string kept;
  // Without the names of the elements around the words.
  for (const std::string& block : blocks)
    kept += std::regex_replace(block, std::regex(R"([A-Z][A-Za-z]*\(|\))"), " ") + " ";
  const std::map<std::string, int> found = CountWords(kept);
  for (const auto& [word, count] : WordsShown(content)) {
    const auto back = found.find(word);
    EXPECT_GE(back == found.end() ? 0 : back->second, count) << word << " in " << testing::PrintToString(blocks);
  }
}

class TagwrightTables : public StructureTest {
 protected:
  /// Tags the pages and gives their blocks: a table as its rows, each as its cells, such as "TH Name" or
  /// "TD 12", with ">2" for a cell that spans two columns, "v2" for one that spans two rows and "#" for one that its
  /// rules frame; any other block as its outline.
  std::vector<std::string> Tag(const std::vector<std::string>& pages) {
    PdfBuilder pdf;
    for (const std::string& content : pages) pdf.AddPage(content);
    return Tag(pdf);
  }

  std::vector<std::string> Tag(const PdfBuilder& pdf) {
    Document& document = OpenPdf(pdf);
    const TectraOptions options{.flags = kTectraFlagsDocument};
    EXPECT_TRUE(TectraTagDocument(document.Handle(), &options));
    std::vector<std::string> blocks;
    for (TrelliNode block : BlocksOf(document)) {
      if (TrelliNodeGetType(block) != Atom("Table")) {
        blocks.push_back(Outline(block));
        continue;
      }
      EXPECT_TRUE(AttributeOf(block, "BBox", "Layout").AsRect()) << "a table has its bounds";
      for (TrelliNode row : KidsOf(block)) {
        std::string cells;
        for (TrelliNode cell : KidsOf(row)) {
          std::string text = TextOf(cell);
          text.erase(text.find_last_not_of(' ') + 1);
          cells += (cells.empty() ? "" : " | ") + std::string(AtomName(TrelliNodeGetType(cell))) +
                   (text.empty() ? "" : " " + text);
          if (const int32_t span = AttributeOf(cell, "ColSpan", "Table").AsInteger(); span > 1)
            cells += " >" + std::to_string(span);
          if (const int32_t span = AttributeOf(cell, "RowSpan", "Table").AsInteger(); span > 1)
            cells += " v" + std::to_string(span);
          if (AttributeOf(cell, "BorderStyle", "Layout").IsName("Solid") &&
              AttributeOf(cell, "BorderThickness", "Layout").AsNumber() > 0)
            cells += " #";
          if (TrelliNodeGetType(cell) == Atom("TH")) {
            EXPECT_TRUE(AttributeOf(cell, "Scope", "Table").IsName("Column"));
          }
        }
        blocks.push_back(cells);
      }
    }
    return blocks;
  }

  std::vector<std::string> TagPage(const std::string& content) { return Tag({content}); }
};

TEST_F(TagwrightTables, CutsARuledTableIntoTheCellsOfItsRules) {
  // Rows 20 points high between x 72, 172, 272 and 372; "12" spans two rows and "both" two columns.
  std::string grid = Line(72, 700, 372, 700) + Line(72, 680, 372, 680) + Line(72, 660, 172, 660) +
                     Line(272, 660, 372, 660) + Line(72, 640, 372, 640) + Line(72, 620, 372, 620);
  grid += Line(72, 620, 72, 700) + Line(172, 640, 172, 700) + Line(272, 620, 272, 700) + Line(372, 620, 372, 700);
  const std::string text = Text(76, 686, "Name", "/F2") + Text(176, 686, "Count", "/F2") +
                           Text(276, 686, "Note", "/F2") + Text(76, 666, "apple") + Text(176, 656, "12") +
                           Text(276, 666, "red") + Text(76, 646, "pear") + Text(76, 626, "both") +
                           Text(276, 626, "last");
  EXPECT_THAT(TagPage(grid + text),
              ElementsAre("TH Name # | TH Count # | TH Note #", "TD apple # | TD 12 v2 # | TD red #",
                          "TD pear # | TD #", "TD both >2 # | TD last #"));

  // Narrow cells, whose numbers a line of text runs over; the grid drawn as a box for each cell, as a calendar is.
  std::string narrow;
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 3; ++column)
      narrow += std::to_string(72 + 10 * column) + " " + std::to_string(680 - 20 * row) + " 10 20 re S\n";
    const std::string digits = row == 0 ? "[(1) -400 (2) -400 (3)]" : "[(4) -400 (5) -400 (6)]";
    narrow += "BT /F1 10 Tf 73.5 " + std::to_string(686 - 20 * row) + " Td " + digits + " TJ ET\n";
  }
  EXPECT_THAT(TagPage(narrow), ElementsAre("TD 1 # | TD 2 # | TD 3 #", "TD 4 # | TD 5 # | TD 6 #"));

  // A decision table: no rule closes the row of its head or the column before its rows, whose rules run on past the
  // outermost ones to where the open row and column end.
  std::string decisions = Line(72, 680, 372, 680) + Line(72, 660, 372, 660) + Line(72, 640, 372, 640);
  for (const int x : {172, 272, 372}) decisions += Line(x, 640, x, 700);
  decisions += Text(176, 686, "B empty") + Text(276, 686, "B full") + Text(76, 666, "A empty") +
               Text(176, 666, "none") + Text(276, 666, "B") + Text(76, 646, "A full") + Text(176, 646, "A") +
               Text(276, 646, "A and B");
  EXPECT_THAT(TagPage(decisions),
              ElementsAre(HasSubstr("TD B empty"), HasSubstr("TD A empty"), HasSubstr("TD A full")));

  // Shaded cells, the head's and one left empty, and a chart whose filled bars hold no text between the rules of its
  // scale.
  std::string shaded = Line(72, 700, 372, 700) + Line(72, 640, 372, 640);
  for (const int x : {72, 172, 272, 372}) shaded += Line(x, 640, x, 700);
  for (const int x : {72, 172, 272}) shaded += "0.8 g " + std::to_string(x) + " 680 100 20 re f 0 g\n";
  shaded += "0.8 g 272 640 100 20 re f 0 g\n" + Line(72, 680, 372, 680) + Line(72, 660, 372, 660);
  const char* texts[][3] = {{"Name", "Count", "Note"}, {"apple", "12", "red"}, {"pear", "7", ""}};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) shaded += Text(76 + 100 * column, 686 - 20 * row, texts[row][column]);
  }
  EXPECT_THAT(TagPage(shaded), ElementsAre("TD Name # | TD Count # | TD Note #", "TD apple # | TD 12 # | TD red #",
                                           "TD pear # | TD 7 # | TD #"));
  std::string bars;
  for (int rule = 0; rule < 4; ++rule) bars += Line(72, 600 + 40 * rule, 372, 600 + 40 * rule);
  for (int bar = 0; bar < 3; ++bar) {
    bars += Line(92 + 100 * bar, 600, 92 + 100 * bar, 720) + Line(152 + 100 * bar, 600, 152 + 100 * bar, 720);
    bars += "0.5 g " + std::to_string(92 + 100 * bar) + " 600 60 " + std::to_string(40 + 35 * bar) + " re f 0 g\n";
    bars += Text(156 + 100 * bar, 705, "y" + std::to_string(bar)) + Text(76, 605 + 40 * bar, std::to_string(bar));
  }
  ExpectText(TagPage(bars), bars);

  // Rules between the columns alone, and under every row from edge to edge: the first and the last column are open.
  std::string open;
  for (int rule = 0; rule < 5; ++rule) open += Line(72, 700 - 20 * rule, 372, 700 - 20 * rule);
  for (const int x : {172, 272}) open += Line(x, 620, x, 700);
  const char* cells[][3] = {
      {"Course", "People", "Share"}, {"welding", "79", "55"}, {"masonry", "2961", "73"}, {"all", "3040", "72"}};
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 3; ++column)
      open += Text(76 + 100 * column, 686 - 20 * row, cells[row][column], row == 0 ? "/F2" : "/F1");
  }
  EXPECT_THAT(TagPage(open), ElementsAre("TH Course # | TH People # | TH Share #", "TD welding # | TD 79 # | TD 55 #",
                                         "TD masonry # | TD 2961 # | TD 73 #", "TD all # | TD 3040 # | TD 72 #"));
}

TEST_F(TagwrightTables, ReadsTheRulesThatShortStrokesDrawTogether) {
  // Narrow cells in five rows 15 points high; only the first row is shaded, and each rule across is a row of strokes
  // 3 points long, each a point on from the last, as a package that draws the borders of cells sets them.
  const char* words[] = {"ant", "bee", "cod", "doe"};
  std::string grid = "0.4 w\n0.9 g 72 685 160 15 re f 0 g\n";
  for (int row = 0; row <= 5; ++row) {
    const double y = 700 - 15 * row;
    for (double x = 72; x + 3 <= 232; x += 1) grid += Line(x, y, x + 3, y);
  }
  for (int row = 0; row < 5; ++row) {
    const double top = 700 - 15 * row;
    for (int column = 0; column <= 4; ++column) grid += Line(72 + 40 * column, top - 15, 72 + 40 * column, top);
    for (int column = 0; column < 4; ++column)
      grid += Text(78 + 40 * column, top - 11, std::string(words[column]) + std::to_string(row));
  }
  const std::vector<std::string> rows = TagPage(grid);
  ASSERT_EQ(rows.size(), size_t{5}) << testing::PrintToString(rows);
  for (int row = 0; row < 5; ++row) {
    const std::string n = std::to_string(row);
    EXPECT_EQ(rows[row], "TD ant" + n + " # | TD bee" + n + " # | TD cod" + n + " # | TD doe" + n + " #");
  }
}

TEST_F(TagwrightTables, KeepsTheBoxesThatACellHoldsOutOfItsRules) {
  // A ruled table of three rows and three columns; in the last cell of its middle row stand boxes that meet each
  // other: one that holds another, at the cell's left edge, or two side by side, on the rule under them.
  std::string grid = "0.5 w\n";
  for (const int y : {700, 670, 640, 610}) grid += Line(72, y, 372, y);
  for (const int x : {72, 172, 272, 372}) grid += Line(x, 610, x, 700);
  const char* words[][3] = {{"Name", "Kind", "Note"}, {"apple", "fruit", "red"}, {"leek", "root", "green"}};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) grid += Text(76 + 100 * column, 682 - 30 * row, words[row][column]);
  }
  for (const char* boxes : {"272 645 40 20 re S 277 650 20 10 re S\n", "290 640 25 20 re S 315 640 25 20 re S\n"}) {
    EXPECT_THAT(TagPage(grid + boxes),
                ElementsAre("TD Name # | TD Kind # | TD Note #", "TD apple # | TD fruit # | TD red #",
                            "TD leek # | TD root # | TD green #"))
        << boxes;
  }
}

TEST_F(TagwrightTables, KeepsTheRowsOfNumbersInColumnsAsNarrowAsTheirWidestNumber) {
  // A frame with rules between three columns and under the head alone; each column is as wide as its widest number
  // and a little room on each side, so that no number would fit beside another on its line.
  const std::vector<std::vector<std::string>> rows = {
      {"1200", "3500", "7000"}, {"4500", "4210", "1200"}, {"3000", "1800", "9950"}, {"6100", "7000", "8800"}};
  const double lefts[] = {72, 100.24, 128.48, 156.72};
  const double bottom = 688 - 12 * static_cast<double>(rows.size()) - 2;
  std::string content = Line(72, 702, 156.72, 702) + Line(72, 688, 156.72, 688) + Line(72, bottom, 156.72, bottom);
  for (const double x : lefts) content += Line(x, bottom, x, 702);
  const char* heads[] = {"A", "B", "C"};
  for (int column = 0; column < 3; ++column) {
    content += Text(lefts[column] + 3, 692, heads[column], "/F2");
    for (size_t row = 0; row < rows.size(); ++row)
      content += Number(lefts[column + 1] - 3, 678 - 12 * static_cast<double>(row), rows[row][column]);
  }
  std::vector<std::string> expected = {"TH A # | TH B # | TH C #"};
  for (const auto& row : rows) expected.push_back("TD " + row[0] + " # | TD " + row[1] + " # | TD " + row[2] + " #");
  EXPECT_EQ(TagPage(content), expected);
}

/// Rows of a label and four numbers set right, 18 points high from y 700 down in a frame from x 72 to 472, the first
/// in bold; `ruledRows` tells, of each rule between two rows from the top, whether it is drawn, and `ruledColumns`,
/// of each row, whether rules part its columns.
std::string Framed(const std::vector<std::vector<std::string>>& rows, const std::vector<bool>& ruledRows,
                   const std::vector<bool>& ruledColumns) {
  const double rights[] = {172, 247, 322, 397, 472};
  const double bottom = 700 - 18 * static_cast<double>(rows.size());
  std::string content =
      Line(72, 700, 472, 700) + Line(72, bottom, 472, bottom) + Line(72, bottom, 72, 700) + Line(472, bottom, 472, 700);
  for (size_t row = 0; row < rows.size(); ++row) {
    const double top = 700 - 18 * static_cast<double>(row);
    if (row + 1 < rows.size() && ruledRows[row]) content += Line(72, top - 18, 472, top - 18);
    for (size_t column = 0; column < rows[row].size(); ++column) {
      const std::string font = row == 0 ? "/F2" : "/F1";
      const std::string& text = rows[row][column];
      if (column + 1 < rows[row].size() && ruledColumns[row])
        content += Line(rights[column], top - 18, rights[column], top);
      content += column == 0 ? Text(76, top - 13, text, font)
                             : Text(rights[column] - 4 - 5.56 * static_cast<double>(text.size()), top - 13, text, font);
    }
  }
  return content;
}

/// Of each row, its cells as `Tag` gives them, framed by rules or not.
std::vector<std::string> Tagged(const std::vector<std::vector<std::string>>& rows, const std::string& framed) {
  std::vector<std::string> tagged;
  for (size_t row = 0; row < rows.size(); ++row) {
    std::string cells;
    for (const std::string& text : rows[row])
      cells += (cells.empty() ? "" : " | ") + std::string(row == 0 ? "TH " : "TD ") + text + framed;
    tagged.push_back(cells);
  }
  return tagged;
}

TEST_F(TagwrightTables, FindsTheCellsOfATextWhereItsRulesStop) {
  std::vector<std::vector<std::string>> rows = {{"Place", "2019", "2020", "2021", "2022"}};
  for (int row = 1; row < 9; ++row) {
    rows.push_back({"place " + std::to_string(row), std::to_string(17 * row), std::to_string(203 * row % 1000),
                    std::to_string(31 + row), std::to_string(4000 + 77 * row)});
  }
  // Rules under every row, and between the columns of the head alone.
  std::vector<bool> headOnly(rows.size());
  headOnly[0] = true;
  EXPECT_EQ(TagPage(Framed(rows, std::vector<bool>(rows.size(), true), headOnly)), Tagged(rows, " #"));

  // Rules between the columns of every row, but across the rows at the top, under the head, over the total and at
  // the foot alone.
  rows.push_back({"all", "612", "9144", "316", "35772"});
  std::vector<bool> parts(rows.size());
  parts[0] = parts[rows.size() - 2] = true;
  EXPECT_EQ(TagPage(Framed(rows, parts, std::vector<bool>(rows.size(), true))), Tagged(rows, " #"));

  // A cell of two lines around the line of the others, between rules under the head and at the foot alone.
  std::string wrapped = Line(72, 700, 472, 700) + Line(72, 682, 472, 682) + Line(72, 600, 472, 600);
  for (const int x : {72, 172, 272, 372, 472}) wrapped += Line(x, 600, x, 700);
  wrapped += Text(76, 688, "Item", "/F2") + Text(176, 688, "Limit", "/F2") + Text(276, 688, "Note", "/F2") +
             Text(376, 688, "Code", "/F2");
  const char* items[][4] = {{"alpha", "10", "short", "x1"},
                            {"beta", "20", "", "x2"},
                            {"gamma", "30", "brief", "x3"},
                            {"delta", "40", "terse", "x4"}};
  for (int row = 0; row < 4; ++row) {
    const double y = 668 - 16 * row - (row > 1 ? 8 : 0);
    for (int column = 0; column < 4; ++column) wrapped += Text(76 + 100 * column, y, items[row][column]);
  }
  wrapped += Text(276, 658, "kept as one of the") + Text(276, 646, "others");
  EXPECT_THAT(
      TagPage(wrapped),
      ElementsAre("TH Item # | TH Limit # | TH Note # | TH Code #", "TD alpha # | TD 10 # | TD short # | TD x1 #",
                  "TD beta # | TD 20 # | TD kept as one of the\nothers # | TD x2 #",
                  "TD gamma # | TD 30 # | TD brief # | TD x3 #", "TD delta # | TD 40 # | TD terse # | TD x4 #"));

  // Printed sideways on a page that is shown turned, so that it reads upright: its rows are those of its text.
  PdfBuilder turned;
  turned.AddPage("q 0 1 -1 0 800 0 cm\n" + Framed(rows, parts, std::vector<bool>(rows.size(), true)) + "Q\n",
                 "/Rotate 90");
  EXPECT_EQ(Tag(turned), Tagged(rows, " #"));
}

TEST_F(TagwrightTables, KeepsEveryColumnOfASheetOfManyRuledCells) {
  // As many rules across as up, 4 points apart, each crossing every other, and a letter in each corner.
  constexpr int kSide = 130;
  const auto at = [](int rule) { return 20 + 4 * static_cast<double>(rule); };
  std::string sheet;
  for (int rule = 0; rule <= kSide; ++rule)
    sheet += Line(20, at(rule), at(kSide), at(rule)) + Line(at(rule), 20, at(rule), at(kSide));
  for (const auto& [column, row, letter] : {std::tuple(0, kSide - 1, "a"), std::tuple(kSide - 1, kSide - 1, "b"),
                                            std::tuple(0, 0, "c"), std::tuple(kSide - 1, 0, "d")})
    sheet += ShownText(at(column) + 1, at(row) + 1, letter, "/F1 3");
  const std::vector<std::string> rows = TagPage(sheet);
  ASSERT_EQ(rows.size(), size_t{kSide});
  EXPECT_THAT(rows.front(), testing::StartsWith("TD a #"));
  EXPECT_THAT(rows.front(), testing::EndsWith("TD b #"));
  EXPECT_THAT(rows.back(), testing::StartsWith("TD c #"));
  EXPECT_THAT(rows.back(), testing::EndsWith("TD d #"));
}

TEST_F(TagwrightTables, KeepsATableOfManyCellsBetweenRulesOfManyPieces) {
  // A thousand numbers in forty rows, a dotted rule between each two rows drawn a dot at a time: twenty thousand
  // strokes among the text, none through it, as many as a search of each against each would give up on.
  constexpr int kRows = 40;
  constexpr int kColumns = 25;
  constexpr double kDot = 1.1;
  std::string content;
  for (int row = 0; row < kRows; ++row) {
    const double y = 740 - 14 * static_cast<double>(row);
    for (int column = 0; column < kColumns; ++column)
      content += Number(60 + 22 * static_cast<double>(column), y, std::to_string(10 + (7 * row + 3 * column) % 90));
    for (double x = 36; row > 0 && x < 600; x += kDot) content += Line(x, y + 9.5, x + kDot, y + 9.5);
  }
  const std::vector<std::string> rows = TagPage(content);
  ASSERT_EQ(rows.size(), size_t{kRows});
  EXPECT_THAT(rows.front(), testing::StartsWith("TD 10 | TD 13 | TD 16"));
  EXPECT_EQ(std::ranges::count(rows.back(), '|'), kColumns - 1);
}

/// Rows 10 points apart of a label and seven numbers in 8.5 point type, each number set right in a column 42 points
/// wide, the first row in bold, ruled at the top, under the first row and at the foot.
std::string Dense(const std::vector<std::vector<std::string>>& rows) {
  // Helvetica's digits, and its comma, at 8.5 points.
  const auto width = [](const std::string& text) {
    double width = 0;
    for (const char c : text) width += c == ',' ? 2.363 : 4.726;
    return width;
  };
  std::string content;
  for (size_t row = 0; row < rows.size(); ++row) {
    const double y = 700 - 10 * static_cast<double>(row);
    const std::string font = row == 0 ? "/F2 8.5" : "/F1 8.5";
    content += ShownText(72, y, rows[row][0], font);
    for (size_t column = 1; column < rows[row].size(); ++column) {
      const double right = 130 + 42 * static_cast<double>(column);
      content += ShownText(right - width(rows[row][column]), y, rows[row][column], font);
    }
  }
  const double foot = 700 - 10 * static_cast<double>(rows.size());
  return content + Line(70, 710, 430, 710) + Line(70, 697, 430, 697) + Line(70, foot + 7, 430, foot + 7);
}

TEST_F(TagwrightTables, KeepsTheColumnsOfNumbersThatStandCloseInSomeRows) {
  std::vector<std::vector<std::string>> rows = {{"Year", "2011", "2012", "2013", "2014", "2015", "2016", "2017"}};
  for (int row = 1; row < 8; ++row) {
    rows.push_back({"Area " + std::to_string(row)});
    for (int column = 1; column < 8; ++column) rows.back().push_back(std::to_string(100 * row + 13 * column));
  }
  const auto expected = [&] {
    std::vector<std::string> tagged;
    for (size_t row = 0; row < rows.size(); ++row) {
      std::string cells;
      for (const std::string& text : rows[row])
        cells += (cells.empty() ? "" : " | ") + std::string(row == 0 ? "TH " : "TD ") + text;
      tagged.push_back(cells);
    }
    return tagged;
  };
  // Seven-digit numbers in one row of the middle, and then in every row.
  for (int column = 1; column < 8; ++column)
    rows[4][column] = std::to_string(column) + ",234,56" + std::to_string(column);
  EXPECT_EQ(TagPage(Dense(rows)), expected());
  for (size_t row = 1; row < rows.size(); ++row) {
    for (int column = 1; column < 8; ++column)
      rows[row][column] = std::to_string(column) + ",2" + std::to_string(row) + "4,567";
  }
  EXPECT_EQ(TagPage(Dense(rows)), expected());
}

/// A table of regions whose numbers end at the right of their columns, under a head over two of them, or under
/// `head`: drawn with rules above and below the header and at the foot when `ruled`.
std::string Populations(double top, bool ruled, const std::string& head = "") {
  std::string table = (head.empty() ? Text(72, top, "Region") + Text(275, top, "Population") : head) +
                      Number(260, top - 14, "2020") + Number(360, top - 14, "2021");
  const char* regions[] = {"North", "South", "East", "West"};
  for (int row = 0; row < 4; ++row) {
    const double y = top - 32 - 14 * row;
    table += Text(72, y, regions[row]) + Number(260, y, std::to_string(1204 + 37 * row)) +
             Number(360, y, std::to_string(99 + 311 * row));
  }
  if (ruled)
    table += Line(70, top + 12, 365, top + 12) + Line(70, top - 20, 365, top - 20) + Line(70, top - 78, 365, top - 78);
  return table;
}

TEST_F(TagwrightTables, FindsATableOfColumnsOfTextUnderAHeadOverTwoOfThem) {
  const std::vector<std::string> expected = {"TH Region | TH Population >2", "TH | TH 2020 | TH 2021",
                                             "TD North | TD 1204 | TD 99",   "TD South | TD 1241 | TD 410",
                                             "TD East | TD 1278 | TD 721",   "TD West | TD 1315 | TD 1032"};
  EXPECT_EQ(TagPage(Populations(700, true)), expected) << "its rules are no figure";
  EXPECT_EQ(TagPage(Populations(700, false)), expected);
  // The head over the two columns reaches into both, and its unit stands apart from it over the second alone.
  std::vector<std::string> unit = expected;
  unit[0] = "TH Region | TH Population of the towns (people) >2";
  EXPECT_EQ(TagPage(Populations(
                700, false,
                Text(72, 700, "Region") + Text(240, 700, "Population of the towns") + Text(370, 700, "(people)"))),
            unit)
      << "no word of a head over several columns is lost";
}

TEST_F(TagwrightTables, LeavesTextInColumnsThatIsNoTableAsText) {
  // Running text set in two columns.
  std::string article;
  for (int line = 0; line < 8; ++line) {
    const std::string words = " column holds line " + std::to_string(line) + " of its running text that runs on";
    article += Text(72, 700 - 12 * line, "One" + words) + Text(320, 700 - 12 * line, "Two" + words);
  }
  ExpectText(TagPage(article), article);
  // And set ragged, with heads and the short last lines of paragraphs.
  const std::vector<std::string> ragged = {"The team have also worked with the",
                                           "developers to standardise the set",
                                           "of utility primitives that are now",
                                           "available in all engines.",
                                           "Options",
                                           "A new option is now available for",
                                           "cases where a document requires",
                                           "some functions that have been",
                                           "removed.",
                                           "Engines"};
  std::string raggedArticle;
  for (size_t line = 0; line < ragged.size(); ++line) {
    const double y = 700 - 12 * static_cast<double>(line);
    raggedArticle += Text(72, y, ragged[line]) + Text(320, y, ragged[(line + 5) % ragged.size()]);
  }
  ExpectText(TagPage(raggedArticle), raggedArticle);
  // Running text under a head in bold over each column, which makes no cells of it: long lines that fill their
  // column and run on in lowercase beside short ones; long lines, sentences each, that fill both columns; and narrow
  // columns of short lines that break words from line to line.
  const std::vector<std::string> river = {
      "The river rose in the night, and the people of the", "valley moved their goods and their animals up to",
      "higher ground before the grey morning came over", "the hills, while the water went on rising and",
      "covered the roads that run along the lower fields"};
  const std::vector<std::string> topics = {"Floods", "Valleys", "Roads", "Fields", "Hills"};
  const std::vector<std::string> sentences = {
      "The corn of the lower fields was cut in haste.", "The mills along the river stood still for weeks.",
      "The roads to the south were closed by the water.", "The bridges at the ford were carried off at last.",
      "The town sent boats to the farms in the valley."};
  for (const auto& [left, right] : {std::pair{&topics, &river}, std::pair{&sentences, &sentences}}) {
    const double gutter = left == &topics ? 150 : 320;
    std::string headed = Text(72, 712, "Summary", "/F2") + Text(gutter, 712, "Report", "/F2");
    for (size_t line = 0; line < river.size(); ++line) {
      const double y = 700 - 12 * static_cast<double>(line);
      const size_t beside = left == right ? (line + 2) % right->size() : line;
      headed += Text(72, y, (*left)[line]) + Text(gutter, y, (*right)[beside]);
    }
    SCOPED_TRACE(gutter);
    ExpectText(TagPage(headed), headed);
  }
  const std::vector<std::vector<std::string>> narrow = {{"Floods", "Harvest", "Roads"},
                                                        {"The river rose", "The corn was", "The roads to"},
                                                        {"in the night as", "cut early in", "the south were"},
                                                        {"the people of", "the autumn, be-", "closed for a"},
                                                        {"the valley mov-", "fore the rains", "week, and the"},
                                                        {"ed their goods", "came down on", "bridges were"}};
  std::string broken;
  for (size_t row = 0; row < narrow.size(); ++row) {
    for (size_t column = 0; column < narrow[row].size(); ++column)
      broken += Text(72 + 110 * static_cast<double>(column), 712 - 12 * static_cast<double>(row), narrow[row][column],
                     row == 0 ? "/F2" : "/F1");
  }
  ExpectText(TagPage(broken), broken);
  // A list whose labels stand in a column, a form's labels and numbered lines, whose numbers are the page's, not its
  // text's.
  for (const auto& labels : {std::vector<std::string>{"1.", "2.", "3.", "4."},
                             {"Name:", "Street:", "Town:", "Post:"},
                             {"7", "8", "9", "10"}}) {
    std::string list;
    std::string text;
    for (size_t item = 0; item < labels.size(); ++item) {
      const std::string entry = Text(110, 700 - 14 * item, "entry of the list " + labels[item]);
      list += Text(72, 700 - 14 * item, labels[item]) + entry;
      text += labels[0] == "7" ? entry : Text(72, 700 - 14 * item, labels[item]) + entry;
    }
    SCOPED_TRACE(labels[0]);
    ExpectText(TagPage(list), text);
  }
  // A listing whose lines are numbered, some numbers with a mark or a name after them, and a change history whose
  // entries run down its two columns and end in leaders.
  const std::vector<std::string> code = {"if x > 0 {", "  y = x;", "  z = y;", "}", "return z;"};
  // Running text before it, which the numbers do not count, as in a documented source.
  std::string listing = Text(90, 724, "The macro sets the colour of the text that follows it.");
  for (size_t line = 0; line < code.size(); ++line) {
    const double y = 700 - 12 * static_cast<double>(line);
    listing += Text(90, y,
                    std::to_string(41 + line) + (line < 3    ? " %"
                                                 : line == 3 ? " <release>"
                                                             : "")) +
               Text(130, y, code[line], "/F5");
  }
  ExpectText(TagPage(listing), listing);
  // One whose numbers skip the lines that a long one wraps to, under a line of code so long that it crosses the gaps.
  std::string skipping = Text(90, 712, "108 |def|macro#1{|expandafter|relax|csname #1|endcsname}%", "/F5");
  for (const auto& [line, number, text] : std::vector<std::tuple<int, std::string, std::string>>{
           {0, "109", "|begingroup"}, {1, "110", "|catcode 13=12%"}, {2, "", "|relax"}, {3, "112", "|endgroup"}})
    skipping += Text(90, 700 - 12 * line, number, "/F5") + Text(130, 700 - 12 * line, text, "/F5");
  ExpectText(TagPage(skipping), skipping);
  const std::vector<std::pair<std::string, std::string>> history = {
      {"v1.0", "v2.0"},
      {"General: First draft. . . . . . . . 1", "General: Documentation translated"},
      {"v1.1", "to English. . . . . . . . . . . . . 1"},
      {"General: New concept: redefine the", "v2.1"},
      {"internal commands. . . . . . . . 1", "General: Spaces removed from"},
      {"v1.2", "the output. . . . . . . . . . . . 5"}};
  std::string columns;
  for (size_t line = 0; line < history.size(); ++line) {
    const double y = 700 - 12 * static_cast<double>(line);
    columns += Text(72, y, history[line].first) + Text(320, y, history[line].second);
  }
  ExpectText(TagPage(columns), columns);
  // And one whose right column's page numbers stand apart, after leaders with little room or a note's stop.
  const std::vector<std::vector<std::string>> apart = {
      {"v1.5q", "v1.5y", ""},
      {"General: Listing macros renamed. . . . 1", "CodelineNo: Default changed. . .", "59"},
      {"v1.5r", "MacroIndent: Default changed. .", "29"},
      {"endmacrocode: Support for code", "v1.5z", ""},
      {"line no. (Undoc) . . . . . . . . 25", "Finale: Defined globally.", "51"},
      {"v1.5s", "v1.6a", ""}};
  ExpectText(TagPage(Columns(apart, {{72}, {320}, {530, true}})), Columns(apart, {{72}, {320}, {530, true}}));
  // The answers of two questions set side by side, under a line of the question that crosses their gap: a line
  // above text in columns is no head unless it is set as one.
  std::string answers = Text(72, 712, "Exercise 8 (1 point): choose the answers that are right, and only") +
                        Text(420, 712, "those ones.");
  for (int row = 0; row < 4; ++row) {
    const std::string letter(1, static_cast<char>('a' + row));
    answers += Text(72, 700 - 12 * row, "(" + letter + ") answer " + std::to_string(row + 2) + " wrong") +
               Text(320, 700 - 12 * row, "(" + letter + ") answer " + std::to_string(5 - row) + " correct");
  }
  ExpectText(TagPage(answers), answers);
  // The labels of a diagram, whose lines run through them.
  std::string diagram;
  for (int row = 0; row < 4; ++row) {
    const double y = 700 - 20 * row;
    diagram += Text(72, y, "width " + std::to_string(row)) + Text(200, y, "height " + std::to_string(row)) +
               Line(60, y + 3, 300, y + 3);
  }
  ExpectText(TagPage(diagram), diagram);
}

TEST_F(TagwrightTables, KeepsATableWhoseLabelBreaksAWordWithinItsCell) {
  // A label that wraps, breaking a word with a hyphen, goes on with the word in its own cell: its table's cells hold
  // their words whole, as running text set in columns does not.
  const std::vector<Stop> stops = {{72}, {230, true}, {290, true}};
  const std::string table = Text(72, 712, "Region", "/F2") + Text(206, 712, "2020", "/F2") +
                            Text(266, 712, "2021", "/F2") +
                            Columns({{"North", "1204", "99"},
                                     {"Inter-", "1241", "410"},
                                     {"national waters"},
                                     {"East", "1278", "721"},
                                     {"West", "1315", "1032"}},
                                    stops);
  const std::vector<std::string> blocks = TagPage(table);
  EXPECT_THAT(blocks, ElementsAre("TH Region | TH 2020 | TH 2021", "TD North | TD 1204 | TD 99",
                                  "TD International waters | TD 1241 | TD 410", "TD East | TD 1278 | TD 721",
                                  "TD West | TD 1315 | TD 1032"));
}

TEST_F(TagwrightTables, LeavesTextSetBesideTextAsText) {
  // Terms in fixed pitch beside their descriptions, one of which wraps, and notes in a margin beside their text.
  const std::vector<std::pair<std::string, std::string>> terms = {
      {"x", "an object to be tested: the default method handles"},
      {"", "atomic vectors, lists and pairlists."},
      {"recursive", "logical: should it be applied to lists?"},
      {"value", "a suitable index vector for use with x."}};
  const std::vector<std::pair<std::string, std::string>> notes = {
      {"v3.18", "leveldown"},
      {"", "The index is moved down by one sectioning level."},
      {"v3.18", "notoc, nottotoc, plainheading"},
      {"", "The index does not receive an entry in the contents."},
      {"v3.20", "standardlevel"},
      {"", "The index is at the usual sectioning level, as before."}};
  // Terms whose descriptions are short, but longer than they are.
  const std::vector<std::pair<std::string, std::string>> formats = {
      {"bz2", "bzip archive"}, {"gz", "gzip archive"}, {"tar", "tape archive"}, {"zip", "zip archive"}};
  for (const auto& [rows, font] : {std::pair{terms, "/F5"}, std::pair{notes, "/F1"}, std::pair{formats, "/F5"}}) {
    // As wide as the table or less: Helvetica's letters are wider than 4 points at 10 points.
    size_t longest = 0;
    for (const auto& row : rows) longest = std::max(longest, row.second.size());
    const double ruleEnd = 150 + 4 * static_cast<double>(longest);
    const auto listed = [&](double pitch, bool ruled) {
      std::string list;
      for (size_t row = 0; row < rows.size(); ++row) {
        const double y = 700 - pitch * static_cast<double>(row);
        list += Text(72, y, rows[row].first, font) + Text(150, y, rows[row].second);
        if (ruled && row > 0) list += Line(72, y + pitch / 2 + 3, ruleEnd, y + pitch / 2 + 3);
      }
      return list;
    };
    const std::string list = listed(12, false);
    {
      SCOPED_TRACE(rows[0].first);
      ExpectText(TagPage(list), list);
    }
    // Rules that part the rows make them a table, as they do a ruled table whose other rules are missing.
    EXPECT_THAT(TagPage(listed(14, true)), testing::Contains(HasSubstr("TD"))) << rows[0].first;
    // Under a head that says what each column holds, the rows are a table.
    EXPECT_THAT(TagPage(Text(72, 712, "Name", "/F2") + Text(150, 712, "Meaning", "/F2") + list),
                testing::Contains("TH Name | TH Meaning"))
        << rows[0].first;
  }
  // Terms beside their descriptions under the heads of their groups, each head on a line of its own; beside values
  // they are a table.
  const auto grouped = [&](const std::vector<std::string>& descriptions) {
    const std::pair<std::string, int> heads[] = {{"linestyle", 0}, {"marker", 3}};
    std::string page;
    for (const auto& [head, row] : heads) page += Text(72, 700 - 12 * row, head);
    const int rows[] = {1, 2, 4, 5, 6};
    const char* marks[] = {"'-'", "'--'", "'+'", "'o'", "'*'"};
    for (int entry = 0; entry < 5; ++entry) {
      const double y = 700 - 12 * rows[entry];
      page += Text(130, y, marks[entry], "/F5") + Text(170, y, descriptions[entry]);
    }
    return page;
  };
  const std::string described = grouped({"solid lines", "dashed lines", "a crosshair", "a circle", "a star"});
  ExpectText(TagPage(described), described);
  EXPECT_THAT(TagPage(grouped({"1", "2", "3", "4", "5"})), Contains(HasSubstr("TD")));
  // Names listed in columns, each once, are a list, though the first reaches as far as a head would; names beside
  // their variants, or beside names of another kind, a table, head or none.
  // Rules above and below set the list apart from the text.
  const std::string listed =
      Line(72, 712, 200, 712) + Line(72, 660, 200, 660) +
      Columns({{"ancientgreek", "bosnian"}, {"aghem", "brazilian"}, {"akan", "breton"}, {"albanian", "british"}},
              {{72}, {150}});
  ExpectText(TagPage(listed), listed);
  // The heads of definitions, each with its category at the right; beside directions that tell them apart, arguments
  // are a table.
  const auto defined = [&](const std::vector<std::string>& heads, const std::vector<std::string>& categories) {
    std::string page;
    for (int row = 0; row < 3; ++row)
      page += Text(72, 700 - 12 * row, heads[row]) + Text(450, 700 - 12 * row, categories[row]);
    return page;
  };
  const std::string functions =
      defined({"gammafn (x)", "lgammafn (x)", "digamma (x)"}, {"[Function]", "[Function]", "[Function]"});
  ExpectText(TagPage(functions), functions);
  EXPECT_THAT(TagPage(defined({"buffer", "length", "result"}, {"[in]", "[in]", "[out]"})), Contains(HasSubstr("TD")));
  // People's names in columns, in the order of their surnames across the rows, one of them under an accent, one of
  // two given names and one that runs on to a second line; names of typefaces beside those of their designers run in
  // no order.
  const std::vector<std::vector<std::string>> people = {{"Radomir Nalvek", "Tomas O'Berry", "Ciaran O'Dorran"},
                                                        {"Pavel O'Garra", "Torben Ohm", "Kiri T. Ohmsen"},
                                                        {"Selim \\326ndel", "Arvo Onnera", "Valerio Orteza-Calvo"},
                                                        {"Luca F. Ortu", "Carel Ostermark", "Jarno Olavi Paanavesi"},
                                                        {"Joran Alun Palvek", "Gavino Pannera", "Ravindrasekhar"},
                                                        {"", "", "Pattanavelu"},
                                                        {"Rolan Perez", "Pim Pelssen", "Primo Petrak"}};
  const std::vector<std::vector<std::string>> typefaces = {{"Harbour New Serif", "Stella Marwick"},
                                                           {"Pallas Antiqua", "Henrik Zeller"},
                                                           {"Furrow Display", "Paula Rennick"}};
  for (const auto& [rows, tableRows] : {std::pair{people, 0}, std::pair{typefaces, 3}}) {
    std::string names;
    for (size_t row = 0; row < rows.size(); ++row) {
      for (size_t column = 0; column < rows[row].size(); ++column) {
        if (!rows[row][column].empty())
          names += Text(72 + 150 * static_cast<double>(column), 700 - 12 * static_cast<double>(row), rows[row][column]);
      }
    }
    EXPECT_EQ(std::ranges::count_if(TagPage(names), [](const std::string& block) { return block.starts_with("TD"); }),
              tableRows)
        << rows[0][0];
  }
  std::string programs;
  for (const auto& [row, name] : std::vector<std::pair<int, std::string>>{{0, "ar"}, {1, "cc"}, {2, "ld"}})
    programs += Text(72, 700 - 12 * row, name, "/F5") + Text(150, 700 - 12 * row, name == "cc" ? "CC" : "AR", "/F5");
  EXPECT_THAT(TagPage(programs), ElementsAre("TD ar | TD AR", "TD cc | TD CC", "TD ld | TD AR"));
  // Names beside names are a table, head or none.
  std::string classes;
  for (const auto& [row, names] : std::vector<std::pair<int, std::string>>{{0, "article"}, {1, "report"}, {2, "book"}})
    classes += Text(72, 700 - 12 * row, names) + Text(150, 700 - 12 * row, "scr" + names);
  EXPECT_THAT(TagPage(classes),
              ElementsAre("TD article | TD scrarticle", "TD report | TD scrreport", "TD book | TD scrbook"));
  // One letter set twice side by side, as examples compared are.
  const std::vector<std::string> letter = {"Joanna Public", "1 Hillside", "Dear Madam Chair,",
                                           "The last general meeting was a year ago."};
  std::string letters;
  for (size_t row = 0; row < letter.size(); ++row) {
    const double y = 700 - 12 * static_cast<double>(row);
    letters += Text(72, y, letter[row]) + Text(320, y, letter[row]);
  }
  ExpectText(TagPage(letters), letters);
  // Notes in the margin right of the running text, beside the lines of a paragraph whose first is as long as those of
  // the text above and below it.
  const std::string measure = "When an anchor is set, the name of the anchor is set globally to the";
  std::string margin;
  for (int line = 0; line < 3; ++line)
    margin += Text(72, 748 - 12 * line, measure) + Text(72, 640 - 12 * line, measure);
  margin +=
      Columns({{measure, "Deprecated"}, {"current name.", "2022-04-27"}, {"For example:", "v7.00o"}}, {{72}, {480}});
  ExpectText(TagPage(margin), margin);
  // Indexes whose entries run down two columns, ending in their pages: after commas; after a blank, where the entries
  // that the index stresses are bold, the first two among them.
  const std::vector<std::pair<std::string, std::string>> index = {{"abline, 812", "mapply, 357"},
                                                                  {"abs, 96, 1220", "match, 82, 175"},
                                                                  {"acf, 1420", "matrix, 384"},
                                                                  {"1501, 1533", "max, 386"}};
  const std::vector<std::pair<std::string, std::string>> stressed = {{"fontid 29", "input 170"},
                                                                     {"global 56", "insert 21, 129"},
                                                                     {"gtoksapp 30", "kern 18"},
                                                                     {"halign 176", "language 76, 78"}};
  for (const auto& [rows, head] : {std::pair{index, "/F1"}, std::pair{stressed, "/F2"}}) {
    std::string entries;
    for (size_t row = 0; row < rows.size(); ++row) {
      const double y = 700 - 12 * static_cast<double>(row);
      const std::string font = row == 0 ? head : "/F1";
      entries += Text(72, y, rows[row].first, font) + Text(320, y, rows[row].second, font);
    }
    {
      SCOPED_TRACE(rows[0].first);
      ExpectText(TagPage(entries), entries);
    }
  }
}

TEST_F(TagwrightTables, LeavesIndexesWhoseGroupsHaveBoldHeadsAsText) {
  // Indexes in two columns whose groups stand under heads in bold, which recur down the columns as the first row is
  // set: letters, and names of the kinds of their entries.
  const std::vector<std::vector<std::string>> letters = {
      {"A", "M"}, {"abline, 812", "mapply, 357"}, {"abs, 96, 1220", "match, 82, 175"}, {"acf, 1420", "max, 386"},
      {"B", "N"}, {"barplot, 12", "nchar, 77"},   {"boxplot, 40, 41", "ncol, 19, 23"}};
  const std::vector<std::vector<std::string>> kinds = {
      {"Commands", "Options"},        {"begin, 12", "draft, 3"}, {"caption, 40, 41", "final, 3, 9"},
      {"Environments", "twoside, 8"}, {"figure, 7", "Packages"}, {"table, 8, 15", "graphics, 2, 30"},
      {"verbatim, 22", "keyval, 4"}};
  // And one whose first column holds the pages of an entry from the page before, run on down its lines.
  const std::vector<std::vector<std::string>> runOn = {{"302, 303, 307, 309,", "V"},
                                                       {"314, 322, 323, 327,", "value, 36, 46, 63"},
                                                       {"336, 340, 349, 350,", "vbox, 152, 158"},
                                                       {"362, 363, 367, 376,", "vspace, 172, 173"},
                                                       {"380, 391", "vtop, 12"}};
  // And a short one, whose initials stand over the entries that begin with them.
  const std::vector<std::vector<std::string>> initials = {
      {"C", "N"}, {"cls, 5", "nb, 6"}, {"cmd, 5", "newline, 2"}, {"cs, 7", "numbers, 4"}};
  for (const auto& rows : {letters, kinds, runOn, initials}) {
    std::string index;
    for (size_t row = 0; row < rows.size(); ++row) {
      const double y = 700 - 12 * static_cast<double>(row);
      for (size_t column = 0; column < 2; ++column) {
        const std::string& entry = rows[row][column];
        index += Text(72 + 248 * static_cast<double>(column), y, entry,
                      entry.find(',') == std::string::npos ? "/F2" : "/F1");
      }
    }
    SCOPED_TRACE(rows[0][0]);
    ExpectText(TagPage(index), index);
  }
}

TEST_F(TagwrightTables, LeavesSectionsWhoseNumberedHeadsInBoldRecurAsText) {
  // Sections of a manual: a heading in bold, its number beside it, over short lines of text and code, and the next
  // heading set and numbered alike further down: the first heading heads its section, not the columns.
  const std::vector<std::vector<std::string>> rows = {
      {"3.5.", "Input and output sides"},   {"", "The input side reads bytes."}, {"", "mubyte A B endmubyte"},
      {"", "The output side writes them."}, {"3.6.", "Virtual characters"},      {"", "A byte may stand for a name."},
      {"", "mubyte C D endmubyte"},         {"", "Names are read as bytes."},    {"3.7.", "Options"},
      {"", "The options are set once."}};
  std::string sections;
  for (size_t row = 0; row < rows.size(); ++row) {
    const double y = 700 - 12 * static_cast<double>(row);
    const bool heading = !rows[row][0].empty();
    if (heading) sections += Text(72, y, rows[row][0], "/F2");
    sections += Text(100, y, rows[row][1], heading ? "/F2" : "/F1");
  }
  ExpectText(TagPage(sections), sections);
}

TEST_F(TagwrightTables, LeavesListingsWhoseLineNumbersStartAgainAsText) {
  // Two listings one under the other, a blank line between them, whose numbers start again: each line numbered, and
  // every fifth line, where a blank line inside the listing takes a number but no row.
  const std::vector<std::string> code = {
      "if (x > 0) {", "  y = x * 2;", "  z = y + 1;", "}", "return z;",       "int main() {", "  int n = 4;",
      "  n += 1;",    "  f(n);",      "  return 0;",  "}", "void f(int m) {", "  g(m);",      "}"};
  for (const int every : {1, 5}) {
    std::string listings;
    double y = 700;
    int number = 1;
    for (size_t line = 0; line < code.size(); ++line) {
      if (line == 5) {
        number = 1;
        y -= 12;
      }
      if (every == 5 && line == 8) {
        ++number;
        y -= 12;
      }
      if (number == 1 || number % every == 0) listings += Text(90, y, std::to_string(number), "/F5");
      listings += Text(130, y, code[line], "/F5");
      ++number;
      y -= 12;
    }
    SCOPED_TRACE(every);
    ExpectText(TagPage(listings), listings);
  }
}

TEST_F(TagwrightTables, LeavesTermsBesideWhatTellsOfThemAsText) {
  // Abbreviations beside the names they stand for, a form's fields beside their values, and the choices of a
  // question beside their letters, which count them: each row says what its own words are, and no head says what a
  // column holds.
  const std::vector<std::vector<std::string>> cases = {
      {"CTAN", "the Comprehensive Archive Network", "HTML", "Hyper Text Markup Language", "IETF",
       "Internet Engineering Task Force", "SQL", "Structured Query Language"},
      {"Company:", "Some Company", "Department:", "Some Department", "Location:", "Some City",
       "Date:", "10th September 2014"},
      {"(a)", "Martha Stewart", "(b)", "Jacques Derrida", "(c)", "Martin Heidegger", "(d)", "Jacques Cousteau"},
      {"(a)", "One.", "(b)", "Two.", "(c)", "Three.", "(d)", "Four."}};
  for (const std::vector<std::string>& pairs : cases) {
    std::string terms;
    for (size_t pair = 0; pair < pairs.size(); pair += 2) {
      const double y = 700 - 12 * static_cast<double>(pair / 2);
      terms += Text(72, y, pairs[pair], "/F2") + Text(150, y, pairs[pair + 1]);
    }
    SCOPED_TRACE(pairs[0]);
    ExpectText(TagPage(terms), terms);
  }
}

TEST_F(TagwrightTables, KeepsAHeadOverABodyWithARowInBold) {
  // Options beside their descriptions under a head in bold; a row in bold heads a group of them, in one column.
  const std::vector<std::vector<std::string>> rows = {
      {"Option", "Meaning"}, {"draft", "marks the boxes that run over"}, {"final", "marks none of them"},
      {"Output", ""},        {"pdf", "writes a file for the screen"},    {"dvi", "writes a file for a printer"}};
  std::string table;
  for (size_t row = 0; row < rows.size(); ++row) {
    const double y = 700 - 12 * static_cast<double>(row);
    const std::string font = row == 0 || row == 3 ? "/F2" : "/F1";
    table += Text(72, y, rows[row][0], font) + (rows[row][1].empty() ? "" : Text(150, y, rows[row][1], font));
  }
  EXPECT_THAT(TagPage(table),
              ElementsAre("TH Option | TH Meaning", "TD draft | TD marks the boxes that run over",
                          "TD final | TD marks none of them", "TD Output | TD",
                          "TD pdf | TD writes a file for the screen", "TD dvi | TD writes a file for a printer"));
}

TEST_F(TagwrightTables, KeepsTheRowsThatAProgramPrintsWithTheirNumbersAsATable) {
  // Courier is 6 points wide at 10 points.
  const std::vector<std::pair<std::string, std::string>> printed = {
      {"1 Colorado", "7.9"}, {"2 Arizona", "8.1"}, {"3 California", "9.0"}, {"4 Nevada", "9.2"}};
  std::string rows;
  for (size_t row = 0; row < printed.size(); ++row) {
    const double y = 700 - 12 * static_cast<double>(row);
    rows += Text(72, y, printed[row].first, "/F5") + Text(180, y, printed[row].second, "/F5");
  }
  EXPECT_THAT(TagPage(rows), ElementsAre("TD 1 Colorado | TD 7.9", "TD 2 Arizona | TD 8.1", "TD 3 California | TD 9.0",
                                         "TD 4 Nevada | TD 9.2"));
}

TEST_F(TagwrightTables, KeepsTablesInFixedPitchWhoseRowsEndAlike) {
  // A typewriter's table whose shares end in their unit, and a program's output whose last field it leaves empty on
  // every row: values and units end their rows alike, as no sign of a program's syntax does.
  struct Case {
    const char* what;
    std::vector<Placed> rows;
    std::vector<std::string> kept;
  };
  const Case cases[] = {
      {"shares",
       {{{72, "North"}, {200, "12 %"}}, {{72, "South"}, {200, "7 %"}}, {{72, "East"}, {200, "30 %"}}},
       {"TD North | TD 12 %", "TD South | TD 7 %", "TD East | TD 30 %"}},
      {"fields left empty",
       {{{72, "init"}, {150, "1"}, {200, "-"}},
        {{72, "kthreadd"}, {150, "2"}, {200, "-"}},
        {{72, "rcu_gp"}, {150, "3"}, {200, "-"}},
        {{72, "watchdog"}, {150, "14"}, {200, "-"}}},
       {"TD init | TD 1 | TD -", "TD kthreadd | TD 2 | TD -", "TD rcu_gp | TD 3 | TD -", "TD watchdog | TD 14 | TD -"}},
  };
  for (const Case& test : cases) {
    const std::vector<std::string> blocks = TagPage(Rows(test.rows, "/F5"));
    for (const std::string& row : test.kept) EXPECT_THAT(blocks, Contains(row)) << test.what;
  }
}

TEST_F(TagwrightTables, LeavesContentsIndexesAndCodeInColumnsAsText) {
  // A table of contents without leaders, one entry's title running on to a second line.
  const std::vector<std::pair<std::string, std::string>> entries = {{"1 Introduction", "1"},
                                                                    {"2 Loading the package", "2"},
                                                                    {"3 Preconstructing command names", ""},
                                                                    {"(or otherwise expanding arguments)", "2"},
                                                                    {"4 Engine conditionals", "5"},
                                                                    {"References", "17"}};
  // The heads of a short part, all on one page, in bold: its file's and its sections', or its own and those of its
  // chapters, which have no numbers.
  const std::vector<std::pair<std::string, std::string>> part = {
      {"i cmdhooks.dtx", "263"}, {"1 Introduction", "263"}, {"2 Restrictions and details", "263"}};
  const std::vector<std::pair<std::string, std::string>> unnumbered = {
      {"V Bugs", "303"}, {"Known limitations", "303"}, {"External libraries", "303"}};
  std::string contents;
  std::string onePage;
  std::string unnumberedPage;
  for (size_t line = 0; line < entries.size(); ++line) {
    const double y = 700 - 14 * static_cast<double>(line);
    contents += Text(72, y, entries[line].first) + Number(400, y, entries[line].second);
    if (line >= part.size()) continue;
    onePage += Text(72, 700 - 20 * static_cast<double>(line), part[line].first, "/F2") +
               Text(380, 700 - 20 * static_cast<double>(line), part[line].second, "/F2");
    unnumberedPage += Text(72, 700 - 20 * static_cast<double>(line), unnumbered[line].first, "/F2") +
                      Text(380, 700 - 20 * static_cast<double>(line), unnumbered[line].second, "/F2");
  }
  // The contents of a short issue, all on its first page, beside the running text that begins there: the last line of
  // a paragraph, an address on a line of its own.
  const std::vector<std::vector<std::string>> issue = {
      {"Contents", "", "decided to retire the old bug database and"},
      {"", "", "replace it with the tracker available at"},
      {"A new home for the sources", "39", "Github."},
      {"", "", "The requirements and the workflow for reporting a"},
      {"Bug reports", "39", "bug in the core software are documented at"},
      {"", "", "https://www.example.org/bugs/"},
      {"The new default input encoding", "39", ""}};
  const std::string besideText = Columns(issue, {{72}, {260, true}, {300}});
  // An index in two columns, whose entries end in their page numbers after a comma.
  const std::vector<std::pair<std::string, std::string>> index = {{"abs, 37", "offset, 1558, 1559,"},
                                                                  {"nonstandardGenericWithTrace-class", "1572, 1624"},
                                                                  {"(TraceClasses), 1356", "old.packages, 2288"},
                                                                  {"noquote, 395, 450", "oldClass, 276"},
                                                                  {"norm, 312", "OlsonNames, 661"}};
  std::string columns;
  for (size_t line = 0; line < index.size(); ++line) {
    const double y = 700 - 12 * static_cast<double>(line);
    columns += Text(72, y, index[line].first) + Text(320, y, index[line].second);
  }
  // A documented source: the names that code defines stand in the margin, in fixed pitch as the code is, beside its
  // numbered lines and the text that tells of them. The numbers are set small, in another type.
  const std::vector<std::pair<std::string, std::string>> source = {
      {"clist_new:N", "Internally, comma lists are just token lists."},
      {"clist_new:c", "18114 cs_new_eq:NN clist_new:N tl_new:N"},
      {"", "18115 {"},
      {"", "18116 }"},
      {"", "(End definition for clist_new:N.)"},
      {"clist_const:Nn", "18117 cs_new_protected:Npn clist_const:Nn #1#2"},
      {"clist_const:cn", "18118 { tl_const:Nx #1 }"},
      {"", "18119 cs_generate_variant:Nn clist_const:Nn { c }"}};
  std::string documented;
  for (size_t line = 0; line < source.size(); ++line) {
    const double y = 700 - 12 * static_cast<double>(line);
    const std::string& text = source[line].second;
    documented += Text(40, y, source[line].first, "/F5");
    documented += text[0] >= '0' && text[0] <= '9'
                      ? "BT /F1 7 Tf 140 " + std::to_string(y) + " Td (" + text.substr(0, 5) + ") Tj /F5 10 Tf (" +
                            text.substr(5) + ") Tj ET\n"
                      : Text(140, y, text);
  }
  // Numbered code whose numbers share their column with the names of what the lines below them define, which end
  // where the numbers do.
  const std::vector<std::string> code = {"DoEscape",  "|gdef|DoEscape#1{%",  "  |ifx#19%", "  |else",
                                         "DoConvert", "|gdef|DoConvert#1{%", "  #1%",      "}%"};
  std::string named;
  for (size_t line = 0, number = 1831; line < code.size(); ++line) {
    const double y = 700 - 12 * static_cast<double>(line);
    if (code[line][0] == 'D') {
      named += Text(166 - 6 * static_cast<double>(code[line].size()), y, code[line], "/F5");
    } else {
      named += ShownText(150, y, std::to_string(number++), "/F1 7") + Text(180, y, code[line], "/F5");
    }
  }
  // An index whose groups stand under their letters, in capitals or not.
  const std::vector<std::pair<std::string, std::string>> letters = {
      {"W", "Y"}, {"write, 1336, 146", "y, 147, 148"}, {"X", "Z"}, {"x, 107, 110", "z, 240, 369"},
      {"t", "v"}, {"TeX, 39", "version, 19, 187"},     {"u", "w"}, {"Type1, 241", "web2c, 44"}};
  std::string grouped;
  std::string lowercase;
  for (size_t line = 0; line < letters.size(); ++line) {
    std::string& page = line < 4 ? grouped : lowercase;
    const double y = 700 - 12 * static_cast<double>(line % 4);
    page += Text(72, y, letters[line].first) + Text(320, y, letters[line].second);
  }
  // And one whose entries' page numbers stand so far from their words that they fall into columns of their own.
  const std::vector<std::vector<std::string>> far = {{"c", "", "m", ""},
                                                     {"call_edit 182", "", "mlist_to_hlist", "117, 150, 180"},
                                                     {"contribute_filter", "174", "", ""},
                                                     {"", "", "o", ""},
                                                     {"d", "", "open_read_file", "172"}};
  const std::string apart = Columns(far, {{72}, {200}, {320}, {420}});
  // Code in fixed pitch with its comments in a column of their own, marked once or twice; lines of code commented out;
  // keys set to values aligned in a column; the names and values that a program prints; statements that end in a
  // column.
  const std::vector<std::string> calls = {"f(A)", "do.call(\"f\", list(A))", "do.call(\"f\", list(A), envir = env)",
                                          "do.call(f, list(A), envir = env)"};
  std::string commented;
  std::string stressed;
  std::string disabled;
  std::string settings;
  std::string printed;
  std::string ended;
  for (size_t line = 0; line < calls.size(); ++line) {
    const double y = 700 - 12 * static_cast<double>(line);
    commented += Text(72, y, calls[line], "/F5") + Text(320, y, "# " + std::to_string(2 << line), "/F5");
    stressed += Text(72, y, calls[line], "/F5") + Text(320, y, "## " + std::to_string(2 << line), "/F5");
    disabled += Text(72, y, "% expandafter", "/F5") + Text(200, y, "size" + std::to_string(line), "/F5");
    settings +=
        Text(72, y, "key-" + std::to_string(line), "/F5") + Text(200, y, "= " + std::to_string(line) + " pt,", "/F5");
    // Set as TeX sets it, with no blank glyph between the name and its sign.
    printed += "BT /F5 10 Tf 72 " + std::to_string(y) + " Td [(" + std::string(1, static_cast<char>('d' - line)) +
               ") -600 (=)] TJ ET\n" + Text(150, y, std::to_string(4 - line), "/F5");
    ended += Text(72, y, "\"int" + std::to_string(8 << line) + "\"", "/F5") +
             Text(150, y, ", int" + std::to_string(8 << line) + "(1);", "/F5");
  }
  // Keys whose values some rows set close after the sign; two listings side by side, whose dictionaries open on one
  // line and close on a later one; pseudo-code whose conditionals so close; the strings of a program, in which the
  // gaps fall; and the rules of a grammar, in roman.
  const std::vector<Placed> fused = {{{72, "font"}, {200, "=\\\\itshape ,"}},
                                     {{72, "before-skip"}, {200, "= 10pt ,"}},
                                     {{72, "after-skip"}, {200, "= 12pt ,"}}};
  const std::vector<Placed> listings = {
      {{72, "3 0 obj"}, {320, "4 0 obj"}}, {{72, "<<"}, {320, "<<"}},     {{72, "/Length 119"}, {320, "/Type /Font"}},
      {{72, ">>"}, {320, "/Name /F1"}},    {{72, "stream"}, {320, ">>"}}, {{72, "BT"}, {320, "endobj"}}};
  const std::vector<Placed> pseudo = {{{110, "then"}, {150, "skip SKIP"}}, {{110, "else"}, {150, "if last < SKIP"}},
                                      {{150, "then skip -last"}},          {{150, "else if SKIP < 0"}},
                                      {{150, "then skip last + SKIP"}},    {{72, "fi"}, {110, "fi"}, {150, "fi fi"}}};
  const std::vector<Placed> strings = {{{72, "\"Race Gender"}, {200, "Yes No\\\\n\","}},
                                       {{72, "\"White Male"}, {200, "43 134\\\\n\","}},
                                       {{72, "\"Black Male"}, {200, "29 23\\\\n\","}}};
  const std::vector<Placed> grammar = {{{72, "symbols"}, {150, "::="}, {180, "col"}},
                                       {{150, "|"}, {180, "col symbol"}},
                                       {{150, ";"}},
                                       {{72, "col"}, {150, "::="}, {180, "':'"}},
                                       {{150, "|"}, {180, "'::'"}}};
  // The source of a table, every line of which is commands and their arguments, aligned by blanks, and ends in the
  // command that ends a row; and one whose cells are parted by signs and whose lines end in a sign alike, under a
  // line in capitals.
  std::vector<Placed> rowSource;
  for (int row = 2; row < 6; ++row) {
    rowSource.push_back({{72, "\\\\row \\\\entry{" + std::to_string(row) + "}"},
                         {180, "\\\\entry{" + std::to_string(row * row) + "}"},
                         {260, "\\\\endrow"}});
  }
  const std::vector<Placed> cellSource = {{{72, "K1 &"}, {120, "K_2 & M & N \\\\\\\\"}},
                                          {{72, "L1 &"}, {120, "L_2 & LM & p \\\\\\\\"}},
                                          {{72, "& G"}, {120, "& \\\\sum_i g(i) & p \\\\\\\\"}}};
  // The contents boxed apart in a frame, and an index of commands whose leaders lead to pages in no order.
  const std::string boxedContents = contents + "60 620 350 100 re S\n";
  std::string ledIndex;
  for (const auto& [line, command, page] :
       std::vector<std::tuple<int, std::string, std::string>>{{0, "\\\\DTLifnull", "72"},
                                                              {1, "\\\\DTLifnumeq", "8"},
                                                              {2, "\\\\DTLifreal", "15"},
                                                              {3, "\\\\DTLisint", "9"}}) {
    const double y = 700 - 12 * line;
    ledIndex += Text(72, y, command, "/F5") + Text(160, y, ". . . . . . . . . . .") + Number(260, y, page);
  }
  for (const std::string& page : {contents,
                                  boxedContents,
                                  ledIndex,
                                  onePage,
                                  unnumberedPage,
                                  besideText,
                                  columns,
                                  grouped,
                                  lowercase,
                                  apart,
                                  documented,
                                  named,
                                  commented,
                                  stressed,
                                  disabled,
                                  settings,
                                  printed,
                                  ended,
                                  Rows(fused, "/F5"),
                                  Rows(listings, "/F5"),
                                  Rows(pseudo, "/F5"),
                                  Rows(strings, "/F5"),
                                  Rows(grammar),
                                  Rows(rowSource, "/F5"),
                                  Rows(cellSource, "/F5")}) {
    SCOPED_TRACE(page.substr(0, 60));
    ExpectText(TagPage(page), page);
  }
}

TEST_F(TagwrightTables, LeavesDrawingsInCharactersAsText) {
  // A plot whose bars a program draws in strokes, and a tree of directories, indented under their names.
  const std::vector<Placed> plot = {{{72, "-0.2 +"}, {120, "+|||||||||+"}, {250, "+|||||||||+"}, {380, "|"}},
                                    {{72, "-0.4 +"}, {126, "+|||||||+"}, {256, "+|||||||+"}, {380, "|"}},
                                    {{72, "-0.6 +"}, {132, "+|||||+"}, {262, "+|||||+"}, {380, "|"}}};
  const std::vector<Placed> tree = {{{72, "tex/latex/amsfonts/"}, {250, "doc/ams/amsfonts/"}},
                                    {{84, "amsdtx.cls"}, {262, "amsfndoc.ps"}},
                                    {{84, "amsfonts.sty"}, {262, "ueu*.fd (8 files)"}},
                                    {{72, "tex/plain/amsfonts/"}, {250, "source/latex/"}},
                                    {{84, "amssym.def"}, {262, "amsfonts.dtx"}}};
  for (const auto& rows : {plot, tree}) {
    SCOPED_TRACE(rows[0][0].second);
    ExpectText(TagPage(Rows(rows, "/F5")), Rows(rows, "/F5"));
  }
}

TEST_F(TagwrightTables, LeavesADocumentedSourceAsText) {
  // Its numbers are set small before the code; the names that the code defines stand in fixed pitch in the margin,
  // left of the running text, and the versions that a line belongs to between angle brackets, which /F6 shows.
  const std::string map =
      "/CIDInit /ProcSet findresource begin 12 dict begin begincmap /CMapName /Guards def 1 begincodespacerange <00> "
      "<FF> endcodespacerange 1 beginbfrange <20> <7E> <0020> endbfrange 2 beginbfchar <3C> <27E8> <3E> <27E9> "
      "endbfchar endcmap CMapName currentdict /CMap defineresource pop end end";
  const auto fontsOf = [&](PdfBuilder& pdf) {
    return "/Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> /F5 << /Type /Font "
           "/Subtype /Type1 /BaseFont /Courier >> /F6 " +
           pdf.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Oblique /ToUnicode " + pdf.AddStream(map) +
                   " >>") +
           " >> >>";
  };
  const auto prose = [](double y) {
    return Text(144, y, "This text tells of the code beside it, as the source of a package does.");
  };
  const auto numbered = [](double x, double y, int number, const std::string& code) {
    return ShownText(x, y, std::to_string(number), "/F1 7") + Text(x + 26, y, code, "/F5");
  };
  // A name ends in the margin within half an em of the number on the line below it.
  std::string margin = prose(730);
  const std::pair<const char*, std::vector<std::string>> definitions[] = {
      {"", {"|def|sectionmark#1{|markright{#1}}%", "  |thesection.", "}%"}},
      {"headrule", {"|def|headrule{{|hrule|@height|headrulewidth", "  |vskip-|headrulewidth}}%"}},
      {"footrule", {"|def|footrule{{|hrule|@width|headwidth", "  |hrule|@height|footrulewidth}}%"}}};
  double y = 710;
  int number = 379;
  for (const auto& [name, lines] : definitions) {
    if (*name != '\0') {
      margin += Text(130 - 6 * static_cast<double>(std::strlen(name)), y, name, "/F5");
      y -= 15;
    }
    for (const std::string& line : lines) {
      margin += numbered(132, y, number++, line);
      y -= 12;
    }
    y -= 8;
  }
  margin += prose(y - 10);
  // Every line names what it defines in the margin, the first so long that it heads the others; one line is nothing
  // but a guard.
  std::string guarded = prose(730);
  const std::pair<const char*, std::string> counters[] = {
      {"c@subsubsection", ""}, {"c@paragraph", "<article>"}, {"c@subparagraph", "<*report|book>"}};
  for (int line = 0; line < 3; ++line) {
    const double at = 710 - 12 * line;
    guarded += Text(40, at, counters[line].first, "/F5") + ShownText(150, at, std::to_string(641 + line), "/F1 7");
    if (!counters[line].second.empty()) guarded += ShownText(163, at, counters[line].second, "/F6 10");
    if (line < 2) guarded += Text(line == 0 ? 165 : 205, at, "|newcounter{part}", "/F5");
  }
  guarded += prose(660);
  // A function's forms in the margin, each marked with a star, beside the syntax of each.
  std::string forms = prose(730) + prose(718);
  const char* signatures[][2] = {
      {"use:n", "{group}"}, {"use:nn", "{group} {group}"}, {"use:nnn", "{group} {group} {group}"}};
  for (int line = 0; line < 3; ++line) {
    const double at = 700 - 12 * line;
    forms += Text(30, at, signatures[line][0], "/F5") + Text(128, at, "*") + Text(144, at, signatures[line][0], "/F5") +
             Text(200, at, signatures[line][1], "/F5");
  }
  forms += prose(660) + prose(648);
  // Names set flush against the text, one of them so close to its paragraph that they make one stretch, beside code
  // set further in.
  std::string flush = Text(140 - 6 * 8, 730, "spreadeq", "/F5") + prose(730) + prose(718);
  const char* lines[][2] = {
      {"tagwidth", "|def|tagwidth#1{%"}, {"savetaglength", "  |ifcase|xp#1|fi"}, {"shifttag", "}"}};
  for (int line = 0; line < 3; ++line) {
    const double at = 700 - 12 * line;
    flush += Text(140 - 6 * static_cast<double>(std::strlen(lines[line][0])), at, lines[line][0], "/F5") +
             Text(156, at, lines[line][1], "/F5");
  }
  flush += prose(650) + prose(638);
  // Each page on its own: the line of text at the top of every page would be a running head.
  for (const std::string& page : {margin, guarded, forms, flush}) {
    PdfBuilder one;
    one.AddPage(page, fontsOf(one));
    ExpectText(Tag(one), page);
  }
}

TEST_F(TagwrightTables, LeavesCommandsBesideTheirArgumentsAsText) {
  // Commands in fixed pitch beside the placeholders of their arguments, which /F6 sets between angle brackets.
  PdfBuilder pdf;
  const std::string map =
      "/CIDInit /ProcSet findresource begin 12 dict begin begincmap /CMapName /Brackets def 1 begincodespacerange <00> "
      "<FF> endcodespacerange 1 beginbfrange <20> <7E> <0020> endbfrange 2 beginbfchar <3C> <27E8> <3E> <27E9> "
      "endbfchar endcmap CMapName currentdict /CMap defineresource pop end end";
  const std::string fonts =
      "/Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> /F5 << /Type /Font /Subtype "
      "/Type1 /BaseFont /Courier >> /F6 " +
      pdf.Add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Oblique /ToUnicode " + pdf.AddStream(map) + " >>") +
      " >> >>";
  const char* commands[][2] = {{"setSetBin, setSetOct", "<Set> <Value>"},
                               {"setSetDec", "<Set> <Value>"},
                               {"setGetBin, setGetOct", "<Set> <Size>"},
                               {"setGetDec", "<Set>"}};
  std::string synopsis;
  for (int row = 0; row < 4; ++row) {
    const double y = 700 - 12 * row;
    synopsis += Text(72, y, commands[row][0], "/F5") + ShownText(250, y, commands[row][1], "/F6 10");
  }
  pdf.AddPage(synopsis, fonts);
  ExpectText(Tag(pdf), synopsis);
}

TEST_F(TagwrightTables, ReadsATableWhereItStandsAmongTextReadInTheOrderOfDrawing) {
  // Names in the margin, each drawn before the text beside it, so that the page reads in the order of drawing; a ruled
  // table stands under the second name's text and over the last lines.
  std::string page;
  const auto line = [&](double y, const std::string& name, const std::string& text) {
    if (!name.empty()) page += Text(40, y, name, "/F5");
    page += Text(144, y, text);
  };
  line(720, "first", "The first name's text.");
  line(700, "second", "The second name's text, over its table:");
  std::string table = Line(144, 690, 344, 690) + Line(144, 674, 344, 674) + Line(144, 658, 344, 658) +
                      Line(144, 642, 344, 642) + Line(144, 642, 144, 690) + Line(244, 642, 244, 690) +
                      Line(344, 642, 344, 690);
  for (int row = 0; row < 3; ++row)
    table += Text(148, 679 - 16 * row, "key" + std::to_string(row)) + Text(248, 679 - 16 * row, std::to_string(row));
  page += table;
  line(620, "third", "The third name's text.");
  line(600, "fourth", "The fourth name's text.");
  const std::vector<std::string> blocks = TagPage(page);
  const auto rows = std::ranges::find(blocks, "TD key0 # | TD 0 #");
  const auto over =
      std::ranges::find_if(blocks, [](const std::string& block) { return block.find("over its") != block.npos; });
  const auto under =
      std::ranges::find_if(blocks, [](const std::string& block) { return block.find("third name") != block.npos; });
  ASSERT_NE(rows, blocks.end()) << testing::PrintToString(blocks);
  EXPECT_LT(over, rows) << testing::PrintToString(blocks);
  EXPECT_LT(rows, under) << testing::PrintToString(blocks);
}

TEST_F(TagwrightTables, KeepsTablesThatLookLikeContentsOrCode) {
  // A header over years that grow down the rows, or stay, and colours named in fixed pitch.
  for (const int step : {4, 0}) {
    std::string history = Text(72, 714, "Release", "/F2") + Text(320, 714, "Year", "/F2");
    const char* releases[] = {"First draft", "Second edition", "Third edition"};
    for (int row = 0; row < 3; ++row) {
      history +=
          Text(72, 700 - 14 * row, releases[row]) + Number(345, 700 - 14 * row, std::to_string(1990 + step * row));
    }
    EXPECT_THAT(TagPage(history), ElementsAre("TH Release | TH Year", "TD First draft | TD 1990",
                                              "TD Second edition | TD " + std::to_string(1990 + step),
                                              "TD Third edition | TD " + std::to_string(1990 + 2 * step)));
  }
  // Descriptions that fill their column, each beginning anew on its row, under a head that a rule sets off.
  std::string bindings = Text(72, 726, "Key-type") + Text(150, 726, "Description of binding") + Line(72, 720, 360, 720);
  const char* kinds[][2] = {{"boolean", "Boolean variable, such as the flag of a mode"},
                            {"choice", "List of choice implementations, given in turn"},
                            {"integer", "Integer variable, such as a count of the lines"},
                            {"length", "Dimension variable, such as the width of a box"}};
  for (int row = 0; row < 4; ++row)
    bindings += Text(72, 706 - 12 * row, kinds[row][0], "/F5") + Text(150, 706 - 12 * row, kinds[row][1]);
  EXPECT_THAT(TagPage(bindings), Contains("TD integer | TD Integer variable, such as a count of the lines"));
  // A table wider than the text, whose first column reaches into the margin.
  std::string wide = Text(144, 730, "So in summary, the dates that a request for a release gives are these:");
  const char* dates[][4] = {{"Input", "target date", "target label", "least date"},
                            {"empty", "rollback date", "empty", "empty"},
                            {"date", "rollback date", "empty", "date"},
                            {"version", "1", "version", "empty"}};
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) wide += Text(90 + 120 * column, 712 - 12 * row, dates[row][column]);
  }
  wide += Text(144, 640, "where the rollback date is a date that the request gives, or none if there") +
          Text(144, 628, "was none given, and its version is a date as a number.");
  EXPECT_THAT(TagPage(wide), Contains("TD date | TD rollback date | TD empty | TD date"));
  const std::pair<const char*, const char*> colours[] = {{"red", "#FF0000"}, {"green", "#00FF00"}, {"blue", "#0000FF"}};
  std::string palette;
  for (int row = 0; row < 3; ++row)
    palette +=
        Text(72, 700 - 12 * row, colours[row].first, "/F5") + Text(200, 700 - 12 * row, colours[row].second, "/F5");
  EXPECT_THAT(TagPage(palette), ElementsAre("TD red | TD #FF0000", "TD green | TD #00FF00", "TD blue | TD #0000FF"));
  // Commands in fixed pitch with the codes of their symbols, which count by one, in type as large as theirs.
  const std::pair<const char*, const char*> symbols[] = {{"grave", "divorced"}, {"acute", "died"}, {"tilde", "leaf"}};
  std::string codes;
  for (int row = 0; row < 3; ++row) {
    const double y = 700 - 12 * row;
    codes += Text(72, y, symbols[row].first, "/F5") + Number(250, y, std::to_string(row)) +
             Text(300, y, symbols[row].second, "/F5") + Number(450, y, std::to_string(99 + row));
  }
  EXPECT_THAT(TagPage(codes), ElementsAre("TD grave | TD 0 | TD divorced | TD 99", "TD acute | TD 1 | TD died | TD 100",
                                          "TD tilde | TD 2 | TD leaf | TD 101"));
  // Commands beside their signs of relation, and the rows that a program prints under a rule of dashes.
  const std::vector<Placed> signs = {{{72, "\\\\coloncolonequals"}, {250, "::="}},
                                     {{72, "\\\\mid"}, {250, "|"}},
                                     {{72, "\\\\colonequals"}, {250, ":="}}};
  EXPECT_THAT(TagPage(Rows(signs, "/F5")),
              ElementsAre("TD \\coloncolonequals | TD ::=", "TD \\mid | TD |", "TD \\colonequals | TD :="));
  const std::vector<Placed> printed = {{{72, "name"}, {150, "size"}},
                                       {{72, "----"}, {150, "----"}},
                                       {{72, "alpha"}, {150, "12"}},
                                       {{72, "beta"}, {150, "7"}}};
  EXPECT_THAT(TagPage(Rows(printed, "/F5")), Contains("TD alpha | TD 12"));
}

TEST_F(TagwrightTables, LeavesTheCasesOfAFormulaAsText) {
  // The pieces of a large brace, from a font that maps "a" to "d" to them, stand before the cases.
  PdfBuilder pdf;
  const std::string fonts =
      FontsWithMap(pdf, "/F6", "/Symbol", "4 beginbfchar <61> <23A7> <62> <23A8> <63> <23AA> <64> <23A9> endbfchar");
  const std::string cases[][2] = {{"0", "for n = 0"}, {"1", "for n = 1"}, {"F + F", "for n > 1"}, {"-F", "for n < 0"}};
  std::string formula = Text(72, 678, "F =") + Text(500, 678, "(1)");
  for (size_t row = 0; row < std::size(cases); ++row) {
    const double y = 700 - 15 * static_cast<double>(row);
    formula += Text(110, y, std::string(1, static_cast<char>('a' + row)), "/F6") + Text(130, y, cases[row][0]) +
               Text(220, y, cases[row][1]);
  }
  pdf.AddPage(formula, fonts);
  EXPECT_THAT(Tag(pdf), testing::Each(Not(HasSubstr("TD"))));
}

TEST_F(TagwrightTables, LeavesAnAlignedDisplayAsTextButKeepsATableOfSigns) {
  const auto page = [&](const std::vector<std::vector<std::string>>& rows) {
    std::string content;
    for (size_t row = 0; row < rows.size(); ++row) {
      for (size_t column = 0; column < rows[row].size(); ++column)
        content +=
            Text(100 + 140 * static_cast<double>(column), 700 - 15 * static_cast<double>(row), rows[row][column]);
    }
    return content;
  };
  // Lines that each state a relation, cases of which the last states none, and sums beside the numbers of their
  // equations.
  for (const std::string& display :
       {page({{"a", ":= A/4 + 48", "(1)"}, {"b", ":= A - 4 * a", "(2)"}, {"c", ":= B/8 - 8", "(3a)"}}),
        page({{"x = 0", "0"}, {"x > 0", "xy"}, {"x < 0", "-xy"}, {"else", "1"}}),
        page({{"x + y", "u + v", "(1)"}, {"2 * x", "u * v", "(2)"}, {"x / y", "u / v", "(3.1)"}})})
    ExpectText(TagPage(display), display);
  // Signs that stand alone, bounds that begin with one, and relations under a head are what a table holds.
  EXPECT_THAT(TagPage(page({{"=", "equals"}, {"<", "below"}, {">", "above"}})),
              ElementsAre("TD = | TD equals", "TD < | TD below", "TD > | TD above"));
  EXPECT_THAT(TagPage(page({{"< 5", "low"}, {"5 to 10", "middling"}, {"> 10", "high"}})),
              ElementsAre("TD < 5 | TD low", "TD 5 to 10 | TD middling", "TD > 10 | TD high"));
  EXPECT_THAT(TagPage(page({{"CODE", "RANGE"}, {"mathcode", "0 = 0"}, {"delcode", "0 < 7"}, {"catcode", "0 = 15"}})),
              Contains(HasSubstr("TD mathcode")));
}

TEST_F(TagwrightTables, KeepsATableWhoseFirstColumnCountsUpBesideNumbers) {
  const std::vector<Stop> stops = {{72}, {200, true}, {280, true}, {360, true}};
  const std::vector<std::vector<std::string>> rows = {{"answers", "Count", "Share", "Sum"},
                                                      {"0", "138", "6.9", "6.9"},
                                                      {"1", "178", "8.8", "15.7"},
                                                      {"2", "626", "31.1", "46.8"},
                                                      {"3", "1070", "53.2", "100.0"}};
  EXPECT_THAT(TagPage(Columns(rows, stops)),
              ElementsAre(HasSubstr("answers"), "TD 0 | TD 138 | TD 6.9 | TD 6.9", "TD 1 | TD 178 | TD 8.8 | TD 15.7",
                          "TD 2 | TD 626 | TD 31.1 | TD 46.8", "TD 3 | TD 1070 | TD 53.2 | TD 100.0"));
}

TEST_F(TagwrightTables, KeepsATableOfRangesWhoseMinusSignsStateNoRelation) {
  // A font whose hyphen reads as the minus sign of typeset mathematics.
  PdfBuilder pdf;
  const std::string fonts = FontsWithMap(
      pdf, "/F7", "/Helvetica", "1 beginbfrange <20> <7E> <0020> endbfrange 1 beginbfchar <2D> <2212> endbfchar");
  const char* rows[][2] = {{"-10 - 0", "cold"}, {"0 - 10", "cool"}, {"10 - 20", "mild"}, {"20 - 40", "warm"}};
  std::string content;
  for (size_t row = 0; row < std::size(rows); ++row) {
    const double y = 700 - 15 * static_cast<double>(row);
    content += Text(100, y, rows[row][0], "/F7") + Text(240, y, rows[row][1], "/F7");
  }
  pdf.AddPage(content, fonts);
  EXPECT_THAT(Tag(pdf), ElementsAre("TD \u221210 \u2212 0 | TD cold", "TD 0 \u2212 10 | TD cool",
                                    "TD 10 \u2212 20 | TD mild", "TD 20 \u2212 40 | TD warm"));
}

TEST_F(TagwrightTables, KeepsAHeaderRowThatAPageBreakRepeatsInItsTable) {
  std::vector<std::string> pages;
  for (int page = 0; page < 3; ++page) {
    // Rows 30 points apart, so that the head stands as far from the rows as a running head does.
    std::string content = Text(72, 760, "Name", "/F2") + Text(272, 760, "Count", "/F2");
    for (int row = 0; row < 3; ++row) {
      const double y = 730 - 30 * row;
      content += Text(72, y, "item " + std::to_string(3 * page + row)) + Number(300, y, std::to_string(10 + row));
    }
    for (int rule = 0; rule < 5; ++rule) content += Line(70, 776 - 30 * rule, 370, 776 - 30 * rule);
    for (const int x : {70, 270, 370}) content += Line(x, 656, x, 776);
    pages.push_back(content + Text(300, 40, std::to_string(page + 1)));
  }
  const std::vector<std::string> rows = Tag(pages);
  EXPECT_THAT(rows, testing::Contains("TH Name # | TH Count #").Times(3));
  EXPECT_THAT(rows, testing::SizeIs(12)) << "the folios are no blocks";
}

TEST_F(TagwrightTables, ReadsAGapThatOnlyTheFirstLineStandsBesideAsNoColumn) {
  // A header over a page of text, whose number stands to the right of every line below it, opens no columns down the
  // page, and the table under the text is found on its own; the first row of a triangle, longer than those under it,
  // stays its first row.
  const std::string header = Text(72, 762, "Report of the year") + Text(530, 762, "Page 1");
  std::string text;
  for (int line = 0; line < 4; ++line)
    text += Text(72, 748 - 12 * line,
                 "The rains of the year came late, and the rivers of the north ran low until the autumn " +
                     std::to_string(line) + ".");
  const std::vector<Stop> stops = {{72}, {200, true}, {260, true}, {320, true}, {380, true}};
  std::string table;
  for (const auto& [x, head] :
       {std::pair{72, "Region"}, {176, "Spring"}, {234, "Summer"}, {292, "Autumn"}, {352, "Winter"}})
    table += Text(x, 700, head, "/F2");
  table += Columns({{},
                    {"Nolava", "12", "31", "417", "40"},
                    {"Rukimo", "10", "86", "662", "77"},
                    {"Sadeti", "94", "58", "43", "19"}},
                   stops);
  const std::vector<std::string> underText = TagPage(header + text + table);
  EXPECT_THAT(underText, Contains("TD Nolava | TD 12 | TD 31 | TD 417 | TD 40"));
  EXPECT_THAT(underText, Contains(HasSubstr("Page 1")));
  EXPECT_THAT(underText, Each(Not(AllOf(HasSubstr("TD"), HasSubstr("Page")))));
  EXPECT_THAT(TagPage(Columns({{"Nolava", "12", "31", "417", "40"},
                               {"Rukimo", "10", "86", "662"},
                               {"Sadeti", "94", "58"},
                               {"Tavuro", "34"}},
                              stops)),
              ElementsAre("TD Nolava | TD 12 | TD 31 | TD 417 | TD 40", "TD Rukimo | TD 10 | TD 86 | TD 662 | TD",
                          "TD Sadeti | TD 94 | TD 58 | TD | TD", "TD Tavuro | TD 34 | TD | TD | TD"));
}

}  // namespace
}  // namespace host
