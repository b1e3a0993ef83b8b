// Tables on pages without tags, as the workbook holds them and as two word processors read the RTF back.

#include <gmock/gmock.h>

#include <cctype>
#include <filesystem>
#include <regex>

#include "tests/support/abiword.h"
#include "tests/support/browser.h"
#include "tests/support/office.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/tex.h"

namespace {

using testing::ContainsRegex;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::Not;

/// The text of each element `tag` of `markup`, with its words joined by one blank, breaking or not. Those elements
/// must not nest.
std::vector<std::string> TextsOf(const std::string& markup, const std::string& tag) {
  std::vector<std::string> texts;
  // The blank or bracket after the name keeps "td" from matching a longer name such as
  // "table:table-cell-properties" for "table:table-cell". The lazy repeat stops at the first
  // closing tag, which is why nested elements would be cut short, and the class of both blanks and
  // non-blanks lets an element run over several lines, which a dot would not.
  const std::regex element("<" + tag + "[ >][\\s\\S]*?</" + tag + ">");
  for (auto at = std::sregex_iterator(markup.begin(), markup.end(), element); at != std::sregex_iterator(); ++at) {
    // A tag becomes a blank instead of vanishing, so that the words of neighbouring cells stay
    // apart when a whole row is read: a row holding "North", "1204" and "99" in three cells gives
    // "North 1204 99". The price is that markup within a word splits it in two, which the expected
    // texts have to allow for.
    std::string text = std::regex_replace(at->str(), std::regex("<[^>]*>|&nbsp;"), " ");
    text = std::regex_replace(text, std::regex("\\s+"), " ");
    // For a text of blanks alone the search gives npos, so this erases the lot; the next search
    // then gives npos as well, and npos + 1 wraps to 0, which erases nothing more. The element
    // still adds its text to the list, so an empty cell keeps its place among the others.
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    texts.push_back(text);
  }
  return texts;
}

// Content stream operators that set one string with its baseline starting at (x, y), in points, y
// growing up the page. The text goes between the parentheses as it is, so a backslash or an
// unpaired parenthesis in it would need escaping by the caller. The operators end in a line break,
// so that results can be joined one after another.
std::string Text(double x, double y, const std::string& text) {
  return "BT /F1 10 Tf " + std::to_string(x) + " " + std::to_string(y) + " Td (" + text + ") Tj ET\n";
}

/// Helvetica's digits are 5.56 points wide at 10 points.
std::string Number(double right, double y, const std::string& digits) {
  // Sets the text flush right by working back from its right edge: "2020" ending at 260 starts at
  // 260 - 4 * 5.56 = 237.76. Every character counts as a digit, so a value with a comma or a
  // point, which are narrower in Helvetica, ends a little short of `right`; the columns need no
  // closer fit than that.
  return Text(right - 5.56 * static_cast<double>(digits.size()), y, digits);
}

// Each test makes a PDF with no structure tags, by a word processor, a browser, a typesetter or
// operators written by hand, and so leaves the program nothing but rules, shading and the places
// of words to find the table by. `Export` then writes the RTF and the workbook, and what other
// programs or `TextsOf` read from them is compared with the cells that went in. GoogleTest makes a
// new fixture for every test, so no test sees another's output.
class UntaggedTables : public testing::Test {
 protected:
  /// Exports the PDF as `name`, whose extension picks the format, and gives the path of the output.
  std::string Export(const std::string& pdf, const std::string& name) {
    // A nonzero status is recorded as a failure, but the path is returned all the same and the
    // test runs on to its later checks. Tests that expect the program to find no table, and so to
    // end with status 1, have to call `RunProgram` themselves.
    const ProgramResult result = RunProgram({ProgramPath("kxhost"), "export", pdf, folder / name});
    EXPECT_EQ(result.status, 0) << result.err;
    return folder / name;
  }

  /// The text of each cell of the RTF, as LibreOffice and as AbiWord read it.
  void ExpectCells(const std::string& rtf, const std::vector<std::string>& cells) {
    // A place that a span covers is an element of another name in this format,
    // "table:covered-table-cell", so a merged cell is counted once, where it begins.
    const std::string office = ReadFile(OfficeConvert(folder, rtf, "fodt"));
    // Order and number both count: a cell too many, one missing or two run together fail the
    // match. The cells of all tables of the document come as one flat list, row after row, so this
    // can't tell where a row or a table ends; the tests look at the workbook's rows and tables for
    // that.
    EXPECT_THAT(TextsOf(office, "table:table-cell"), ElementsAreArray(cells));
    const std::string abiword = ReadFile(AbiWordConvert(folder, rtf, "html"));
    // The search starts at the body, so that nothing in the page's head can pass for a cell. Were
    // there no body, `find` would give npos and `substr` would throw std::out_of_range, which
    // fails the test.
    EXPECT_THAT(TextsOf(abiword.substr(abiword.find("<body")), "td"), ElementsAreArray(cells));
  }

