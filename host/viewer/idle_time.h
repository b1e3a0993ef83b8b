// The moments at which the viewer has nothing else to do.
#pragma once

namespace host {

/// Calls every idle procedure once, whatever its period. The viewer also idles before it unloads a plug-in.
void Idle();

}  // namespace host
