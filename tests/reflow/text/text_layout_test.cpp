/*
 * Checks the layout of strings: wrapping them into lines, finding words, measuring, encoding for a
 * font, and moving a caret between an index in the text and a place in its lines. Text and UnitsOf
 * convert between literals and CEStr. Without a font each character is one unit wide, so most
 * widths here are simply columns. The index-based functions count the characters of the original
 * text, not the line feeds that wrapping adds.
 */
#include <gmock/gmock.h>

#include "reflow/content/geometry/fixed_math.h"
#include "reflow/content/text_layout/estr_layout.h"
#include "reflow/content/text_layout/line_vector.h"
#include "reflow/content/text_layout/string_traverser.h"
#include "tests/support/documents.h"
#include "tests/support/host_test.h"

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::Return;

CEStr Text(std::u16string_view units) {
  CEStr text;
  // The size is in bytes, two for each UTF-16 unit.
  EStrSetHostEndianUCSBytesWithSize(text.get(), units.data(), static_cast<int32_t>(2 * units.size()));
  return text;
}

std::u16string UnitsOf(const CEStr& text) {
  std::u16string units;
  for (int32_t i = 0; i < EStrGetCharLen(text.get()); ++i) units += EStrCharAt(text.get(), i);
  return units;
}

PDFont Font(const std::string& entries) { return PDFontFromMoxObj(ParseObject("<< /Type /Font " + entries + " >>")); }

PDFont Helvetica(const std::string& encoding) {
  return Font("/Subtype /Type1 /BaseFont /Helvetica /Encoding " + encoding);
}

PDFont Composite(const std::string& cmap, const std::string& ordering) {
  return Font("/Subtype /Type0 /Encoding /" + cmap +
              " /DescendantFonts [<< /CIDSystemInfo << /Registry (Any) /Ordering (" + ordering + ") >> >>]");
}

/// Without a font every character is 1 wide.
miVector<CEStr> Wrapped(std::u16string_view text, int32_t columns, int32_t maxLines = 0) {
  miVector<CEStr> lines;
  // The same request goes to EStrCountLines below, so each use of this helper also checks that
  // counting and wrapping agree.
  const int32_t count = EStrWrap(Text(text).get(), nullptr, IntToFixed(columns), lines, maxLines);
  EXPECT_EQ(count, std::ssize(lines));
  EXPECT_EQ(EStrCountLines(Text(text).get(), nullptr, IntToFixed(columns), maxLines), count);
  return lines;
}

class MockMonitor : public WrapMonitor {
 public:
  // The result of acceptLine decides whether the wrap goes on; the other calls only report.
  MOCK_METHOD(bool, acceptLine, (int32_t, int32_t, int32_t), (override));
  MOCK_METHOD(void, lineMade, (int32_t, int32_t, int32_t), (override));
  MOCK_METHOD(void, finished, (int32_t), (override));
  MOCK_METHOD(void, stopped, (int32_t, int32_t), (override));
};

using TextLayout = FoundationTest;

TEST_F(TextLayout, FillsLinesUpToTheLastBreak) {
  struct Case {
    std::u16string_view text;
    int32_t columns;
    std::u16string_view lines;
  };
  // Wrapping adds a line feed to a line that it ends itself, while a carriage return from the text
  // stays. Spaces at the end may hang over: "xx ab" fills all 5 columns and the two spaces still
  // belong to that line. With 0 columns each line still gets one character. A combining accent
  // takes no column, a surrogate pair takes two and is not split, and 語 moves down because 。 may
  // not begin a line.
  const Case cases[] = {
      {u"", 4, u"|"},
      {u"ab cd", 4, u"ab \n|cd|"},
      {u"a   bcd", 4, u"a   \n|bcd|"},
      {u"xx ab  \rc", 5, u"xx ab  \r|c|"},
      {u"abcdefg", 3, u"abc\n|def\n|g|"},
      {u"ab", 0, u"a\n|b|"},
      {u"ab\r\rc\r", 9, u"ab\r|\r|c\r|"},
      {u"ab-cd (ef)", 4, u"ab-\n|cd \n|(ef)|"},
      {u"e\u0301e\u0301e", 2, u"e\u0301e\u0301\n|e|"},
      {u"日本語。日", 3, u"日本\n|語。日|"},
      {u"a\U0001D400\U0001D401", 2, u"a\n|\U0001D400\n|\U0001D401|"},
      {u"\U0001D400b", 1, u"\U0001D400\n|b|"},
  };
  for (const auto& [text, columns, expected] : cases) {
    std::u16string lines;
    for (const CEStr& line : Wrapped(text, columns)) lines += UnitsOf(line) + u'|';
    EXPECT_EQ(lines, std::u16string(expected));
  }
  EXPECT_EQ(Wrapped(u"ab cd ef", 2, 2).size(), 2u);
  // All the spaces hang on the first line, and the 100000 letters fill 100 more.
  EXPECT_EQ(Wrapped(std::u16string(100000, u' ') + std::u16string(100000, u'x'), 1000).size(), 101u);
}