  // Holds sources, PDFs and exports side by side under the names that the tests choose. A name
  // used again in a loop is written anew, so a test has to finish with one file before it makes
  // the next of that name.
  TempFolder folder;
};

// The grid has five rows of three columns. "rugatu" reaches down over the second and third rows,
// "koduvi" across the first two columns of the fourth, and the last row begins with an empty cell,
// so the export has to tell a covered place from an empty one.
TEST_F(UntaggedTables, ComeBackFromRulesWithTheirSpans) {
  // `spans` goes straight after the style's closing quote, so it has to begin with a blank of its
  // own.
  const auto cell = [](const std::string& text, const std::string& spans = "") {
    return "<table:table-cell table:style-name=\"Grid\"" + spans + "><text:p>" + text + "</text:p></table:table-cell>";
  };
  // OpenDocument wants one of these at every place that a span covers. Without it the cells that
  // follow would move one column to the left.
  const std::string covered = "<table:covered-table-cell/>";
  const std::string body =
      "<text:p text:style-name=\"Body\">Words before the table.</text:p><table:table>"
      "<table:table-column table:number-columns-repeated=\"3\"/><table:table-row>" +
      cell("Nune") + cell("Rudarala") + cell("Ninuri") + "</table:table-row><table:table-row>" + cell("sire") +
      cell("rugatu", " table:number-rows-spanned=\"2\"") + cell("begeku") + "</table:table-row><table:table-row>" +
      cell("logipe") + covered + cell("roge") + "</table:table-row><table:table-row>" +
      cell("koduvi", " table:number-columns-spanned=\"2\"") + covered + cell("vatu") +
      "</table:table-row><table:table-row>" + cell("") + cell("simodivu") + cell("bisolusa") +
      "</table:table-row></table:table><text:p text:style-name=\"Body\">Words after it.</text:p>";
  // Every cell draws its four borders, so a merged cell shows on the page as a box with no rule
  // through it, and the missing stretch of rule is what tells of the span.
  const std::string grid =
      R"(<style:style style:name="Grid" style:family="table-cell">)"
      R"(<style:table-cell-properties fo:border="0.5pt solid #000000" fo:padding="0.1cm"/></style:style>)";
  const std::string pdf = OfficePdf(folder, "ruled.fodt", FlatText(body, 1, grid), Tagging::kUntagged);

  const std::string rtf = Export(pdf, "ruled.rtf");
  // Fifteen places less the two that the spans cover leave thirteen cells, the empty one included.
  ExpectCells(rtf, {"Nune", "Rudarala", "Ninuri", "sire", "rugatu", "begeku", "logipe", "roge", "koduvi", "vatu", "",
                    "simodivu", "bisolusa"});
  const std::string office = ReadFile(OfficeConvert(folder, rtf, "fodt"));
  // The pattern ties the span to the cell by asking for the word in the first paragraph after the
  // tag that carries the attribute; the repeated group steps over the spans that the word
  // processor puts around the text. The flat list of cells above would be the same with the merge
  // lost and its place dropped.
  EXPECT_THAT(office, ContainsRegex(R"(number-rows-spanned="2"[^>]*>\s*<text:p[^>]*>(<[^>]*>)*rugatu)"));
  EXPECT_THAT(office, ContainsRegex(R"(number-columns-spanned="2"[^>]*>\s*<text:p[^>]*>(<[^>]*>)*koduvi)"));

  const std::string workbook = ReadFile(Export(pdf, "ruled.xml"));
  // A row reads as its words alone. The third has no "rugatu", since a cell that reaches down is
  // written in its first row, and the last shows nothing of its empty cell.
  EXPECT_THAT(TextsOf(workbook, "Row"), ElementsAreArray({"Nune Rudarala Ninuri", "sire rugatu begeku", "logipe roge",
                                                          "koduvi vatu", "simodivu bisolusa"}));
  // The attribute counts the columns beyond the cell's own, so 1 stands for a cell two columns
  // wide.
  EXPECT_THAT(workbook, ContainsRegex(R"(MergeAcross="1"[^>]*><Data[^>]*>koduvi)"));
}

TEST_F(UntaggedTables, KeepTheCellsOfTheirTextWhereTheirRulesStop) {
  // A frame, a rule under every row, and rules between the columns of the head alone.
  const auto cell = [](const std::string& style, const std::string& text) {
    return "<table:table-cell table:style-name=\"" + style + "\"><text:p>" + text + "</text:p></table:table-cell>";
  };
  const std::vector<std::vector<std::string>> rows = {{"Place", "Spring", "Summer", "Autumn", "Winter"},
                                                      {"Nolava", "12.5", "3.1", "0", "417"},
                                                      {"Rukimo", "0", "86.7", "15.2", "1,662"},
                                                      {"Sadeti", "94.2", "5.8", "100.0", "43"},
                                                      {"Tavuro", "3.4", "0", "2.4", "13,802"}};
  std::string body =
      "<text:p text:style-name=\"Body\">Words before the table.</text:p><table:table>"
      "<table:table-column table:number-columns-repeated=\"5\"/>";
  std::vector<std::string> cells;
  for (size_t row = 0; row < rows.size(); ++row) {
    body += "<table:table-row>";
    for (size_t column = 0; column < rows[row].size(); ++column) {
      // Picks the style that draws the outer frame: of five columns, 0 gets the rule at the left,
      // 4 the one at the right and 1 to 3 neither. The first row takes "Head" instead, whatever
      // the column.
      const std::string edge = column == 0 ? "First" : column + 1 == rows[row].size() ? "Last" : "Inner";
      body += cell(row == 0 ? "Head" : edge, rows[row][column]);
      cells.push_back(rows[row][column]);
    }
    body += "</table:table-row>";
  }
  body += "</table:table><text:p text:style-name=\"Body\">Words after it.</text:p>";
  const auto style = [](const std::string& name, const std::string& borders) {
    return "<style:style style:name=\"" + name + "\" style:family=\"table-cell\"><style:table-cell-properties " +
           borders + " fo:padding=\"0.1cm\"/></style:style>";
  };
  const std::string rule = "\"0.5pt solid #000000\"";
  // The head's cells are boxed on every side, while below them no style draws an upright rule
  // inside the frame. A body row is thus one ruled box across the table, and where its five values
  // part has to come from the text and from the head's rules above.
  const std::string styles = style("Head", "fo:border=" + rule) +
                             style("First", "fo:border-bottom=" + rule + " fo:border-left=" + rule) +
                             style("Inner", "fo:border-bottom=" + rule) +
                             style("Last", "fo:border-bottom=" + rule + " fo:border-right=" + rule);
  const std::string pdf = OfficePdf(folder, "head-ruled.fodt", FlatText(body, 1, styles), Tagging::kUntagged);

  // Twenty-five cells. Taking the rules alone for the grid would give each body row as a single
  // cell.
  ExpectCells(Export(pdf, "head-ruled.rtf"), cells);
  const std::string workbook = ReadFile(Export(pdf, "head-ruled.xml"));
  EXPECT_THAT(TextsOf(workbook, "Cell"), ElementsAreArray(cells));
}

TEST_F(UntaggedTables, ComeBackFromColumnsOfTextWithOrWithoutRules) {
  // A head over the two columns of numbers, which end at the right of their columns.
  for (const bool ruled : {true, false}) {
    // "Population" starts at 275, right of the 260 where the first column of numbers ends and left
    // of the 337.76 where "2021" starts. It stands over the gap between the two columns, over
    // neither, so it can belong to them only as a head that spans both.
    std::string content = Text(72, 720, "Words before the table.") + Text(72, 700, "Region") +
                          Text(275, 700, "Population") + Number(260, 686, "2020") + Number(360, 686, "2021");
    const char* regions[] = {"North", "South", "East", "West"};
    for (int row = 0; row < 4; ++row) {
      // The rows stand at 668, 654, 640 and 626, 14 points apart as the two head rows are. The
      // numbers grow in length down the last column, from 99 to 1032, so they line up at their
      // right edges and not at their left.
      const double y = 668 - 14 * row;
      content += Text(72, y, regions[row]) + Number(260, y, std::to_string(1204 + 37 * row)) +
                 Number(360, y, std::to_string(99 + 311 * row));
    }
    // Three level rules and no upright one: over the head, between the years at 686 and the first
    // row at 668, and under the last row at 626. They bound the table without showing its columns.
    if (ruled) content += "70 712 m 365 712 l S 70 680 m 365 680 l S 70 622 m 365 622 l S ";
    PdfBuilder builder;
    builder.AddPage(content + Text(72, 600, "Words after it."));
    const std::string pdf = folder.Write(ruled ? "partly-ruled.pdf" : "unruled.pdf", builder.Bytes());

    const std::string name = ruled ? "partly-ruled" : "unruled";
    // The first row counts two cells since "Population" covers two columns, and the second begins
    // with the empty cell under "Region". With four rows of three that makes 2 + 3 + 12 = 17, the
    // same with rules as without them.
    ExpectCells(Export(pdf, name + ".rtf"), {"Region", "Population", "", "2020", "2021", "North", "1204", "99", "South",
                                             "1241", "410", "East", "1278", "721", "West", "1315", "1032"});
    const std::string workbook = ReadFile(Export(pdf, name + ".xml"));
    EXPECT_THAT(TextsOf(workbook, "Row"), ElementsAreArray({"Region Population", "2020 2021", "North 1204 99",
                                                            "South 1241 410", "East 1278 721", "West 1315 1032"}));
    EXPECT_THAT(workbook, ContainsRegex(R"(MergeAcross="1"[^>]*><Data[^>]*>Population)"));
  }
}

TEST_F(UntaggedTables, ComeBackFromTheBordersOfABrowsersCellsAsText) {
  const std::vector<std::string> cells = {"Name",  "Value", "Meaning",    "ALPHA", "1",       "the first of them",
                                          "BETA",  "2",     "the second", "GAMMA", "3",       "the third",
                                          "DELTA", "4",     "one more",   "OMEGA", "1000000", "the last"};
  // A border around each cell, with square corners and with rounded ones.
  for (const std::string corners : {"0", "4px"}) {
    // The table is built anew for each kind of corner from the same eighteen values. The styles
    // don't collapse the borders, so every cell draws a box of its own with a gap to the next, and
    // no rule is shared between neighbours.
    std::string rows;
    for (size_t cell = 0; cell < cells.size(); ++cell) {
      const std::string tag = cell < 3 ? "th" : "td";
      // The index alone makes the rows of three: 0, 3, 6 and so on open a row, 2, 5, 8 close one.
      // The parentheses in the middle matter, as they join a std::string first; the conditionals
      // at either side give bare character pointers, which can't be added to each other.
      rows += (cell % 3 == 0 ? "<tr>" : "") + ("<" + tag + ">" + cells[cell] + "</" + tag + ">") +
              (cell % 3 == 2 ? "</tr>" : "");
    }
    const std::string pdf = BrowserPdf(
        folder, "bordered.html",
        "<!doctype html><html lang=\"en\"><meta charset=\"utf-8\"><title>Constants</title><style>body { font: 11pt "
        "sans-serif } th, td { border: 1px solid #444; padding: 3px 6px; text-align: left; border-radius: " +
            corners + " }</style><p>Words before the table.</p><table>" + rows +
            "</table><p>Words after it.</p></html>",
        Tagging::kUntagged);
    const std::string rtf = Export(pdf, "bordered.rtf");
    // Rounded borders are drawn with curves, which could be taken for a drawing. The words would
    // then leave in a picture, where no word processor could read them as text.
    EXPECT_THAT(ReadFile(rtf), Not(HasSubstr("\\pict"))) << "its words are no picture";
    ExpectCells(rtf, cells);
    EXPECT_THAT(TextsOf(ReadFile(Export(pdf, "bordered.xml")), "Cell"), ElementsAreArray(cells));
  }
}

/// A table of a label column and numeric columns under a head row, as the programs that print without tags set it.
const std::vector<std::vector<std::string>> kRainfall = {{"Place", "Spring", "Summer", "Autumn"},
                                                         {"Nolava", "12.5", "3.1", "417"},
                                                         {"Rukimo", "0", "86.7", "1,662"},
                                                         {"Sadeti", "94.2", "5.8", "43"},
                                                         {"Tavuro", "3.4", "0", "13,802"}};

// Lays the rows end to end, which is the order in which `TextsOf` finds cells in a document. Rows
// may differ in length: one that holds a spanning cell adds fewer entries, as its covered places
// are not cells.
std::vector<std::string> CellsOf(const std::vector<std::vector<std::string>>& rows) {
  std::vector<std::string> cells;
  for (const std::vector<std::string>& row : rows) cells.insert(cells.end(), row.begin(), row.end());
  return cells;
}

/// The rows of a browser's table of kRainfall under `head`, as the workbook holds them, in one sheet.
std::string BrowserRainfall(const std::string& style, const std::string& head) {
  // Starts at 1, as the caller passes the head's row or rows as markup in `head`. A change to the
  // first row of kRainfall therefore doesn't reach these pages, and the callers' heads have to be
  // changed with it.
  std::string body;
  for (size_t row = 1; row < kRainfall.size(); ++row) {
    body += "<tr>";
    for (const std::string& value : kRainfall[row]) body += "<td>" + value + "</td>";
    body += "</tr>";
  }
  // `style` comes after the common rules, so that where both speak of a property with equal weight
  // the caller's wins. The common rules collapse the borders, set the numbers flush right and draw
  // no line or shading; whatever shows of either comes from the caller.
  return "<!doctype html><html lang=\"en\"><meta charset=\"utf-8\"><style>body { font: 11pt sans-serif } table {"
         " border-collapse: collapse } th, td { padding: 3px 8px } td + td { text-align: right } " +
         style + "</style><p>Words before the table.</p><table><thead>" + head + "</thead><tbody>" + body +
         "</tbody></table><p>Words after it.</p></html>";
}

TEST_F(UntaggedTables, LeaveAShortLineUnderThemThatStandsBesideTheirColumnsOutOfThem) {
  // An indented table of labels and numbers, and the first line of the text after it, short and left of its columns,
  // within a line of its last row.
  const std::vector<std::vector<std::string>> rows = {
      {"Spring", "12.5"}, {"Summer", "3.1"}, {"Autumn", "417"}, {"Winter", "1662"}};
  std::string content = Text(72, 700, "Some running text before the table, long enough to fill a line of the page.");
  double y = 676;
  for (const std::vector<std::string>& row : rows) {
    // The labels start at 250 and the numbers end at 340, far in from the text's margin at 72. The
    // rows stand at 676, 664, 652 and 640.
    content += Text(250, y, row[0]) + Number(340, y, row[1]);
    y -= 12;
  }
  PdfBuilder builder;
  // After the loop `y` is 628, so the short line follows the last row at the same 12 points that
  // part the rows from each other. Spacing can't tell it from a fifth row; only its start at 72,
  // left of the column at 250, can. The longer line comes 24 points further down.
  builder.AddPage(content + Text(72, y, "Words after it.") +
                  Text(72, y - 24, "More running text after the table, long enough to fill a line of the page."));
  const std::string pdf = folder.Write("beside.pdf", builder.Bytes());
  const std::string rtf = Export(pdf, "beside.rtf");
  ExpectCells(rtf, CellsOf(rows));
  EXPECT_THAT(TextsOf(ReadFile(Export(pdf, "beside.xml")), "Cell"), ElementsAreArray(CellsOf(rows)));
  // Leaving the line out of the table must not lose it: it has to come back as text of the
  // document.
  EXPECT_THAT(ReadFile(OfficeConvert(folder, rtf, "txt:Text")), HasSubstr("Words after it."));
}

TEST_F(UntaggedTables, TakeTheRowsOfTheirTextWhereTheRulesBetweenTheirColumnsStop) {
  // Rules around the table, under its head and between its columns, none between its body rows; each column as wide
  // as the widest of its values.
  const std::string pdf = BrowserPdf(
      folder, "between-columns.html",
      BrowserRainfall("table { border: 1px solid #333 } th { border-bottom: 1px solid #333 } td + td, th + th {"
                      " border-left: 1px solid #333 }",
                      "<tr><th>Place</th><th>Spring</th><th>Summer</th><th>Autumn</th></tr>"),
      Tagging::kUntagged);
  ExpectCells(Export(pdf, "between-columns.rtf"), CellsOf(kRainfall));
  const std::string workbook = ReadFile(Export(pdf, "between-columns.xml"));
  // The rows are checked one by one since the rules alone outline just two, the head and a body
  // box whose columns each hold four values. Read that way, the first column would be one cell
  // with all four places in it.
  EXPECT_THAT(TextsOf(workbook, "Row"),
              ElementsAreArray({"Place Spring Summer Autumn", "Nolava 12.5 3.1 417", "Rukimo 0 86.7 1,662",
                                "Sadeti 94.2 5.8 43", "Tavuro 3.4 0 13,802"}));
}

TEST_F(UntaggedTables, KeepEveryColumnOfAnInvoiceWhoseBordersStandOnSomeOfItsCells) {
  // A rule under the head; borders on each side of the prices and of the amounts alone, and around the total.
  const std::vector<std::vector<std::string>> rows = {{"Description", "Qty", "Unit price", "Tax", "Amount"},
                                                      {"Design of the front page", "1", "450.00", "20%", "540.00"},
                                                      {"Printing, two colours", "1200", "0.35", "20%", "504.00"},
                                                      {"Paper, 120 g", "30", "4.20", "10%", "138.60"},
                                                      {"Delivery to the shop", "1", "25.00", "20%", "30.00"}};
  // The head is written out by hand, so the loop below begins at 1. Its words have to stay the
  // same as those of the first entry of `rows`, from which the expected cells are taken.
  std::string table = "<tr><th>Description</th><th>Qty</th><th>Unit price</th><th>Tax</th><th>Amount</th></tr>";
  for (size_t row = 1; row < rows.size(); ++row) {
    table += "<tr>";
    for (const std::string& cell : rows[row]) table += "<td>" + cell + "</td>";
    table += "</tr>";
  }
  // The last row stands apart from `rows`, since its class gives its last cell a full border. Its
  // three middle cells hold no text, and only the borders of the prices' column pass through them.
  table += "<tr class=\"total\"><td>Total</td><td></td><td></td><td></td><td>1212.00</td></tr>";
  const std::string pdf = BrowserPdf(
      folder, "invoice.html",
      "<!doctype html><html lang=\"en\"><meta charset=\"utf-8\"><style>body { font: 11pt sans-serif } table {"
      " border-collapse: collapse } th, td { padding: 3px 8px } td + td { text-align: right } th { border-bottom: 1px"
      " solid #333 } td:nth-child(3), td:nth-child(5) { border-left: 1px solid #bbb; border-right: 1px solid #bbb }"
      " .total td:last-child { border: 1px solid #333 }</style><p>Invoice 114, to the corner shop.</p><table>" +
          table + "</table><p>Payment within thirty days.</p></html>",
      Tagging::kUntagged);
  std::vector<std::string> cells = CellsOf(rows);
  // Twenty-five cells and five more. The unfilled ones of the total have to come back as cells
  // too, or its amount would move under "Qty".
  cells.insert(cells.end(), {"Total", "", "", "", "1212.00"});
  ExpectCells(Export(pdf, "invoice.rtf"), cells);
  // Read as rows, the unfilled cells leave no trace, so the last row is its label and its amount.
  // This check shows which values stand together, the one above in which columns.
  EXPECT_THAT(TextsOf(ReadFile(Export(pdf, "invoice.xml")), "Row"),
              ElementsAreArray({"Description Qty Unit price Tax Amount", "Design of the front page 1 450.00 20% 540.00",
                                "Printing, two colours 1200 0.35 20% 504.00", "Paper, 120 g 30 4.20 10% 138.60",
                                "Delivery to the shop 1 25.00 20% 30.00", "Total 1212.00"}));
}

TEST_F(UntaggedTables, KeepTheCellsOfAnInvoiceThatWrapInTheirColumns) {
  const std::vector<std::vector<std::string>> rows = {{"Description", "Qty", "Unit price", "Tax", "Amount"},
                                                      {"Design of the front page", "1", "450.00", "20%", "540.00"},
                                                      {"Printing, two colours", "1200", "0.35", "20%", "504.00"},
                                                      {"Paper, 120 g", "30", "4.20", "10%", "138.60"},
                                                      {"Delivery to the shop", "1", "25.00", "20%", "30.00"}};
  {
    // As wide as the page, its columns of prices narrow: a head wraps over one line of the others.
    std::string table;
    for (size_t row = 0; row < rows.size(); ++row) {
      table += "<tr>";
      for (const std::string& cell : rows[row])
        table += (row == 0 ? "<th>" : "<td>") + cell + (row == 0 ? "</th>" : "</td>");
      table += "</tr>";
    }
    // The table takes the whole width while the four columns after the first are held to 3.5em, so
    // the rest falls to the descriptions. "Unit price" then has to wrap beside heads of one word,
    // and its two lines must not become two rows.
    const std::string pdf = BrowserPdf(
        folder, "wide.html",
        "<!doctype html><html lang=\"en\"><meta charset=\"utf-8\"><style>body { font: 11pt sans-serif } table {"
        " width: 100%; border-collapse: collapse } th, td { padding: 3px 8px } th { text-align: left; border-bottom:"
        " 1px solid #333 } th + th, td + td { width: 3.5em; text-align: right }</style><p>Invoice 114, to the corner"
        " shop.</p><table>" +
            table + "</table><p>Payment within thirty days.</p></html>",
        Tagging::kUntagged);
    // The head that wraps is expected as one cell, "Unit price", its two lines joined by a blank,
    // and the table as five rows of five cells.
    ExpectCells(Export(pdf, "wide.rtf"), CellsOf(rows));
    EXPECT_THAT(TextsOf(ReadFile(Export(pdf, "wide.xml")), "Cell"), ElementsAreArray(CellsOf(rows)));
  }
  {
    // No rules between the columns, one under the head and one over the total; the descriptions wrap in the second
    // column, beside the values on their first lines, one onto a word in capitals; the first row holds the widest
    // figures.
    const std::vector<std::vector<std::string>> items = {
        {"Item", "Description", "Qty", "Unit price", "Tax", "Amount"},
        {"A-101", "Design of the front page and of the two Spring catalogues", "1", "450.00", "20%", "540.00"},
        {"B-220", "Printing, two colours", "1200", "0.35", "20%", "504.00"},
        {"C-035", "Paper, 120 g, white, in reams of five hundred sheets", "30", "4.20", "10%", "138.60"},
        {"D-001", "Delivery to the shop", "1", "25.00", "20%", "30.00"},
        {"", "Total", "", "", "", "1212.70"}};
    std::string body =
        "<text:p text:style-name=\"Body\">Invoice 114, to the corner shop.</text:p><table:table"
        " table:style-name=\"Invoice\"><table:table-column table:style-name=\"Code\"/><table:table-column"
        " table:style-name=\"Wide\"/><table:table-column table:style-name=\"Narrow\""
        " table:number-columns-repeated=\"4\"/>";
    for (size_t row = 0; row < items.size(); ++row) {
      body += "<table:table-row>";
      for (size_t column = 0; column < items[row].size(); ++column) {
        // The kind of cell follows from the row alone: of six rows, 0 is "Head", 5 is "Total" and
        // 1 to 4 are "Cell". Only the first two kinds draw a rule, below and above themselves.
        const std::string cell = row == 0 ? "Head" : row + 1 == items.size() ? "Total" : "Cell";
        // The heads follow their columns: "Item" and "Description" stand flush left, the four
        // heads over figures flush right, so a head and its values share an edge.
        body += "<table:table-cell table:style-name=\"" + cell + "\"><text:p text:style-name=\"" +
                (column < 2 ? "Left" : "Right") + "\">" + items[row][column] + "</text:p></table:table-cell>";
      }
      body += "</table:table-row>";
    }
    body += "</table:table><text:p text:style-name=\"Body\">Payment within thirty days.</text:p>";
    // The column widths add up to the table's: 2 + 7 + 4 * 2 = 17 cm. The paragraph styles set
    // their margin below to nothing, so that the rows part by the cells' padding alone, and a
    // wrapped description's second line stands about as near to the row below as to its own first
    // line.
    const std::string styles =
        R"(<style:style style:name="Invoice" style:family="table"><style:table-properties style:width="17cm")"
        R"( table:align="left"/></style:style>)"
        R"(<style:style style:name="Code" style:family="table-column"><style:table-column-properties)"
        R"( style:column-width="2cm"/></style:style>)"
        R"(<style:style style:name="Wide" style:family="table-column"><style:table-column-properties)"
        R"( style:column-width="7cm"/></style:style>)"
        R"(<style:style style:name="Narrow" style:family="table-column"><style:table-column-properties)"
        R"( style:column-width="2cm"/></style:style>)"
        R"(<style:style style:name="Cell" style:family="table-cell"><style:table-cell-properties)"
        R"( fo:padding="0.1cm" fo:border="none"/></style:style>)"
        R"(<style:style style:name="Head" style:family="table-cell"><style:table-cell-properties fo:padding="0.1cm")"
        R"( fo:border-bottom="0.5pt solid #000000" fo:border-top="none" fo:border-left="none")"
        R"( fo:border-right="none"/></style:style>)"
        R"(<style:style style:name="Total" style:family="table-cell"><style:table-cell-properties fo:padding="0.1cm")"
        R"( fo:border-top="0.5pt solid #000000" fo:border-bottom="none" fo:border-left="none")"
        R"( fo:border-right="none"/></style:style>)"
        R"(<style:style style:name="Left" style:family="paragraph" style:parent-style-name="Body">)"
        R"(<style:paragraph-properties fo:margin-bottom="0cm"/></style:style>)"
        R"(<style:style style:name="Right" style:family="paragraph" style:parent-style-name="Body">)"
        R"(<style:paragraph-properties fo:text-align="end" fo:margin-bottom="0cm"/></style:style>)";
    const std::string pdf = OfficePdf(folder, "items.fodt", FlatText(body, 1, styles), Tagging::kUntagged);
    // A description that wraps comes back as one cell with its lines joined by a blank. Its second
    // line stands alone in its column, with no value beside it, and would make a row of its own if
    // each line of text were taken for a row.
    ExpectCells(Export(pdf, "items.rtf"), CellsOf(items));
    EXPECT_THAT(TextsOf(ReadFile(Export(pdf, "items.xml")), "Cell"), ElementsAreArray(CellsOf(items)));
  }
  {
    // Rows in groups, closer within a group than between groups, most of them filling two cells of four: each line
    // is a row of its own, however short the words beside it.
    const std::vector<std::vector<std::string>> grouped = {
        {"Code", "Alias", "Name", "Width"}, {"alpha", "", "Alpha", ""}, {"beta", "", "Beta", ""},
        {"gamma", "gam", "Gamma", "12"},    {"delta", "", "Delta", ""}, {"omega", "", "Omega", ""},
        {"sigma", "", "Sigma", "7"}};
    // The gaps run 18, 12, 18, 12, 18, 12: the head stands alone, and three pairs follow. Taking
    // the wider gap for the one between rows would join "alpha" and "beta" into a single row.
    const double ys[] = {700, 682, 670, 652, 640, 622, 610};
    std::string content = Text(72, 730, "Some running text before the table, long enough to fill a line of the page.");
    for (size_t row = 0; row < grouped.size(); ++row) {
      // Three columns start at 72, 150 and 230, and the last ends at 340. Its head goes through
      // `Number` as well, so that "Width" ends about where its figures do.
      content += Text(72, ys[row], grouped[row][0]) + Text(150, ys[row], grouped[row][1]) +
                 Text(230, ys[row], grouped[row][2]) + Number(340, ys[row], grouped[row][3]);
    }
    PdfBuilder builder;
    builder.AddPage(content + Text(72, 580, "More running text after the table, long enough to fill a line of it."));
    const std::string pdf = folder.Write("grouped.pdf", builder.Bytes());
    // Twenty-eight cells, seven rows of four. The second column holds one value under its head and
    // still has to be a column, with its unfilled cells in their places.
    ExpectCells(Export(pdf, "grouped.rtf"), CellsOf(grouped));
    EXPECT_THAT(TextsOf(ReadFile(Export(pdf, "grouped.xml")), "Cell"), ElementsAreArray(CellsOf(grouped)));
  }
}

TEST_F(UntaggedTables, GoOnFromTheirShadingIntoTheRowsOfTheirText) {
  // One way of shading the same table: its name for the files and the trace, the rules that shade
  // it, the markup of its head, and the cells that the head should give. The body is the same in
  // all cases, so its cells are added once in the loop below.
  struct Case {
    std::string name;
    std::string style;
    std::string head;
    std::vector<std::string> headCells;
  };
  // The first case shades a head of two rows, the first with "Rainfall" across two columns, so
  // that row gives three cells and the other four. The second shades the head and every other body
  // row, the third those body rows and no head. The last two have the same head cells, so they
  // differ only in where the shading begins.
  const Case cases[] = {
      {"group",
       "thead th { background: #d8e0ea }",
       "<tr><th></th><th colspan=\"2\">Rainfall</th><th></th></tr>"
       "<tr><th>Place</th><th>Spring</th><th>Summer</th><th>Autumn</th></tr>",
       {"", "Rainfall", "", "Place", "Spring", "Summer", "Autumn"}},
      {"zebra",
       "thead th { background: #d8e0ea } tbody tr:nth-child(even) { background: #eeeeee }",
       "<tr><th>Place</th><th>Spring</th><th>Summer</th><th>Autumn</th></tr>",
       {"Place", "Spring", "Summer", "Autumn"}},
      // The head and the first row, over the first band of shading, are the table's too.
      {"bands",
       "tbody tr:nth-child(even) { background: #eeeeee }",
       "<tr><th>Place</th><th>Spring</th><th>Summer</th><th>Autumn</th></tr>",
       {"Place", "Spring", "Summer", "Autumn"}},
  };
  for (const Case& shaded : cases) {
    SCOPED_TRACE(shaded.name);
    const std::string pdf =
        BrowserPdf(folder, shaded.name + ".html", BrowserRainfall(shaded.style, shaded.head), Tagging::kUntagged);
    std::vector<std::string> cells = shaded.headCells;
    // The braces take a pair of iterators, which makes a copy of the table from its second row on:
    // sixteen cells to follow the head's.
    const std::vector<std::string> body = CellsOf({kRainfall.begin() + 1, kRainfall.end()});
    cells.insert(cells.end(), body.begin(), body.end());
    ExpectCells(Export(pdf, shaded.name + ".rtf"), cells);
    const std::string workbook = ReadFile(Export(pdf, shaded.name + ".xml"));
    // The flat list of cells would be the same if the shaded rows and the plain ones came out as
    // two tables one after the other. The number of sheets tells these apart.
    EXPECT_THAT(TextsOf(workbook, "Worksheet"), testing::SizeIs(1)) << "the head and the body are one table";
    // With every other row shaded, "Rukimo" is the first shaded row of the body; in the first case
    // it is a plain one. Either way its label and values have to make a row of the table.
    EXPECT_THAT(TextsOf(workbook, "Row"), testing::Contains("Rukimo 0 86.7 1,662"));
  }
}

// The last row is the hard one, since no row follows to show where it ends: the label's last line
// stands below the values, between them and the paragraph after the table.
TEST_F(UntaggedTables, KeepALastLabelThatWrapsPastItsValuesUnderAShadedHead) {
  // The labels' column is narrow, and a browser sets the values of a row between the lines of its label.
  const std::string pdf = BrowserPdf(
      folder, "wrapped-label.html",
      "<!doctype html><html lang=\"en\"><meta charset=\"utf-8\"><style>body { font: 11pt sans-serif } table {"
      " border-collapse: collapse } th, td { padding: 3px 8px } th { background: #d8e0ea } td:first-child { width:"
      " 5em } td + td { text-align: right }</style><p>Words before the table.</p><table><tr><th>Place</th>"
      "<th>Spring</th><th>Summer</th></tr><tr><td>Nolava</td><td>12.5</td><td>3.1</td></tr><tr><td>Rukimo</td>"
      "<td>0</td><td>86.7</td></tr><tr><td>Sadeti</td><td>94.2</td><td>5.8</td></tr><tr><td>Tavuro upon the hill"
      "</td><td>3.4</td><td>0</td></tr></table><p>Words after it, which run across the width of the page as a"
      " paragraph does.</p></html>",
      Tagging::kUntagged);
  // Five rows of three. The head cells are not held to the 5em of the label cells by a rule of
  // their own, and of the labels the last alone is made of several words.
  const std::vector<std::string> cells = {"Place",
                                          "Spring",
                                          "Summer",
                                          "Nolava",
                                          "12.5",
                                          "3.1",
                                          "Rukimo",
                                          "0",
                                          "86.7",
                                          "Sadeti",
                                          "94.2",
                                          "5.8",
                                          "Tavuro upon the hill",
                                          "3.4",
                                          "0"};
  // "Tavuro upon the hill" has to be one cell beside "3.4" and "0". A line of the label must
  // neither start a row of its own nor drop out of the table into the text below.
  ExpectCells(Export(pdf, "wrapped-label.rtf"), cells);
  EXPECT_THAT(TextsOf(ReadFile(Export(pdf, "wrapped-label.xml")), "Cell"), ElementsAreArray(cells));
}

TEST_F(UntaggedTables, ReadTheBoxesWithinTheirCellsAsWhatTheCellsHold) {
  // A boxed number and a shaded one in an article's ruled tabular, whose rules they touch.
  std::string tabular = "\\begin{tabular}{|l|r|r|r|}\\hline\n";
  // Marks three values on the diagonal: the 12.5 of the first body row and the 43 of the third get
  // a frame, the 86.7 of the second a shaded box. The rest pass through as they are, so the
  // expected cells are those of the plain table.
  const auto held = [](size_t row, size_t column, const std::string& value) {
    if (row == 1 && column == 1) return "\\fbox{" + value + "}";
    if (row == 2 && column == 2) return "\\colorbox[gray]{0.8}{" + value + "}";
    if (row == 3 && column == 3) return "\\fbox{" + value + "}";
    return value;
  };
  for (size_t row = 0; row < kRainfall.size(); ++row) {
    // Colours the head's row, so that the page has shading which belongs to the table's grid as
    // well as a shaded box that stands within a cell.
    tabular += row == 0 ? "\\rowcolor[gray]{0.9}" : "";
    for (size_t column = 0; column < kRainfall[row].size(); ++column)
      tabular += (column == 0 ? "" : " & ") + held(row, column, kRainfall[row][column]);
    tabular += " \\\\ \\hline\n";
  }
  // The same in a web page whose cells each draw their own border and shading.
  std::string rows;
  for (size_t row = 0; row < kRainfall.size(); ++row) {
    rows += "<tr>";
    for (size_t column = 0; column < kRainfall[row].size(); ++column) {
      const std::string& value = kRainfall[row][column];
      // Picks the same three places as `held` does: row 2, column 2 is shaded, and the odd places
      // of the diagonal, 1 and 3, are framed. A null pointer stands for no mark and leaves the
      // value without a span.
      const char* kind = row == 2 && column == 2 ? "shaded" : row == column && row % 2 == 1 ? "boxed" : nullptr;
      rows += "<td>" + (kind ? "<span class=\"" + std::string(kind) + "\">" + value + "</span>" : value) + "</td>";
    }
    rows += "</tr>";
  }
  // And a grid of shaded cells whose last row holds words boxed at the top, middle and foot of their cells, with two
  // lines drawn through its letters across the table, as a demonstration of how cells align their text marks them.
  std::string content = Text(72, 720, "Words before the table.");
  // Four columns 80 points wide and five rows, the first four 20 points high and the last 40, to
  // leave room for words at its top, middle and foot. Both arrays hold edges, one more than there
  // are columns or rows, which is why the loops stop one short.
  const double columns[] = {100, 180, 260, 340, 420};
  const double rowTops[] = {700, 680, 660, 640, 620, 580};
  for (size_t row = 0; row + 1 < std::size(rowTops); ++row) {
    for (size_t column = 0; column + 1 < std::size(columns); ++column) {
      // The two greys alternate like a chessboard, so neighbouring cells differ both across and
      // down. No rule is drawn between the rows, so the change of grey is what shows where one
      // ends.
      content += (row + column) % 2 == 0 ? "0.9 g " : "0.8 g ";
      content += std::to_string(columns[column]) + " " + std::to_string(rowTops[row + 1]) + " 80 " +
                 std::to_string(rowTops[row] - rowTops[row + 1]) + " re f\n";
    }
  }
  // Sets fill and stroke back to black, as the text that follows would otherwise be painted in the
  // grey of the last cell. The rules are the table's top and foot and the five upright edges.
  content += "0 g 0 G 0.4 w 100 700 m 420 700 l S 100 580 m 420 580 l S\n";
  for (const double x : columns) content += std::to_string(x) + " 580 m " + std::to_string(x) + " 700 l S\n";
  // One baseline for each column of the last row, which lies between 580 and 620.
  const double baselines[] = {607, 597, 585, 597};  // At the top, middle, foot and baseline of the last row.
  for (size_t row = 0; row < kRainfall.size(); ++row) {
    for (size_t column = 0; column < kRainfall[row].size(); ++column) {
      const std::string& value = kRainfall[row][column];
      // The upper rows set their text 14 points below their top, so the head's baseline is at 686;
      // the last row takes each column's own.
      const double y = row + 1 < kRainfall.size() ? rowTops[row] - 14 : baselines[column];
      const double width = column == 0 ? 0 : 5.56 * static_cast<double>(value.size());
      content += column == 0 ? Text(110, y, value) : Number(columns[column + 1] - 10, y, value);
      // What follows draws boxes, and these belong to the last row alone.
      if (row + 1 < kRainfall.size()) continue;
      // Each box drawn edge by edge, around the words of the first column and the numbers set right.
      const double left = column == 0 ? 107 : columns[column + 1] - 13 - width;
      // The box stands 3 points clear of the text at either side. For "3.4" in the second column
      // the text runs from 250 - 16.68 = 233.32 to 250, and the box from 230.32 to 253. The first
      // column's label starts at 110 and gets fixed edges, as its letters are not as wide as
      // digits.
      const double right = column == 0 ? 146 : columns[column + 1] - 7;
      const std::string x0 = std::to_string(left);
      const std::string x1 = std::to_string(right);
      // From 3 points under the baseline to 10 above it. The word at 585 gets a box from 582 to
      // 595 and the one at 607 a box from 604 to 617, so each box stays within its row and touches
      // no rule of the table.
      const std::string y0 = std::to_string(y - 3);
      const std::string y1 = std::to_string(y + 10);
      // Foot, left, right and top are four strokes of their own, so nothing in the page says that
      // they are one rectangle. They look just like short rules of a table within the cell.
      content += x0 + " " + y0 + " m " + x1 + " " + y0 + " l S " + x0 + " " + y0 + " m " + x0 + " " + y1 + " l S " +
                 x1 + " " + y0 + " m " + x1 + " " + y1 + " l S " + x0 + " " + y1 + " m " + x1 + " " + y1 + " l S\n";
    }
  }
  // Two thin lines, red at 599 and blue at 600.5, that pass the table by 30 points at either side.
  // They run through the words on the baseline at 597, those of the second and fourth columns, and
  // must neither split the last row nor widen the table.
  content += "0.2 w 1 0 0 RG 70 599 m 450 599 l S 0 0 1 RG 70 600.5 m 450 600.5 l S\n";
  PdfBuilder builder;
  builder.AddPage(content + Text(72, 540, "Words after it."));
  // Three pages from three makers with the same twenty cells, so one set of expected values serves
  // them all.
  const std::string pdfs[] = {
      TexPdf(
          folder, "boxed.tex",
          "\\documentclass{article}\\usepackage{colortbl}\\begin{document}\nSome running text before the table, long "
          "enough to fill a line of its own and to run on to the next one.\n\n" +
              tabular + "\\end{tabular}\n\nAnd the text after it.\n\\end{document}\n"),
      BrowserPdf(folder, "boxed-cells.html",
                 "<!doctype html><html lang=\"en\"><meta charset=\"utf-8\"><style>body { font: 11pt sans-serif } td {"
                 " border: 1px solid #444; padding: 4px 8px; background: #f0f0e0 } td + td { text-align: right }"
                 " .boxed { border: 1px solid black; padding: 1px 3px } .shaded { background: #c8d0e0; padding: 2px"
                 " 4px }</style><p>Words before the table.</p><table>" +
                     rows + "</table><p>Words after it.</p></html>",
                 Tagging::kUntagged),
      folder.Write("demonstration.pdf", builder.Bytes())};
  for (const std::string& pdf : pdfs) {
    SCOPED_TRACE(pdf);
    // The exports take their names from the PDF's, which keeps the three pages' files apart in the
    // one folder.
    const std::string name = std::filesystem::path(pdf).stem().string();
    const std::string rtf = Export(pdf, name + ".rtf");
    EXPECT_THAT(ReadFile(rtf), Not(HasSubstr("\\pict"))) << "the boxes are the table's";
    // A box must not become a cell, a table or a picture of its own, nor its value be missing from
    // the cell around it.
    ExpectCells(rtf, CellsOf(kRainfall));
    EXPECT_THAT(TextsOf(ReadFile(Export(pdf, name + ".xml")), "Cell"), ElementsAreArray(CellsOf(kRainfall)));
  }
}

TEST_F(UntaggedTables, ReadAParagraphShadedLineByLineInARuledCellAsWhatTheCellHolds) {
  // As a word processor prints it: each cell shaded, and within it its paragraph, line by line, clear of its sides.
  const std::vector<std::vector<std::string>> lines = {{"Place", "Spring", "Summer", "Autumn"},
                                                       {"Nolava and the", "hills beyond", "12.5", "3.1", "417"},
                                                       {"Rukimo", "0", "86.7", "1,662"},
                                                       {"Sadeti upon the", "coast of the bay", "94.2", "5.8", "43"},
                                                       {"Tavuro", "3.4", "0", "13,802"}};
  const double columns[] = {100, 300, 360, 420, 480};
  // Takes two opposite corners and gives the operators for a filled rectangle, which PDF states as
  // a corner, a width and a height. The colour is whatever was set last, so a caller has to set it
  // first.
  const auto box = [](double x0, double y0, double x1, double y1) {
    return std::to_string(x0) + " " + std::to_string(y0) + " " + std::to_string(x1 - x0) + " " +
           std::to_string(y1 - y0) + " re f\n";
  };
  std::string content = Text(72, 740, "Words before the table.");
  std::vector<std::string> cells;
  double top = 720;
  for (const std::vector<std::string>& row : lines) {
    // A row of five entries has its label in two lines, entries 0 and 1, followed by three values;
    // a row of four has one line for its label. Another length would break the indexing below.
    const bool wraps = row.size() == 5;
    const double bottom = top - (wraps ? 26 : 15);
    // The baseline that centres a single line in the row. For the second row, from 705 down to
    // 679, it is 692 - 3 = 689, while the two lines of its label stand at 695 and 684: its values
    // stand on neither line of the label but between them.
    const double middle = (top + bottom) / 2 - 3;
    const std::vector<double> labelLines = wraps ? std::vector{top - 10, top - 21} : std::vector{middle};
    for (size_t column = 0; column + 1 < std::size(columns); ++column) {
      // The cell's own grey goes first and the lines' colour over it. In the other order the grey
      // would cover the shading of the lines.
      content += "0.95 g " + box(columns[column], bottom, columns[column + 1], top) + "1 0.8 0.6 rg ";
      // A band for each line of text, 11 points high and 5 in from the cell's sides. The two lines
      // of a label are 11 points apart, so their bands meet without a gap: in the second row at
      // 695 - 2.5 = 684 + 8.5 = 692.5. The bands of the other columns form one strip at the middle
      // of the row.
      for (const double baseline : column == 0 ? labelLines : std::vector{middle})
        content += box(columns[column] + 5, baseline - 2.5, columns[column + 1] - 5, baseline + 8.5);
      // Back to black, or the text would be set in the colour of its own shading and not show on
      // the page.
      content += "0 g ";
      if (column == 0) {
        for (size_t line = 0; line < labelLines.size(); ++line) content += Text(106, labelLines[line], row[line]);
        // Both lines of the label are one cell, joined by a blank as `TextsOf` joins them,
        // although each line has a shaded box of its own.
        cells.push_back(wraps ? row[0] + " " + row[1] : row[0]);
      } else {
        // In a row whose label takes two entries the values stand one place further on: the second
        // column's value is at index 2 of the second row, "12.5", and at index 1 of the third,
        // "0".
        const std::string& value = row[column + (wraps ? 1 : 0)];
        content += Number(columns[column + 1] - 6, middle, value);
        cells.push_back(value);
      }
    }
    // The rule over the row comes after its shading, as both meet at this edge and the grey would
    // cover half the rule's width. The row above is already painted, so the rule lies on top of
    // both.
    content += "0.5 w 100 " + std::to_string(top) + " m 480 " + std::to_string(top) + " l S\n";
    top = bottom;
  }
  // After the loop `top` is the table's foot: 720 less three rows of 15 and two of 26 gives 623.
  // The last rule goes here, and the upright ones run from here to the top, also last so that they
  // lie over the shading.
  content += "100 " + std::to_string(top) + " m 480 " + std::to_string(top) + " l S\n";
  for (const double x : columns)
    content += std::to_string(x) + " " + std::to_string(top) + " m " + std::to_string(x) + " 720 l S\n";
  PdfBuilder builder;
  builder.AddPage(content + Text(72, top - 30, "Words after it."));
  const std::string pdf = folder.Write("shaded-lines.pdf", builder.Bytes());

  // Twenty cells, as many as the rules outline. The bands lie clear of the rules, and taking them
  // for cells would make further rows and columns inside the grid.
  ExpectCells(Export(pdf, "shaded-lines.rtf"), cells);
  EXPECT_THAT(TextsOf(ReadFile(Export(pdf, "shaded-lines.xml")), "Cell"), ElementsAreArray(cells));
}

TEST_F(UntaggedTables, KeepTheHeadsThatASheetWrapsInNarrowColumnsWhole) {
  // Each head in bold wraps onto lines at the foot of its cell, over numbers that fit their columns.
  const std::vector<std::vector<std::string>> rows = {
      {"Place", "Rain in the spring months", "Rain in the summer months"},
      {"Nolava", "12.5", "3.1"},
      {"Rukimo", "0", "86.7"},
      {"Sadeti", "94.2", "5.8"},
      {"Tavuro", "3.4", "0"}};
  std::string sheet =
      "<table:table table:name=\"Rain\"><table:table-column/><table:table-column table:style-name=\"Narrow\""
      " table:number-columns-repeated=\"2\"/>";
  for (size_t row = 0; row < rows.size(); ++row) {
    sheet += "<table:table-row>";
    for (size_t column = 0; column < rows[row].size(); ++column) {
      const std::string& value = rows[row][column];
      // Three kinds of cell: a head, in the style that wraps; a label; and a number, which
      // OpenDocument wants as a value in the attribute beside the text that shows it. A head is
      // told first, so that the heads over the numbers are not given as numbers.
      sheet += row == 0      ? "<table:table-cell table:style-name=\"Head\" office:value-type=\"string\">"
               : column == 0 ? "<table:table-cell office:value-type=\"string\">"
                             : "<table:table-cell office:value-type=\"float\" office:value=\"" + value + "\">";
      sheet += "<text:p>" + value + "</text:p></table:table-cell>";
    }
    sheet += "</table:table-row>";
  }
  std::string source = FlatSpreadsheet(sheet + "</table:table>");
  // A length of 0 makes this an insertion before the body. The text searched for has to be in the
  // source, or `find` would give npos and `replace` throw.
  source.replace(
      source.find("<office:body>"), 0,
      R"(<office:automatic-styles><style:style style:name="Narrow" style:family="table-column">)"
      R"(<style:table-column-properties style:column-width="2cm"/></style:style>)"
      R"(<style:style style:name="Head" style:family="table-cell"><style:table-cell-properties)"
      R"( fo:wrap-option="wrap" style:vertical-align="bottom"/><style:text-properties fo:font-weight="bold"/>)"
      R"(</style:style></office:automatic-styles>)");
  const std::string pdf = OfficePdf(folder, "wrapped.fods", source, Tagging::kUntagged);
  // "Rain in the spring months" wraps over several lines in a column of 2 cm, while "Place" stands
  // at the foot of its cell, level with the last of them. The lines above have nothing beside them
  // in the first column, and still all belong to the one row of heads.
  ExpectCells(Export(pdf, "wrapped.rtf"), CellsOf(rows));
  EXPECT_THAT(TextsOf(ReadFile(Export(pdf, "wrapped.xml")), "Cell"), ElementsAreArray(CellsOf(rows)));
}

TEST_F(UntaggedTables, ComeBackFromASheetPrintedWithoutGridlinesCellByCell) {
  // The sheet sets its heads flush left and its numbers flush right, each cell as wide as the others.
  std::vector<std::vector<std::string>> rows = kRainfall;
  rows.push_back({"Velimo", "61.9", "27.3", "905"});
  std::string sheet = "<table:table table:name=\"Rain\"><table:table-column table:number-columns-repeated=\"4\"/>";
  for (const std::vector<std::string>& row : rows) {
    sheet += "<table:table-row>";
    for (const std::string& value : row) {
      // A value that begins with a digit goes in as a number, the others as text. The cast is
      // needed because `isdigit` takes the value of an unsigned char, and a plain char may be
      // negative.
      const bool number = std::isdigit(static_cast<unsigned char>(value[0]));
      // The attribute has to be a plain number, so "1,662" is written as 1662. The comma stays in
      // the paragraph that follows.
      sheet += number ? "<table:table-cell office:value-type=\"float\" office:value=\"" +
                            std::regex_replace(value, std::regex(","), "") + "\">"
                      : std::string("<table:table-cell office:value-type=\"string\">");
      sheet += "<text:p>" + value + "</text:p></table:table-cell>";
    }
    sheet += "</table:table-row>";
  }
  const std::string pdf =
      OfficePdf(folder, "sheet.fods", FlatSpreadsheet(sheet + "</table:table>"), Tagging::kUntagged);

  // The sheet writes its numbers in its own format, without the groups' commas.
  std::vector<std::string> cells = CellsOf(rows);
  // Takes the commas from the expected texts too, so "13,802" is awaited as "13802". The labels
  // and heads have none and stay as they are.
  for (std::string& cell : cells) cell = std::regex_replace(cell, std::regex(","), "");
  // Twenty-four cells from six rows of four. With neither gridlines nor borders on the page, the
  // columns have to be found from heads that line up at their left and numbers that line up at
  // their right.
  ExpectCells(Export(pdf, "sheet.rtf"), cells);
  EXPECT_THAT(TextsOf(ReadFile(Export(pdf, "sheet.xml")), "Cell"), ElementsAreArray(cells));
}

TEST_F(UntaggedTables, ComeBackFromTheTabularsOfAnArticle) {
  // Ruled under the head alone, not ruled at all, and headed over two of its columns by one head.
  const std::string row =
      "Nolava & 12.5 & 3.1 & 417 \\\\ Rukimo & 0 & 86.7 & 1,662 \\\\ Sadeti & 94.2 & 5.8 & 43 "
      "\\\\ Tavuro & 3.4 & 0 & 13,802 \\\\\n";
  // The head's source beside the rows that the whole tabular should give. The body's source is the
  // same in all three, so only the head differs from table to table.
  const struct {
    std::string head;
    std::vector<std::vector<std::string>> rows;
  } tabulars[] = {{"Place & Spring & Summer & Autumn \\\\ \\hline\n", kRainfall},
                  {"Place & Spring & Summer & Autumn \\\\\n", kRainfall},
                  {"Place & \\multicolumn{2}{c}{Rain} & Autumn \\\\ & Spring & Summer & \\\\\n",
                   {{"Place", "Rain", "Autumn"},
                    {"", "Spring", "Summer", ""},
                    kRainfall[1],
                    kRainfall[2],
                    kRainfall[3],
                    kRainfall[4]}}};
  std::string body;
  std::vector<std::string> cells;
  std::vector<std::string> workbookRows;
  for (const auto& tabular : tabulars) {
    // Running text stands before each table, which keeps two tabulars from following one another
    // directly and gives the page full lines to tell the tables from.
    body +=
        "Some running text before the table, long enough to fill a line of its own and to run on to the next "
        "one.\n\n\\begin{tabular}{lrrr}\n" +
        tabular.head + row + "\\end{tabular}\n\n";
    // The three tables' cells are gathered in one list in the order of the page: 20, 20 and 23.
    // The last has a head of two rows, three cells with "Rain" over two columns, then four.
    for (const std::vector<std::string>& shown : tabular.rows) {
      cells.insert(cells.end(), shown.begin(), shown.end());
      // A row of the workbook reads as its cells' words, each once.
      std::string words;
      // Puts a blank between words but none for a cell without text, as `TextsOf` gives a row: the
      // second head row of the last table is to read "Spring Summer", with nothing before or
      // after.
      for (const std::string& cell : shown) words += cell.empty() || words.empty() ? cell : " " + cell;
      workbookRows.push_back(words);
    }
  }
  const std::string pdf = TexPdf(
      folder, "tabulars.tex",
      "\\documentclass{article}\\begin{document}\n" + body + "And the text after the tables.\n\\end{document}\n");

  ExpectCells(Export(pdf, "tabulars.rtf"), cells);
  const std::string workbook = ReadFile(Export(pdf, "tabulars.xml"));
  EXPECT_THAT(TextsOf(workbook, "Row"), ElementsAreArray(workbookRows));
  // "Rain" reaches over one column beyond its own. No rule shows this on the page; it follows from
  // where the word stands over "Spring" and "Summer".
  EXPECT_THAT(workbook, ContainsRegex(R"(MergeAcross="1"[^>]*><Data[^>]*>Rain)"));
}

TEST_F(UntaggedTables, ComeBackFromNamesWhoseUnderscoresTheTypeDrawsAsRules) {
  // TeX's typewriter type in its default encoding draws an underscore as a rule in the room that the name leaves for
  // it, between two letters or after the last, which is no line drawn through the text.
  const std::vector<std::vector<std::string>> rows = {{"Setting", "Default", "Meaning"},
                                                      {"max_width", "80", "widest line"},
                                                      {"tab_stop", "8", "columns of a tab"},
                                                      {"line_count_limit", "4000", "lines read"},
                                                      {"wrap_", "1", "whether lines wrap"}};
  // Builds the same table with the rules that the caller gives: `top` before the head, `head`
  // after it and `bottom` after the last row. The first use has one rule under the head, the
  // second the three of booktabs.
  const auto tabular = [&](const std::string& top, const std::string& head, const std::string& bottom) {
    std::string tex = "\\begin{tabular}{lrl}\n" + top + "Setting & Default & Meaning \\\\ " + head + "\n";
    for (size_t row = 1; row < rows.size(); ++row) {
      // TeX takes a bare underscore outside mathematics for an error, so each gets a backslash.
      // The names are set in typewriter type, the other columns in the type of the text.
      tex += "\\texttt{" + std::regex_replace(rows[row][0], std::regex("_"), "\\_") + "} & " + rows[row][1] + " & " +
             rows[row][2] + " \\\\\n";
    }
    return tex + bottom + "\\end{tabular}\n\n";
  };
  const std::string before =
      "Some running text before the table, long enough to fill a line of its own and to run on to the next one.\n\n";
  const std::string pdf =
      TexPdf(folder, "names.tex",
             "\\documentclass{article}\\usepackage{booktabs}\\begin{document}\n" + before + tabular("", "\\hline", "") +
                 before + tabular("\\toprule\n", "\\midrule", "\\bottomrule\n") +
                 "A paragraph that names \\texttt{max\\_width} and \\texttt{tab\\_stop} among its words.\n"
                 "\\end{document}\n");

  // The rule is no glyph, and the text reads the room it stands in as a gap between words.
  std::vector<std::string> cells;
  for (int table = 0; table < 2; ++table) {
    // What is awaited is the name without its rules: an underscore at the end goes, then each of
    // the others becomes a blank, so "line_count_limit" gives "line count limit" and "wrap_" gives
    // "wrap". The end has to be dealt with first, or "wrap_" would be left with a blank that
    // `TextsOf` strips from what it reads.
    for (const std::string& cell : CellsOf(rows))
      cells.push_back(std::regex_replace(std::regex_replace(cell, std::regex("_$"), ""), std::regex("_"), " "));
  }
  const std::string rtf = Export(pdf, "names.rtf");
  // The short rules must not be taken for a drawing, nor for rules of the table that part a name
  // into cells.
  EXPECT_THAT(ReadFile(rtf), Not(HasSubstr("\\pict")));
  ExpectCells(rtf, cells);
  // The same holds for names in running text, outside any table: the words on both sides of the
  // rule stay in the sentence.
  EXPECT_THAT(ReadFile(OfficeConvert(folder, rtf, "txt")), HasSubstr("names max width and tab stop among its words"));
  EXPECT_THAT(TextsOf(ReadFile(Export(pdf, "names.xml")), "Cell"), ElementsAreArray(cells));
}

TEST_F(UntaggedTables, ComeBackFromTheTablesOfATypesetter) {
  // A boxed table whose head a rule sets off, and one without rules.
  std::string source;
  // In the source for tbl the line of options ends with a semicolon and may be left out, as in the
  // second table. The line of formats, one letter a column, ends with a full stop, and the data
  // follow with tabs between them.
  for (const std::string options : {"box;\n", ""}) {
    source +=
        ".PP\nSome running text before the table, long enough to fill a line of its own and to run on to the "
        "next one.\n.TS\n" +
        options + "l r r r.\n";
    for (size_t row = 0; row < kRainfall.size(); ++row) {
      for (size_t column = 0; column < kRainfall[row].size(); ++column)
        source += (column == 0 ? "" : "\t") + kRainfall[row][column];
      // A line with an underscore alone draws a rule across the table. Only the boxed one gets it,
      // under its head.
      source += row == 0 && !options.empty() ? "\n_\n" : "\n";
    }
    source += ".TE\n";
  }
  // The option -t runs tbl before the typesetter, which would otherwise print the tables' source
  // as text. The PDF comes on standard output and is written to a file below, so a failed run is
  // stopped by the assertion before an unusable file is made of it.
  const ProgramResult printed = RunProgram(
      {"groff", "-t", "-ms", "-Tpdf", folder.Write("tables.ms", source + ".PP\nAnd the text after them.\n")});
  ASSERT_EQ(printed.status, 0) << printed.err;
  const std::string pdf = folder.Write("tables.pdf", printed.out);

  const std::vector<std::string> table = CellsOf(kRainfall);
  // The same twenty cells twice: with box and rule or without, the table has to read alike.
  std::vector<std::string> cells = table;
  cells.insert(cells.end(), table.begin(), table.end());
  ExpectCells(Export(pdf, "tables.rtf"), cells);
  EXPECT_THAT(TextsOf(ReadFile(Export(pdf, "tables.xml")), "Cell"), ElementsAreArray(cells));
}

/// Rows whose labels wrap onto two lines, and a group's label alone across the table, with its rows under it.
const std::vector<std::vector<std::string>> kWrappedLabels = {
    {"Region", "Spring", "Summer", "Autumn"},
    {"Northern coastal lowlands of the bay and the islands", "12.5", "3.1", "417"},
    {"Southern mountain valleys", "0", "86.7", "1,662"},
    {"Eastern river plains and their deltas in the south", "94.2", "5.8", "43"},
    {"Western high plateau", "3.4", "0", "13,802"}};
// A row of one entry stands for a label across all four columns. The builders of both sources know
// it by its size of 1, and `CellsOf` adds it as one cell, so this table counts 5 * 4 + 1 = 21.
const std::vector<std::vector<std::string>> kGroupLabel = {
    {"Region", "Spring", "Summer", "Autumn"},       {"Nolava", "12.5", "3.1", "417"}, {"Rukimo", "0", "86.7", "1,662"},
    {"Mountains and the high valleys beyond them"}, {"Sadeti", "94.2", "5.8", "43"},  {"Tavuro", "3.4", "0", "13,802"}};

TEST_F(UntaggedTables, KeepTheRowsOfLabelsThatWrapOrStandAcrossAndOfHeadsThatRulesTouch) {
  const auto tabular = [](const std::vector<std::vector<std::string>>& rows, const std::string& spec,
                          bool underlined = false) {
    std::string source = "\\begin{tabular}{" + spec + "}\n";
    for (size_t row = 0; row < rows.size(); ++row) {
      // The label is set over all four columns, flush left. It ends the row, so the loop over
      // columns is skipped.
      if (rows[row].size() == 1) {
        source += "\\multicolumn{4}{l}{" + rows[row][0] + "} \\\\\n";
        continue;
      }
      for (size_t column = 0; column < rows[row].size(); ++column) {
        const std::string& text = rows[row][column];
        // Underlined heads, and a rule just over the last row.
        source += (column == 0 ? "" : " & ") + (row == 0 && underlined ? "\\underline{" + text + "}" : text);
      }
      // The rule comes after the last row but one, and so directly over the last, and runs over
      // columns 2 to 4 alone. Like the lines under the heads it is no border of a cell, and it
      // must not cut the table in two.
      source += row + 2 == rows.size() && underlined ? " \\\\ \\cline{2-4}\n" : " \\\\\n";
    }
    return source + "\\end{tabular}\n\n";
  };
  const std::string before =
      "Some running text before the table, long enough to fill a line of its own and to run on to the next one.\n\n";
  // A typesetter breaks a label's word with a hyphen within its cell, as it breaks running text's.
  std::vector<std::vector<std::string>> hyphenated = kWrappedLabels;
  // A long word in a column of 3.2 cm, to be broken with a hyphen at the end of a line. The
  // expected cell has the word whole, so the export has to drop that hyphen when it joins the
  // lines.
  hyphenated[2][0] = "Zones of internationalisation in the south";
  const std::string tex =
      TexPdf(folder, "article-labels.tex",
             "\\documentclass{article}\\begin{document}\n" + before + tabular(hyphenated, "p{3.2cm}rrr") + before +
                 tabular(kGroupLabel, "lrrr") + before + tabular(kRainfall, "lrrr", true) +
                 "And the text after the tables.\n\\end{document}\n");
  // A browser centres the values of a row beside its label's lines.
  const auto table = [](const std::vector<std::vector<std::string>>& rows) {
    std::string html = "<table>";
    for (const std::vector<std::string>& row : rows) {
      html += "<tr>";
      for (const std::string& cell : row) html += (row.size() == 1 ? "<td colspan=4>" : "<td>") + cell + "</td>";
      html += "</tr>";
    }
    return html + "</table>";
  };
  const std::string paragraph = "<p>" + before + "</p>";
  const std::string html =
      "<!doctype html><html lang=\"en\"><meta charset=\"utf-8\"><title>Labels</title><style>body { font: 11pt serif }"
      " table { width: 60% } td { padding: 2px 8px } td:first-child { width: 35% } td + td { text-align: right }"
      "</style>" +
      paragraph + table(kWrappedLabels) + paragraph + table(kGroupLabel) + "<p>And the text after them.</p></html>";
  const std::string browser = BrowserPdf(folder, "page-labels.html", html, Tagging::kUntagged);

  // Each PDF with the tables on it, in the order of the page. The article has the label with the
  // broken word and the underlined table; the web page has the plain labels and no third table.
  const struct {
    std::string pdf;
    std::vector<std::vector<std::vector<std::string>>> tables;
  } pages[] = {{tex, {hyphenated, kGroupLabel, kRainfall}}, {browser, {kWrappedLabels, kGroupLabel}}};
  for (const auto& page : pages) {
    std::vector<std::string> cells;
    for (const auto& rows : page.tables) {
      const std::vector<std::string> table = CellsOf(rows);
      cells.insert(cells.end(), table.begin(), table.end());
    }
    const std::string name = std::filesystem::path(page.pdf).stem().string();
    ExpectCells(Export(page.pdf, name + ".rtf"), cells);
    const std::string workbook = ReadFile(Export(page.pdf, name + ".xml"));
    EXPECT_THAT(TextsOf(workbook, "Cell"), ElementsAreArray(cells));
    // Three columns beyond its own make the label four wide. Without the merge its text would be a
    // long cell of the first column, in a row with nothing else.
    EXPECT_THAT(workbook, ContainsRegex(R"(MergeAcross="3"[^>]*><Data[^>]*>Mountains and the high valleys)"));
  }
}

TEST_F(UntaggedTables, KeepHeadsThatWrapAsOneRowAndTablesOneUnderTheOtherApart) {
  // Heads in bold, flush left over numbers flush right, that wrap in their cells; and two tables with nothing
  // between them, whose columns line up.
  const std::vector<std::vector<std::string>> wrapped = {
      {"Region", "Rain in spring", "Rain in summer", "Sun"}, kRainfall[1], kRainfall[2], kRainfall[3], kRainfall[4]};
  const std::vector<std::vector<std::string>> second = {
      kRainfall[0], {"Velimo", "61.9", "27.3", "905"}, {"Keranu", "7.7", "12", "88"}, {"Lodasi", "0.5", "9.9", "4"}};
  const auto table = [](const std::vector<std::vector<std::string>>& rows) {
    std::string html = "<table>";
    for (size_t row = 0; row < rows.size(); ++row) {
      html += "<tr>";
      for (const std::string& cell : rows[row])
        html += (row == 0 ? "<th>" : "<td>") + cell + (row == 0 ? "</th>" : "</td>");
      html += "</tr>";
    }
    return html + "</table>";
  };
  // Text stands between the first table and the second, but between the second and the third there
  // is no more than the 8 pixels of margin. Their columns and alignment are the same, so the
  // second head row and that gap are what part them.
  const std::string html =
      "<!doctype html><html lang=\"en\"><meta charset=\"utf-8\"><title>Heads</title><style>body { font: 11pt serif }"
      " th, td { padding: 2px 8px; text-align: left } th { width: 5em } td + td { text-align: right } table + table {"
      " margin-top: 8px }</style><p>Some running text before the tables, long enough to fill a line of its own.</p>" +
      table(wrapped) + "<p>Some running text between the tables, long enough to fill a line of its own.</p>" +
      table(kRainfall) + table(second) + "<p>And the text after them.</p></html>";
  const std::string pdf = BrowserPdf(folder, "heads.html", html, Tagging::kUntagged);

  std::vector<std::string> cells;
  // Pointers keep the three tables from being copied into the list. Their order is that of the
  // page, and the cells number 20 + 20 + 16 = 56.
  for (const auto* rows : {&wrapped, &kRainfall, &second}) {
    const std::vector<std::string> shown = CellsOf(*rows);
    cells.insert(cells.end(), shown.begin(), shown.end());
  }
  ExpectCells(Export(pdf, "heads.rtf"), cells);
  const std::string workbook = ReadFile(Export(pdf, "heads.xml"));
  EXPECT_THAT(TextsOf(workbook, "Cell"), ElementsAreArray(cells));
  // The cells alone would match even if the last two tables had become one of nine rows, so the
  // tables are counted as well.
  EXPECT_THAT(TextsOf(workbook, "Table"), testing::SizeIs(3));
}

TEST_F(UntaggedTables, KeepATabularApartFromTheListingOfItsSourceAbove) {
  // The listing's last lines stand in columns just above and left of the small table that it sets, which is ruled at
  // its top, under its head and at its foot: the listing stays text, the table is a table of its own.
  const std::string tabular =
      "\\begin{tabular}{ll}\n\\hline\n\\itshape Place & \\itshape Rainfall (mm) \\\\\n\\hline\nNolava & 12.5 "
      "\\\\\nRukimo & 86.7 \\\\\n\\hline\n\\end{tabular}\n";
  const std::string pdf = TexPdf(folder, "listing.tex",
                                 "\\documentclass{article}\\begin{document}\nSome running text before the example, "
                                 "long enough to fill a line of its own and to run on to the next one.\n"
                                 R"(\begin{verbatim}
\begin{tabular}{ll}
  \hline
  \itshape Place &
  \itshape Rainfall (mm) \\
  \hline
  Nolava       & $12.5$ \\
  Rukimo       & $86.7$ \\
  \hline
\end{tabular}
\end{verbatim}
\begin{center}
)" + tabular + "\\end{center}\nAnd the text after it.\n\\end{document}\n");
  const std::vector<std::string> cells = {"Place", "Rainfall (mm)", "Nolava", "12.5", "Rukimo", "86.7"};
  const std::string rtf = Export(pdf, "listing.rtf");
  // Six cells and no more: a line of the listing drawn into the table would show here as cells too
  // many.
  ExpectCells(rtf, cells);
  EXPECT_THAT(TextsOf(ReadFile(Export(pdf, "listing.xml")), "Cell"), ElementsAreArray(cells));
  const std::string text = ReadFile(OfficeConvert(folder, rtf, "txt:Text"));
  // The lines are looked for from the ampersand on, so that the check doesn't hang on how many
  // blanks the text keeps after the names. They cover the listing's first line, its two rows and
  // its last line.
  for (const std::string line : {"\\begin{tabular}{ll}", "& $12.5$ \\\\", "& $86.7$ \\\\", "\\end{tabular}"})
    EXPECT_THAT(text, HasSubstr(line));
}

TEST_F(UntaggedTables, ReadDatesAsValuesAndTheNumbersOfATablesPartsAsLabels) {
  // A chronicle whose rows begin with the month that each period ends in relates values, those dates and names; a
  // list of tables, whose first column numbers its rows, the number of a table in two parts standing over each part,
  // and whose last column says where each is found, relates none and stays text.
  const std::vector<std::vector<std::string>> chronicle = {{"Period ends", "Winner", "Sent"},
                                                           {"2004/10", "Mira Tolvek", "287 entries"},
                                                           {"2005/04", "Rina Dorn", "11 entries"},
                                                           {"2005/10", "Ansel Varo", "13 entries"},
                                                           {"2006/04", "Toma Keld", "2 entries"}};
  std::string content;
  double y = 700;
  // The columns start at 72, 160 and 320, all flush left, so there are no numbers lined up at the
  // right to show a table, and no rules either. The rows stand 14 points apart from 700 down to
  // 644.
  for (const std::vector<std::string>& row : chronicle) {
    content += Text(72, y, row[0]) + Text(160, y, row[1]) + Text(320, y, row[2]);
    y -= 14;
  }
  PdfBuilder tables;
  tables.AddPage(Text(72, 730, "The winners of each period, and how many entries they sent.") + content +
                 Text(72, y - 16, "Words after it."));
  const std::string chroniclePdf = folder.Write("chronicle.pdf", tables.Bytes());
  // Dates such as "2004/10" have to count as values of the rows, not as labels that number them;
  // otherwise the program would find no table and `Export` would fail.
  EXPECT_THAT(TextsOf(ReadFile(Export(chroniclePdf, "chronicle.xml")), "Cell"), ElementsAreArray(CellsOf(chronicle)));

  const std::vector<std::vector<std::string>> entries = {{"1", "Rainfall by region", "14"},
                                                         {"2", "Sunshine by month, part one", "15"},
                                                         {"2", "Sunshine by month, part two", "16"},
                                                         {"3", "Wind at the coast", "16"},
                                                         {"4", "Days of frost", "19"},
                                                         {"5", "Snow in the hills", "20"}};
  content = Text(72, 730, "List of Tables");
  y = 700;
  for (const std::vector<std::string>& entry : entries) {
    // The number, the title and the page number stand in three clear columns, the last flush right
    // at 540. In its layout alone this list is as good a table as the one above, and what its
    // columns hold has to decide.
    content += Text(72, y, entry[0]) + Text(96, y, entry[1]) + Number(540, y, entry[2]);
    y -= 14;
  }
  PdfBuilder list;
  list.AddPage(content);
  const std::string listPdf = folder.Write("list.pdf", list.Bytes());
  // Runs the program directly, since `Export` would count the status awaited here as a failure.
  const ProgramResult workbook = RunProgram({ProgramPath("kxhost"), "export", listPdf, folder / "list.xml"});
  EXPECT_EQ(workbook.status, 1) << "no table is found";
  const std::string text = ReadFile(Export(listPdf, "list.txt"));
  // The list is still exported as text, with the title of every entry in it.
  for (const std::vector<std::string>& entry : entries) EXPECT_THAT(text, HasSubstr(entry[1]));
}

TEST_F(UntaggedTables, ComeBackFromTheirTextOverAPictureBehindThem) {
  // The picture covers 480 by 200 points from (60, 560), so up to 760: all rows of the table, from
  // 700 down to 644, lie over it, and the lines at 780 and 500 clear of it. It comes first so that
  // the text is painted on top, and between q and Q so that its scaling doesn't reach the text.
  std::string content = "q 480 0 0 200 60 560 cm BI /W 2 /H 2 /CS /G /BPC 8 /F /AHx ID 80C0A0E0> EI Q\n" +
                        Text(72, 780, "Words before the table.") + Text(72, 700, "Region") + Text(200, 700, "Spring") +
                        Text(300, 700, "Summer");
  std::vector<std::string> cells = {"Region", "Spring", "Summer"};
  const char* regions[] = {"North", "South", "East", "West"};
  for (int row = 0; row < 4; ++row) {
    // The rows stand at 686, 672, 658 and 644, evenly 14 points under the head at 700.
    const double y = 686 - 14 * row;
    const std::string spring = std::to_string(1204 + 37 * row);
    const std::string summer = std::to_string(99 + 311 * row);
    content += Text(72, y, regions[row]) + Number(240, y, spring) + Number(340, y, summer);
    cells.insert(cells.end(), {regions[row], spring, summer});
  }
  PdfBuilder builder;
  builder.AddPage(content + Text(72, 500, "Words after it."));
  const std::string pdf = folder.Write("behind.pdf", builder.Bytes());

  // The picture must not take the words over it along with it: they have to come back as fifteen
  // cells of text.
  ExpectCells(Export(pdf, "behind.rtf"), cells);
  EXPECT_THAT(TextsOf(ReadFile(Export(pdf, "behind.xml")), "Cell"), ElementsAreArray(cells));
}

TEST_F(UntaggedTables, ComeBackFromATypewritersTextRuledWithDashesAndLedByDots) {
  // A contents led by dots to its pages stays text; the table's leaders and rules of characters are in no cell.
  const std::string text = R"(Contents

Introduction ................................. 1
The rivers of the north ...................... 4
Rainfall over the seasons .................... 15

Rainfall by region, in millimetres:

  Region         Spring    Summer    Autumn
  ============   ======    ======    ======
  Nolava .......   12.5       3.1       417
  Rukimo .......      0      86.7     1,662
  Sadeti .......   94.2       5.8        43
  Tavuro .......    3.4         0    13,802
  ------------   ------    ------    ------
  Total           110.1      95.6    15,924

The figures of the last season are not final.
)";
  std::vector<std::vector<std::string>> rows = kRainfall;
  // The expected rows are those of kRainfall with another word at the head of the first column and
  // a row of totals added. They have to agree with the text above, where the same values are
  // written out once more.
  rows.front().front() = "Region";
  rows.push_back({"Total", "110.1", "95.6", "15,924"});
  const std::vector<std::string> cells = CellsOf(rows);
  // The call that writes "rainfall.txt" stands among the arguments here, and the other printer
  // reads that file by name further down, so this command has to come first.
  const ProgramResult printed = RunProgram(
      {"enscript", "--quiet", "--no-header", "--output", folder / "enscript.ps", folder.Write("rainfall.txt", text)});
  ASSERT_EQ(printed.status, 0) << printed.err;
  const std::string printedPdf = folder / "enscript.pdf";
  ASSERT_EQ(RunProgram({"ps2pdf", folder / "enscript.ps", printedPdf}).status, 0);
  // Another printer of plain text, without its header, which sets each hyphen as a minus sign.
  const ProgramResult setByA2ps =
      RunProgram({"a2ps", "--quiet", "--no-header", "--output", folder / "a2ps.ps", folder / "rainfall.txt"});
  ASSERT_EQ(setByA2ps.status, 0) << setByA2ps.err;
  const std::string a2psPdf = folder / "a2ps.pdf";
  ASSERT_EQ(RunProgram({"ps2pdf", folder / "a2ps.ps", a2psPdf}).status, 0);
  // And with the header it prints over the page, whose number stands to the right of every line below it.
  const ProgramResult headedByA2ps =
      RunProgram({"a2ps", "--quiet", "--output", folder / "headed.ps", folder / "rainfall.txt"});
  ASSERT_EQ(headedByA2ps.status, 0) << headedByA2ps.err;
  const std::string headedPdf = folder / "headed.pdf";
  ASSERT_EQ(RunProgram({"ps2pdf", folder / "headed.ps", headedPdf}).status, 0);
  // The browser sets the same text in a <pre> element, which keeps its blanks and line breaks, and
  // needs no PostScript on the way.
  const std::string browserPdf = BrowserPdf(
      folder, "listing.html",
      "<!doctype html><html lang=\"en\"><meta charset=\"utf-8\"><title>Rainfall</title><pre>" + text + "</pre></html>",
      Tagging::kUntagged);
  for (const std::string& pdf : {printedPdf, a2psPdf, headedPdf, browserPdf}) {
    SCOPED_TRACE(pdf);
    // The four PDFs have names of their own, so their exports don't overwrite each other.
    const std::string name = std::filesystem::path(pdf).stem().string();
    const std::string rtf = Export(pdf, name + ".rtf");
    // Twenty-four cells, six rows of four. "Nolava ......." has to come back as "Nolava", and the
    // lines of equals signs and hyphens must give no row.
    ExpectCells(rtf, cells);
    EXPECT_THAT(TextsOf(ReadFile(Export(pdf, name + ".xml")), "Cell"), ElementsAreArray(cells));
    const std::string office = ReadFile(OfficeConvert(folder, rtf, "txt:Text"));
    // The line from the contents, led by dots to its page, and the sentence after the table both
    // have to be there as text. Since the list of cells matches exactly, neither can be in the
    // table as well.
    EXPECT_THAT(office, HasSubstr("The rivers of the north"));
    EXPECT_THAT(office, HasSubstr("The figures of the last season are not final."));
    // The rules made of characters are to be left out of the whole document, not moved from the
    // table into the text around it.
    EXPECT_THAT(office, Not(HasSubstr("====")));
  }
}

