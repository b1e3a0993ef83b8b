#include "export/features/settings/settings.h"

#include "foundation/holders.h"

KSCab GetDefaultSettings() {
  ScopedCab settings(KSCabNew());
  if (settings == nullptr) miRaise(kErrNoMemory);
  const auto putInt = [&](const char* key, auto value) {
    KSCabPutInt(settings.get(), key, static_cast<int32_t>(value));
  };
  const auto putBool = [&](const char* key, bool value) { KSCabPutBool(settings.get(), key, value); };

  putInt(setting::kTextLayout, TextLayout::kFlowing);
  putInt(setting::kRetag, true);
  putBool(setting::kIncludeComments, true);
  putBool(setting::kIncludeImages, true);
  putInt(setting::kImageFormat, ImageFormat::kJPEG);
  putInt(setting::kImageColorSpace, ImageColorSpace::kAutomatic);
  putBool(setting::kChangeResolution, false);
  putInt(setting::kImageResolution, ImageResolution::k150);
  putBool(setting::kUseTagwright, false);
  putBool(setting::kRetainColumns, true);
  putBool(setting::kRetainPageLayout, false);
  return settings.release();
}
