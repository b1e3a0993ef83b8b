/*
 * Gives tests temporary folders, whole-file reading and writing, and a way to run programs.
 * Running a program builds on the rest: its output goes to files in a temporary folder, which are
 * read back once it has ended. Failures to make, write or start something throw, while a program's
 * own failure is reported in its result.
 */
#include "tests/support/files.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

// mkdtemp replaces the six X's in place, so path_ must end in them, and afterwards holds the real
// name.
TempFolder::TempFolder() : path_(fs::temp_directory_path() / "kxtest-XXXXXX") {
  if (mkdtemp(path_.data()) == nullptr) throw std::runtime_error("Cannot make " + path_);
}

TempFolder::~TempFolder() {
  // With an error code, a failed removal does not throw, which in a destructor would end the
  // process.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

std::string TempFolder::Write(std::string_view name, std::string_view bytes) const {
  std::string path = *this / name;
  if (!(std::ofstream(path, std::ios::binary) << bytes)) throw std::runtime_error("Cannot write " + path);
  return path;
}

std::vector<std::string> TempFolder::Names() const {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(path_)) names.push_back(entry.path().filename());
  std::ranges::sort(names);
  return names;
}

bool FileExists(const std::string& path) { return fs::exists(path); }

std::string ReadFile(const std::string& path) {
  std::ostringstream bytes;
  // A file that did not open yields no characters, which leaves the result empty.
  bytes << std::ifstream(path, std::ios::binary).rdbuf();
  return bytes.str();
}

std::string SourcePath(std::string_view relative) { return fs::path(KX_SOURCE_DIR) / relative; }

std::string ProgramPath(std::string_view name) { return fs::read_symlink("/proc/self/exe").parent_path() / name; }

ProgramResult RunProgram(const std::vector<std::string>& command) {
  // Output goes to files rather than pipes, so a program that writes much cannot block on a full
  // pipe while this one waits.
  const TempFolder folder;
  const std::string out = folder / "out";
  const std::string err = folder / "err";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT, S_IRUSR | S_IWUSR);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT, S_IRUSR | S_IWUSR);

  std::vector<char*> arguments;
  // The pointers borrow from `command`, which outlives the call, and the list must end in a null
  // pointer.
  arguments.reserve(command.size() + 1);
  for (const std::string& argument : command) arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);

  pid_t child = 0;
  // posix_spawnp returns its error number instead of setting errno.
  const int error = posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) throw std::runtime_error("Cannot run " + command[0]);
  int status = 0;
  // A signal that the test's process receives may end the wait before the program ends.
  pid_t waited = -1;
  do {
    waited = waitpid(child, &status, 0);
  } while (waited == -1 && errno == EINTR);
  if (waited != child) throw std::runtime_error("Cannot wait for " + command[0]);
  // An exit with 3 gives 3, and an end by signal 9 gives 137. Both files are read before the
  // folder's destructor removes them.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), ReadFile(out), ReadFile(err)};
}