TEST_F(TextLayout, AMonitorFollowsAWrapAndMayStopIt) {
  // The string is a temporary that is gone after this statement, so the traverser may not depend
  // on it later.
  const auto text = CStringTraverser::CreateStringTraverser(Text(u"ab cd ef").get(), nullptr);
  testing::StrictMock<MockMonitor> monitor;
  const testing::InSequence inOrder;
  miVector<UnitString> lines;

  EXPECT_CALL(monitor, acceptLine(0, 3, 0)).WillOnce(Return(true));
  EXPECT_CALL(monitor, lineMade(0, 3, 0));
  // The refused line is neither made nor stored, and the wrap returns 1 for the one line before
  // it.
  EXPECT_CALL(monitor, acceptLine(3, 6, 1)).WillOnce(Return(false));
  EXPECT_CALL(monitor, stopped(7, 1));
  EXPECT_EQ(text->wrap(lines, IntToFixed(3), 0, &monitor), 1);

  EXPECT_CALL(monitor, acceptLine(3, 6, 0)).WillOnce(Return(true));
  EXPECT_CALL(monitor, lineMade(3, 6, 0));
  EXPECT_CALL(monitor, finished(1));
  // Starts at index 3 and is limited to one line. The monitor's line numbers begin at 0 again, and
  // reaching the limit counts as finished, not as stopped.
  EXPECT_EQ(text->wrapFromIndex(lines, IntToFixed(3), 3, 1, &monitor), 1);

  // The start 99 is brought back to the end of the text, 8. Even there one empty line is made, and
  // the refusal does not prevent it.
  EXPECT_CALL(monitor, acceptLine(8, 8, 0)).WillOnce(Return(false));
  EXPECT_CALL(monitor, finished(1));
  EXPECT_EQ(text->wrapFromIndex(lines, IntToFixed(3), 99, 0, &monitor), 1);
  // Three calls have added to the same vector; none of them cleared it.
  EXPECT_THAT(lines, ElementsAre(u"ab ", u"cd ", u""));
}

TEST_F(TextLayout, FindsWordsAndBreaks) {
  const std::pair<std::u16string_view, std::vector<int32_t>> cases[] = {
      {u"ab cd", {2, 3}}, {u"  ab  cd ", {4, 6, 8}}, {u"no!", {2}}, {u"a\rb", {1, 2}}, {u"(a),b", {0, 2}}, {u" ", {}}};
  // Shared by all cases, so each call has to replace the breaks of the one before.
  miVector<int32_t> breaks;
  for (const auto& [text, expected] : cases) {
    EStrGetWordBreaks(Text(text).get(), nullptr, &breaks);
    EXPECT_THAT(breaks, ElementsAreArray(expected));
  }

  const CEStr text("ab  cd-ef", kESEPDFDoc);
  std::vector<int32_t> next;
  std::vector<int32_t> previous;
  for (int32_t index = 0; index <= 9; ++index) {
    // The result is a distance in bytes of two-byte characters, even though this text is in PDFDoc
    // encoding; half of it is the number of characters. From index 0 the next break is at 4, after
    // both spaces.
    next.push_back(index + EStrFindNextBreak(text.get(), index) / 2);
    previous.push_back(index - EStrFindPreviousBreak(text.get(), index) / 2);
  }
  EXPECT_THAT(next, ElementsAre(4, 4, 4, 4, 7, 7, 7, 9, 9, 9));
  EXPECT_THAT(previous, ElementsAre(0, 0, 0, 2, 2, 2, 2, 2, 7, 7));
  EXPECT_EQ(EStrCountContiguousSpaces(text.get(), 2), 2);
  EXPECT_EQ(CStringTraverser::CreateStringTraverser(text.get(), nullptr)->countContiguousSpacesReverse(3), 1);
}

