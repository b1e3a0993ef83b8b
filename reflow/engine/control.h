// What a reflow is asked to do, and the metrics that it lays a page out with.
#pragma once

#include <cstdint>

#include "sdk/types.h"

struct ReflowTemplate_vcfdew {
  KSFixedRect margins;         ///< Each is capped at a tenth of the width.
  KSFixed topArtifactGap = 0;  ///< Between the artifacts at the top of a page and its first real content.
  KSFixed artifactGap = 0;     ///< Above the first artifact that is attached to the bottom.
};

// The bits of a document's /MarkInfo /LetterspaceFlags: which of its spacing survives a reflow.
inline constexpr uint16_t kKeepCharSpacing = 1;
inline constexpr uint16_t kKeepAdjustmentAfterSpace = 2;
inline constexpr uint16_t kKeepAdjustmentAfterOther = 4;

struct ReflowControl_vcxfdsrewfds {
  KSAtom clientID = kNoAtom;  ///< Who made the reflow.
  int32_t clientNumber = 0;   ///< Which of that client's reflows it is.
  KSFixed width = 0;
  const ReflowTemplate_vcfdew* reflowTemplate = nullptr;
  // The percentages of the column's width that an indent may grow to.
  KSFixed startMarginPercent = 0;
  KSFixed endMarginPercent = 0;
  uint16_t intercharFlags = 0;
};
