// The failures of the font library.
#pragma once

#include <cstdint>
#include <utility>

#include "foundation/errors/guard.h"

/// The library's entries report these and never raise.
enum class FontError : int32_t {
  kNone = 0,
  kInvalid = -1,          ///< No context, a font that is no dictionary, or an empty Unicode value.
  kBadArgument = -2,      ///< Also a kind of font, a box or an encoding that cannot be used.
  kMalformed = -3,        ///< A required entry is missing or malformed, or asks for endless work.
  kNoDescriptor = -4,     ///< A font with metrics of its own lacks /FontDescriptor.
  kBadMatrix = -6,        ///< A Type 3 /FontMatrix that is not six numbers.
  kNoMemory = -11,        ///< Also a Type 3 font without /CharProcs.
  kHostError = -12,       ///< The host raised an error.
  kNoRoom = -13,          ///< A Unicode value is too long, or no code is free.
  kCodeOutOfRange = -14,  ///< The font does not define the code.
  kWrongFontKind = -15,   ///< The font cannot be given further codes.
  kCMapNotFound = -16,
};

/// Thrown by a step of loading a font. It never leaves the library.
struct FontFailure {
  FontError error = FontError::kNone;
};

/// Runs `work` and tells how it failed by a `FontFailure`. A host error passes on.
template <typename Work>
FontError CatchFontFailure(Work&& work) {
  try {
    std::forward<Work>(work)();
    return FontError::kNone;
  } catch (const FontFailure& failure) {
    return failure.error;
  }
}

/// Runs `work` and tells how it failed, whether by a `FontFailure` or by a host error.
template <typename Work>
FontError CatchFontError(Work&& work) {
  FontError failure = FontError::kNone;
  const KSErrorCode raised = miTry([&] { failure = CatchFontFailure(std::forward<Work>(work)); });
  if (raised == 0) return failure;
  return raised == kErrNoMemory ? FontError::kNoMemory : FontError::kHostError;
}
