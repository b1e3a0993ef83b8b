// The server of the table that Reflow offers to other plug-ins.
#pragma once

/// Makes the server. The table itself is built when it is first asked for. False when the host refuses.
bool SetupReflowHFT();
/// Whether the server stands, and nothing has gone wrong with it or its table.
bool IsReflowHFTSound();
