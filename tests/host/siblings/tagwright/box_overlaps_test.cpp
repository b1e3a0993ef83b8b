#include "host/siblings/tagwright/box_overlaps.h"

#include <gtest/gtest.h>

#include <vector>

namespace host::tagwright {
namespace {

TEST(BoxOverlaps, MeetWhereTheInsidesMeetOrALineRunsThroughOne) {
  const Rect text = {10, 10, 50, 20};
  struct Case {
    Rect line;
    bool meets;
  };
  const Case cases[] = {
      {{0, 15, 60, 15}, true},    // a level line through it
      {{30, 0, 30, 30}, true},    // an upright one
      {{0, 10, 60, 10}, false},   // along its edge
      {{50, 0, 50, 30}, false},   // along the other edge
      {{0, 21, 60, 22}, false},   // just above it
      {{40, 12, 70, 18}, true},   // a box whose inside meets it
      {{51, 12, 70, 18}, false},  // one beside it
      {{20, 12, 30, 18}, true},   // one within it
  };
  for (const auto& [line, meets] : cases) {
    EXPECT_EQ(AnyOverlap({line}, {text}), meets) << line.x0 << " " << line.y0 << " " << line.x1 << " " << line.y1;
    EXPECT_EQ(AnyOverlap({{100, 100, 101, 101}, line}, {{200, 5, 210, 8}, text}), meets);
  }
  EXPECT_FALSE(AnyOverlap({}, {text}));
}

TEST(BoxOverlaps, FindAMeetingAmongManyLinesBesideText) {
  // Twenty thousand lines between the words of a thousand, and one among them that crosses a word.
  std::vector<Rect> lines;
  std::vector<Rect> words;
  for (int row = 0; row < 1000; ++row) words.push_back({0, 20.0 * row, 10, 20.0 * row + 10});
  for (int line = 0; line < 20000; ++line) {
    const double y = 20.0 * (line % 1000) + 15;
    lines.push_back({-5, y, 15, y});
  }
  EXPECT_FALSE(AnyOverlap(lines, words));
  lines.push_back({5, 9000, 5, 9020});
  EXPECT_TRUE(AnyOverlap(lines, words));
}

}  // namespace
}  // namespace host::tagwright
