#include "reflow/content/streams/istream.h"

#include <algorithm>
#include <array>

namespace {

int32_t gOpenCount = 0;

}  // namespace

_t_istream::_t_istream() { ++gOpenCount; }

_t_istream::~_t_istream() { --gOpenCount; }

int32_t _t_istream::Skip(int32_t count) { return IStream_ReadIntoVoid(*this, count); }

int _t_istream::GetByte() {
  char byte = 0;
  return Read({&byte, 1}) == 1 ? static_cast<unsigned char>(byte) : kEnd;
}

int32_t IStream_OpenCount() { return gOpenCount; }

int32_t IStream_FullRead(_t_istream& stream, std::span<char> buffer) {
  size_t filled = 0;
  while (filled < buffer.size()) {
    const int32_t count = stream.Read(buffer.subspan(filled));
    if (count == 0) break;
    filled += static_cast<size_t>(count);
  }
  return static_cast<int32_t>(filled);
}

miString IStream_ReadAll(_t_istream& stream) {
  miString bytes;
  std::array<char, 4096> block;
  while (const int32_t count = stream.Read(block)) bytes.append(block.data(), static_cast<size_t>(count));
  return bytes;
}

int32_t IStream_ReadIntoVoid(_t_istream& stream, int32_t count) {
  std::array<char, 1024> discarded;
  int32_t done = 0;
  while (done < count) {
    const int32_t read = stream.Read(std::span(discarded).first(std::min<size_t>(discarded.size(), count - done)));
    if (read == 0) break;
    done += read;
  }
  return done;
}
