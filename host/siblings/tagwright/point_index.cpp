/*
 * Builds the search tree in place: order_ holds positions in points_, and the middle of each range
 * is the root of its two halves. AnyWithin computes the same middles and also starts with x, so
 * both have to change together.
 */
#include "host/siblings/tagwright/point_index.h"

#include <algorithm>
#include <numeric>

namespace host::tagwright {

PointIndex::PointIndex(std::vector<Point> points) : points_(std::move(points)), order_(points_.size()) {
  std::iota(order_.begin(), order_.end(), 0);
  Arrange(0, order_.size(), true);
}

std::vector<uint32_t> PointIndex::Within(const Rect& box) const {
  std::vector<uint32_t> found;
  AnyWithin(box, [&](uint32_t index) {
    found.push_back(index);
    return false;
  });
  // The search meets points in the order of the tree, not of their positions.
  std::ranges::sort(found);
  return found;
}

// Seven positions put the root at 3, then arrange 0 to 2 by recursion and 4 to 6 by looping.
void PointIndex::Arrange(size_t first, size_t end, bool acrossX) {
  while (end - first > 1) {
    const auto begin = order_.begin();
    const size_t middle = first + (end - first) / 2;
    std::nth_element(begin + static_cast<ptrdiff_t>(first), begin + static_cast<ptrdiff_t>(middle),
                     begin + static_cast<ptrdiff_t>(end), [&](uint32_t a, uint32_t b) {
                       return acrossX ? points_[a].x < points_[b].x : points_[a].y < points_[b].y;
                     });
    Arrange(first, middle, !acrossX);
    first = middle + 1;
    acrossX = !acrossX;
  }
}

}  // namespace host::tagwright
