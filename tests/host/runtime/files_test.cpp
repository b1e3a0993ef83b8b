/*
 * Exercises files, paths and the streams over them against the real file system, including a
 * device that refuses every write. The wrappers close their handles at scope end, and some tests
 * rely on exactly when that happens.
 */
#include <filesystem>

#include "host/runtime/atoms.h"
#include "host/runtime/owned.h"
#include "host/runtime/paths.h"
#include "tests/support/host_test.h"

namespace {

namespace fs = std::filesystem;
using host::OwnedFile;
using host::OwnedPath;
using host::OwnedStm;
using Files = HostTest;

OwnedFile Create(const std::string& path) {
  KSFile file = nullptr;
  EXPECT_EQ(KSFileSysOpenFile(nullptr, host::NewPath(path).get(), kFileWrite | kFileCreate, &file), 0);
  return OwnedFile(file);
}

TEST_F(Files, CreatingEmptiesTheFileAndClosingAStreamFlushesIt) {
  const std::string path = folder().Write("file", "a longer, older text");
  const OwnedFile file = Create(path);
  // The stream is a temporary, so it closes and flushes when this statement ends, while the file
  // itself stays open.
  KSStmWrite("new", 1, 3, OwnedStm(KSFileStmWrOpen(file.get(), 0)).get());
  EXPECT_EQ(ReadFile(path), "new");
}

TEST_F(Files, AFullDiskRaisesAtEveryFlushAndTheStreamStillEnds) {
  // On Linux this device opens normally and fails each write for lack of space.
  const OwnedFile file = Create("/dev/full");
  // Held as a bare handle because the test closes it itself; an owning wrapper would close it a
  // second time.
  KSStm stream = KSFileStmWrOpen(file.get(), 0);
  // One byte stays in the buffer, so no error appears until the flush. It is still unwritten
  // afterwards, which is why closing raises again.
  KSStmWrite("x", 1, 1, stream);
  EXPECT_EQ(MessageOf([&] { KSStmFlush(stream); }), "No space left on device.");
  EXPECT_NE(RaisedBy([&] { KSStmClose(stream); }), 0);
}

TEST_F(Files, TemporaryNamesAreNewAndInAPrivateFolder) {
  const OwnedPath first(KSFileSysGetTempPathName(nullptr, nullptr));
  const OwnedPath second(KSFileSysGetTempPathName(nullptr, nullptr));
  const fs::path path = host::PathString(first.get());
  EXPECT_NE(path, host::PathString(second.get()));
  // Only a name is handed out; creating the file is left to the caller.
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(fs::status(path.parent_path()).permissions(), fs::perms::owner_all);
}

TEST_F(Files, PathsAreMadeFromEachType) {
  const OwnedPath base = host::NewPath("/a/./b/");
  const auto made = [](const char* type, const void* first, const void* second) {
    const OwnedPath path(KSFileSysCreatePathName(nullptr, host::Atom(type), first, second));
    return path ? host::PathString(path.get()) : "none";
  };
  // A bare name is taken from the current folder and a relative one from the given base, whose
  // "/./" is dropped. A name for a folder stays inside it even with a leading slash: "/c" gives
  // /a/b/c. Empty names and unknown types give no path.
  EXPECT_EQ(made("Cstring", "c", nullptr), fs::current_path() / "c");
  EXPECT_EQ(made("DIPath", "c/d", base.get()), "/a/b/c/d");
  EXPECT_EQ(made("FolderPathName", base.get(), "/c"), "/a/b/c");
  EXPECT_EQ(made("Cstring", "", nullptr), "none");
  EXPECT_EQ(made("Unknown", "c", nullptr), "none");
}

TEST_F(Files, AByteProcedureStreamNeverReadsAhead) {
  int next = 0;
  const OwnedStm stream(KSByteProcStmRdOpen([](void* count) { return (*static_cast<int*>(count))++; }, &next));
  char bytes[3];
  EXPECT_EQ(KSStmRead(bytes, 1, 3, stream.get()), 3);
  // The counter equals the number of calls, so a stream that filled a buffer would leave it above
  // 3.
  EXPECT_EQ(next, 3);
}

}  // namespace
