#include "host/siblings/tagwright/box_overlaps.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace host::tagwright {
namespace {

/// The places along one axis, each coordinate of the boxes at an even place and the stretch between two at the odd one
/// between them, so that the inside of a box and a box without extent are both runs of places.
class Places {
 public:
  explicit Places(std::vector<double> coordinates) : coordinates_(std::move(coordinates)) {
    std::ranges::sort(coordinates_);
    coordinates_.erase(std::ranges::unique(coordinates_).begin(), coordinates_.end());
  }

  size_t Count() const { return 2 * coordinates_.size(); }

  /// The first and last place of the stretch from `from` to `to`: its inside, or its one place where it has no extent.
  /// An empty run, first after last, for a stretch whose inside holds no place.
  std::pair<ptrdiff_t, ptrdiff_t> RunOf(double from, double to) const {
    const ptrdiff_t first = 2 * IndexOf(from);
    const ptrdiff_t last = 2 * IndexOf(to);
    return from == to ? std::pair(first, first) : std::pair(first + 1, last - 1);
  }

 private:
  ptrdiff_t IndexOf(double coordinate) const {
    return std::ranges::lower_bound(coordinates_, coordinate) - coordinates_.begin();
  }

  std::vector<double> coordinates_;
};

/// Counts over runs of places, added to and taken from, and whether a run holds a place with a count.
class RunCounts {
 public:
  explicit RunCounts(size_t count) : size_(std::max<size_t>(count, 1)), most_(4 * size_), added_(4 * size_) {}

  void Add(std::pair<ptrdiff_t, ptrdiff_t> run, int32_t amount) { Add(1, 0, Last(), run, amount); }
  bool AnyIn(std::pair<ptrdiff_t, ptrdiff_t> run) const { return Most(1, 0, Last(), run) > 0; }

 private:
  ptrdiff_t Last() const { return static_cast<ptrdiff_t>(size_) - 1; }

  void Add(size_t node, ptrdiff_t from, ptrdiff_t to, std::pair<ptrdiff_t, ptrdiff_t> run, int32_t amount) {
    if (run.second < from || to < run.first) return;
    if (run.first <= from && to <= run.second) {
      added_[node] += amount;
      most_[node] += amount;
      return;
    }
    const ptrdiff_t middle = from + (to - from) / 2;
    Add(2 * node, from, middle, run, amount);
    Add(2 * node + 1, middle + 1, to, run, amount);
    most_[node] = added_[node] + std::max(most_[2 * node], most_[2 * node + 1]);
  }

  int32_t Most(size_t node, ptrdiff_t from, ptrdiff_t to, std::pair<ptrdiff_t, ptrdiff_t> run) const {
    if (run.second < from || to < run.first) return 0;
    if (run.first <= from && to <= run.second) return most_[node];
    const ptrdiff_t middle = from + (to - from) / 2;
    return added_[node] + std::max(Most(2 * node, from, middle, run), Most(2 * node + 1, middle + 1, to, run));
  }

  size_t size_;
  std::vector<int32_t> most_;   ///< Of each node, the largest count of a place below it.
  std::vector<int32_t> added_;  ///< To every place below the node.
};

}  // namespace

bool AnyOverlap(const std::vector<Rect>& some, const std::vector<Rect>& others) {
  if (some.empty() || others.empty()) return false;
  std::vector<double> xs;
  std::vector<double> ys;
  for (const std::vector<Rect>* boxes : {&some, &others}) {
    for (const Rect& box : *boxes) {
      xs.insert(xs.end(), {box.x0, box.x1});
      ys.insert(ys.end(), {box.y0, box.y1});
    }
  }
  const Places across(std::move(xs));
  const Places up(std::move(ys));
  // A sweep across the places of x: a box comes in at the first place of its run and goes after the last. Each set
  // keeps the runs up of those in it, and a box that comes in looks among those of the other set.
  struct Event {
    ptrdiff_t place = 0;
    bool leaves = false;
    bool ofSome = false;
    std::pair<ptrdiff_t, ptrdiff_t> run;
  };
  std::vector<Event> events;
  for (const std::vector<Rect>* boxes : {&some, &others}) {
    for (const Rect& box : *boxes) {
      const auto [first, last] = across.RunOf(box.x0, box.x1);
      const auto run = up.RunOf(box.y0, box.y1);
      if (first > last || run.first > run.second) continue;
      events.push_back({first, false, boxes == &some, run});
      events.push_back({last, true, boxes == &some, run});
    }
  }
  std::ranges::sort(events, {}, [](const Event& event) { return std::pair(event.place, event.leaves); });
  RunCounts ofSome(up.Count());
  RunCounts ofOthers(up.Count());
  for (const Event& event : events) {
    RunCounts& own = event.ofSome ? ofSome : ofOthers;
    if (event.leaves) {
      own.Add(event.run, -1);
      continue;
    }
    if ((event.ofSome ? ofOthers : ofSome).AnyIn(event.run)) return true;
    own.Add(event.run, 1);
  }
  return false;
}

}  // namespace host::tagwright
