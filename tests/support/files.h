// Files and programs, for tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

/// A new folder that is removed, with all in it, at the end of its scope.
class TempFolder {
 public:
  TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();

  const std::string& path() const { return path_; }
  std::string operator/(std::string_view name) const { return path_ + "/" + std::string(name); }

  /// Writes the file `name`, and returns its path.
  std::string Write(std::string_view name, std::string_view bytes) const;
  /// The names in it, sorted.
  std::vector<std::string> Names() const;

 private:
  std::string path_;
};

bool FileExists(const std::string& path);
/// Empty when there is no such file.
std::string ReadFile(const std::string& path);

/// A file of the project, by its path from the root.
std::string SourcePath(std::string_view relative);
/// The program `name` that was built with the tests.
std::string ProgramPath(std::string_view name);

struct ProgramResult {
  int status = -1;  ///< 128 plus the signal's number when one ended it.
  std::string out;
  std::string err;
};

/// Runs a program, found on the PATH unless it has a slash, without a shell.
ProgramResult RunProgram(const std::vector<std::string>& command);
