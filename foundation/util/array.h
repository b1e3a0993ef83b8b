// A growable array of pointer-sized items in host memory. It does not own what they point to.
#pragma once

#include <cstdint>

#include "sdk/entry.h"

using Array = struct ArrayRec*;
/// A pointer, or a number in the place of one.
using ArrayItem = void*;
/// Returns the index at which `item` is to be inserted.
using ArrayPositionProc = int32_t (*)(Array array, ArrayItem item);
/// Returns -1 when `a` belongs after `b`, 1 when before it, and 0 when they are equal.
using ArrayCompareProc = int32_t (*)(void* data, ArrayItem a, ArrayItem b);

struct ArrayRec {
  int32_t count = 0;
  int32_t capacity = 0;
  ArrayPositionProc position = nullptr;
  ArrayItem* items = nullptr;
};

extern "C" {

/// Without a `position` procedure, items are added at the end.
KX_EXPORT Array ArrayNew(ArrayPositionProc position);
KX_EXPORT void ArrayDelete(Array array);
/// Returns the item's index.
KX_EXPORT int32_t ArrayAddItem(Array array, ArrayItem item);
/// Here and below, `index` lies within the count.
KX_EXPORT void ArrayDeleteItem(Array array, int32_t index);
KX_EXPORT ArrayItem ArrayGetItem(Array array, int32_t index);
KX_EXPORT int32_t ArrayGetCount(Array array);
/// The first index of `item`, or -1.
KX_EXPORT int32_t ArrayGetItemIndex(Array array, ArrayItem item);
/// Not stable.
KX_EXPORT void ArraySort(Array array, ArrayCompareProc compare, void* data);
KX_EXPORT int32_t ArrayCompareUnsignedLongs(void* data, ArrayItem a, ArrayItem b);
KX_EXPORT int32_t ArrayCompareStrings(void* data, ArrayItem a, ArrayItem b);

}  // extern "C"