TEST_F(UntaggedTables, KeepTheHeadsThatStandUprightOverTheirColumns) {
  const std::vector<std::vector<std::string>> rows = {
      {"Region", "Spring rain", "Summer rain", "Autumn rain"}, kRainfall[1], kRainfall[2], kRainfall[3], kRainfall[4]};
  std::string tabular =
      "\\begin{tabular}{lrrr}\nRegion & \\rotatebox{90}{Spring rain} & \\rotatebox{90}{Summer rain} & "
      "\\rotatebox{90}{Autumn rain} \\\\ \\hline\n";
  std::string html =
      "<!doctype html><html lang=\"en\"><meta charset=\"utf-8\"><title>Heads</title><style>body { font: 11pt serif }"
      " th, td { padding: 2px 8px; text-align: left } td + td { text-align: right } th + th { writing-mode: "
      "vertical-rl;"
      " transform: rotate(180deg) }</style><p>Some running text before the table, long enough to fill a line.</p>"
      "<table><tr><th>Region</th><th>Spring rain</th><th>Summer rain</th><th>Autumn rain</th></tr>";
  // Fills the TeX source and the web page side by side from the same rows, starting after the
  // head, which each has written in its own way above. `tabular` is left without its end, which
  // `tex` adds.
  for (size_t row = 1; row < rows.size(); ++row) {
    html += "<tr>";
    for (size_t column = 0; column < rows[row].size(); ++column) {
      tabular += (column == 0 ? "" : " & ") + rows[row][column];
      html += "<td>" + rows[row][column] + "</td>";
    }
    tabular += " \\\\\n";
    html += "</tr>";
  }
  // Also printed sideways, turned either way, where the heads read across the page or up and down it.
  const auto tex = [&](const std::string& name, const std::string& before, const std::string& after) {
    return TexPdf(folder, name,
                  "\\documentclass{article}\\usepackage{graphicx}\\usepackage{rotating}\\begin{document}\nSome "
                  "running text before the table, long enough to fill a line of its own and to run on to the next "
                  "one.\n\n" +
                      before + tabular + "\\end{tabular}" + after +
                      "\n\nAnd the text after it, long enough to fill a line of its own and to run on to the next "
                      "one.\n\\end{document}\n");
  };
  // In the table turned by -90 degrees the heads, turned by 90 within it, come to stand level on
  // the page while the body reads downwards. The direction of the heads therefore can't be taken
  // for that of the table.
  const std::string pdfs[] = {tex("upright.tex", "", ""),
                              tex("sideways-up.tex", "\\begin{sidewaystable}\\centering\n", "\\end{sidewaystable}"),
                              tex("sideways-down.tex", "\\rotatebox{-90}{", "}"),
                              BrowserPdf(folder, "upright-heads.html",
                                         html + "</table><p>And the text after it.</p></html>", Tagging::kUntagged)};
  for (const std::string& pdf : pdfs) {
    SCOPED_TRACE(pdf);
    const std::string name = std::filesystem::path(pdf).stem().string();
    // A head is one cell with both its words in reading order, "Spring rain", over the column that
    // it heads, whichever way it is turned.
    ExpectCells(Export(pdf, name + ".rtf"), CellsOf(rows));
    EXPECT_THAT(TextsOf(ReadFile(Export(pdf, name + ".xml")), "Cell"), ElementsAreArray(CellsOf(rows)));
  }
}

