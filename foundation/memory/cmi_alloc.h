// The plug-ins' own memory, which comes zero-filled from the host.
#pragma once

#include <cstddef>

/// The base of every class that is created on the heap.
class CmiAlloc {
 public:
  /// Null when the size exceeds 32 bits or the host has no memory.
  static void* Cmi_calloc(size_t count, size_t size);
  /// Never null: it throws `std::bad_alloc` in Ruvelo, and raises `kErrNoMemory` in Reflow.
  static void* Cmi_sure_calloc(size_t count, size_t size);
  static void Cmi_free(void* block) noexcept;

  static void* operator new(size_t size) { return Cmi_sure_calloc(size, 1); }
  static void* operator new(size_t /*size*/, void* place) noexcept { return place; }
  static void operator delete(void* block) noexcept { Cmi_free(block); }

  bool operator==(const CmiAlloc&) const = default;
};

/// The same memory, for containers.
template <typename T>
struct CmiAllocator {
  using value_type = T;

  constexpr CmiAllocator() = default;
  template <typename Other>
  constexpr CmiAllocator(const CmiAllocator<Other>& /*other*/) noexcept {}  // NOLINT(google-explicit-constructor)

  // NOLINTNEXTLINE(bugprone-sizeof-expression): T may well be a pointer.
  T* allocate(size_t count) { return static_cast<T*>(CmiAlloc::Cmi_sure_calloc(count, sizeof(T))); }
  void deallocate(T* block, size_t /*count*/) noexcept { CmiAlloc::Cmi_free(block); }

  bool operator==(const CmiAllocator&) const = default;
};
