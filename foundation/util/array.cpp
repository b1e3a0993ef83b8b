#include "foundation/util/array.h"

#include <algorithm>
#include <new>
#include <span>

#include "foundation/errors/guard.h"
#include "foundation/memory/host_memory.h"
#include "foundation/text/mi_string.h"

namespace {

constexpr int64_t kCapacityStep = 8;

std::span<ArrayItem> Items(Array array) { return {array->items, static_cast<size_t>(array->count)}; }

/// Grows in steps, and shrinks when less than half is used.
void FitCapacity(Array array, int32_t count) {
  const int64_t wanted = (count / kCapacityStep + 1) * kCapacityStep;
  if (wanted <= array->capacity && wanted > array->capacity / 2) return;
  if (wanted > INT32_MAX) miThrowOutOfMemory();
  array->items = static_cast<ArrayItem*>(KSSureRealloc(array->items, static_cast<size_t>(wanted) * sizeof(ArrayItem)));
  array->capacity = static_cast<int32_t>(wanted);
}

template <typename Value>
int32_t Order(Value a, Value b) {
  if (a == b) return 0;
  return a > b ? -1 : 1;
}

}  // namespace

Array ArrayNew(ArrayPositionProc position) {
  return new (KSSureCalloc(1, sizeof(ArrayRec))) ArrayRec{.position = position};
}

void ArrayDelete(Array array) {
  if (array != nullptr) KSIfNotNullFree(array->items);
  KSIfNotNullFree(array);
}

int32_t ArrayAddItem(Array array, ArrayItem item) {
  const int32_t index =
      array->position != nullptr ? std::clamp(array->position(array, item), 0, array->count) : array->count;
  FitCapacity(array, array->count + 1);
  ++array->count;
  const std::span moved = Items(array).subspan(static_cast<size_t>(index));
  std::shift_right(moved.begin(), moved.end(), 1);
  moved.front() = item;
  return index;
}

void ArrayDeleteItem(Array array, int32_t index) {
  const std::span moved = Items(array).subspan(static_cast<size_t>(index));
  std::shift_left(moved.begin(), moved.end(), 1);
  FitCapacity(array, --array->count);
}

ArrayItem ArrayGetItem(Array array, int32_t index) { return Items(array)[static_cast<size_t>(index)]; }

int32_t ArrayGetCount(Array array) { return array->count; }

int32_t ArrayGetItemIndex(Array array, ArrayItem item) {
  const std::span items = Items(array);
  const auto found = std::find(items.begin(), items.end(), item);
  return found != items.end() ? static_cast<int32_t>(found - items.begin()) : -1;
}

// A Shell sort, which stays within the items even when `compare` is no consistent order.
void ArraySort(Array array, ArrayCompareProc compare, void* data) {
  const std::span items = Items(array);
  for (size_t gap = items.size(); gap > 1;) {
    gap = gap > 4 ? (5 * gap - 1) / 11 : 1;
    for (size_t start = items.size() - gap; start-- > 0;) {
      for (size_t i = start; i + gap < items.size() && compare(data, items[i], items[i + gap]) == -1; i += gap) {
        std::swap(items[i], items[i + gap]);
      }
    }
  }
}

int32_t ArrayCompareUnsignedLongs(void* /*data*/, ArrayItem a, ArrayItem b) {
  return Order(reinterpret_cast<uintptr_t>(a), reinterpret_cast<uintptr_t>(b));
}

int32_t ArrayCompareStrings(void* /*data*/, ArrayItem a, ArrayItem b) {
  return Order(miStrcmp(static_cast<const char*>(a), static_cast<const char*>(b)), 0);
}
