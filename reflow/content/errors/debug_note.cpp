#include "reflow/content/errors/debug_note.h"

#include <cstdio>

#include "sdk/feat.h"
#include "sdk/kest_support.h"
#include "sdk/kest_view.h"

void DebugKVAlertNote(const char* text) {
  if (gFeatHFT != nullptr && FeatDebugNotesEnabled()) KVAlertNote(text);
}

void DebugKVAlertNoteForErrorCode(KSErrorCode code) {
  // Nothing is allocated here, since the error may be that memory has run out.
  constexpr char kPrefix[] = "Reflow error:  ";
  char buffer[200] = {};
  const char* reason = KSGetErrorString(code, buffer, sizeof buffer);
  char note[sizeof kPrefix + sizeof buffer];
  std::snprintf(note, sizeof note, "%s%s", kPrefix, reason != nullptr ? reason : "<unknown>");
  DebugKVAlertNote(note);
}
