// Path names of the host's one file system.
#pragma once

#include <memory>
#include <string>

#include "sdk/types.h"

namespace host {

struct PathDeleter {
  void operator()(KSPathName path) const noexcept;
};
using OwnedPath = std::unique_ptr<_t_KSPathNameRec, PathDeleter>;

KSFileSys DefaultFileSys();

/// A relative `path` is taken from the current folder.
OwnedPath NewPath(const std::string& path);

/// The absolute path. Raises for null.
const std::string& PathString(KSPathName path);

}  // namespace host
