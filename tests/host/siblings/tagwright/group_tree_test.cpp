/*
 * Checks that groups can be put into a layout's flat list, where a parent is an index, without
 * breaking the links. InsertGroups moves the later groups up and has to renumber parents and the
 * blocks' groups to match.
 */
#include "host/siblings/tagwright/group_tree.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace host::tagwright {
namespace {

using testing::ElementsAre;

/// Each group as its type and its parent's index.
std::vector<std::string> Tree(const Layout& layout) {
  std::vector<std::string> tree;
  for (const Group& group : layout.groups) tree.push_back(std::string(group.type) + "<" + std::to_string(group.parent));
  return tree;
}

TEST(GroupTree, InsertsListsInACellAndBetweenTablesInReadingOrder) {
  // A table of two cells, the second empty, then a second table; a block in the first cell and one after each table.
  Layout layout{.blocks = {{.group = 2}, {}, {.group = 5}, {}},
                .groups = {{.type = "Table"},
                           {.type = "TR", .parent = 0},
                           {.type = "TD", .parent = 1},
                           {.type = "TD", .parent = 1},
                           {.type = "Table"},
                           {.type = "TR", .parent = 4}}};
  // The end is one past the last descendant: the first table covers 0 to 3.
  EXPECT_EQ(SubtreeEnd(layout.groups, 0), 4);
  EXPECT_EQ(SubtreeEnd(layout.groups, 2), 3);
  const std::vector<Group> list = {{.type = "L"}, {.type = "LI", .parent = 0}, {.type = "LBody", .parent = 1}};
  // Places and outer parents are indexes from before any insertion, while parents inside the list
  // count from its own start.
  const Insertion insertions[] = {{.at = 3, .parent = 2, .groups = list},
                                  {.at = 4, .groups = list},
                                  {.at = 6, .groups = list},
                                  {.at = 4, .groups = {{.type = "Figure"}}}};
  // The answers are the new starts in the order asked. The figure, also at 4, goes after the list
  // there: 4 + 3 + 3 is 10.
  EXPECT_THAT(InsertGroups(layout, insertions), ElementsAre(3, 7, 13, 10));
  EXPECT_THAT(Tree(layout), ElementsAre("Table<-1", "TR<0", "TD<1", "L<2", "LI<3", "LBody<4", "TD<1", "L<-1", "LI<7",
                                        "LBody<8", "Figure<-1", "Table<-1", "TR<11", "L<-1", "LI<13", "LBody<14"));
  EXPECT_EQ(layout.blocks[0].group, 2);
  EXPECT_EQ(layout.blocks[1].group, kNoGroup);
  // Seven groups went in before the old group 5: two lists of three and the figure.
  EXPECT_EQ(layout.blocks[2].group, 12);
}

}  // namespace
}  // namespace host::tagwright
