/*
 * A CMap is looked up by name in fixed subfolders of one folder, and the first file that opens is
 * returned. The folder comes from `SetCMapFolder` or, while it is empty, from the host's
 * resources.
 */
#include "reflow/content/fonts/cmaps/cmap_files.h"

#include "foundation/files/path_name.h"
#include "sdk/kest_view.h"

namespace {

constexpr size_t kMaxPathLength = 511;
constexpr std::string_view kSubfolders[] = {"/CMap/", "/CMaps/", "/../../Fonts/Reqrd/CMaps/"};
constexpr size_t kLongestSubfolder = kSubfolders[2].size();

bool TakeHostFolder(_t_FTData& context) {
  CKSPathName folder;
  if (folder.initSpecialFolder(kFolderCategoryApplication, kFolderResources, false) != 0) return false;
  const HostBlock<> text(KSFileSysDisplayStringFromPath(folder.fileSys(), folder.path()));
  if (text) SetCMapFolder(context, text.get());
  return text != nullptr;
}

// A slash would let the name lead out of the subfolder, and a null character would cut the path
// short at `c_str`.
bool IsFileName(std::string_view name) {
  using namespace std::string_view_literals;
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\0"sv) == std::string_view::npos;
}

ScopedFile OpenForReading(const miString& pathText) {
  const CKSPathName path(pathText.c_str(), false);
  KSFile file = nullptr;
  if (path.path() == nullptr || KSFileSysOpenFile(KSGetDefaultFileSys(), path.path(), kFileRead, &file) != 0) return {};
  return ScopedFile(file);
}

}  // namespace

void SetCMapFolder(_t_FTData& context, std::string_view folder) {
  context.cmapFolder = folder.substr(0, kMaxPathLength);
  // The subfolders begin with a slash, so one at the end would be doubled.
  if (context.cmapFolder.ends_with('/')) context.cmapFolder.pop_back();
}

ScopedFile OpenCMapFile(_t_FTData& context, std::string_view name) {
  if (context.cmapFolder.empty() && !TakeHostFolder(context)) return {};
  // Measured with the longest subfolder, so each candidate fits: a folder of 400 characters leaves
  // 86 for the name.
  if (!IsFileName(name) || context.cmapFolder.size() + kLongestSubfolder + name.size() > kMaxPathLength) return {};

  for (const std::string_view subfolder : kSubfolders) {
    if (ScopedFile file = OpenForReading(miString(context.cmapFolder).append(subfolder).append(name))) return file;
  }
  return {};
}