TEST_F(TextLayout, MeasuresInTheWidthsOfTheFont) {
  const auto thousandths = [](KSFixed width) { return std::lround(width * 1000.0 / kFixedOne); };
  PDFont font = Helvetica("/WinAnsiEncoding");
  const CEStr text = Text(u"i —Я ");
  // The widths are those of i, space, em dash, a bullet for the Cyrillic letter that the font
  // lacks, and the last space. With false as the last argument the space at the end is left out,
  // as the next line shows.
  EXPECT_EQ(thousandths(EStrMeasure(text.get(), font, true)), 222 + 278 + 1000 + 350 + 278);
  EXPECT_EQ(thousandths(EStrGetOffsetFromIndexToEnd(text.get(), font, 2, false)), 1000 + 350);

  KSFixed width = 0;
  EXPECT_EQ(thousandths(EStrGetOffsetFromIndex(text.get(), font, 2, &width, false)), 222);
  EXPECT_EQ(width, kFixedOne);
  // 0.9 lies within the dash, which begins after i and the space at 0.222 + 0.278 = 0.5. The call
  // returns the dash's index and sets the offset back to that start.
  KSFixed offset = kFixedOne * 9 / 10;
  EXPECT_EQ(EStrGetIndexFromOffset(text.get(), font, &offset, &width), 2);
  EXPECT_EQ(thousandths(offset), 500);
  offset = kFixedMax;
  EXPECT_EQ(EStrGetIndexFromOffset(text.get(), font, &offset, &width), 5);

  // Without widths from the font, each of the five characters counts as 1.
  FailEntry<PDFontAcquireWidths>();
  EXPECT_EQ(EStrMeasure(text.get(), font, true), IntToFixed(5));
  EXPECT_EQ(EStrMeasure(nullptr, font, true), kFixedMin);
  FailEntry<PDFontGetCollectionScript>();
  EXPECT_EQ(EStrGetOffsetFromIndex(text.get(), font, 0, &width, true), -kFixedOne);
}

TEST_F(TextLayout, EncodesAsTheFontDoes) {
  struct Case {
    PDFont font;
    std::u16string_view text;
    ESEncoding mode;
    std::string_view codes;
  };
  // What the font cannot show becomes its bullet: 0x95 in WinAnsi, 0xA5 in MacRoman. In the fourth
  // case the differences give codes 1 and 2 to Ł and Я and take code 97 from the a; /c would fall
  // on 256, beyond one byte. Unicode fonts get big-endian units after a byte order mark.
  const Case cases[] = {
      {Helvetica("/WinAnsiEncoding"), u"aé€•Ł'\r", kESEPlatform, "a\xE9\x80\x95\x95'\r"},
      {Helvetica("/MacRomanEncoding"), u"aé—Я", kESEPlatform, "a\x8E\xD1\xA5"},
      {Helvetica("<< /BaseEncoding /MacRomanEncoding >>"), u"é", kESEPlatform, "\x8E"},
      {Helvetica("<< /BaseEncoding /WinAnsiEncoding /Differences [1 /Lslash /uni042F 97 /x 255 /b /c] >>"), u"ŁЯa€",
       kESEPlatform, "\1\2\x95\x80"},
      {Helvetica("<< /Differences [1 /a] >>"), u"€", kESEPDFDoc, "\xA0"},
      {Composite("UniJIS-UCS2-H", "Japan1"), u"日", kESEUnicode, "\xFE\xFF\x65\xE5"},
      {Composite("90ms-RKSJ-H", "Japan1"), u"a日", kESEPlatform, "a\x93\xFA"},
  };
  for (const auto& [font, text, mode, codes] : cases) {
    const CEStr encoded = Text(text);
    EXPECT_EQ(EStrGetPDFontEncoding(font), mode);
    EXPECT_EQ(EStrSetEncodingWithPDFont(encoded.get(), font)->encoding, mode);
    EXPECT_EQ(encoded.bytes(), codes);
  }

  const CEStr text = Text(u"é—");
  // Both characters exist in MacRoman, so they survive the way there and back. An unknown encoding
  // name leaves the text as it is.
  EStrSetEncodingWithVoidEncoding(text.get(), kMacRomanEncoding);
  EStrSetEncodingToUCSFromPDFont(text.get(), Helvetica("/MacRomanEncoding"));
  EXPECT_EQ(UnitsOf(text), u"é—");
  EStrSetEncodingWithVoidEncoding(text.get(), "no such encoding");
  EXPECT_EQ(UnitsOf(text), u"é—");
}

