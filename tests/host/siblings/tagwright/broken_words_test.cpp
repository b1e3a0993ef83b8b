/*
 * Checks when a hyphen at a line's end counts as added by the line breaker, using "valley-" and
 * "wide" with a third line as evidence.
 */
#include "host/siblings/tagwright/broken_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace host::tagwright {
namespace {

TEST(BrokenWords, TakeAwayTheHyphenThatOnlyTheLineBreakerPutThere) {
  struct Case {
    const char* what;
    std::u16string elsewhere;  ///< A line of the page besides the two.
    WordBreaking breaking;
    bool added;
  };
  // The third line decides: a spelling with the hyphen keeps it, whatever the quotes, capitals or
  // hyphen character, and a whole spelling takes it away. Without evidence, kAnyWord takes the
  // hyphen as added and kAtOwnHyphens takes it as the word's own.
  const Case cases[] = {
      {"a word that the page shows no more", u"The mill stands by the weir.", WordBreaking::kAnyWord, true},
      {"a word that the page spells with its hyphen", u"The valley-wide map.", WordBreaking::kAnyWord, false},
      {"the same in quotes and in capitals", u"A \u201CValley\u2010Wide\u201D map.", WordBreaking::kAnyWord, false},
      {"a word of a page that a browser set", u"The mill stands by the weir.", WordBreaking::kAtOwnHyphens, false},
      {"a word that the page spells whole", u"The valleywide map.", WordBreaking::kAtOwnHyphens, true},
  };
  for (const Case& test : cases) {
    const std::vector<std::vector<Line>> columns = {
        {Line{.text = u"The gauges of the valley-"}, Line{.text = u"wide network."}, Line{.text = test.elsewhere}}};
    const Spellings spellings(columns, test.breaking);
    EXPECT_EQ(spellings.IsAddedHyphen(columns[0][0], columns[0][1]), test.added) << test.what;
  }
}

}  // namespace
}  // namespace host::tagwright