TEST_F(UntaggedTables, KeepThePartOfATableOverAPageBreakUnderTheHeadItRepeats) {
  // The table begins low on the first page, and its last two rows go on at the top of the next under its head in plain
  // type, which the part repeats.
  const std::vector<std::vector<std::string>> rows = {kRainfall[0],
                                                      kRainfall[1],
                                                      kRainfall[2],
                                                      kRainfall[3],
                                                      kRainfall[4],
                                                      {"Belumo", "7.1", "22.4", "905"},
                                                      {"Kiradu", "55.0", "1.2", "3,310"}};
  // The second page's part as it is to come back: the head once more, then the two rows that no
  // longer fit on the first page.
  const std::vector<std::vector<std::string>> rest = {
      kRainfall[0], {"Miseko", "8.8", "41.9", "77"}, {"Parosi", "19.3", "6.6", "2,048"}};
  // What stands before \endhead is set again at the top of every page that the table reaches. The
  // head is thus written once in the source but printed twice.
  std::string longtable =
      "\\begin{longtable}{p{2cm}*{3}{>{\\raggedleft\\arraybackslash}p{1.5cm}}}\nPlace & Spring & Summer & Autumn "
      "\\\\\n\\endhead\n";
  for (const auto* part : {&rows, &rest}) {
    // Both parts start after their head, so the source has one run of eight rows, six and two.
    // Nothing in it marks the break; the space of 410 points further down pushes the table to
    // where the page ends after the sixth.
    for (size_t row = 1; row < part->size(); ++row) {
      for (size_t column = 0; column < (*part)[row].size(); ++column)
        longtable += (column == 0 ? "" : " & ") + (*part)[row][column];
      longtable += " \\\\\n";
    }
  }
  const std::string text =
      "Some running text about the table, long enough to fill a line of its own and to run on to the next one.\n\n";
  const std::string pdf =
      TexPdf(folder, "continued.tex",
             "\\documentclass{article}\\usepackage{longtable}\\usepackage{array}\\begin{document}\n" + text +
                 "\\vspace*{410pt}\n\n" + text + longtable + "\\end{longtable}\n\n" + text + "\\end{document}\n");
  // Makes sure that the page did break within the table: the second page has to begin with the
  // head. With another break the checks below would fail for reasons that have nothing to do with
  // the export.
  ASSERT_THAT(RunProgram({"mutool", "draw", "-F", "txt", pdf, "2"}).out, testing::StartsWith("Place"));
  // 28 cells of the first part and 12 of the second, with the head's four counted in each.
  std::vector<std::string> cells = CellsOf(rows);
  const std::vector<std::string> restCells = CellsOf(rest);
  cells.insert(cells.end(), restCells.begin(), restCells.end());
  ExpectCells(Export(pdf, "continued.rtf"), cells);
  const std::string workbook = ReadFile(Export(pdf, "continued.xml"));
  EXPECT_THAT(TextsOf(workbook, "Cell"), ElementsAreArray(cells));
  // Two tables, one for each page. The repeated head must not become a row in the middle of a
  // single table, nor be dropped as if it were a running title.
  EXPECT_EQ(TextsOf(workbook, "Table").size(), 2);
}

