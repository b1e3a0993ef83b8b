#include "tests/export/support/export_test.h"

namespace {

class CellText : public ExportTest {
 protected:
  std::string ExportCell(const Element& cell, std::string_view rootEntries = "") {
    return Export(pdf.Tagged({Group("Table", {Group("TR", {cell})})}, rootEntries), "xml");
  }

  TaggedPdf pdf;
};

TEST_F(CellText, GathersAllTextOfTheCellAndNoRtf) {
  const Element cell =
      Group("TD", {
                      Group("Body", {pdf.Line("Span", " Net "), pdf.Inline("Quote", "in"), pdf.Inline("Link", "come")}),
                      pdf.Line("H2", "heading"),
                      Group("L", {Group("LI", {pdf.Line("Lbl", "1."), pdf.Inline("LBody", "item")})}),
                      Group("P", {pdf.Line("Span", "drawn", "/ActualText (meant )")}),
                      Group("TR", {pdf.Line("TD", "stray ")}),
                  });
  const std::string xml = ExportCell(cell, "/RoleMap << /Body /P >>");
  EXPECT_THAT(xml, HasSubstr("\"String\">Net income heading 1. item meant stray</Data></Cell>"));
  EXPECT_THAT(xml, Not(HasSubstr("\\")));
}

TEST_F(CellText, IsANumberOnlyWhenAReaderCanTakeItAsOne) {
  const std::pair<std::string, std::string> cases[] = {{"1,234.5", "Number"},    {"7", "Number"},
                                                       {"31.12.2024", "String"}, {"..", "String"},
                                                       {"-5", "String"},         {"12 m", "String"}};
  for (const auto& [text, type] : cases) {
    EXPECT_THAT(ExportCell(pdf.Line("TD", text)), HasSubstr("ss:Type=\"" + type + "\">" + text + "</Data>"));
  }
  EXPECT_THAT(ExportCell(Group("TD", {pdf.Line("Span", "12"), pdf.Inline("Span", "th")})),
              HasSubstr("\"String\">12th<"));
}

TEST_F(CellText, LeavesANestedTableToASheetOfItsOwn) {
  const Element cell = Group("TD", {pdf.Line("P", "outer"), Group("Table", {Group("TR", {pdf.Line("TD", "inner")})})});
  const std::string xml = ExportCell(cell);
  EXPECT_EQ(CountOf(xml, "inner"), 1);
  EXPECT_LT(xml.find(">outer</Data>"), xml.find("</Worksheet>"));
  EXPECT_GT(xml.find(">inner</Data>"), xml.find("Sheet2"));
}

}  // namespace
