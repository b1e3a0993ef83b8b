// The stops of a sweep along one axis, over stretches that reach across it and points asked about among them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace host::tagwright {

/// Where stops fall together, stretches enter first, points are asked next and stretches leave last, so that a point
/// at the end of a stretch meets it.
enum class SweepStep { kEnter, kAsk, kLeave };

struct SweepStop {
  double at = 0;
  SweepStep step = SweepStep::kEnter;
  size_t index = 0;  ///< Of the stretch, or of the point.
};

/// Collects the stops of a sweep and gives them in its order.
class Sweep {
 public:
  void AddStretch(double from, double to, size_t index) {
    stops_.push_back({from, SweepStep::kEnter, index});
    stops_.push_back({to, SweepStep::kLeave, index});
  }
  /// A stretch whose leaving the sweep learns otherwise.
  void AddEntry(double at, size_t index) { stops_.push_back({at, SweepStep::kEnter, index}); }
  void AddPoint(double at, size_t index) { stops_.push_back({at, SweepStep::kAsk, index}); }

  std::vector<SweepStop> InOrder() && {
    std::ranges::sort(stops_, {}, [](const SweepStop& stop) { return std::pair(stop.at, stop.step); });
    return std::move(stops_);
  }

 private:
  std::vector<SweepStop> stops_;
};

}  // namespace host::tagwright