TEST_F(UntaggedTables, KeepAHeadInBoldWhoseCellEndsInTheMarkOfANote) {
  // Names in fixed pitch that fill their columns are a table's under a head that says what they are: here a head in
  // bold whose last cell carries the raised mark of a note, set in plain type.
  const std::vector<std::vector<std::string>> rows = {{"Name of the reader", "Name of the writer", "Short command1"},
                                                      {"ReadAmountKeystroke", "WriteAmountKeystroke", "\\AmountKey"},
                                                      {"ReadAmountFormat", "WriteAmountFormat", "\\AmountFormat"},
                                                      {"ReadDateKeystroke", "WriteDateKeystroke", "\\DateKey"},
                                                      {"ReadDateFormat", "WriteDateFormat", "\\DateFormat"},
                                                      {"ReadShareKeystroke", "WriteShareKeystroke", "\\ShareKey"},
                                                      {"ReadShareFormat", "WriteShareFormat", "\\ShareFormat"}};
  // \footnotemark sets just the raised number, in plain type after the bold words. The note itself
  // is given after the table by \footnotetext.
  std::string tabular =
      "\\begin{tabular}{lll}\n\\textbf{Name of the reader} & \\textbf{Name of the writer} & \\textbf{Short "
      "command}\\footnotemark \\\\\n";
  for (size_t row = 1; row < rows.size(); ++row) {
    // A backslash in the source would begin a command, so for the third column the first character
    // is cut off and \symbol{92}, the code of the backslash, is set in its place: "\\DateKey" is
    // printed with its backslash and not run.
    for (size_t column = 0; column < rows[row].size(); ++column)
      tabular += (column == 0 ? "\\texttt{" : " & \\texttt{") +
                 (column == 2 ? "\\symbol{92}" + rows[row][column].substr(1) : rows[row][column]) + "}";
    tabular += " \\\\\n";
  }
  const std::string pdf = TexPdf(folder, "noted.tex",
                                 "\\documentclass{article}\\begin{document}\nSome running text before the table, long "
                                 "enough to fill a line of its own and to run on to the next one.\n\n" +
                                     tabular +
                                     "\\end{tabular}\\footnotetext{Each is told of in the next part.}\n\nAnd the "
                                     "text after it.\n\\end{document}\n");
  const std::string rtf = Export(pdf, "noted.rtf");
  // The readers of the RTF keep the mark raised, in a span of its own, which `TextsOf` reads as a word apart.
  std::vector<std::string> cells = CellsOf(rows);
  cells[2] = "Short command 1";
  ExpectCells(rtf, cells);
  // The workbook has no span around the mark, so here it follows its word directly, "Short
  // command1", as `rows` has it. That is why `cells`, changed for the RTF, isn't used again.
  EXPECT_THAT(TextsOf(ReadFile(Export(pdf, "noted.xml")), "Cell"), ElementsAreArray(CellsOf(rows)));
  // The note at the foot of the page has to stay in the text, outside the table.
  EXPECT_THAT(ReadFile(OfficeConvert(folder, rtf, "txt:Text")), HasSubstr("Each is told of in the next part."));
}

