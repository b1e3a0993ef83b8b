/*
 * Limits a long run of kids to the stretch that touches one page: the first long run that is asked
 * for gathers the page's elements and their ancestors, and later runs reuse that set.
 */
#include "reflow/engine/tables/row_window.h"

#include <algorithm>

#include "reflow/engine/structure/ls_element.h"

namespace {

constexpr size_t kMostKidsReadWhole = 200;
constexpr ptrdiff_t kKidsBefore = 50;

}  // namespace

std::span<const MoxObj> RowWindow::Of(std::span<const MoxObj> kids) {
  if (kids.size() <= kMostKidsReadWhole) return kids;
  if (onPage_.empty()) FindElementsOnPage();
  const auto isOnPage = [&](MoxObj kid) { return onPage_.contains(kid); };
  const auto first = std::ranges::find_if(kids, isOnPage);
  if (first == kids.end()) return kids.first(kKidsBefore);
  // With hits from index 120 to 140 the span covers 70 to 140. `base()` points just past the last
  // hit.
  return {first - std::min(first - kids.begin(), kKidsBefore),
          std::find_if(kids.rbegin(), kids.rend(), isOnPage).base()};
}

void RowWindow::FindElementsOnPage() {
  const bool isArray = MoxIsArray(pageParents_);
  const int32_t count = isArray ? MoxArrayLength(pageParents_) : 1;
  for (int32_t index = 0; index < count; ++index) {
    // An element already met ends the climb, since its ancestors were recorded with it.
    std::optional<MoxObj> element = isArray ? MoxArrayGet(pageParents_, index) : pageParents_;
    while (element && onPage_.emplace(*element, true).second) element = LSElement_GetParent(*element);
  }
}
