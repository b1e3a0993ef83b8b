#include "host/runtime/live_handles.h"

#include <utility>

namespace host {
namespace {

const HandleCount* gFirstCount = nullptr;

}  // namespace

HandleCount::HandleCount(const char* kind) noexcept : kind_(kind), next_(std::exchange(gFirstCount, this)) {}

std::map<std::string, long> LiveHandles() {
  std::map<std::string, long> live;
  for (const HandleCount* count = gFirstCount; count != nullptr; count = count->next_) {
    if (count->count_ != 0) live[count->kind_] += count->count_;
  }
  return live;
}

}  // namespace host
