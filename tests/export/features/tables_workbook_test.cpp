/*
 * Tables are built as tagged PDF structure, exported as an XML workbook and checked cell by cell.
 * Each test hands its elements to a fixture helper that tags them in the shared PDF and returns
 * the exported XML. A second helper then cuts out the attributes of one cell, found by its text,
 * so that merges, column indexes, styles and links can be compared as plain strings. The last test
 * goes further: it lets an office program convert the saved workbook to CSV and compares the grid
 * which that program read.
 */
#include "tests/export/features/table_test.h"
#include "tests/support/office.h"

namespace {

class Worksheets : public TableTest {
 protected:
  // Elements made with `pdf_` must be tagged in that same `pdf_`, which is why tests build their
  // content and call this on one fixture.
  std::string Xml(const Elements& elements) { return Export(pdf_.Tagged(elements), "xml"); }
};

/// The line of the cell whose text is `text`, from its attributes on.
std::string CellOf(std::string_view xml, std::string_view text) {
  // The leading ">" makes the match cover the cell's whole text, so "a" does not match a cell that
  // ends in "a". The text has to be given as the XML writes it, escapes included.
  const size_t end = xml.find(">" + std::string(text) + "</Data>");
  // This differs from the empty string, which means that the cell was found and has no attributes.
  if (end == std::string_view::npos) return "no such cell";
  // The search runs backwards from the text to the nearest "<Cell"; adding 5 skips that tag name,
  // so a result keeps the blank before its first attribute.
  const size_t start = xml.rfind("<Cell", end) + 5;
  return std::string(xml.substr(start, xml.find("><Data", start) - start));
}

TEST_F(Worksheets, WritesEachTableAsASheet) {
  // A cell of width 90 gives a column of 100, and the column without a width gets 55. The second
  // cell is empty but still counts as a column.
  const std::string xml = Xml({Table({Row({Cell("a", Attributes("Layout", "/Width 90")), Group("TD", {})})}),
                               pdf_.Line("P", "prose"), Table({}), Table({Row({Cell("b")})})});
  EXPECT_THAT(xml, HasSubstr("<Worksheet ss:Name= \"Sheet1\">\r"
                             "<Table ss:ExpandedColumnCount=\"2\"  ss:ExpandedRowCount=\"1\"  x:FullColumns=\"1\""
                             " x:FullRows=\"1\" ss:DefaultRowHeight=\"14.4\"> \r"
                             "  <Column ss:AutoFitWidth=\"0\" ss:Width=\"100\"/>\r"
                             "  <Column ss:AutoFitWidth=\"0\" ss:Width=\"55\"/>\r"
                             "  <Row>\r"
                             "     <Cell><Data ss:Type=\"String\">a</Data></Cell>\r"
                             "     <Cell><Data ss:Type=\"String\"></Data></Cell>\r"
                             "  </Row>\r"
                             "</Table> \r"));
  EXPECT_THAT(xml, HasSubstr("\"Sheet2\""));
  // Three tables go in and two sheets come out: the table without rows gets no sheet and uses up
  // no number, so the last one is Sheet2.
  EXPECT_EQ(CountOf(xml, "</Worksheet>"), 2);
  EXPECT_EQ(CountOf(xml, "<Selected/>"), 1);
  EXPECT_THAT(xml, Not(HasSubstr("prose")));
}

TEST_F(Worksheets, KeepsEachCellInItsColumn) {
  const std::string xml =
      Xml({Table({Row({Spanning("block", "/ColSpan 2 /RowSpan 2"), Cell("a"), Cell("b")}),
                  Row({Spanning("c", "/RowSpan 9"), Cell("d")}), Row({Spanning("e", "/ColSpan 3"), Cell("f")})})});
  // The block covers columns 1 and 2 of two rows, and "a" and "b" take columns 3 and 4.
  EXPECT_THAT(xml, HasSubstr("ExpandedColumnCount=\"4\""));
  EXPECT_EQ(CellOf(xml, "block"), R"( ss:MergeAcross="1" ss:MergeDown="1")");
  EXPECT_EQ(CellOf(xml, "a"), "");
  // Columns 1 and 2 of the second row are still covered by the block, so "c" starts at 3. Its span
  // of 9 is cut to the two rows that are left, and MergeDown counts only the rows beyond its own.
  EXPECT_EQ(CellOf(xml, "c"), R"( ss:Index="3" ss:MergeDown="1")") << "A span ends with its table.";
  // "e" asks for columns 1 to 3, but "c" still covers column 3, so it keeps two columns and "f"
  // moves on to column 4.
  EXPECT_EQ(CellOf(xml, "e"), R"( ss:MergeAcross="1")") << "Merged cells must not overlap.";
  EXPECT_EQ(CellOf(xml, "f"), R"( ss:Index="4")");
}

TEST_F(Worksheets, NamesEachBorderOnceAlsoAcrossANestedTable) {
  const std::string thin = Attributes("Layout", "/BorderStyle /Solid /BorderThickness 1");
  // The four values are for the before, after, start and end edges, so only the right edge has a
  // line. The thickness of 5 is written as weight 3.
  const std::string right = Attributes("Layout", "/BorderStyle /Groove /BorderThickness [0 0 0 5]");
  const Element first = Cell("first", thin);
  const Element inner = Table({Row({Cell("inner", right), Cell("bare")})});
  const std::string xml = Xml({Table({Row({first, Group("TD", {inner}), Cell("last", thin)})})});

  EXPECT_EQ(CellOf(xml, "first"), R"( ss:StyleID="s62")");
  // Equal borders share one style, even with the nested table's new style between the two cells
  // that use it.
  EXPECT_EQ(CellOf(xml, "last"), R"( ss:StyleID="s62")");
  EXPECT_EQ(CellOf(xml, "inner"), R"( ss:StyleID="s63")");
  EXPECT_EQ(CellOf(xml, "bare"), "");
  EXPECT_THAT(xml, HasSubstr("\"s63\">\r   <Borders>\r"
                             "     <Border ss:Position=\"Right\" ss:LineStyle=\"DashDot\"  ss:Weight=\"3\" />\r"
                             "   </Borders>"));
  EXPECT_EQ(CountOf(xml, ">inner<"), 1);
  // The nested table gets a sheet of its own after the outer one, and its text is not repeated in
  // the cell that held it.
  EXPECT_LT(xml.find("</Worksheet>"), xml.find(">inner<"));
}

TEST_F(Worksheets, LinksACellThatHoldsNothingButAWebAddress) {
  const std::pair<const char*, const char*> cases[] = {
      {"www.example.com/path", R"( ss:HRef="http://www.example.com/path")"},
      {"http://www.example.org", R"( ss:HRef="http://www.example.org")"},
      {"see www.example.com", ""},
      {"example.com/path", ""},
      {"www.example.edu", ""},
      {"www.a.com/b", ""},
  };
  for (const auto& [text, attribute] : cases) {
    // Each case starts from an empty document, so that the table of the case before is not in its
    // PDF.
    pdf_ = TaggedPdf();
    EXPECT_EQ(CellOf(Xml({Table({Row({Cell(text)})})}), text), attribute);
  }
}

TEST_F(Worksheets, EscapesTheTargetOfALink) {
  // The PDF string writes the section sign as the octal escape \247. It reaches the target as the
  // character itself, while the ampersand, the quote and the less-than sign become entities.
  EXPECT_THAT(Xml({Table({Row({Cell("www.example.net/?a&b=\"<\\247")})})}),
              HasSubstr("<Cell ss:HRef=\"http://www.example.net/?a&amp;b=&quot;&lt;§\"><Data"));
}

TEST_F(Worksheets, LinksACellOfTwoAddressesToTheFirst) {
  // The second span follows on the same line without a blank, so the cell's text is both addresses
  // run together.
  const Element cell = Group("TD", {pdf_.Line("Span", "www.first.com"), pdf_.Inline("Span", "www.second.com")});
  EXPECT_EQ(CellOf(Xml({Table({Row({cell})})}), "www.first.comwww.second.com"), R"( ss:HRef="http://www.first.com")");
}

TEST_F(Worksheets, TakesOnlyTheTextOfListsAndLinksInACell) {
  const Element list = Group("L", {Group("LI", {pdf_.Line("Lbl", "1."), pdf_.Inline("LBody", "one")})});
  const std::string xml = Xml({Table({Row({Group("TD", {list, pdf_.Line("Link", "two")})})})});
  EXPECT_EQ(CellOf(xml, "1. one two"), "");
  // A backslash here would mean that RTF control words for the list or the link had got into the
  // workbook.
  EXPECT_THAT(xml, Not(HasSubstr("\\")));
}

TEST_F(Worksheets, KeepTheLinesThatACellBreaks) {
  // The second line ends although the third would have had room after it, and so the lines are set one by one.
  const Element lines = Group("P", {pdf_.Line("Span", "The River Society of the Valley"),
                                    pdf_.Line("Span", "12 Mill Lane"), pdf_.Line("Span", "Valleytown")});
  const std::string xml = Xml({Table({Row({Group("TD", {lines})})})});
  // All three lines are in the one Data element, parted by plain newlines.
  EXPECT_EQ(CellOf(xml, "The River Society of the Valley\n12 Mill Lane\nValleytown"), "");
}

TEST_F(Worksheets, AreReadBySpreadsheetProgramsWithEachValueInItsPlace) {
  const std::string border = Attributes("Layout", "/BorderStyle /Solid /BorderThickness 1");
  Elements rows = {Row({Spanning("Region", "/RowSpan 2"), Spanning("Quarter", "/ColSpan 2"), Cell("Site", border)}),
                   Row({Cell("Q1"), Cell("Q2"), Cell("www.example.com")})};
  const Element inner = Table({Row({Cell("inner")})});
  rows.push_back(Row({Cell("North"), Group("TD", {inner}), Cell("12.5"), Cell("31.12.2024")}));
  // Called for the file it leaves at the target path, which the conversion below reads; the
  // returned text is not needed.
  Xml({Table(rows)});

  // Cells covered by a span come out empty, as after "Quarter" and before "Q1". The cell with the
  // nested table is empty too, since that table is on another sheet.
  EXPECT_EQ(ReadFile(OfficeConvert(folder(), Target("xml"), "csv")),
            "Region,Quarter,,Site\n"
            ",Q1,Q2,www.example.com\n"
            "North,,12.5,31.12.2024\n");
}

}  // namespace
