// Reads the bytes of an untrusted binary format, and never outside them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

/// What a `ByteReader` throws in place of reading outside its bytes.
struct ByteRangeError {};

/// A view of bytes with a read position. Numbers are big-endian. It owns nothing.
class ByteReader {
 public:
  ByteReader() = default;
  explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

  size_t size() const { return bytes_.size(); }
  size_t position() const { return position_; }
  size_t remaining() const { return size() - position_; }
  bool AtEnd() const { return remaining() == 0; }
  bool Holds(size_t offset, size_t length) const { return offset <= size() && length <= size() - offset; }

  /// A reader of the bytes from `offset` on.
  ByteReader At(size_t offset) const { return Slice(offset, offset <= size() ? size() - offset : 0); }
  /// A reader of just those bytes.
  ByteReader Slice(size_t offset, size_t length) const {
    if (!Holds(offset, length)) throw ByteRangeError();
    return ByteReader(bytes_.substr(offset, length));
  }

  // These read at the position and advance it.

  std::string_view Bytes(size_t count) {
    const std::string_view bytes = Slice(position_, count).bytes_;
    position_ += count;
    return bytes;
  }
  void Skip(size_t count) { Bytes(count); }

  /// Of a number wider than four bytes, the last four are kept.
  uint32_t Unsigned(size_t width) {
    uint32_t value = 0;
    for (const char byte : Bytes(width)) value = value << 8 | static_cast<uint8_t>(byte);
    return value;
  }
  uint8_t U8() { return static_cast<uint8_t>(Unsigned(1)); }
  uint16_t U16() { return static_cast<uint16_t>(Unsigned(2)); }
  uint32_t U32() { return Unsigned(4); }
  int8_t S8() { return static_cast<int8_t>(U8()); }
  int16_t S16() { return static_cast<int16_t>(U16()); }
  int32_t S32() { return static_cast<int32_t>(U32()); }

 private:
  std::string_view bytes_;
  size_t position_ = 0;
};
