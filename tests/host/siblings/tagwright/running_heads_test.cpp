#include "host/siblings/tagwright/running_heads.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace host::tagwright {
namespace {

/// A line at the top of a page, `pagesOn` from the page that is judged.
MarginLine Head(std::u16string_view text, int32_t pagesOn = 0) {
  return {.top = true, .baseline = 800, .size = 10, .text = MaskNumbers(text), .pagesOn = pagesOn};
}

TEST(RunningHeads, RunOverTheMostPagesOfTheirStretch) {
  struct Case {
    const char* what;
    std::u16string line;
    std::vector<MarginLine> nearby;
    bool runs;
  };
  const Case cases[] = {
      {"a head beside its own",
       u"Tides 12",
       {Head(u"Tides 10", -2), Head(u"Tides 11", -1), Head(u"Tides 13", 1)},
       true},
      // A verso's head reads otherwise than a recto's, but carries the page's number as it steps.
      {"a recto's head beside versos",
       u"Wind 13",
       {Head(u"11 Weather", -2), Head(u"12 Weather", -1), Head(u"Wind 15", 2), Head(u"14 Weather", 1)},
       true},
      // The page that opens a chapter shows no head where the others stand.
      {"a head after a chapter's opening", u"Wind 11", {Head(u"Tides 9", -2), Head(u"Wind 12", 1)}, true},
      {"a head of words alone", u"Weather", {Head(u"Tides", -2), Head(u"Weather", -1), Head(u"Rain", 1)}, true},
      {"a title numbered as a few slides around it",
       u"Options (1)",
       {Head(u"Harbour", -2), Head(u"Boats", -1), Head(u"Options (2)", 1), Head(u"Options (3)", 2)},
       false},
      {"the middle one of them",
       u"Options (2)",
       {Head(u"Boats", -2), Head(u"Options (1)", -1), Head(u"Options (3)", 1), Head(u"Crews", 2)},
       false},
      {"a line that runs on with none", u"Tides 12", {Head(u"Rain 10", -2), Head(u"Tides 14", 1)}, false},
  };
  for (const Case& test : cases) EXPECT_EQ(RunsOver(Head(test.line), test.nearby), test.runs) << test.what;
}

}  // namespace
}  // namespace host::tagwright
