/*
 * Shares cabinets in memory, backed by one file per section and key. The first acquire loads or
 * makes the cabinet and registers an idle procedure; later ones add a reference. Whichever release
 * comes last removes the entry and, unless it discards, brings the file up to date. A single
 * manager, made on demand, holds the entries, and the user count decides when it is destroyed. The
 * temporary functions bypass it and save nothing.
 */
#include "foundation/values/cabinet_store.h"

#include <memory>
#include <utility>

#include "foundation/callback.h"
#include "foundation/files/path_name.h"
#include "foundation/holders.h"
#include "foundation/memory/containers.h"
#include "foundation/values/cabinets.h"
#include "sdk/kest_view.h"

namespace {

constexpr KVSpecialCategory kUserCategory = 0;
constexpr KVSpecialFolder kRootFolder = 0;

/// A section and a key.
using Name = std::pair<miString, miString>;

Name NameOf(const char* section, const char* key) {
  // A null section or key is the same name as an empty one.
  return {section != nullptr ? section : "", key != nullptr ? key : ""};
}

/// The file of a stored cabinet, whose folder is made when it is missing. No path when that fails.
CKSPathName PathOf(const Name& name) {
  const auto encoded = [](const miString& text) { return KSCabEncodeName(CEStr(text.c_str(), kESEPDText)); };
  CKSPathName path;
  if (path.initSpecialFolder(kUserCategory, kRootFolder, true) != 0) return {};
  path.appendFolder(encoded(name.first));
  if (!path.isExistingFolder() && !path.createFolder(true)) return {};
  path.appendFile(encoded(name.second), nullptr);
  return path;
}

/// A stream with the file that it runs over.
struct FileStream {
  // Declared before the stream, so that it is destroyed after it and the file is still open when
  // the stream closes.
  ScopedFile file;
  ScopedStm stream;
};

FileStream openStream(const Name& name, KSFileMode mode) {
  const CKSPathName path = PathOf(name);
  KSFile file = nullptr;
  if (path.path() == nullptr || KSFileSysOpenFile(path.fileSys(), path.path(), mode, &file) != 0) return {};
  // The file has an owner before a stream is opened over it, so it is closed on every way out.
  FileStream opened{ScopedFile(file)};
  opened.stream.reset(mode == kFileRead ? KSFileStmRdOpen(file, 0) : KSFileStmWrOpen(file, 0));
  return opened;
}

/// Null when nothing is stored, or nothing that the host can read.
ScopedCab loadCab(const Name& name) {
  const FileStream in = openStream(name, kFileRead);
  ScopedCab cab;
  // An error during reading is swallowed and leaves the result null, as if nothing were stored.
  if (in.stream) miTry([&] { cab.reset(KSCabReadFromStream(in.stream.get())); });
  return cab;
}

ScopedCab LoadOrMake(const Name& name) {
  ScopedCab cab = loadCab(name);
  return cab ? std::move(cab) : ScopedCab(KSCabNew());
}

void saveCab(KSCab cab, const Name& name) {
  const ScopedCab stored = loadCab(name);
  // An empty cabinet is represented by having no file, so a stored one is removed.
  if (KSCabNumEntries(cab) == 0) {
    if (!stored) return;
    const CKSPathName path = PathOf(name);
    if (path.path() == nullptr || KSFileSysRemoveFile(path.fileSys(), path.path()) != 0) miRaise(kErrGeneral);
  } else if (!stored || !KSCabEqual(cab, stored.get())) {
    // Reached only when the content differs from what is stored. The file read for the comparison
    // has been closed again by now.
    const FileStream out = openStream(name, kFileWrite | kFileCreate);
    if (!out.stream) miRaise(kErrGeneral);
    KSCabWriteToStream(cab, out.stream.get());
    KSStmFlush(out.stream.get());
  }
}

// Keeps two maps in step: one finds a cabinet by name, the other owns it and counts its
// references.
class CKSCabLocalMgr : public CmiAlloc {
 public:
  static CKSCabLocalMgr& Get() {
    if (instance_ == nullptr) instance_ = new CKSCabLocalMgr();
    return *instance_;
  }

  void AddUser() { ++users_; }

  static void RemoveUser() {
    // The pointer is cleared before the destructor runs.
    if (instance_ != nullptr && --instance_->users_ <= 0) delete std::exchange(instance_, nullptr);
  }

