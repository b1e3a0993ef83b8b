#include "host/siblings/tagwright/cells.h"

#include <gtest/gtest.h>

#include <vector>

namespace host::tagwright {
namespace {

TEST(Cells, HoldAPointWithinABoxOrBetweenTwoThatReachAcrossIt) {
  struct Case {
    std::vector<Rect> boxes;
    Point point;
    bool held;
  };
  const Case cases[] = {
      {{{0, 0, 10, 10}}, {5, 5}, true},
      {{{0, 0, 10, 10}}, {10, 10}, true},
      // Level with a box that ended before it, with nothing beyond it or only something above it.
      {{{0, 0, 10, 10}}, {20, 5}, false},
      {{{0, 0, 10, 10}, {12, 20, 30, 20}}, {20, 5}, false},
      // Between boxes or rules that reach across it, left and right of it or above and below it.
      {{{0, 0, 10, 10}, {30, 0, 40, 10}}, {20, 5}, true},
      {{{0, 10, 40, 10}, {0, 0, 40, 0}}, {20, 5}, true},
      {{{0, 0, 0, 10}, {40, 0, 40, 10}}, {20, 5}, true},
      {{{0, 10, 40, 10}}, {20, 5}, false},
  };
  for (const auto& [boxes, point, held] : cases) {
    EXPECT_EQ(AreInCells(boxes, std::vector{point}), held) << point.x << "," << point.y;
  }
}

}  // namespace
}  // namespace host::tagwright
