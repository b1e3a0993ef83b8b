#include "host/siblings/tagwright/page_numbers.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace host::tagwright
