// Stands in for libFuzzer: gives a target each file of a folder, and each beginning of that file.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/fuzz/fuzz_support.h"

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
    for (auto end = bytes.end(); end != bytes.begin(); --end) {
      // A block of its own, so that a read past its end is caught.
      const std::vector<uint8_t> input(bytes.begin(), end);
      LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    ++replayed;
  }
  return replayed > 0 ? 0 : 1;
}