TEST_F(UntaggedTables, ComeBackFromATabularTurnedSidewaysAsItsRowsRead) {
  // A table on a page of its own, turned a quarter, and one turned the other way among upright running text, ruled
  // under its head alone and around every cell.
  const auto tabular = [](bool grid) {
    std::string source = grid ? "\\begin{tabular}{|l|r|r|r|}\\hline\n" : "\\begin{tabular}{lrrr}\n";
    for (size_t row = 0; row < kRainfall.size(); ++row) {
      for (size_t column = 0; column < kRainfall[row].size(); ++column)
        source += (column == 0 ? "" : " & ") + kRainfall[row][column];
      // With a grid every row gets a rule under it, without one the head alone.
      source += row == 0 || grid ? " \\\\ \\hline\n" : " \\\\\n";
    }
    return source + "\\end{tabular}";
  };
  const std::string before =
      "Some running text before the table, long enough to fill a line of its own and to run on to the next one.\n\n";
  // Sets the table turned by -90 degrees within upright text, so one page holds words in two
  // directions and the table's rows run down the page.
  const auto turned = [&](const std::string& name, bool grid) {
    return TexPdf(folder, name,
                  "\\documentclass{article}\\usepackage{graphicx}\\begin{document}\n" + before + "\\rotatebox{-90}{" +
                      tabular(grid) +
                      "}\n\nAnd the text after the table, long enough to fill a line of its own and to run on to the "
                      "next one.\n\\end{document}\n");
  };
  const std::string pdfs[] = {TexPdf(folder, "sideways.tex",
                                     "\\documentclass{article}\\usepackage{rotating}\\begin{document}\n" + before +
                                         "\\begin{sidewaystable}\\centering\n" + tabular(false) +
                                         "\\end{sidewaystable}\n\nAnd the text after it.\n\\end{document}\n"),
                              turned("turned.tex", false), turned("turned-grid.tex", true)};
  std::vector<std::string> rows;
  for (const std::vector<std::string>& row : kRainfall) {
    std::string words;
    // Joins the cells as `TextsOf` reads a row. It leaves out nothing, which is enough as long as
    // kRainfall has a text in every cell.
    for (const std::string& cell : row) words += (words.empty() ? "" : " ") + cell;
    rows.push_back(words);
  }
  for (const std::string& pdf : pdfs) {
    SCOPED_TRACE(pdf);
    const std::string name = std::filesystem::path(pdf).stem().string();
    ExpectCells(Export(pdf, name + ".rtf"), CellsOf(kRainfall));
    // The rows are checked whole because a table read by the page's own lines would come out
    // transposed: "Place Nolava Rukimo Sadeti Tavuro" would be a row, in one direction or the
    // other.
    EXPECT_THAT(TextsOf(ReadFile(Export(pdf, name + ".xml")), "Row"), ElementsAreArray(rows));
  }
}

