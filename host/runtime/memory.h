// The memory that the host and the plug-ins hand to each other.
#pragma once

#include <cstddef>
#include <string_view>

namespace host {

/// A block from `KSMalloc` with `bytes` and two zero bytes. Raises when memory has run out.
char* CopyToBlock(std::string_view bytes);

/// Copies as much of `bytes` as fits `size` with a terminator, and returns the count copied.
size_t CopyToBuffer(std::string_view bytes, char* buffer, ptrdiff_t size);

}  // namespace host
