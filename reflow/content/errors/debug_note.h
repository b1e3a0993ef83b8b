// Diagnostic texts, which the viewer shows only while the host asks for them.
#pragma once

#include "sdk/types.h"

void DebugKVAlertNote(const char* text);
/// Shows the host's text for `code`.
void DebugKVAlertNoteForErrorCode(KSErrorCode code);