TEST_F(TextLayout, TheOrderingAloneDecidesWhichSignsAFontShows) {
  // Each string holds the results for the backslash, the yen sign and the pound sign, in that
  // order. A Japan1 font, for instance, shows the backslash as a yen sign.
  const std::pair<PDFont, std::u16string> cases[] = {
      {Composite("90ms-RKSJ-H", "Japan1"), u"¥¥£"},  {Composite("UniKS-UCS2-H", "Korea1"), u"￦￥￡"},
      {Composite("KSC-EUC-H", "Korea1"), u"￦¥£"},   {Composite("KSCms-UHC-H", "Korea1"), u"\\¥£"},
      {Composite("UniGB-UTF16-H", "GB1"), u"\\¥￡"}, {Composite("UniCNS-UCS2-H", "CNS1"), u"\\¥£"},
  };
  for (const auto& [font, expected] : cases) {
    CFontEncodingConverter converter;
    converter.setFont(font);
    EXPECT_EQ((std::u16string{converter.remapCJK(u'\\'), converter.remapCJK(u'¥'), converter.remapCJK(u'£')}),
              expected);
  }
}

TEST_F(TextLayout, CaretsMoveBetweenTheTextAndItsLines) {
  miVector<CEStr> lines = Wrapped(u"ab cd\ref", 3);
  const auto place = [&](int32_t index, CaretDensity density) {
    return CEStrVectorGetLineIndexFromIndex(lines, index, density);
  };
  // Index 3 lies at a soft break and so has two places, the end of the first line or the start of
  // the second; the density chooses. After the carriage return, index 6 has only one place, the
  // start of the third line. An index beyond the text goes to its end.
  EXPECT_EQ(place(3, CaretDensity::kEndOfLine), (LineIndex{0, 3}));
  EXPECT_EQ(place(3, CaretDensity::kStartOfNextLine), (LineIndex{1, 0}));
  EXPECT_EQ(place(6, CaretDensity::kEndOfLine), (LineIndex{2, 0}));
  EXPECT_EQ(place(99, CaretDensity::kStartOfNextLine), (LineIndex{2, 2}));
  for (int32_t index = 0; index <= 8; ++index) {
    EXPECT_EQ(CEStrVectorGetIndexFromLineIndex(lines, place(index, CaretDensity::kEndOfLine), false), index);
  }
  // Counts the line feeds added by wrapping before an index. Only the first line has one, as the
  // second ends with the text's own carriage return.
  EXPECT_EQ(CEStrVectorCountLF(lines, 2), 0);
  EXPECT_EQ(CEStrVectorCountLF(lines, 8), 1);

  KSFixed offset = IntToFixed(50);
  // Far to the right on the second line, the caret stops after "cd" and before the carriage
  // return, at index 5, and the offset is set to the 2 columns that it really has.
  EXPECT_EQ(CEStrVectorGetIndexFromOffset(lines, nullptr, 1, &offset, nullptr, true), 5);
  EXPECT_EQ(offset, IntToFixed(2));
  int32_t line = 0;
  EXPECT_EQ(CEStrVectorGetOffsetFromIndex(lines, nullptr, 7, CaretDensity::kEndOfLine, &line, nullptr, true),
            kFixedOne);
  EXPECT_EQ(line, 2);

  CEStrVectorSetUCSBytesWithSize(lines, 4, "\0z", 2);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(UnitsOf(lines[4]), u"z");
}

}  // namespace
