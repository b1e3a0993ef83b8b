// Why a page is left as it was, told to the person who asked for the reflow.
#pragma once

#include <string>

namespace host {

/// The plug-in tells why it refuses a page in notes meant for its developers. This says it in words that a reader
/// understands. A reason that is in words already, and one that is unknown, stays as it is.
std::string InPlainWords(const std::string& reason);

}  // namespace host
