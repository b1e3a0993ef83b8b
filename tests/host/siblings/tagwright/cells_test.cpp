/*
 * Checks two questions about ruled and shaded tables: whether points lie in cells, and which boxes
 * merely stand within a cell instead of being one. Both tests run tables of small layouts through
 * one call each. For the second, the lines given are the rules of the case plus the four edges of
 * every box, so a layout needs to list only its boxes and the rules that no box draws.
 */
#include "host/siblings/tagwright/cells.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace host::tagwright {
namespace {

TEST(Cells, HoldAPointWithinABoxOrBetweenTwoThatReachAcrossIt) {
  struct Case {
    std::vector<Rect> boxes;
    Point point;
    bool held;
  };
  // Edges belong to the box, so its corner (10, 10) is held. Outside the boxes a point needs one
  // on both sides that spans it: at (20, 5), rules at heights 0 and 10 hold it, but the one at 10
  // alone does not. A rule is a box without height or width.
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

TEST(Cells, HoldABoxThatStandsWithinOneWithRoomOnASide) {
  struct Case {
    const char* name;
    std::vector<Rect> boxes;  ///< Each draws its own edges.
    std::vector<RuledLine> rules;
    std::vector<bool> within;
    std::vector<bool> holdText;  ///< Of each box; none where it is empty.
  };
  // A cell ruled from (0, 0) to (100, 20).
  const std::vector<RuledLine> cell = {{true, 0, 0, 100}, {true, 20, 0, 100}, {false, 0, 0, 20}, {false, 100, 0, 20}};
  std::vector<RuledLine> open = cell;
  // The right-hand rule is the last of the cell, so this opens the cell at x 100.
  open.pop_back();
  std::vector<RuledLine> crossed = cell;
  // A level rule at height 10 cuts through a box that reaches from 1 to 19.
  crossed.push_back({true, 10, 0, 100});
  // The word's box leaves 10 free on its left and 60 on its right, so it stands within the cell,
  // while shading from 1 to 99 nearly fills it and does not. Text can turn the answer: the boxes
  // from 30 to 50 and 50 to 70 stand within the cell when empty, but are cells of their own when
  // each holds text.
  const Case cases[] = {
      {"a word boxed between the rules above and below it", {{10, 1, 40, 19}}, cell, {true}},
      {"the shading of the whole cell", {{1, 1, 99, 19}}, cell, {false}},
      {"a band across the top of the cell", {{1, 10, 99, 19}}, cell, {false}},
      {"cells that each draw their own edges", {{0, 0, 50, 20}, {50, 0, 100, 20}}, cell, {false, false}},
      {"boxes side by side with room between them", {{10, 1, 40, 19}, {60, 1, 90, 19}}, cell, {false, false}},
      {"a box within a shaded box that it touches", {{0, 0, 100, 20}, {10, 2, 40, 20}}, {}, {false, true}},
      {"a box at the cell's edge that holds another", {{0, 5, 40, 15}, {5, 7, 20, 13}}, cell, {true, true}},
      {"boxes that touch side by side on the rule under them", {{30, 0, 50, 12}, {50, 0, 70, 12}}, cell, {true, true}},
      {"a row of shading across the cell, one box for each of its cells, the last holding text",
       {{0, 5, 50, 15}, {50, 5, 100, 15}},
       cell,
       {false, false},
       {false, true}},
      {"shaded cells side by side that each hold text",
       {{30, 0, 50, 12}, {50, 0, 70, 12}},
       cell,
       {false, false},
       {true, true}},
      {"boxes that touch across and up, as cells of their own",
       {{10, 2, 30, 10}, {30, 2, 50, 10}, {10, 10, 30, 18}, {30, 10, 50, 18}},
       cell,
       {false, false, false, false}},
      {"a box in a cell open on its right", {{10, 1, 40, 19}}, open, {false}},
      {"a box that a rule runs through", {{10, 1, 40, 19}}, crossed, {false}},
  };
  for (const Case& shown : cases) {
    std::vector<RuledLine> lines = shown.rules;
    for (uint32_t index = 0; index < shown.boxes.size(); ++index) {
      const Rect& box = shown.boxes[index];
      // The index ties an edge to the box that draws it; the rules of the cell are given without
      // one.
      lines.insert(lines.end(), {{true, box.y0, box.x0, box.x1, index},
                                 {true, box.y1, box.x0, box.x1, index},
                                 {false, box.x0, box.y0, box.y1, index},
                                 {false, box.x1, box.y0, box.y1, index}});
    }
    std::vector<bool> holdText = shown.holdText;
    // Boxes that a case says nothing about are filled in as holding no text.
    holdText.resize(shown.boxes.size());
    EXPECT_EQ(StandWithinCells(shown.boxes, holdText, lines, 3), shown.within) << shown.name;
  }
}

}  // namespace
}  // namespace host::tagwright