TEST_F(UntaggedTables, LeaveLettersTurnedAroundUprightTextAsText) {
  // Ornaments set as letters turned up the page, in two columns of six lines, with the page's words between them.
  std::string content = Text(72, 760, "Words before the border, long enough to fill a line of the page.");
  // Twelve letters turned a quarter to read up the page, at 100 to 160 across in steps of 12 and
  // at the two heights 600 and 700. Seen along their own direction they are six lines with two
  // columns each, evenly spaced as a table's rows are.
  for (int line = 0; line < 6; ++line) {
    for (const auto& [y, letter] :
         {std::pair(600, line % 2 == 0 ? "l" : "i"), std::pair(700, line % 2 == 0 ? "k" : "j")})
      content += "BT /F1 10 Tf 0 1 -1 0 " + std::to_string(100 + 12 * line) + " " + std::to_string(y) + " Tm (" +
                 letter + ") Tj ET\n";
  }
  PdfBuilder builder;
  // The two upright words lie between the heights of the letters, at 655 and 640, and so in the
  // gap between the turned columns.
  builder.AddPage(content + Text(110, 655, "LATEX") + Text(110, 640, "LATEX") + Text(72, 560, "Words after it."));
  const std::string pdf = folder.Write("border.pdf", builder.Bytes());
  // Called directly and not by `Export`, since status 1 is the outcome awaited.
  EXPECT_EQ(RunProgram({ProgramPath("kxhost"), "export", pdf, folder / "border.xml"}).status, 1) << "no table is found";
}

