// Exported tables as two word processors that share no code read them back.

#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/export/features/table_test.h"
#include "tests/support/abiword.h"
#include "tests/support/office.h"

namespace {

/// The words of `markup` outside its tags, in order.
std::vector<std::string> WordsOf(const std::string& markup) {
  std::istringstream text(std::regex_replace(markup, std::regex("<[^>]*>"), " "));
  return {std::istream_iterator<std::string>(text), std::istream_iterator<std::string>()};
}

std::string Joined(const std::vector<std::string>& words) {
  std::string joined;
  for (const std::string& word : words) joined += (joined.empty() ? "" : " ") + word;
  return joined;
}

/// The text of each element `tag` of `markup`, in order. Those elements must not nest.
std::vector<std::string> TextsOf(const std::string& markup, const std::string& tag) {
  std::vector<std::string> texts;
  const std::regex element("<" + tag + "[ >][\\s\\S]*?</" + tag + ">");
  for (auto at = std::sregex_iterator(markup.begin(), markup.end(), element); at != std::sregex_iterator(); ++at) {
    texts.push_back(Joined(WordsOf(at->str())));
  }
  return texts;
}

/// The tables, rows and cells of `markup` by the names that a format gives their elements, as "[", "(" and "<" with
/// their ends, and the words within them.
std::string LayoutOf(const std::string& markup, const std::string& table, const std::string& row,
                     const std::string& cell) {
  const std::map<std::string, std::string> marks = {{table, "["},     {"/" + table, "]"}, {row, "("},
                                                    {"/" + row, ")"}, {cell, "<"},        {"/" + cell, ">"}};
  std::string layout;
  const std::regex piece("<(/?[\\w:-]+)[^>]*?(/?)>|([^<]+)");
  for (auto at = std::sregex_iterator(markup.begin(), markup.end(), piece); at != std::sregex_iterator(); ++at) {
    const std::smatch& match = *at;
    const auto mark = marks.find(match[1]);
    if (match[3].matched) {
      for (const std::string& word : WordsOf(match[3])) layout += " " + word;
    } else if (mark != marks.end() && !match[2].length()) {
      layout += " " + mark->second;
    }
  }
  return layout;
}

/// How a word processor aligns each paragraph that holds only `word`, as LibreOffice writes it in a flat document.
std::vector<std::string> OfficeAlignmentsOf(const std::string& fodt, const std::string& word) {
  std::vector<std::string> alignments;
  const std::regex paragraph(R"re(<text:p text:style-name="([^"]+)">(?:<text:span[^>]*>)?)re" + word + "<");
  for (auto at = std::sregex_iterator(fodt.begin(), fodt.end(), paragraph); at != std::sregex_iterator(); ++at) {
    const std::regex style(R"re(<style:style style:name=")re" + (*at)[1].str() +
                           R"re("[^>]*>\s*<style:paragraph-properties[^>]*fo:text-align="(\w+)")re");
    std::smatch found;
    alignments.push_back(std::regex_search(fodt, found, style) ? found[1].str() : "start");
  }
  return alignments;
}

/// The same as AbiWord writes it in HTML.
std::vector<std::string> AbiWordAlignmentsOf(const std::string& html, const std::string& word) {
  std::vector<std::string> alignments;
  const std::regex paragraph(R"re(<p style="[^"]*text-align:(\w+)[^"]*">\s*(?:<span[^>]*>)?)re" + word + "<");
  for (auto at = std::sregex_iterator(html.begin(), html.end(), paragraph); at != std::sregex_iterator(); ++at) {
    alignments.push_back((*at)[1].str());
  }
  return alignments;
}

/// The style of the border of each cell, as LibreOffice writes it in a flat document: "none" or that of its line. The
/// first edge that it names stands for all.
std::vector<std::string> OfficeCellBordersOf(const std::string& fodt) {
  std::vector<std::string> borders;
  const std::regex cell(R"re(<table:table-cell table:style-name="([^"]+)")re");
  for (auto at = std::sregex_iterator(fodt.begin(), fodt.end(), cell); at != std::sregex_iterator(); ++at) {
    const std::regex style(R"re(<style:style style:name=")re" + (*at)[1].str() +
                           R"re("[^>]*>\s*<style:table-cell-properties[^>]*fo:border(?:-\w+)?="(none|\S+ (\w+)))re");
    std::smatch found;
    borders.push_back(!std::regex_search(fodt, found, style) ? "?" : found[2].matched ? found[2].str() : "none");
  }
  return borders;
}

/// The same as AbiWord writes it in its own format, edge by edge: top, bottom, left and right.
std::vector<std::string> AbiWordCellBordersOf(const std::string& abw) {
  std::vector<std::string> borders;
  const std::regex cell(R"re(<cell [^>]*props="([^"]*)")re");
  for (auto at = std::sregex_iterator(abw.begin(), abw.end(), cell); at != std::sregex_iterator(); ++at) {
    const std::string props = (*at)[1].str();
    std::string edges;
    for (const char* edge : {"top", "bot", "left", "right"}) {
      std::smatch found;
      const bool stated = std::regex_search(props, found, std::regex(std::string(edge) + R"re(-style:\s*(\w+))re"));
      edges += (edges.empty() ? "" : " ") + (stated ? found[1].str() : "?");
    }
    borders.push_back(edges);
  }
  return borders;
}

std::string BodyOf(const std::string& markup, std::string_view start) { return markup.substr(markup.find(start)); }

class TablesInReaders : public TableTest {
 protected:
  /// Cells of one row stand side by side on one line.
  Element Cells(std::string_view type, const std::vector<std::string_view>& texts, const std::string& entries = "") {
    Elements cells = {pdf_.Line(std::string(type), texts.front(), entries)};
    for (size_t i = 1; i < texts.size(); ++i) cells.push_back(pdf_.Inline(std::string(type), texts[i], entries));
    return Group("TR", std::move(cells));
  }
};

TEST_F(TablesInReaders, FindEveryWordAroundAndInsideTablesThatFlowWithTheText) {
  // Three tables, since a reader that lost its way in the second would drop all that follows it. The first also holds a
  // paragraph after its rows, as some producers write a note.
  const Elements elements = {
      pdf_.Line("P", "opening words before"),
      Table({Group("THead", {Cells("TH", {"name", "count"})}),
             Group("TBody", {Cells("TD", {"apple", "twelve"}), Cells("TD", {"pear", "seven"})}),
             pdf_.Line("P", "note under rows")}),
      pdf_.Line("P", "words between tables"),
      Table({Cells("TD", {"red", "green"})}),
      pdf_.Line("P", "more words here"),
      Table({Cells("TD", {"north", "south"}), Cells("TD", {"east", "west"})}),
      pdf_.Line("P", "closing words after"),
  };
  const std::string rtf = Export(pdf_.Tagged(elements));
  EXPECT_THAT(rtf, Not(HasSubstr("\\shp")));
  EXPECT_EQ(CountOf(rtf, "\\row"), 6);

  const std::vector<std::string> words = WordsOf(
      "opening words before name count apple twelve pear seven note under rows words between tables red green more "
      "words here north south east west closing words after");
  const std::vector<std::string> cells = {"name", "count", "apple", "twelve", "pear", "seven",
                                          "red",  "green", "north", "south",  "east", "west"};
  const std::string rtfPath = Target("rtf");

  const std::string office = BodyOf(ReadFile(OfficeConvert(folder(), rtfPath, "fodt")), "<office:body>");
  EXPECT_EQ(WordsOf(office), words);
  EXPECT_EQ(TextsOf(office, "table:table-cell"), cells);

  EXPECT_EQ(WordsOf(ReadFile(AbiWordConvert(folder(), rtfPath, "txt"))), words);
  EXPECT_EQ(TextsOf(BodyOf(ReadFile(AbiWordConvert(folder(), rtfPath, "html")), "<body"), "td"), cells);
}

TEST_F(TablesInReaders, KeepATableThatIsNestedInACellInThatCell) {
  const Element inner = Table({Cells("TD", {"x", "y"}), Cells("TD", {"z", "w"})});
  const Element outer =
      Table({Group("TR", {pdf_.Line("TD", "outer"), Group("TD", {inner})}), Cells("TD", {"below", "it"})});
  Export(pdf_.Tagged({pdf_.Line("P", "before"), outer, pdf_.Line("P", "after")}));
  const std::string rtfPath = Target("rtf");

  const std::string layout =
      " before [ ( < outer > < [ ( < x > < y > ) ( < z > < w > ) ] > ) ( < below > < it > ) ] after";
  const std::string office = BodyOf(ReadFile(OfficeConvert(folder(), rtfPath, "fodt")), "<office:body>");
  EXPECT_EQ(LayoutOf(office, "table:table", "table:table-row", "table:table-cell"), layout);
  const std::string abiword = BodyOf(ReadFile(AbiWordConvert(folder(), rtfPath, "html")), "<body");
  EXPECT_EQ(LayoutOf(abiword, "table", "tr", "td"), layout);
}

TEST_F(TablesInReaders, AlignTheLinesOfEachParagraphInACellAsTheTagsSay) {
  // Each cell draws its border, as some producers do, and aligns its lines by its own attribute.
  Elements cells;
  for (const double left : {72.0, 228.0, 384.0}) {
    const Element border = pdf_.Drawing("TD", std::to_string(left) + " 590 156 24 re S");
    Element cell = pdf_.At(left + 66, 598, "TD", "mid", Attributes("Layout", "/TextAlign /Center"));
    cell.mcids.insert(cell.mcids.begin(), border.mcids.begin(), border.mcids.end());
    cells.push_back(cell);
  }
  // A paragraph that aligns its own lines, and one after it in the cell that does not.
  const Element title = pdf_.Line("P", "title", Attributes("Layout", "/TextAlign /Center"));
  const Element below = Group("TR", {Group("TD", {title, pdf_.Line("P", "body")})});
  Export(pdf_.Tagged({pdf_.Line("P", "before"), Group("Table", {Group("TR", cells), below})}));
  const std::string rtfPath = Target("rtf");

  const std::vector<std::string> centred(3, "center");
  const std::string office = ReadFile(OfficeConvert(folder(), rtfPath, "fodt"));
  EXPECT_EQ(OfficeAlignmentsOf(office, "mid"), centred);
  EXPECT_THAT(OfficeAlignmentsOf(office, "title"), ElementsAre("center"));
  EXPECT_THAT(OfficeAlignmentsOf(office, "body"), ElementsAre("start"));
  const std::string abiword = ReadFile(AbiWordConvert(folder(), rtfPath, "html"));
  EXPECT_EQ(AbiWordAlignmentsOf(abiword, "mid"), centred);
  EXPECT_THAT(AbiWordAlignmentsOf(abiword, "title"), ElementsAre("center"));
  EXPECT_THAT(AbiWordAlignmentsOf(abiword, "body"), ElementsAre("left"));
}

TEST_F(TablesInReaders, DrawCellBordersOnlyWhereTheTagsSay) {
  const std::string solid = Attributes("Layout", "/BorderStyle /Solid /BorderThickness 1");
  const std::string none = Attributes("Layout", "/BorderStyle [/None /Hidden /None /Hidden]");
  const Element ruled = Group("Table", {Cells("TD", {"a", "b"}, solid)});
  const Element between = pdf_.Line("P", "between");
  const Element plain = Group("Table", {Cells("TD", {"c", "d"}, none)});
  Export(pdf_.Tagged({pdf_.Line("P", "before"), ruled, between, plain}));
  const std::string rtfPath = Target("rtf");

  EXPECT_THAT(OfficeCellBordersOf(ReadFile(OfficeConvert(folder(), rtfPath, "fodt"))),
              ElementsAre("solid", "solid", "none", "none"));
  const std::string lines = "solid solid solid solid";
  const std::string noLines = "none none none none";
  EXPECT_THAT(AbiWordCellBordersOf(ReadFile(AbiWordConvert(folder(), rtfPath, "abw"))),
              ElementsAre(lines, lines, noLines, noLines));
}

TEST_F(TablesInReaders, PadACellOnTheEdgeThatTheTagsSay) {
  // 20 points above the text alone. AbiWord keeps no padding of cells, so only LibreOffice can show it.
  Export(pdf_.Tagged({Group("Table", {Cells("TD", {"a"}, Attributes("Layout", "/Padding [20 0 0 0]"))})}));
  const std::string office = ReadFile(OfficeConvert(folder(), Target("rtf"), "fodt"));
  std::smatch cell;
  ASSERT_TRUE(std::regex_search(office, cell, std::regex("<style:table-cell-properties[^>]*>")));
  EXPECT_THAT(cell.str(), HasSubstr(R"(fo:padding-top="0.2778in")"));
  EXPECT_THAT(cell.str(), Not(HasSubstr(R"(fo:padding-left="0.2778in")")));
}

}  // namespace
