#include "host/cli/output_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "host/cli/session.h"
#include "host/cli/terminal.h"
#include "host/runtime/errors.h"

namespace host {
namespace {

namespace fs = std::filesystem;

/// Those of the file that is there, or else those that a new one gets.
mode_t PermissionsFor(const std::string& target) {
  if (struct stat status{}; stat(target.c_str(), &status) == 0) return status.st_mode & ACCESSPERMS;
  const mode_t mask = umask(0);
  umask(mask);
  return DEFFILEMODE & ~mask;
}

}  // namespace

OutputFile::OutputFile(const std::string& target, const std::string& input) : name_(target) {
  Concerning(name_, [&] { Create(input); });
}

OutputFile::~OutputFile() {
  if (!path_.empty()) unlink(path_.c_str());
}

void OutputFile::Create(const std::string& input) {
  std::error_code error;
  const fs::path target = fs::weakly_canonical(fs::absolute(name_, error), error);
  if (error) Raise(SystemErrorCode(error.value()));
  if (fs::exists(target, error)) {
    if (!fs::is_regular_file(target, error)) Fail("This is not a file.");
    if (fs::equivalent(target, input, error)) Fail("The input file is never written to.");
    if (access(target.c_str(), W_OK) != 0) Raise(SystemErrorCode(errno));
  }
  std::string path = target.parent_path() / ".kxhost-XXXXXX";
  const int descriptor = mkstemp(path.data());
  if (descriptor < 0) Raise(SystemErrorCode(errno));
  close(descriptor);
  target_ = target;
  path_ = std::move(path);
}

void OutputFile::Commit() {
  StopIfInterrupted();
  Concerning(name_, [&] {
    if (std::error_code error; fs::file_size(path_, error) == 0 || error) Fail("There is nothing to write.");
    // Some file systems have no permissions to set.
    chmod(path_.c_str(), PermissionsFor(target_));
    if (std::rename(path_.c_str(), target_.c_str()) != 0) Raise(SystemErrorCode(errno));
  });
  path_.clear();
}

}  // namespace host