  KSCab acquire(const Name& name) {
    if (const auto held = byName_.find(name); held != byName_.end()) {
      ++byCabinet_.at(held->second).references;
      return held->second;
    }
    ScopedCab loaded = LoadOrMake(name);
    // The plain handle is taken before ownership moves into the map.
    KSCab cab = loaded.get();
    byCabinet_.emplace(cab, Held{std::move(loaded), name});
    try {
      byName_.emplace(name, cab);
      KVAppRegisterIdleProc(idle_.get(), cab, 0);
    } catch (...) {
      // Nobody could release it, and at the store's end it would be saved over later changes.
      byName_.erase(name);
      byCabinet_.erase(cab);
      throw;
    }
    return cab;
  }

  // A fresh cabinet has 2 references. The caller's release leaves 1, and the idle one then reaches
  // 0 and saves. If the host is idle first, the caller's release is the one that saves.
  void release(KSCab cab, bool withSave) {
    const auto held = byCabinet_.find(cab);
    if (held == byCabinet_.end() || --held->second.references > 0) return;
    // The entry leaves the map before the save, which may raise an error. The local object still
    // destroys the cabinet then, and no stale entry stays behind.
    const Held last = std::move(byCabinet_.extract(held).mapped());
    byName_.erase(last.name);
    // Needed when callers drop the last reference before the host was idle; the procedure would
    // otherwise be called with a destroyed cabinet.
    if (last.awaitsIdle) KVAppUnregisterIdleProc(idle_.get(), cab);
    if (withSave) saveCab(cab, last.name);
  }

  void discard(KSCab cab) { release(cab, false); }

  void save(KSCab cab) const {
    if (const auto held = byCabinet_.find(cab); held != byCabinet_.end()) saveCab(cab, held->second.name);
  }

  void cancelIdleRelease(KSCab cab) {
    const auto held = byCabinet_.find(cab);
    // Clearing the flag makes a second call do nothing, so the store's reference is dropped once.
    if (held == byCabinet_.end() || !std::exchange(held->second.awaitsIdle, false)) return;
    KVAppUnregisterIdleProc(idle_.get(), cab);
    release(cab, true);
  }

 private:
  struct Held {
    ScopedCab cab;
    Name name;
    /// The caller's, and the one that is dropped when the host is idle.
    int32_t references = 2;
    bool awaitsIdle = true;
  };

  ~CKSCabLocalMgr() {
    while (!byCabinet_.empty()) {
      // Makes the next release the last one, however many references callers still hold.
      byCabinet_.begin()->second.references = 1;
      // A failed save must not escape the destructor. The loop still ends, because the entry is
      // removed before saving.
      miIgnoreErrors([this] { release(byCabinet_.begin()->first, true); });
    }
  }

  static void OnIdle(void* cab) {
    // Errors are kept from passing into the host, which makes this call. The cabinet is the data
    // it was registered with.
    miIgnoreErrors([&] { Get().cancelIdleRelease(static_cast<KSCab>(cab)); });
  }

  static inline CKSCabLocalMgr* instance_ = nullptr;

  miMap<Name, KSCab> byName_;
  // Owns the cabinets; the name map holds plain handles.
  miMap<KSCab, Held> byCabinet_;
  int32_t users_ = 0;
  CallBackProc<KVIdleProc> idle_{&OnIdle};
};

}  // namespace

void KSCabUtilsAcquire() { CKSCabLocalMgr::Get().AddUser(); }

void KSCabUtilsRelease() { CKSCabLocalMgr::RemoveUser(); }

KSCab KSCabAcquireLocal(const char* section, const char* key) {
  return CKSCabLocalMgr::Get().acquire(NameOf(section, key));
}

void KSCabReleaseLocal(KSCab cab) { CKSCabLocalMgr::Get().release(cab, true); }

void KSCabDiscardLocal(KSCab cab) { CKSCabLocalMgr::Get().discard(cab); }

void KSCabSaveLocal(KSCab cab) { CKSCabLocalMgr::Get().save(cab); }

void KSCabCancelIdleReleaseLocal(KSCab cab) { CKSCabLocalMgr::Get().cancelIdleRelease(cab); }

// Ownership goes to the caller, and the manager never learns of this cabinet.
KSCab KSCabAcquireLocalTemp(const char* section, const char* key) { return LoadOrMake(NameOf(section, key)).release(); }

// Takes ownership just to destroy the cabinet at the end of the statement.
void KSCabReleaseLocalTemp(KSCab cab) { const ScopedCab destroyed(cab); }
