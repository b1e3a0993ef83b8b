// The user at the terminal: messages, the progress bar and Ctrl-C.
#pragma once

#include <string_view>

#include "host/viewer/status.h"

namespace host {

/// Writes a message to standard error as one line, behind the program's name.
void Say(std::string_view message);

/// Writes a command's result to standard output. Raises when that fails.
void Print(std::string_view text);

/// Draws or removes the progress bar, when standard error is a terminal.
void ShowProgress(const Progress& progress);

/// From now on the first Ctrl-C, or request to terminate, only asks the work to stop. A second one ends the process.
void CatchInterrupts();
bool WasInterrupted();
/// Raises `kErrCancelled` when the user has asked to stop.
void StopIfInterrupted();

}  // namespace host