TEST_F(UntaggedTables, ReadFromTheRightWhereTheirTextRunsRightToLeft) {
  // Hebrew, and numbers, which run left to right also within it, with borders around the cells and without; and a
  // table of numbers alone, which reads as the page does.
  const std::vector<std::vector<std::string>> rows = {{"מקום", "אביב", "קיץ 2021", "סתיו"},
                                                      {"חיפה", "12.5", "3.1", "417"},
                                                      {"אילת 2", "0", "86.7", "1,662"},
                                                      {"צפת", "94.2", "5.8", "43"},
                                                      {"עכו", "3.4", "0", "13,802"}};
  const std::vector<std::vector<std::string>> numbers = {{"1990", "12.5", "3.1", "417"},
                                                         {"1991", "0", "86.7", "1,662"},
                                                         {"1992", "94.2", "5.8", "43"},
                                                         {"1993", "3.4", "0", "13,802"}};
  const auto table = [](const std::vector<std::vector<std::string>>& cells) {
    std::string html = "<table>";
    for (const std::vector<std::string>& row : cells) {
      html += "<tr>";
      for (const std::string& cell : row) html += "<td>" + cell + "</td>";
      html += "</tr>";
    }
    return html + "</table>";
  };
  // The expected cells are in the order of the source. The page runs from right to left, so the
  // first cell of a row stands furthest right; read from the left, the second row would begin with
  // 417 and end with its label.
  std::vector<std::string> cells = CellsOf(rows);
  // The rows of numbers have no letters to show a direction, but the page lays them out from the
  // right as well: 1990 stands at the right edge and has to come first, as the text around the
  // table tells.
  const std::vector<std::string> numberCells = CellsOf(numbers);
  cells.insert(cells.end(), numberCells.begin(), numberCells.end());
  // With borders the cells are found from their rules and without them from the text, so the order
  // from the right has to hold on both ways.
  for (const std::string border : {"none", "1px solid #444"}) {
    SCOPED_TRACE(border);
    const std::string pdf = BrowserPdf(
        folder, "rtl.html",
        "<!doctype html><html lang=\"he\" dir=\"rtl\"><meta charset=\"utf-8\"><title>גשם</title><style>body { font: "
        "11pt serif } td { padding: 2px 8px; border: " +
            border +
            " }</style><p>טקסט רץ לפני הטבלה, ארוך מספיק כדי למלא שורה משלו ולהמשיך אל השורה הבאה שאחריה.</p>" +
            table(rows) + "<p>והטקסט שבין הטבלאות.</p>" + table(numbers) + "<p>והטקסט שאחרי הטבלה.</p></html>",
        Tagging::kUntagged);
    ExpectCells(Export(pdf, "rtl.rtf"), cells);
    EXPECT_THAT(TextsOf(ReadFile(Export(pdf, "rtl.xml")), "Cell"), ElementsAreArray(cells));
  }
}

TEST_F(UntaggedTables, LeaveWhatAPageSetsInColumnsOrBoxesAsText) {
  // Each block as the page sets it, and its words as they are to come back.
  struct Block {
    std::string html;
    std::string words;
  };
  const std::string sentence = "Every word of this sentence stands in a box of its own drawn around it";
  std::string boxed;
  // Cuts the sentence at its blanks. At the last word `find` gives npos, which the minimum turns
  // into the length; `start` then passes the end and the loop stops.
  for (size_t start = 0; start < sentence.size();) {
    const size_t end = std::min(sentence.find(' ', start), sentence.size());
    boxed += "<span class=\"boxed\">" + sentence.substr(start, end - start) + "</span> ";
    start = end + 1;
  }
  std::vector<Block> blocks = {{"<p>" + boxed + "</p>", sentence}};
  std::string swatches;
  std::string fields;
  const char* fruits[] = {"Apples", "Pears", "Plums", "Cherries", "Figs", "Dates"};
  const char* labels[] = {"Name", "Street", "Town", "Postcode", "Telephone", "Email"};
  // Six swatches and six form fields. A swatch is a small coloured square before a word and a
  // field a label beside a framed box, so both put shading or borders in rows and columns without
  // being tables.
  for (int index = 0; index < 6; ++index) {
    swatches += "<span class=\"swatch\"><span style=\"background:hsl(" + std::to_string(60 * index) +
                ",60%,50%)\"></span> " + fruits[index] + "</span>";
    fields += "<div class=\"field\"><span>" + std::string(labels[index]) + "</span><span class=\"box\"></span></div>";
  }
  blocks.push_back({"<p>" + swatches + "</p>", "Apples Pears Plums Cherries Figs Dates"});
  blocks.push_back({fields, "Name Street Town Postcode Telephone Email"});
  blocks.push_back(
      {"<dl><dt>Author</dt><dd>Rina Tolvek</dd><dt>Version</dt><dd>3.2</dd><dt>Licence</dt>"
       "<dd>permissive</dd><dt>Released</dt><dd>in spring</dd></dl>",
       "Author Rina Tolvek Version 3.2 Licence permissive Released in spring"});
  // Running text in two columns, on a page of its own.
  std::string columns = "<div class=\"two\">";
  // The markup of all six paragraphs goes into one block after the loop, as they share the element
  // that sets the columns. Their words are added one paragraph at a time, since the export has to
  // keep each whole but the check says nothing of what stands between them.
  for (int number = 0; number < 6; ++number) {
    const std::string paragraph = "Paragraph " + std::to_string(number) +
                                  " tells how the river rose in the night and the people of the valley moved their "
                                  "goods to higher ground before the morning came.";
    columns += "<p>" + paragraph + "</p>";
    blocks.push_back({"", paragraph});
  }
  blocks.push_back({columns + "</div>", ""});
  // Code whose equals signs and comments line up, much as columns of a table do. The words awaited
  // have single blanks, as `wordsOf` makes them, and cover the first two of its four lines.
  blocks.push_back(
      {"<pre>int first  = 1;    // the first value\nint second = 22;   // the second value\n"
       "int third  = 333;  // the third value\nint fourth = 4444; // the fourth value</pre>",
       "int first = 1; // the first value int second = 22; // the second value"});
  std::string html =
      "<!doctype html><html lang=\"en\"><meta charset=\"utf-8\"><title>Blocks</title><style>"
      "body { font: 11pt sans-serif } .boxed { border: 1px solid black; padding: 1px } .swatch { margin-right: 1em }"
      " .swatch span { display: inline-block; width: 12px; height: 12px } .field { display: grid;"
      " grid-template-columns: 120px 260px } .box { border: 1px solid gray; height: 16px } dl { display: grid;"
      " grid-template-columns: 120px 1fr } .two { column-count: 2; break-before: page }</style>";
  for (const Block& block : blocks) html += block.html;
  const std::string pdf = BrowserPdf(folder, "blocks.html", html + "</html>", Tagging::kUntagged);

  // One page that held a table would make the run succeed, so status 1 speaks for all blocks at
  // once. The option --verbose adds the notes on standard error that the next checks read.
  const ProgramResult workbook = RunProgram({ProgramPath("kxhost"), "export", pdf, folder / "blocks.xml", "--verbose"});
  EXPECT_EQ(workbook.status, 1) << "no table is found";
  // The debug notes tell why each block that stands in columns is none, with all that it was measured by: code in
  // columns lacks what tables share as any text does, and the lines of the paragraphs run on as running text's.
  EXPECT_THAT(workbook.err,
              HasSubstr("is no table: it lacks what tables share (head no, rules no, columns: name, name*)."));
  EXPECT_THAT(workbook.err,
              HasSubstr("is no table: its lines read as running text's (head no, rules no, in order, columns: phrase "
                        "filling running on, phrase filling running on)."));
  const std::string rtf = Export(pdf, "blocks.rtf");
  // Works as `TextsOf` does, but on the whole document and without trimming, so that a block's
  // words are found however the reader has split them into paragraphs and spans.
  const auto wordsOf = [](std::string markup) {
    markup = std::regex_replace(markup, std::regex("<[^>]*>|&nbsp;"), " ");
    return std::regex_replace(markup, std::regex("\\s+"), " ");
  };
  const std::string office = ReadFile(OfficeConvert(folder, rtf, "fodt"));
  const std::string abiword = ReadFile(AbiWordConvert(folder, rtf, "html"));
  // The first name is that of a cell in LibreOffice's document, the second that in AbiWord's page.
  // Looking for both in each is harmless and keeps the loop simple.
  for (const std::string& read : {office, abiword}) {
    EXPECT_THAT(read, Not(HasSubstr("table-cell")));
    EXPECT_THAT(read, Not(HasSubstr("<td")));
    for (const Block& block : blocks) EXPECT_THAT(wordsOf(read), HasSubstr(block.words));
  }
}

TEST_F(UntaggedTables, LeaveRunningTextInTwoColumnsAsText) {
  std::string body;
  for (int number = 0; number < 8; ++number) {
    std::string text = "Paragraph " + std::to_string(number);
    // Four letters from a place that the two counters pick, 0 to 6, so the cut stays within the
    // thirteen letters of the word. Paragraph 1 runs "reco", "ecol", "coll" and on, while in
    // paragraphs 0 and 7 the product leaves no remainder and "reco" comes sixty times, which makes
    // very even lines.
    for (int word = 0; word < 60; ++word) text += " " + std::string("recollections").substr(word * number % 7, 4);
    body += "<text:p text:style-name=\"Body\">" + text + ".</text:p>";
  }
  const std::string pdf = OfficePdf(folder, "article.fodt", FlatText(body, 2), Tagging::kUntagged);
  const std::string rtf = ReadFile(Export(pdf, "article.rtf"));
  // The last of the eight paragraphs, to show that the text came through to its end. An export
  // with nothing in it would pass the next check as well.
  EXPECT_THAT(rtf, HasSubstr("Paragraph 7"));
  // RTF begins every row of a table with this control word, so its absence means that no table was
  // made of the two columns.
  EXPECT_THAT(rtf, Not(HasSubstr("\\trowd")));
}

}  // namespace
