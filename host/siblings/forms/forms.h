// The forms plug-in: the names and values of interactive fields (ISO 32000-1, 12.7.3).
#pragma once

namespace host {

void ServeForms();

}  // namespace host
