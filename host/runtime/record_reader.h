// Reads the host's own binary formats.
#pragma once

#include <bit>
#include <cstring>
#include <string_view>
#include <vector>

#include "host/runtime/errors.h"

namespace host {

static_assert(std::endian::native == std::endian::little, "Numbers are stored as this machine has them.");

/// Reads little-endian numbers and runs of bytes, and never beyond the end. It owns nothing.
class RecordReader {
 public:
  /// `complaint` is the message of the error that damaged bytes raise.
  RecordReader(std::string_view bytes, const char* complaint) : rest_(bytes), complaint_(complaint) {}

  void Require(bool isSound) const {
    if (!isSound) Fail(complaint_);
  }

  std::string_view Bytes(size_t count) {
    Require(count <= rest_.size());
    const std::string_view bytes = rest_.substr(0, count);
    rest_.remove_prefix(count);
    return bytes;
  }

  /// A 32-bit length, and that many bytes.
  std::string_view Field() { return Bytes(Read<uint32_t>()); }

  template <typename Number>
  Number Read() {
    Number number{};
    std::memcpy(&number, Bytes(sizeof(number)).data(), sizeof(number));
    return number;
  }

  template <typename Number>
  std::vector<Number> ReadMany(size_t count) {
    std::vector<Number> numbers;
    while (numbers.size() < count) numbers.push_back(Read<Number>());
    return numbers;
  }

 private:
  std::string_view rest_;
  const char* complaint_;
};

}  // namespace host
