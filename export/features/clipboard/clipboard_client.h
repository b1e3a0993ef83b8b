// Copy with formatting: the RTF of a text selection.
#pragma once

#include <cstdint>

#include "sdk/types.h"

/// Puts `RTFTextSelectGetRTFContents` in the place of the host's own entry.
void ReplaceCopyWithFormatting();

/// Takes over the "RTF" items of the context menu and the hover menu.
void _InitClipboardClient();
void _TermClipboardClient();

/// Makes the next request export again, whatever its selection.
void ForgetCopiedText();

/// The length of the RTF for a null `buffer`, else the count copied ahead of a terminator. 0 when there is nothing to
/// copy; -1 when the document has no tags or forbids it, and after a failure. Only the user's cancel is raised. Asking
/// again about the same selection exports nothing.
int32_t RTFTextSelectGetRTFContents(PDTextSelect selection, char* buffer, int32_t size);
