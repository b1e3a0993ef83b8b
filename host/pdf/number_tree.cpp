/*
 * Walks the tree depth first with its own stack instead of recursion, reading pairs and kids of a
 * node alike, and skips a kid only when both its limits are numbers that exclude the key.
 */
#include "host/pdf/number_tree.h"

#include <ranges>
#include <unordered_set>
#include <vector>

namespace host {
namespace {

bool MayHold(Object node, int32_t key) {
  const Object low = node.Get("Limits").At(0);
  const Object high = node.Get("Limits").At(1);
  return !low.IsNumber() || !high.IsNumber() || (low.AsInteger() <= key && key <= high.AsInteger());
}

Object FindInLeaf(Object pairs, int32_t key) {
  const auto indexes = std::views::iota(0, pairs.Size() / 2);
  const auto keyAt = [&](int32_t index) { return pairs.At(2 * index).AsInteger(); };
  auto found = std::ranges::lower_bound(indexes, key, {}, keyAt);
  // Keys out of order can mislead the binary search, so a miss is checked by a full scan: with
  // keys 5, 1, 9, key 1 is at index 1 and its value at element 3.
  if (found == indexes.end() || keyAt(*found) != key) found = std::ranges::find(indexes, key, keyAt);
  return found != indexes.end() ? pairs.At(2 * *found + 1) : Object();
}

}  // namespace

Object FindInNumberTree(Object root, int32_t key) {
  std::vector<Object> pending{root};
  std::unordered_set<uint64_t> visited;
  while (!pending.empty()) {
    const Object node = pending.back();
    pending.pop_back();
    if (!visited.insert(node.Id()).second) continue;
    if (const Object value = FindInLeaf(node.Get("Nums"), key); !value.IsNull()) return value;
    for (const Object kid : node.Get("Kids").Elements()) {
      if (MayHold(kid, key)) pending.push_back(kid);
    }
  }
  return {};
}

}  // namespace host
