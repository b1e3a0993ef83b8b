// An input stream over bytes in memory.
#pragma once

#include <algorithm>
#include <utility>

#include "foundation/memory/containers.h"
#include "reflow/content/streams/istream.h"

class MemoryIStream final : public _t_istream {
 public:
  explicit MemoryIStream(miString bytes) : bytes_(std::move(bytes)) {}

  int32_t Read(std::span<char> buffer) override {
    const size_t count = bytes_.copy(buffer.data(), buffer.size(), position_);
    position_ += count;
    return static_cast<int32_t>(count);
  }

  void Seek(int32_t position) override { position_ = std::min<size_t>(std::max(position, 0), bytes_.size()); }

  int32_t Skip(int32_t count) override {
    const size_t skipped = std::min<size_t>(std::max(count, 0), bytes_.size() - position_);
    position_ += skipped;
    return static_cast<int32_t>(skipped);
  }

 private:
  miString bytes_;
  size_t position_ = 0;
};
