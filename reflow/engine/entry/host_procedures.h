// What the viewer asks of Reflow, and the notifications that it sends.
#pragma once

#include "sdk/types.h"

/// False without tags or a way to infer them, when the host forbids it, and while a refused page is in view.
bool CanReflowDoc(PDDoc doc);
/// Whether a page in view was refused.
bool FailedToReflowBefore(PDDoc doc);
/// True when the page got new content. No error leaves it.
bool ReflowPageToWidth(PDPage page, KSFixed width);
/// False when no page was reflowed, or when any could not be restored.
bool UnreflowDoc(PDDoc doc);

/// Hands the viewer the procedures above, and asks for its notifications.
void RegisterHostProcedures();
