// The menu command that makes a short accessibility check of the front document.
#pragma once

/// Shows the findings in a dialog. Does nothing without a document.
void QuickAccCheckCommand(void* data);
