#include "host/runtime/memory.h"

#include <algorithm>
#include <cstdlib>

#include "host/runtime/errors.h"
#include "host/runtime/services.h"
#include "host/runtime/table.h"
#include "sdk/kest_support.h"

namespace host {
namespace {

/// No plug-in has a sound use for more; the size comes from a damaged file.
constexpr size_t kLargestBlock = size_t{1} << 31;

void* Reallocate(void* block, size_t size) {
  return size < kLargestBlock ? std::realloc(block, std::max<size_t>(size, 1)) : nullptr;
}

}  // namespace

char* CopyToBlock(std::string_view bytes) {
  auto* block = static_cast<char*>(KSMalloc(bytes.size() + 2));
  if (block == nullptr) Raise(kErrNoMemory);
  std::fill_n(std::ranges::copy(bytes, block).out, 2, '\0');
  return block;
}

size_t CopyToBuffer(std::string_view bytes, char* buffer, ptrdiff_t size) {
  if (buffer == nullptr || size <= 0) return 0;
  const size_t count = bytes.copy(buffer, size - 1);
  buffer[count] = '\0';
  return count;
}

void ServeMemory() {
  const auto table = Table<KestSupportTable>::Serve();
  table.Bind<KSMalloc>([](size_t size) { return Reallocate(nullptr, size); });
  table.Bind<KSRealloc>(&Reallocate);
  table.Bind<KSFree>([](void* block) { std::free(block); });
}

}  // namespace host
