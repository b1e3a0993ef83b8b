// Finding the points within a box among many, in about the logarithm of their number.
#pragma once

#include <cstdint>
#include <vector>

#include "host/pdf/geometry.h"

namespace host::tagwright {

/// A tree of points that halves them across x and y in turn. A search visits the halves that the box reaches, so it
/// costs about the root of the number of points, and the points that it finds.
class PointIndex {
 public:
  explicit PointIndex(std::vector<Point> points);

  /// The positions in the given points of those within `box`, edges included, in ascending order.
  std::vector<uint32_t> Within(const Rect& box) const;
  /// Whether a point within `box` passes `test`, which is given its position.
  template <typename Test>
  bool AnyWithin(const Rect& box, const Test& test) const {
    return AnyWithin(box, 0, order_.size(), true, test);
  }
  bool AnyWithin(const Rect& box) const {
    return AnyWithin(box, [](uint32_t) { return true; });
  }

 private:
  void Arrange(size_t first, size_t end, bool acrossX);

  template <typename Test>
  bool AnyWithin(const Rect& box, size_t first, size_t end, bool acrossX, const Test& test) const {
    while (first < end) {
      const size_t middle = first + (end - first) / 2;
      const uint32_t index = order_[middle];
      const Point& point = points_[index];
      if (IsWithin(box, point) && test(index)) return true;
      const double at = acrossX ? point.x : point.y;
      const bool before = (acrossX ? box.x0 : box.y0) <= at;
      const bool after = at <= (acrossX ? box.x1 : box.y1);
      if (before && after && AnyWithin(box, first, middle, !acrossX, test)) return true;
      // The rest of the search goes on in one half.
      if (after) {
        first = middle + 1;
      } else {
        end = middle;
      }
      acrossX = !acrossX;
    }
    return false;
  }

  static bool IsWithin(const Rect& box, const Point& point) {
    return point.x >= box.x0 && point.x <= box.x1 && point.y >= box.y0 && point.y <= box.y1;
  }

  std::vector<Point> points_;
  /// Each range has its middle point at its middle: those before it lie no further along its axis, those after no
  /// nearer.
  std::vector<uint32_t> order_;
};

}  // namespace host::tagwright
