// Open files, their streams, and the items of the file system.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>

#include "host/runtime/dates.h"
#include "host/runtime/errors.h"
#include "host/runtime/live_handles.h"
#include "host/runtime/paths.h"
#include "host/runtime/services.h"
#include "host/runtime/streams.h"
#include "host/runtime/table.h"
#include "sdk/kest_support.h"

namespace host {
HandleCount gLiveFiles("file");
}

struct _t_KSFile {
  int descriptor = -1;
  std::string path;
  KSFileMode mode = 0;
  host::Counted<host::gLiveFiles> counted;
};

namespace host {
namespace {

_t_KSFile& Checked(KSFile file) {
  if (file == nullptr) Raise(kErrBadParameter);
  return *file;
}

/// 0 for a system call that succeeded, else the code of its error.
KSErrorCode Outcome(int result) { return result >= 0 ? 0 : SystemErrorCode(errno); }

/// Repeats a read or write that a signal interrupted, and raises when it fails.
template <typename Call>
size_t Transfer(Call call) {
  for (;;) {
    const ssize_t count = call();
    if (count >= 0) return count;
    if (errno != EINTR) Raise(SystemErrorCode(errno));
  }
}

class FileStream : public Stream {
 public:
  explicit FileStream(KSFile file) : descriptor_(Checked(file).descriptor) {}

  size_t ReadSome(std::span<char> buffer) override {
    return Transfer([&] { return read(descriptor_, buffer.data(), buffer.size()); });
  }

  size_t Write(std::string_view bytes) override {
    pending_ += bytes;
    if (pending_.size() >= kBufferSize) Flush();
    return bytes.size();
  }

  /// What could not be written stays pending, so every later flush fails as well.
  void Flush() override {
    while (!pending_.empty()) {
      pending_.erase(0, Transfer([&] { return write(descriptor_, pending_.data(), pending_.size()); }));
    }
  }

 private:
  static constexpr size_t kBufferSize = size_t{64} * 1024;

  int descriptor_;
  std::string pending_;
};

KSErrorCode OpenFile(KSFileSys /*fileSys*/, KSPathName path, KSFileMode mode, KSFile* file) {
  *file = nullptr;
  int flags = O_RDONLY;
  if ((mode & kFileWrite) != 0) flags = (mode & kFileRead) != 0 ? O_RDWR : O_WRONLY;
  if ((mode & kFileCreate) != 0) flags |= O_CREAT | O_TRUNC;
  const int descriptor = open(PathString(path).c_str(), flags | O_CLOEXEC, DEFFILEMODE);
  if (descriptor >= 0) *file = new _t_KSFile{descriptor, PathString(path), mode};
  return Outcome(descriptor);
}

KSErrorCode CloseFile(KSFile file) {
  const std::unique_ptr<_t_KSFile> closing(file);
  return closing ? Outcome(close(closing->descriptor)) : 0;
}

void SetPos(KSFile file, uint32_t position) {
  if (lseek(Checked(file).descriptor, position, SEEK_SET) < 0) Raise(SystemErrorCode(errno));
}

int32_t ReadFile(KSFile file, char* buffer, int32_t count) {
  FileStream stream(file);
  return KSStmRead(buffer, 1, count, &stream);
}

KSFileMode SetMode(KSFile file, KSFileMode mode, KSFileMode mask) {
  if (file == nullptr) return 0;
  return std::exchange(file->mode, (file->mode & ~mask) | (mode & mask));
}

KSErrorCode GetItemProps(KSFileSys /*fileSys*/, KSPathName path, KSItemPropsRec* props) {
  *props = {};
  const std::string& name = PathString(path);
  struct stat status = {};
  if (stat(name.c_str(), &status) != 0) return SystemErrorCode(errno);
  props->exists = true;
  if (!S_ISREG(status.st_mode)) props->type = S_ISDIR(status.st_mode) ? KSItemType::kFolder : KSItemType::kOther;
  props->isHidden = name[name.rfind('/') + 1] == '.';
  props->isReadOnly = access(name.c_str(), W_OK) != 0;
  props->created = LocalTime(status.st_ctime);
  props->modified = LocalTime(status.st_mtime);
  props->fileSize = static_cast<uint32_t>(std::min<off_t>(status.st_size, UINT32_MAX));
  return 0;
}

KSErrorCode CreateFolder(KSFileSys /*fileSys*/, KSPathName path, KSBool withParents) {
  std::error_code ignored;  // The failure shows again below.
  if (withParents) std::filesystem::create_directories(std::filesystem::path(PathString(path)).parent_path(), ignored);
  return Outcome(mkdir(PathString(path).c_str(), S_IRWXU));
}

void GetTypeAndCreator(KSFileSys /*fileSys*/, KSPathName /*path*/, uint32_t* type, uint32_t* creator) {
  if (type != nullptr) *type = 0;
  if (creator != nullptr) *creator = 0;
}

KSStm OpenStream(KSFile file, int32_t /*bufferSize*/) { return new FileStream(file); }

}  // namespace

void ServeFiles() {
  const auto table = Table<KestSupportTable>::Serve();
  table.Bind<KSFileSysOpenFile>(&OpenFile);
  table.Bind<KSFileClose>(&CloseFile);
  table.Bind<KSFileSetPos>(&SetPos);
  table.Bind<KSFileRead>(&ReadFile);
  table.Bind<KSFileSetMode>(&SetMode);
  table.Bind<KSFileAcquirePathName>([](KSFile file) { return NewPath(Checked(file).path).release(); });
  table.Bind<KSFileGetFileSys>([](KSFile) { return DefaultFileSys(); });
  table.Bind<KSFileStmRdOpen>(&OpenStream);
  table.Bind<KSFileStmWrOpen>(&OpenStream);

  table.Bind<KSFileSysGetItemProps>(&GetItemProps);
  table.Bind<KSFileSysRemoveFile>([](KSFileSys, KSPathName path) { return Outcome(unlink(PathString(path).c_str())); });
  table.Bind<KSFileSysCreateFolder>(&CreateFolder);
  table.Bind<KSFileSysRemoveFolder>(
      [](KSFileSys, KSPathName path) { return Outcome(rmdir(PathString(path).c_str())); });
  table.Bind<KSFileSysGetTypeAndCreator>(&GetTypeAndCreator);
  table.Ignore<KSFileSysSetTypeAndCreator>();
}

}  // namespace host
