// The ids by which code names the texts of the plug-in's string dictionaries.
#pragma once

#include <cstdint>

/// Each id is spelled like its key. The list is the plug-in's own, from its policy folder.
enum StrIDS : int16_t {
#define KX_MESSAGE(key) key,
#include "messages.def"
#undef KX_MESSAGE
};
