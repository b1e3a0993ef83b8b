// Stands in for libFuzzer: gives a target each file of a folder, and beginnings of that file cut at as many places
// apart, so that what a replay costs does not grow with the square of a file's size.
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/fuzz/fuzz_support.h"

namespace {

/// Of each file: the whole of it and the beginnings shorter by a step each.
constexpr size_t kMostBeginnings = 64;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  int replayed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
    std::fprintf(stderr, "%s\n", entry.path().c_str());
    std::ifstream file(entry.path(), std::ios::binary);
    const std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(file), {});
    const size_t step = std::max<size_t>(1, bytes.size() / kMostBeginnings);
    for (size_t size = bytes.size(); size > 0; size -= std::min(size, step)) {
      // A block of its own, so that a read past its end is caught.
      const std::vector<uint8_t> input(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(size));
      LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    ++replayed;
  }
  return replayed > 0 ? 0 : 1;
}
