// Output that appears complete or not at all.
#pragma once

#include <string>

namespace host {

/// A new, hidden file beside the target, which takes the target's place on `Commit` and is removed otherwise.
class OutputFile {
 public:
  /// Raises when nothing can be written there, or the target is the file `input`.
  OutputFile(const std::string& target, const std::string& input);
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();

  /// Where to write.
  const std::string& Path() const { return path_; }
  /// Raises when nothing was written, or the user has asked to stop.
  void Commit();

 private:
  void Create(const std::string& input);

  std::string name_;    ///< As the user wrote it.
  std::string target_;  ///< With links followed.
  std::string path_;
};

}  // namespace host
