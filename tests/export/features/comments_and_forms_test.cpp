/*
 * Checks what becomes of annotations on export: comments and form fields in RTF, plain values in a
 * workbook. Comment and Field build a paragraph in which one element refers to a new annotation
 * through With, and Rtf exports what pdf_ has gathered. The results are examined as raw text, as
 * parsed runs or after LibreOffice has read them.
 */
#include "tests/export/support/export_test.h"
#include "tests/support/office.h"

namespace {

using testing::AllOf;
using testing::ContainsRegex;

class Annotated : public ExportTest {
 protected:
  /// `element`, with a reference to a new annotation behind its content.
  Element With(Element element, const std::string& entries) {
    // The annotation is an object of its own, which the element names through /OBJR. The
    // assignment replaces what moreKids held, so only the last annotation would remain.
    element.moreKids = "<< /Type /OBJR /Obj " + pdf_.builder().Add("<< /Rect [0 0 9 9] " + entries + " >>") + " >>";
    return element;
  }

  Element Comment(std::string_view text, const std::string& entries) {
    return Group("P", {With(pdf_.Line("Annot", text), entries)});
  }

  Element Field(const std::string& entries) {
    // The Form element has no content of its own, so a value found in the output can only come
    // from the annotation.
    return Group("P", {pdf_.Line("Span", "Label"), With(Group("Form", {}), "/Subtype /Widget " + entries)});
  }

  std::string Rtf(const Elements& elements) { return Export(pdf_.Tagged(elements)); }

