// Writing JPEG files.
#pragma once

#include <string>

#include "host/pdf/drawing.h"

namespace host {

/// The longest side that the format holds.
inline constexpr int32_t kMaxJPEGSide = 65500;

/// The bytes of a baseline JPEG file.
std::string EncodeJPEG(const Bitmap& bitmap);

}  // namespace host
