#include "export/features/settings/setting_values.h"

#include "sdk/ks_extra.h"

namespace {

template <typename Choice>
Choice GetChoice(KSCab settings, const char* key, Choice last, Choice fallback) {
  const int32_t value = KSCabGetInt(settings, key, -1);
  return value >= 0 && Choice{value} <= last ? Choice{value} : fallback;
}

}  // namespace

void SettingValues::SetValuesFromCab(KSCab settings) {
  textLayout = GetChoice(settings, setting::kTextLayout, TextLayout::kPageLayout, TextLayout::kFlowing);
  retag = KSCabGetBool(settings, setting::kRetag, true);
  includeComments = KSCabGetBool(settings, setting::kIncludeComments, true);
  includeImages = KSCabGetBool(settings, setting::kIncludeImages, true);
  imageFormat = GetChoice(settings, setting::kImageFormat, ImageFormat::kPNG, ImageFormat::kJPEG);
  colorSpace = GetChoice(settings, setting::kImageColorSpace, ImageColorSpace::kGray, ImageColorSpace::kAutomatic);
  changeResolution = KSCabGetBool(settings, setting::kChangeResolution, false);
  resolution = GetChoice(settings, setting::kImageResolution, kNoDownsampling, ImageResolution::k150);
  useTagwright = KSCabGetBool(settings, setting::kUseTagwright, false);
  retainColumns = KSCabGetBool(settings, setting::kRetainColumns, true);
  retainPageLayout = KSCabGetBool(settings, setting::kRetainPageLayout, false);
}
