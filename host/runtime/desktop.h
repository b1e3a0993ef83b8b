// The table "Unix", as a host without a desktop answers it.
#pragma once

namespace host {

void ServeDesktop();

}  // namespace host
