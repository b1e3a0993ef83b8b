// The settings as the user is shown them.
#pragma once

#include "export/features/settings/settings.h"

/// The last resolution that a cabinet may hold, which stands for none.
inline constexpr ImageResolution kNoDownsampling{5};

struct SettingValues {
  explicit SettingValues(KSCab settings) { SetValuesFromCab(settings); }

  /// What is absent or out of range reads as its default.
  void SetValuesFromCab(KSCab settings);

  TextLayout textLayout{};
  bool retag = false;
  bool includeComments = false;
  bool includeImages = false;
  ImageFormat imageFormat{};
  ImageColorSpace colorSpace{};
  bool changeResolution = false;
  ImageResolution resolution{};
  bool useTagwright = false;
  bool retainColumns = false;
  bool retainPageLayout = false;
};
