// The viewer's special folders, and its dialog for naming a file.
#pragma once

#include <optional>
#include <string>

namespace host {

/// Kept in `State`.
struct Folders {
  Folders();

  /// The application's own files: "resources" beside the running program's folder. "CMap" in it holds the CMap files.
  std::string resources;
  /// The user's own, with one folder in it for each kind: "kxhost" in the data folder of the desktop. Empty when the
  /// user has none.
  std::string userData;
};

/// Kept in `State`.
struct SaveDialog {
  /// The path that the user chooses; without one, the user cancels.
  std::optional<std::string> answer;
  /// The name that the latest dialog proposed, in UTF-8.
  std::string proposedName;
};

}  // namespace host
