// The table of the plug-in Pixwend, which turns an image or an area of a page into a file.
//
// The request is a cabinet: "Image" (a pointer of the type "PDEImage"), or "Page" ("PDPage") and "Rect"
// ("KSFixedRect *", in the space of `PDPageGetDefaultMatrix`); "OutputFile" (a path); "ColorSpace"; and "Resolution" in
// dots per inch, or -1. On success it gains "ImageInfo", a cabinet with "Width" and "Height" in pixels.
#pragma once

#include "sdk/entry.h"
#include "sdk/types.h"

KX_DECLARE_TABLE(Pixwend, "TRVN_Pixwend", 0x40000, 4);

inline constexpr int32_t kPixwendColor = 2;
inline constexpr int32_t kPixwendGray = 3;

inline constexpr Entry<PixwendTable, 2, KSBool(KSCab request, uint32_t flags)> PixwendWriteJPEG;
inline constexpr Entry<PixwendTable, 4, KSBool(KSCab request, uint32_t flags)> PixwendWritePNG;
