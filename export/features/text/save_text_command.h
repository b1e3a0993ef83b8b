// The menu command that saves the front document as accessible text.
#pragma once

/// Asks for a file, converts, and tells the user of anything that goes wrong.
void AccessSaveTextCommand(void* data);
