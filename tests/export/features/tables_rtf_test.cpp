/*
 * Exports small tagged tables to RTF and checks the control words as well as the text that a
 * reader gets back. Rtf turns elements into one export; RowsOf cuts it into rows, CellsOf a row
 * into its cells, and ParametersOf collects the numbers behind a control word. Tests that try
 * several cases mostly begin each with a fresh PDF, while a switch to the kept page layout lasts
 * until the test ends.
 */
#include "export/core/run/manager.h"
#include "export/core/writer/write_stream.h"
#include "host/viewer/status.h"
#include "tests/export/features/table_test.h"

namespace {

class RtfTables : public TableTest {
 protected:
  std::string Rtf(const Elements& elements) { return Export(pdf_.Tagged(elements)); }
};

/// The parameters of every `word`.
std::vector<int> ParametersOf(std::string_view rtf, std::string_view word) {
  // The word must be followed directly by a number wherever it occurs, or stoi throws. Twelve
  // characters are ample for one, and stoi stops at the first character that is not part of it:
  // "\cellx1332\pard" gives 1332.
  std::vector<int> parameters;
  for (size_t at = rtf.find(word); at != std::string_view::npos; at = rtf.find(word, at + 1)) {
    parameters.push_back(std::stoi(std::string(rtf.substr(at + word.size(), 12))));
  }
  return parameters;
}

/// The text of each row, from the definition before its cells up to the one after them.
std::vector<std::string> RowsOf(std::string_view rtf) {
  std::vector<std::string> rows;
  // A row's definition is written twice, before its cells and again in a group after them. The
  // text is cut at that group, so counts within a row are not doubled, and the search resumes at
  // \row, so the repeat is not taken for another row.
  for (size_t at = rtf.find("\\trowd"); at != std::string_view::npos; at = rtf.find("\\trowd", rtf.find("\\row", at))) {
    rows.emplace_back(rtf.substr(at, rtf.find("{\\trowd", at) - at));
  }
  return rows;
}

/// The text of each cell of a row, also of the empty ones.
std::vector<std::string> CellsOf(const std::string& row) {
  std::vector<std::string> cells;
  for (const RtfParagraph& paragraph : RtfDocument(row).paragraphs) cells.push_back(paragraph.Text());
  // After the last cell mark the reader still holds one paragraph, which is not a cell.
  cells.pop_back();
  return cells;
}

TEST_F(RtfTables, WritesRowsOfCellsInTheFlowOfTheText) {
  const std::string rtf = Rtf({pdf_.Line("P", "before"),
                               Table({Group("THead", {Row({Cell("a"), Cell("b")})}), Row({Cell("c"), Cell("d")})}),
                               pdf_.Line("P", "after")});
  const std::vector<std::string> rows = RowsOf(rtf);
  ASSERT_EQ(rows.size(), 2U);
  EXPECT_THAT(rows[0], testing::StartsWith(R"(\trowd\irow0\irowband0\trgaph108\trrh)"));
  EXPECT_THAT(rows[1], testing::StartsWith(R"(\trowd\irow1\irowband1\lastrow)"));
  EXPECT_THAT(CellsOf(rows[1]), ElementsAre("c", "d"));
  EXPECT_THAT(rtf, Not(HasSubstr("\\shp")));
  EXPECT_THAT(rtf, HasSubstr(R"(before\ulnone\strike0\par\pard\trowd)"));
  // \pard ends the table's paragraph properties; without it the text after the table would still
  // count as part of a cell.
  EXPECT_THAT(rtf, HasSubstr(R"(\row}\pard\plain)"));
  const RtfDocument read(rtf);
  EXPECT_THAT(read.Texts(), ElementsAre("before", "a", "b", "c", "d", "after"));
  EXPECT_EQ(read.RunOf("after")["intbl"], 0);
}

TEST_F(RtfTables, KeepsATableInATextBoxOnItsPageWhereThePageLayoutIsKept) {
  KeepPageLayout();
  const std::string rtf = Rtf({Table({Row({Cell("a"), Cell("b")})}), pdf_.Line("P", "after")});
  EXPECT_THAT(rtf, HasSubstr(R"({\shptxt\trowd)"));
  EXPECT_THAT(rtf, HasSubstr(R"(\row}}}}\pard\plain)"));
  EXPECT_THAT(rtf, HasSubstr(R"(\shpbypage\shpwr5)"));
  // The text starts at 72 points, or 1440 twips, so the box begins 180 to 200 twips to the left of
  // it.
  EXPECT_THAT(ParametersOf(rtf, "\\shpleft"), ElementsAre(testing::AllOf(testing::Ge(1240), testing::Le(1260))));
  EXPECT_EQ(RtfDocument(rtf).RunOf("after")["intbl"], 0);
}

TEST_F(RtfTables, BeginsATableOnTheNextPageWhereThePdfDoes) {
  // Drawn before NewPage, as a line lands on the page that is current when it is made.
  const Element before = pdf_.Line("P", "before");
  pdf_.NewPage();
  const Elements elements = {before, Table({Row({Cell("a")})})};
  EXPECT_THAT(Rtf(elements), HasSubstr(R"(\pagebb\par\pard\trowd)"));
  KeepPageLayout();
  EXPECT_THAT(Rtf(elements), HasSubstr(R"(\pagebb\par{\shp)"));
}

TEST_F(RtfTables, LetsATableOfSeveralPagesRunOn) {
  const Elements elements = {pdf_.Line("P", "before"),
                             Table({Row({Cell("first")}), Row({pdf_.NewPage().Line("TD", "second")})})};
  // The flowing layout has to come first, because nothing switches the kept layout off again.
  for (const bool retained : {false, true}) {
    if (retained) KeepPageLayout();
    const std::string rtf = Rtf(elements);
    EXPECT_THAT(rtf, Not(HasSubstr("\\shp")));
    EXPECT_THAT(RtfDocument(rtf).Texts(), ElementsAre("before", "first", "second"));
    // A missing \page gives npos, the largest position, so the comparison is also false when there
    // is no page break at all.
    EXPECT_EQ(rtf.find("\\page") < rtf.find("\\trowd"), retained) << "it keeps clear of the frames before it";
  }
}

TEST_F(RtfTables, StandsWithoutABoxInACopiedSelection) {
  const Elements elements = {pdf_.Line("P", "before"), Table({Row({Cell("a"), Cell("b")})})};
  PDDoc doc = OpenPdf(pdf_.Tagged(elements)).Handle();
  // The whole page of 612 by 792 points, in the order left, top, right, bottom. Selecting all of
  // it makes the result comparable with a full export.
  const KSFixedRect page{0, 792 * kFixedOne, 612 * kFixedOne, 0};
  KVStatusMonitorProcs monitor = host::StatusMonitor();
  CKSWriteStm output;
  ASSERT_TRUE(
      RTFManager::Create()->Process(settings(), doc, PDDocCreateTextSelect(doc, 0, &page), output.stream(), &monitor));
  EXPECT_THAT(output.bytes(), Not(HasSubstr("\\shp")));
  EXPECT_THAT(RtfDocument(output.bytes()).Texts(), ElementsAre("before", "a", "b"));
}

TEST_F(RtfTables, PlacesTheRightEdgeOfEachCell) {
  struct Case {
    const char* page;
    const char* table;
    const char* first;
    const char* second;
    std::vector<int> edges;
  };
  // Edges are in twips and start 108 to the left, the \trgaph of the row: 72 points give 1440 -
  // 108 = 1332, and 144 more give 4212. Without widths the table's box is shared out by columns:
  // 300 points over 2 + 1 columns put the first edge at 4000 - 108 = 3892. Spans below 1 count as
  // 1, and 65537 is cut to 256, so 257 points make 257 columns of 20 twips. On a page turned by 90
  // or 270 degrees the height of the box serves as the width.
  const Case cases[] = {
      {"", "", "/Width 72", "/Width 144", {1332, 4212}},
      {"", "/StartIndent 18", "/Width 72", "/Width 144", {1692, 4572}},
      {"", "/BBox [0 0 300 40]", "/ColSpan 2", "", {3892, 5892}},
      {"", "/BBox [0 0 200 40]", "/ColSpan -3", "/ColSpan 0", {1892, 3892}},
      {"", "/BBox [0 0 257 40]", "/ColSpan 65537", "", {5012, 5032}},
      {"/Rotate 180", "/BBox [0 0 200 40]", "", "", {1892, 3892}},
      {"/Rotate 90", "/BBox [0 0 40 200]", "", "", {1892, 3892}},
      {"/Rotate 270", "/BBox [0 0 40 200]", "", "", {1892, 3892}},
  };
  for (const auto& [page, table, first, second, edges] : cases) {
    SCOPED_TRACE(testing::Message() << page << table << first << second);
    pdf_ = TaggedPdf(page);
    const Element row = Row({Cell("a", Attributes("Layout", first)), Cell("b", Attributes("Layout", second))});
    EXPECT_EQ(ParametersOf(RowsOf(Rtf({Table({row}, Attributes("Layout", table))})).at(0), "\\cellx"), edges);
  }
}

TEST_F(RtfTables, ContinuesEachRowSpanOnceAndInItsColumn) {
  // Four columns of 100 points. "tall" covers rows 0 to 2 and "endless" runs to the end, so rows 1
  // and 2 each close with two empty continued cells and row 3 with one. The span of 9 in row 2 is
  // cut to the two columns that are free.
  const std::vector<std::string> rows = RowsOf(Rtf({Table(
      {Row({Spanning("wide", "/ColSpan 2"), Spanning("tall", "/RowSpan 3"), Spanning("endless", "/RowSpan 65537")}),
       Row({Cell("a"), Cell("b")}), Row({Spanning("c", "/ColSpan 9")}), Row({Cell("d"), Cell("e"), Cell("f")})},
      Attributes("Layout", "/BBox [0 0 400 80]"))}));
  ASSERT_EQ(rows.size(), 4U);
  EXPECT_THAT(CellsOf(rows[1]), ElementsAre("a", "b", "", ""));
  EXPECT_THAT(CellsOf(rows[2]), ElementsAre("c", "", ""));
  EXPECT_THAT(CellsOf(rows[3]), ElementsAre("d", "e", "f", ""));
  EXPECT_EQ(CountOf(rows[0], "\\clvmgf"), 2);
  EXPECT_EQ(CountOf(rows[1], "\\clvmrg"), 2);
  EXPECT_THAT(ParametersOf(rows[1], "\\cellx"), ElementsAre(1892, 3892, 5892, 7892));
  EXPECT_THAT(ParametersOf(rows[2], "\\cellx"), ElementsAre(3892, 5892, 7892));
}

TEST_F(RtfTables, TurnsAttributesIntoCellProperties) {
  // Lists of four name the edges before, after, start and end, and a point is 20 twips. Padding [1
  // 2 3 4] puts the first value in \clpadl and the third in \clpadt, because readers take \clpadl
  // for the top and \clpadt for the left; exchanging them would turn the padding round. In the
  // mixed border list the null edge comes out dotted like the first, the unknown style as a single
  // line, and a string counts like a name. An InlineAlign wins over a TextAlign.
  const std::pair<const char*, const char*> cases[] = {
      {"",
       R"(\clvertalt\clbrdrt\brdrnil\clbrdrb\brdrnil\clbrdrl\brdrnil\clbrdrr\brdrnil\cltxlrtb\clftsWidth1\clshdrawnil)"},
      {"/BorderStyle /Solid /BorderThickness 1 /Padding 2 /BorderColor [1 0 0]",
       R"(\clbrdrt\brdrs\clpadfl3\clpadl40\brdrw20\brdrcf1\clbrdrb)"},
      {"/Padding [1 2 3 4]",
       R"(\clpadfl3\clpadl20\clbrdrb\brdrnil\clpadfb3\clpadb40\clbrdrl\brdrnil\clpadft3\clpadt60)"},
      {"/BorderStyle [/Dotted null /Wavy (Double)] /BorderThickness [1 0 2 0]",
       R"(\clbrdrt\brdrdot\brdrw20\clbrdrb\brdrdot\clbrdrl\brdrs\brdrw40\clbrdrr\brdrdb\cltx)"},
      {"/BorderStyle /Solid /TBorderStyle /Dashed", R"(\clbrdrt\brdrdash)"},
      {"/BorderStyle [/None /Hidden /Solid /None]",
       R"(\clbrdrt\brdrnone\clbrdrb\brdrnone\clbrdrl\brdrs\clbrdrr\brdrnone)"},
      {"/BlockAlign /After /WritingMode /TbRl /Width 10", R"(\cltxbtlr\clftsWidth3\clwWidth200)"},
      {"/BlockAlign /Middle", R"(\clvertalc)"},
      {"/BackgroundColor [0 0 1]", R"(\clcbpat1\cellx)"},
      {"/InlineAlign /End", R"(\pard\plain\intbl\qr)"},
      {"/TextAlign /Center", R"(\pard\plain\intbl\qc)"},
      {"/TextAlign /Justify", R"(\pard\plain\intbl\qj)"},
      {"/InlineAlign /Start /TextAlign /End", R"(\pard\plain\intbl\ql)"},
  };
  for (const auto& [attributes, words] : cases) {
    pdf_ = TaggedPdf();
    EXPECT_THAT(Rtf({Table({Row({Cell("a", Attributes("Layout", attributes))})})}), HasSubstr(words)) << attributes;
  }
}

TEST_F(RtfTables, InheritsBordersAndBackgroundFromTheTable) {
  const std::string rtf =
      Rtf({Table({Row({Cell("a")})}, Attributes("Layout", "/BorderStyle /Double /BackgroundColor [0 1 0]"))});
  // The cell states nothing itself, so its border and its background can only come from the table,
  // and both use the same entry of the colour table.
  EXPECT_THAT(rtf, HasSubstr(R"(\trcbpat1\trbrdrt\brdrdb)"));
  EXPECT_THAT(rtf, HasSubstr(R"(\clbrdrt\brdrdb)"));
  EXPECT_THAT(rtf, HasSubstr(R"(\clcbpat1)"));
}

TEST_F(RtfTables, NamesBorderColoursBeyondTheFirst256) {
  Elements cells;
  for (int i = 0; i < 300; ++i) {
    // The integer division gives red 15 steps and the remainder gives green 20, so all 300 colours
    // differ. The last one gets number 300, which would not fit into a single byte.
    const std::string color = std::to_string(i / 20 * 0.05) + " " + std::to_string(i % 20 * 0.05) + " 1";
    cells.push_back(Group("TD", {}, Attributes("Layout", "/BorderColor [" + color + "]")));
  }
  EXPECT_THAT(Rtf({Table({Row({Cell("a")}), Row(cells)})}), HasSubstr("\\brdrcf300"));
}

TEST_F(RtfTables, NestsATableInItsCell) {
  // Made first, because finishing the inner row moves the fixture down a line and back to the
  // first column.
  const Element outer = Cell("outer");
  const Element inner = Table({Row({Cell("x"), Cell("y")})});
  const std::string rtf = Rtf({Table({Row({outer, Group("TD", {inner})}), Row({Cell("below"), Cell("it")})})});
  EXPECT_THAT(RtfDocument(rtf).Texts(), ElementsAre("outer", "x", "y", "below", "it"));
  EXPECT_THAT(rtf, HasSubstr(R"(\pard\plain\intbl\itap2)"));
  EXPECT_EQ(CountOf(rtf, "\\nestcell"), 2);
  EXPECT_EQ(CountOf(rtf, "\\nestrow"), 1);
  // \nestrow does not contain \row with its backslash, so this counts the outer rows alone.
  EXPECT_EQ(CountOf(rtf, "\\row"), 2);
}

TEST_F(RtfTables, GivesEachParagraphOfACellItsOwnFormatAndTheCellsAlignment) {
  // The first paragraph has an alignment and a space of its own, and neither may leak into "body".
  // In the other cell the paragraphs state nothing and take the alignment from the cell.
  const Element plainCell = Group(
      "TD", {pdf_.Line("P", "title", Attributes("Layout", "/TextAlign /End /SpaceBefore 6")), pdf_.Line("P", "body")});
  const Element centredCell =
      Group("TD", {pdf_.Line("P", "first"), pdf_.Line("P", "second")}, Attributes("Layout", "/TextAlign /Center"));
  const RtfDocument read(Rtf({Table({Row({plainCell, centredCell})})}));
  EXPECT_EQ(read.RunOf("title")["qr"], 1);
  for (const char* text : {"body", "first", "second"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(read.RunOf(text)["intbl"], 1);
    EXPECT_EQ(read.RunOf(text)["qr"], 0);
    EXPECT_EQ(read.RunOf(text)["sb"], 0);
    EXPECT_EQ(read.RunOf(text)["qc"], text != std::string_view("body") ? 1 : 0);
  }
}

TEST_F(RtfTables, KeepsCaptionsOutOfTheCells) {
  const RtfDocument read(Rtf(
      {Table({pdf_.Line("Caption", "above"), Group("TBody", {Row({Cell("cell")})}), pdf_.Line("Caption", "below")})}));
  // The captions are kids of the table element, yet they have to come out as plain paragraphs on
  // their own side of the rows.
  EXPECT_THAT(read.Texts(), ElementsAre("above", "cell", "below"));
  EXPECT_EQ(read.RunOf("above")["intbl"], 0);
  EXPECT_EQ(read.RunOf("below")["intbl"], 0);
}

TEST_F(RtfTables, WritesWhatATableHoldsBesidesItsRowsAsParagraphsAfterThem) {
  for (const bool retained : {false, true}) {
    SCOPED_TRACE(retained ? "page layout" : "flowing");
    if (retained) KeepPageLayout();
    pdf_ = TaggedPdf();
    const Element inner = Table({Row({Cell("x")}), pdf_.Line("P", "inner note")});
    const Element outer = Table({Group("THead", {Row({Cell("a")})}), pdf_.Line("P", "between"),
                                 Group("TBody", {Row({Cell("b"), Group("TD", {inner})})}), pdf_.Line("P", "after"),
                                 pdf_.Line("H1", "last")});
    const RtfDocument read(Rtf({outer, pdf_.Line("P", "outside")}));
    // "between" keeps its place between the two rows instead of moving behind the last. The inner
    // note leaves the nested table but not the cell around it, hence level 1 where "x" has level
    // 2.
    EXPECT_THAT(read.Texts(), ElementsAre("a", "between", "b", "x", "inner note", "after", "last", "outside"));
    for (const char* text : {"between", "after", "last", "outside"}) EXPECT_EQ(read.RunOf(text)["intbl"], 0) << text;
    EXPECT_EQ(read.RunOf("x")["itap"], 2);
    EXPECT_EQ(read.RunOf("inner note")["intbl"], 1);
    EXPECT_EQ(read.RunOf("inner note")["itap"], 1);
  }
}

TEST_F(RtfTables, FindsAnEarlierTableDeepInItsPage) {
  // Sixty levels of grouping hide the first table, and a second branch just as deep holds none, so
  // the search has to go through that one and on to the other. The default vertical alignment
  // shows the outcome: top for the first table of the page, centre for one that follows another.
  Element earlier = Table({Row({Cell("first")})});
  for (int depth = 0; depth < 60; ++depth) {
    earlier = Group("NonStruct", {earlier, pdf_.Inline("Span", "."), pdf_.Inline("Span", ".")});
  }
  Element without = pdf_.Line("Span", "deep");
  for (int depth = 0; depth < 60; ++depth) without = Group("NonStruct", {without, pdf_.Inline("Span", ".")});
  const std::vector<std::string> rows = RowsOf(Rtf({earlier, without, Table({Row({Cell("second")})})}));
  EXPECT_THAT(rows, ElementsAre(HasSubstr("\\clvertalt"), HasSubstr("\\clvertalc")));
}

TEST_F(RtfTables, KeepsTheTextOfRowsAndCellsOutsideATable) {
  // A cell or row without a table still yields its text as a paragraph, and a table without rows
  // adds nothing.
  EXPECT_THAT(RtfDocument(Rtf({Cell("lone"), Row({Spanning("stray", "/RowSpan 2")}), Table({})})).Texts(),
              ElementsAre("lone", "stray"));
}

TEST_F(RtfTables, WritesARowOnlyForCellsOfATableAsTheWorkbookDoes) {
  const std::string rtf =
      Rtf({Row({Cell("stray")}), Table({Row({}), Row({Cell("a")}), Row({}), Row({Cell("b")}), Row({})})});
  const std::vector<std::string> rows = RowsOf(rtf);
  // Three of the five rows are empty and leave no trace. The mark of the last row has to go to
  // "b", the last row that has cells, although an empty one follows it.
  ASSERT_EQ(rows.size(), 2U);
  EXPECT_THAT(CellsOf(rows[0]), ElementsAre("a"));
  EXPECT_THAT(rows[0], Not(HasSubstr("\\lastrow")));
  EXPECT_THAT(rows[1], HasSubstr("\\lastrow"));
  const RtfDocument read(rtf);
  EXPECT_THAT(read.Texts(), ElementsAre("stray", "a", "b"));
  EXPECT_EQ(read.RunOf("stray")["intbl"], 0);
}

}  // namespace
