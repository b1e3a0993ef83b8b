/*
 * Finds the special folders and the files in them, splits file names, and plays the part of the
 * save dialog. `SpecialFolder` turns a category and a number into a path, where an empty one means
 * that there is no such folder. `HandOut` then passes the result to the caller, who owns it from
 * there on. For folders and files, failure is an error code, and the caller's path is set to null
 * beforehand.
 */
#include "host/viewer/folders.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "host/runtime/encodings.h"
#include "host/runtime/errors.h"
#include "host/runtime/host.h"
#include "host/runtime/memory.h"
#include "host/runtime/paths.h"
#include "host/runtime/table.h"
#include "host/runtime/texts.h"
#include "host/viewer/viewer.h"
#include "sdk/kest_support.h"
#include "sdk/kest_view_ui.h"

namespace host {
namespace {

namespace fs = std::filesystem;

// `SpecialFolder` treats every category other than the application's in the same way, as the
// user's.
constexpr int32_t kFolderCategoryUser = 0;

/// Empty when there is no such folder.
fs::path SpecialFolder(int32_t category, int32_t folder) {
  const Folders& folders = State<Folders>();
  if (category == kFolderCategoryApplication) return folder == kFolderResources ? folders.resources : "";
  // Each kind of folder is named by its number: folder 5 below "/home/u/.local/share/kxhost" is
  // "/home/u/.local/share/kxhost/5".
  return folders.userData.empty() ? fs::path() : fs::path(folders.userData) / std::to_string(folder);
}

KSErrorCode HandOut(const fs::path& found, KSFileSys* fileSys, KSPathName* path) {
  // The file system is optional, but `path` must not be null.
  if (fileSys != nullptr) *fileSys = DefaultFileSys();
  *path = NewPath(found).release();
  return 0;
}

KSErrorCode AcquireFolder(int32_t category, int32_t folder, KSBool create, KSFileSys* fileSys, KSPathName* path) {
  *path = nullptr;
  const fs::path found = SpecialFolder(category, folder);
  std::error_code error;
  // The application's folders are never created. A failure here needs no check of its own, because
  // the next line finds no directory and returns the code for ENOENT, as it does for an empty
  // path.
  if (create && category != kFolderCategoryApplication) fs::create_directories(found, error);
  return fs::is_directory(found, error) ? HandOut(found, fileSys, path) : SystemErrorCode(ENOENT);
}

/// The file need not exist.
KSErrorCode AcquireFile(int32_t category, int32_t folder, const std::string& name, KSFileSys* fileSys,
                        KSPathName* path) {
  *path = nullptr;
  // The name must be a single component, since a slash or ".." would lead to a place other than
  // the folder asked for.
  if (name.empty() || name == ".." || name.find('/') != std::string::npos) return kErrBadParameter;
  const fs::path found = SpecialFolder(category, folder);
  // The check for an empty folder comes first, because an empty path joined with a name would be
  // relative to the working directory.
  return found.empty() ? SystemErrorCode(ENOENT) : HandOut(found / name, fileSys, path);
}

/// Stores the extension of a file's name, and returns the rest.
std::string SplitName(KSPathName path, char** extension) {
  const fs::path file = PathString(path);
  // For "/tmp/report.final.pdf" the extension is "pdf", without its dot, and the rest is
  // "report.final". A name without an extension gives an empty string, not null.
  if (extension != nullptr) *extension = CopyToBlock(file.has_extension() ? file.extension().string().substr(1) : "");
  return file.stem();
}

KSBool SplitFileName(KSFileSys /*fileSys*/, KSPathName path, int32_t /*knownCount*/, const char* const* /*known*/,
                     char** base, char** extension) {
  const std::string stem = SplitName(path, extension);
  if (base == nullptr) return true;
  // The extension has already been allocated by now. If copying the base fails, it is freed and
  // its pointer cleared before the error goes on, so the caller is left with nothing to free.
  if (const std::optional<Error> error = Try([&] { *base = CopyToBlock(stem); })) {
    if (extension != nullptr) KSFree(std::exchange(*extension, nullptr));
    Raise(error->code());
  }
  return true;
}

KSBool SplitFileNameAsText(KSFileSys /*fileSys*/, KSPathName path, uint32_t /*flags*/, int32_t /*knownCount*/,
                           const char* const* /*known*/, KSText base, char** extension) {
  const std::string stem = SplitName(path, extension);
  // Here the base goes into a text that the caller already has, so there is no block to hand over
  // for it.
  if (base != nullptr) SetText(base, FromUtf8(stem));
  return true;
}

KSBool RunSaveDialog(const KVSaveDialogParamsRec* params, KSFileSys* fileSys, KSPathName* path, int32_t* chosenFilter) {
  SaveDialog& dialog = State<SaveDialog>();
  // The proposed name is noted before the answer is looked at, so it is there after a cancelled
  // dialog too.
  dialog.proposedName = Utf8(params->defaultName);
  if (!dialog.answer) return false;
  // The first filter is reported whatever the dialog offered; after a cancellation the caller's
  // value is untouched.
  if (chosenFilter != nullptr) *chosenFilter = 0;
  return HandOut(*dialog.answer, fileSys, path) == 0;
}

}  // namespace

Folders::Folders() {
  std::error_code ignored;
  // The link names the running program: "/opt/kx/bin/host" loses its last two parts and leads to
  // "/opt/kx/resources".
  resources = fs::read_symlink("/proc/self/exe", ignored).parent_path().parent_path() / "resources";
  // A relative XDG_DATA_HOME counts as unset, and HOME decides instead. With neither, `userData`
  // stays empty and the user's folders do not exist.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data == '/') {
    userData = fs::path(data) / "kxhost";
  } else if (const char* home = std::getenv("HOME")) {
    userData = fs::path(home) / ".local/share/kxhost";
  }
}

void ServeFolders() {
  const auto table = Table<KestViewTable>::Serve();
  table.Bind<KVAcquireSpecialFolder>(&AcquireFolder);
  table.Bind<KVAcquireSpecialFile>(
      [](int32_t category, int32_t folder, const char* name, KSFileSys* fileSys, KSPathName* path) {
        // A null name becomes an empty one, which `AcquireFile` refuses as a bad parameter.
        return AcquireFile(category, folder, name != nullptr ? name : "", fileSys, path);
      });
  table.Bind<KVAcquireSpecialFileByText>(
      [](int32_t category, int32_t folder, KSConstText name, KSFileSys* fileSys, KSPathName* path) {
        return AcquireFile(category, folder, Utf8(name), fileSys, path);
      });
  table.Bind<KVSplitFileName>(&SplitFileName);
  table.Bind<KVSplitFileNameAsText>(&SplitFileNameAsText);
  table.Bind<KVAppSaveDialog>(&RunSaveDialog);
  Table<KestViewUserInterfaceTable>::Serve().Bind<KVAcquireUserDataFile>(
      [](int32_t folder, KSConstText name, KSFileSys* fileSys, KSPathName* path) {
        return AcquireFile(kFolderCategoryUser, folder, Utf8(name), fileSys, path);
      });
}

}  // namespace host