  TaggedPdf pdf_;
};

constexpr const char* kRich =
    "(<?xml version='1.0'?><body><p style='font: 14pt Courier; color:#FF0000'><b>Bold &amp; red</b> light</p>"
    "<p>plain <a href='http://a.example/\"x'>link</a></p></body>)";

TEST_F(Annotated, LibreOfficeReadsCommentsAndFieldsBack) {
  const std::string parent = pdf_.builder().Add("<< /FT /Tx /T (first name) /V <FEFF005A006F00EB> >>");
  const std::string rtf = Rtf({
      Comment("marked",
              "/Subtype /Highlight /C [1 1 0] /T (Ann B Cole Day) /M (D:20050301103000) /Contents (one\\rtwo)"),
      Comment("noted", "/Subtype /Text /T <FEFF03A9> /Contents (unused) /RC " + std::string(kRich)),
      Field("/Parent " + parent),
      Field("/FT /Btn /T (agree) /V /Yes"),
      Field("/FT /Ch /T (size) /TI 0 /V (m) /Opt [() [(s) (Small)] [(m) (Medium)]]"),
  });
  const std::string read = ReadFile(OfficeConvert(folder(), folder().Write("read.rtf", rtf), "fodt"));

  // The four words of the first author give three initials, ABC. The carriage return in the
  // contents splits the comment in two, and the space in the field's name becomes an underscore.
  for (const char* expected : {">Ann B Cole Day<", ">ABC<", "2005-03-01T10:30", ">one<", ">two<", ">Ω<",
                               "Bold &amp; red", "plain ", "Zoë", "first_name"}) {
    EXPECT_THAT(read, HasSubstr(expected));
  }
  EXPECT_THAT(read, HasSubstr("Checkbox_Checked\" field:value=\"true"));
  // The value m selects the pair (m) (Medium). Its index is 1 and not 2, as the empty option in
  // front does not count: Small is 0, Medium 1.
  EXPECT_THAT(read, HasSubstr("Dropdown_Selected\" field:value=\"1"));
}

TEST_F(Annotated, EachSpanOfARichCommentHasItsOwnFormatting) {
  const std::string rtf = Rtf({Comment("text", "/Subtype /Text /RC " + std::string(kRich))});
  // Sizes are in half points, so 14 points give \fs28. The second paragraph has to state weight,
  // size, colour and font anew, or it would keep those of the first.
  EXPECT_THAT(rtf,
              ContainsRegex(
                  R"(\\b \\fs28 \\cf1 \\f[0-9] Bold & red\{\\b0  light\\par \}\{\\b0 \\fs24 \\cf0 \\f[0-9] plain \})"));
  EXPECT_THAT(rtf, AllOf(HasSubstr("Courier;"), HasSubstr("HYPERLINK \"http://a.example/%22x\"")));
}

TEST_F(Annotated, MarkupCoversTheCommentedRangeOnly) {
  const RtfDocument read(Rtf({Comment("struck", "/Subtype /StrikeOut"), pdf_.Line("P", "after")}));
  EXPECT_EQ(read.RunOf("struck")["strike"], 1);
  EXPECT_EQ(read.RunOf("after")["strike"], 0);
}

TEST_F(Annotated, WithoutCommentsOrWithoutAnAnnotationOnlyTheTextIsLeft) {
  EXPECT_THAT(Rtf({Group("P", {pdf_.Line("Annot", "bare")})}), AllOf(HasSubstr("bare"), Not(HasSubstr("\\atn"))));
  KSCabPutBool(settings(), "IncludeComments", false);
  EXPECT_THAT(Rtf({Comment("text", "/Subtype /Text")}), AllOf(HasSubstr("text"), Not(HasSubstr("\\atn"))));
}

TEST_F(Annotated, FieldsOfEachKind) {
  const std::string cycle = pdf_.builder().Reserve();
  // The object is reserved first so that it can name itself as its parent. The search for
  // inherited entries has to end, and no field is written.
  pdf_.builder().Set(cycle, "<< /Parent " + cycle + " >>");
  // A field without /T gets no bookmark. A choice missing from the options is added behind them,
  // so typed gets index 1 after a.
  const std::pair<std::string, testing::Matcher<std::string>> cases[] = {
      {"/FT /Btn /V /Off", HasSubstr("\\ffdefres0")},
      {"/FT /Btn /Ff 32768 /V /Yes", Not(HasSubstr("\\field"))},
      {"/Parent " + cycle, Not(HasSubstr("\\field"))},
      {"/FT /Tx /V (a{b})", AllOf(HasSubstr("{\\fldrslt {a\\{b\\}}}"), Not(HasSubstr("bkmk")))},
      {"/FT /Ch /V (typed) /Opt [(a)]", HasSubstr("\\ffdefres1{\\*\\ffl a}{\\*\\ffl typed}")},
      {"/FT /Tx /Ff 33554432 /RV " + std::string(kRich), AllOf(HasSubstr("Courier;"), HasSubstr("\\red255\\green0"))},
  };
  // The document is not replaced between the cases, because cycle refers to an object in it.
  for (const auto& [entries, expected] : cases) EXPECT_THAT(Rtf({Field(entries)}), expected) << entries;
}

TEST_F(Annotated, AWorkbookHoldsTheValuesAndNoRtf) {
  const auto cell = [&](const std::string& entries) {
    return Group("TD", {With(Group("Form", {}), "/Subtype /Widget /FT /Tx " + entries)});
  };
  const Element row =
      Group("TR", {Group("TD", {Comment("noted", "/Subtype /Underline /Contents (c)")}), cell("/V ( 12.5 )"),
                   cell("/V (31.12.2024)"), cell("/Ff 33554432 /RV (<body><p>a &amp; <b>b</b></p></body>)")});
  const std::string xml = Export(pdf_.Tagged({Group("Table", {row})}), "xml");
  // The blanks around 12.5 are dropped and it counts as a number; 31.12.2024 stays a string. Rich
  // text is reduced to its characters.
  for (const char* expected :
       {"\"String\">noted<", "\"Number\">12.5<", "\"String\">31.12.2024<", "\"String\">a &amp; b<"}) {
    EXPECT_THAT(xml, HasSubstr(expected));
  }
  EXPECT_THAT(xml, Not(HasSubstr("\\")));
}

}  // namespace
