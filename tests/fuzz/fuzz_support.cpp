/*
 * Connects libFuzzer's entry point to the target's FuzzOne, and serves input in pieces to the
 * readers.
 */
#include "tests/fuzz/fuzz_support.h"

#include "foundation/errors/guard.h"
#include "host/runtime/host.h"

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Static, so the runtime starts with the first input and serves the later ones too.
  static const host::Host runtime;
  miTry([&] { FuzzOne({reinterpret_cast<const char*>(data), size}); });
  return 0;
}

StmReadProc ReadFrom(std::string_view input) {
  // The view shrinks with each call, and at its end the count is 0.
  return [input](std::span<char> buffer) mutable {
    const size_t count = input.copy(buffer.data(), buffer.size());
    input.remove_prefix(count);
    return static_cast<int32_t>(count);
  };
}
