// The files of a directory whose names match a pattern.
#pragma once

#include <cstdint>

#include "sdk/entry.h"

struct mdDirRec {
  char** names = nullptr;  ///< A host block, like each of them.
  int32_t capacity = 0;
  int32_t count = 0;
  int32_t cursor = 0;
};

/// A "*" stands for one character or more.
KX_EXPORT bool MatchName(const char* name, const char* pattern, bool ignoreCase);

extern "C" {

/// Fills `listing` with the paths of the matches, in any case, and returns the first. The listing is empty when the
/// directory cannot be read or memory runs out.
KX_EXPORT char* mdReadDir(const char* directory, const char* pattern, mdDirRec* listing);
/// Null after the last.
KX_EXPORT char* mdReadNext(mdDirRec* listing);
/// Frees the paths, and leaves the listing empty.
KX_EXPORT void mdCloseDir(mdDirRec* listing);
/// 0, or -1 on failure.
KX_EXPORT int mdChdir(const char* path);

}  // extern "C"
