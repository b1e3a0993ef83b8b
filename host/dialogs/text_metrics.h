// The size of texts in the one font of the dialogs, all of whose characters are equally wide.
#pragma once

#include <cstdint>
#include <string_view>

namespace host {

inline constexpr int32_t kCharWidth = 7;
inline constexpr int32_t kLineHeight = 16;

/// That of a label on one line. The "&" that marks a mnemonic takes no room.
int32_t LabelWidth(std::u16string_view label);

/// That of `text` when it is broken at its line feeds, and at blanks to fit `width`.
int32_t WrappedHeight(std::u16string_view text, int32_t width);

}  // namespace host
