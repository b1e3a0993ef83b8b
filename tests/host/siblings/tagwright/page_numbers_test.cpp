#include "host/siblings/tagwright/page_numbers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace host::tagwright {
namespace {

TEST(PageNumbers, MaskTextsAlikeOnlyWhereTheyDifferInTheirNumbersAlone) {
  struct Case {
    std::u16string text;
    std::u16string other;
    bool alike;
  };
  const Case cases[] = {
      {u"Notes on the tides 17", u"Notes on the tides 18", true},
      {u"Page xiv of 30", u"Page xv of 30", true},
      // A sign of the text's own is not the mark of a number, wherever it stands, nor is a backslash before it.
      {u"Bay # 17", u"Bay 17 #", false},
      {u"Bay #\\17", u"Bay \\17#", false},
      {u"Bay \\# 17", u"Bay \\# 18", true},
  };
  for (size_t index = 0; index < std::size(cases); ++index) {
    const MaskedText masked = MaskNumbers(cases[index].text);
    const MaskedText other = MaskNumbers(cases[index].other);
    EXPECT_EQ(masked.text == other.text && masked.numbers.size() == other.numbers.size(), cases[index].alike)
        << "case " << index;
  }
}

TEST(PageNumbers, ReadsTheirValuesInTheDigitsOfAnyScriptAndOfNoMoreThanFive) {
  struct Case {
    std::optional<long> (*read)(std::u16string_view);
    std::u16string text;
    std::optional<long> value;
  };
  const Case cases[] = {
      {PageNumberOf, u"xiv", 14},
      {PageNumberOf, u"XIV", 14},
      {PageNumberOf, u"0042", 42},
      {PageNumberInDigits, u"xiv", std::nullopt},
      {PageNumberInDigits, u"99999", 99999},
      {PageNumberInDigits, u"100000", std::nullopt},
      // Arabic-Indic and Devanagari digits count as the digits of their script do.
      {PageNumberInDigits, u"\u0664\u0662", 42},
      {PageNumberInDigits, u"\u0967\u0966", 10},
      {PageNumberAfterLeaders, u". . . . 17", 17},
      {PageNumberAfterLeaders, u"\u0661\u0669", 19},
      {PageNumberAfterLeaders, u". . .", std::nullopt},
      {PageNumberAfterLeaders, u"17 a", std::nullopt},
  };
  for (size_t index = 0; index < std::size(cases); ++index)
    EXPECT_EQ(cases[index].read(cases[index].text), cases[index].value) << "case " << index;
}

TEST(PageNumbers, TellTheEntriesOfContentsAndIndexesThatEndInThem) {
  struct Case {
    bool (*ends)(std::u16string_view);
    std::u16string text;
    bool holds;
  };
  const Case cases[] = {
      {EndsInLeadersAndPageNumber, u"Tides .......... 12", true},
      {EndsInLeadersAndPageNumber, u"Preface . . . . xiv", true},
      {EndsInLeadersAndPageNumber, u"Tides ... 12", false},
      {EndsInLeadersAndPageNumber, u"Tides 12", false},
      {EndsInLeadersAndPageNumber, u"Tides ..........", false},
      // An index's words, each after a blank: a page, a range of pages, or pages that go on on the next line.
      {EndsInPageNumbers, u" tides 12", true},
      {EndsInPageNumbers, u" tides, 12\u201314", true},
      {EndsInPageNumbers, u" 3, 12,", true},
      {EndsInPageNumbers, u" 12", false},
      {EndsInPageNumbers, u" tides 12a", false},
      {IsPageNumbersAlone, u" 12, 14\u201316", true},
      {IsPageNumbersAlone, u" 12 tides", false},
      {IsPageNumbersAlone, u" ,", false},
  };
  for (size_t index = 0; index < std::size(cases); ++index)
    EXPECT_EQ(cases[index].ends(cases[index].text), cases[index].holds) << "case " << index;
}

}  // namespace
}  // namespace host::tagwright
