#include "foundation/files/directory_listing.h"

#include <dirent.h>
#include <unistd.h>

#include <cstring>
#include <memory>

#include "foundation/memory/host_memory.h"
#include "foundation/text/characters.h"
#include "foundation/text/mi_string.h"
#include "sdk/kest_support.h"

namespace {

constexpr int32_t kCapacityStep = 64;

bool Grow(mdDirRec& listing) {
  const size_t size = static_cast<size_t>(listing.capacity + kCapacityStep) * sizeof(char*);
  void* names = listing.names != nullptr ? KSRealloc(listing.names, size) : KSMalloc(size);
  if (names == nullptr) return false;
  listing.names = static_cast<char**>(names);
  listing.capacity += kCapacityStep;
  return true;
}

/// False when memory has run out.
bool AddPath(mdDirRec& listing, const char* directory, const char* name) {
  if (listing.count == listing.capacity && !Grow(listing)) return false;
  const size_t size = std::strlen(directory) + std::strlen(name) + sizeof "/";
  auto* path = static_cast<char*>(KSMalloc(size));
  if (path == nullptr) return false;
  miSnprintf(path, size, "%s/%s", directory, name);
  listing.names[listing.count++] = path;
  return true;
}

}  // namespace

bool MatchName(const char* name, const char* pattern, bool ignoreCase) {
  // Only the latest star ever needs to take more, so there is one place to go back to.
  const char* retryName = nullptr;
  const char* retryPattern = nullptr;
  while (*name != '\0') {
    if (*pattern == '*') {
      retryName = ++name;
      retryPattern = ++pattern;
    } else if (ignoreCase ? ToASCIILower(*pattern) == ToASCIILower(*name) : *pattern == *name) {
      ++name;
      ++pattern;
    } else if (retryName != nullptr) {
      name = ++retryName;
      pattern = retryPattern;
    } else {
      return false;
    }
  }
  return *pattern == '\0';
}

char* mdReadDir(const char* directory, const char* pattern, mdDirRec* listing) {
  *listing = {};
  const auto close = [](DIR* opened) { closedir(opened); };
  const std::unique_ptr<DIR, decltype(close)> entries(opendir(directory));
  if (entries == nullptr) return nullptr;
  while (const dirent* entry = readdir(entries.get())) {
    if (MatchName(entry->d_name, pattern, true) && !AddPath(*listing, directory, entry->d_name)) {
      mdCloseDir(listing);
      break;
    }
  }
  return mdReadNext(listing);
}

char* mdReadNext(mdDirRec* listing) {
  return listing->cursor < listing->count ? listing->names[listing->cursor++] : nullptr;
}

void mdCloseDir(mdDirRec* listing) {
  for (int32_t i = 0; i < listing->count; ++i) KSFree(listing->names[i]);
  KSIfNotNullFree(listing->names);
  *listing = {};
}

int mdChdir(const char* path) { return path != nullptr ? chdir(path) : -1; }
