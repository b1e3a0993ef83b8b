// The settings of an export: the keys of its cabinet, their values and their defaults.
#pragma once

#include <cstdint>

#include "sdk/types.h"

namespace setting {

inline constexpr const char* kTextLayout = "TextLayout";  ///< A `TextLayout`.
inline constexpr const char* kRetag = "Retag";            ///< Have a tagged document tagged anew.
inline constexpr const char* kIncludeComments = "IncludeComments";
inline constexpr const char* kIncludeImages = "IncludeImages";
inline constexpr const char* kImageFormat = "ImageFormat";   ///< An `ImageFormat`.
inline constexpr const char* kImageColorSpace = "ImageCsp";  ///< An `ImageColorSpace`.
inline constexpr const char* kChangeResolution = "ChangeRes";
inline constexpr const char* kImageResolution = "ImageRes";  ///< An `ImageResolution`.
inline constexpr const char* kUseTagwright = "UseTW";
inline constexpr const char* kRetainColumns = "RetainColumns";
inline constexpr const char* kRetainPageLayout = "RetainPageLayout";
inline constexpr const char* kNeedsTagging = "NeedsTagging";  ///< Written for each run, not by the user.

}  // namespace setting

// A cabinet may hold values beyond those that are named here.

enum class TextLayout : int32_t { kFlowing = 0, kPageLayout = 1 };
enum class ImageFormat : int32_t { kJPEG = 0, kPNG = 1 };
enum class ImageColorSpace : int32_t { kAutomatic = 0, kColor = 1, kGray = 2 };
enum class ImageResolution : int32_t { k72 = 0, k96 = 1, k150 = 2, k300 = 3, k600 = 4 };

/// A new cabinet with the defaults, which the caller destroys.
KSCab GetDefaultSettings();
