#include "host/runtime/paths.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "host/runtime/atoms.h"
#include "host/runtime/encodings.h"
#include "host/runtime/errors.h"
#include "host/runtime/host.h"
#include "host/runtime/live_handles.h"
#include "host/runtime/memory.h"
#include "host/runtime/services.h"
#include "host/runtime/table.h"
#include "host/runtime/texts.h"
#include "sdk/kest_support.h"

namespace host {
HandleCount gLivePaths("path");
}

struct _t_KSPathNameRec {
  std::string path;
  host::Counted<host::gLivePaths> counted;
};

namespace host {
namespace {

namespace fs = std::filesystem;

/// A folder that only this user can enter. It goes, with whatever is left in it, when the host ends.
class PrivateFolder {
 public:
  PrivateFolder() = default;
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  ~PrivateFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }

  /// Null when the folder cannot be made.
  OwnedPath NewName() {
    if (path_.empty()) {
      std::error_code error;
      std::string pattern = fs::temp_directory_path(error) / "kxhost-XXXXXX";
      if (error || mkdtemp(pattern.data()) == nullptr) return nullptr;
      path_ = pattern;
    }
    KSUUID uuid;
    KSUUIDGenerate(&uuid);
    char name[kUUIDTextSize] = {};
    KSUUIDToCString(&uuid, name);
    return NewPath(path_ / name);
  }

 private:
  fs::path path_;
};

std::string NameOf(KSPathName path) { return fs::path(PathString(path)).filename(); }

std::string StringOf(const void* stringOrText, bool isText) {
  if (stringOrText == nullptr) return {};
  return isText ? Utf8(static_cast<KSConstText>(stringOrText)) : static_cast<const char*>(stringOrText);
}

KSPathName Below(const void* folder, const fs::path& name) {
  return NewPath(static_cast<const _t_KSPathNameRec*>(folder)->path / name).release();
}

KSPathName CreatePathName(KSFileSys /*fileSys*/, KSAtom typeAtom, const void* first, const void* second) {
  const std::string_view type = AtomName(typeAtom);
  const bool isText = type.ends_with("WithKSText");
  if (type == "FolderPathName" || type == "FolderPathNameWithKSText") {
    const fs::path child = fs::path(StringOf(second, isText)).relative_path();
    return first != nullptr && !child.empty() ? Below(first, child) : nullptr;
  }
  if (type != "Cstring" && type != "DIPath" && type != "DIPathWithKSText") return nullptr;
  const std::string path = StringOf(first, isText);
  if (path.empty()) return nullptr;
  return type != "Cstring" && second != nullptr ? Below(second, path) : NewPath(path).release();
}

KSPathName AcquireParent(KSFileSys /*fileSys*/, KSPathName path) {
  const fs::path own = PathString(path);
  return own.has_relative_path() ? NewPath(own.parent_path()).release() : nullptr;
}

std::string DIPath(KSPathName path, KSPathName relativeTo) {
  if (relativeTo == nullptr) return PathString(path);
  return fs::path(PathString(path)).lexically_relative(PathString(relativeTo));
}

/// RFC 8089.
std::string UrlOf(KSPathName path) {
  constexpr std::string_view kHexDigits = "0123456789ABCDEF";
  std::string url = "file://";
  for (const char c : PathString(path)) {
    const auto byte = static_cast<uint8_t>(c);
    if ((byte < 0x80 && std::isalnum(byte) != 0) || std::string_view("/-._~").find(c) != std::string_view::npos) {
      url += c;
    } else {
      url += {'%', kHexDigits[byte >> 4], kHexDigits[byte & 0xF]};
    }
  }
  return url;
}

KSErrorCode Fill(KSText text, const std::string& utf8) {
  SetText(text, FromUtf8(utf8));
  return 0;
}

void ServePathTexts(Table<KestSupportTable> table) {
  table.Bind<KSFileSysDIPathFromPath>(
      [](KSFileSys, KSPathName path, KSPathName base) { return CopyToBlock(DIPath(path, base)); });
  table.Bind<KSFileSysDIPathFromPathAsText>(
      [](KSFileSys, KSPathName path, KSPathName base, KSText text) { return Fill(text, DIPath(path, base)); });
  table.Bind<KSFileSysDisplayStringFromPath>([](KSFileSys, KSPathName path) { return CopyToBlock(PathString(path)); });
  table.Bind<KSFileSysDisplayTextFromPath>(
      [](KSFileSys, KSPathName path, KSText text) { return Fill(text, PathString(path)); });
  table.Bind<KSFileSysURLFromPath>([](KSFileSys, KSPathName path) { return CopyToBlock(UrlOf(path)); });
  table.Bind<KSFileSysGetNameFromPath>([](KSFileSys, KSPathName path, char* buffer, int32_t size) {
    const std::string name = NameOf(path);
    return CopyToBuffer(name, buffer, size) == name.size() ? 0 : kErrBadParameter;
  });
  table.Bind<KSFileSysGetNameFromPathAsText>(
      [](KSFileSys, KSPathName path, KSText text) { return Fill(text, NameOf(path)); });
  table.Ignore<KSFileSysWillDisplayPath>();
}

}  // namespace

void PathDeleter::operator()(KSPathName path) const noexcept { delete path; }

KSFileSys DefaultFileSys() {
  static KSFileSysRec fileSys{
      .isSamePath = [](KSPathName a, KSPathName b) -> KSBool { return PathString(a) == PathString(b); },
      .getName = [] { return Atom("UNIX"); },
  };
  return &fileSys;
}

OwnedPath NewPath(const std::string& path) {
  // ".." stays as it is: behind a symbolic link only the system knows where it leads.
  std::error_code ignored;
  fs::path clean;
  for (const fs::path& component : fs::absolute(path, ignored)) {
    if (!component.empty() && component != ".") clean /= component;
  }
  return OwnedPath(new _t_KSPathNameRec{.path = clean});
}

const std::string& PathString(KSPathName path) {
  if (path == nullptr) Raise(kErrBadParameter);
  return path->path;
}

void ServePaths() {
  const auto table = Table<KestSupportTable>::Serve();
  table.Bind<KSGetDefaultFileSys>(&DefaultFileSys);
  table.Bind<KSGetPreferredFileSys>([]() -> KSFileSys { return nullptr; });
  table.Bind<KSFileSysCreatePathName>(&CreatePathName);
  table.Bind<KSFileSysGetTempPathName>(
      [](KSFileSys, KSPathName) { return State<PrivateFolder>().NewName().release(); });
  table.Bind<KSFileSysCopyPath>(
      [](KSFileSys, KSPathName path) { return path != nullptr ? new _t_KSPathNameRec(*path) : nullptr; });
  table.Bind<KSFileSysAcquireParent>(&AcquireParent);
  table.Bind<KSFileSysReleasePath>([](KSFileSys, KSPathName path) { PathDeleter()(path); });
  ServePathTexts(table);
}

}  // namespace host
