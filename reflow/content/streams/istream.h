// The input streams through which page content is read and rewritten.
#pragma once

#include <cstdint>
#include <span>

#include "foundation/memory/containers.h"

/// Bytes that can be read again from any position. Destroying a stream closes it.
class _t_istream : public CmiAlloc {
 public:
  static constexpr int kEnd = -1;

  _t_istream();
  _t_istream(const _t_istream&) = delete;
  _t_istream& operator=(const _t_istream&) = delete;
  virtual ~_t_istream();

  /// Fills the start of `buffer` and returns the count, which is 0 only at the end.
  virtual int32_t Read(std::span<char> buffer) = 0;
  /// Positions count from 0. One beyond the end is the end.
  virtual void Seek(int32_t position) = 0;
  /// Passes over up to `count` bytes, and returns how many there were.
  virtual int32_t Skip(int32_t count);
  /// The next byte, or `kEnd`.
  int GetByte();
};

/// The number of streams that are open in the process.
int32_t IStream_OpenCount();
/// Reads until `buffer` is full or the stream ends, and returns the count.
int32_t IStream_FullRead(_t_istream& stream, std::span<char> buffer);
/// The bytes from the present position to the end.
miString IStream_ReadAll(_t_istream& stream);
/// Reads and discards up to `count` bytes, and returns how many there were.
int32_t IStream_ReadIntoVoid(_t_istream& stream, int32_t count);
