#include "foundation/files/path_name.h"

#include <filesystem>

#include "foundation/files/temp_file.h"
#include "foundation/text/ks_text.h"
#include "host/runtime/texts.h"
#include "tests/support/host_test.h"

namespace {

using PathName = FoundationTest;

std::string TextOf(const CKSPathName& path, CKSPathName::pathType type = CKSPathName::kDisplayString) {
  return host::Utf8(ScopedText(path.getNewKSText(type)).get());
}

TEST_F(PathName, IsComposedFromParts) {
  const struct {
    const char* before;
    void (*change)(CKSPathName& path);
    const char* after;
  } cases[] = {
      {"/none", [](CKSPathName& p) { p.appendFile("report", "rtf"); }, "/none/report.rtf"},
      {"/none", [](CKSPathName& p) { p.appendFile(CKSText(u"é").get(), ".rtf"); }, "/none/é.rtf"},
      {"/none/b.pdf", [](CKSPathName& p) { p.replaceParts(KSConstText(), "doc"); }, "/none/b.doc"},
      {"/none/b.pdf", [](CKSPathName& p) { p.replaceParts("c", nullptr); }, "/none/c.pdf"},
      {"/none/b", [](CKSPathName& p) { p.replaceParts("c", nullptr); }, "/none/c"},
      {"/usr", [](CKSPathName& p) { p.replaceParts(KSConstText(), "txt"); }, "/usr/*.txt"},
      {"/none/b", [](CKSPathName& p) { p = p.getParent(); }, "/none"},
      {"/none/b", [](CKSPathName& p) { p.set(p.path(), nullptr); }, "/none/b"},
      {"/none/b", [](CKSPathName& p) { p.put(p.path(), nullptr); }, "/none/b"},
      {"", [](CKSPathName& p) { p.appendFile("a", "b"); }, ""},
  };
  for (const auto& [before, change, after] : cases) {
    CKSPathName path(before, false);
    change(path);
    EXPECT_EQ(TextOf(path), after);
    EXPECT_TRUE(path == CKSPathName(after, false)) << after;
  }
}

TEST_F(PathName, ReadsInEachForm) {
  const CKSPathName path("/none/a b.tar.gz", true);
  EXPECT_EQ(TextOf(path, CKSPathName::kFileName), "a b.tar.gz");
  EXPECT_EQ(TextOf(path, CKSPathName::kBaseName), "a b.tar");
  EXPECT_EQ(TextOf(path, CKSPathName::kExtension), "gz");
  EXPECT_EQ(TextOf(path, CKSPathName::kURL), "file:///none/a%20b.tar.gz");
  EXPECT_EQ(path.diPath(), "/none/a b.tar.gz");
  EXPECT_EQ(path.getFilename(), path.getBaseName() + "." + path.getExtension());
  EXPECT_EQ(CKSPathName("/none/a", false).getNewKSText(CKSPathName::kExtension), nullptr);
  EXPECT_FALSE(path == CKSPathName());
  EXPECT_TRUE(path.isLocalPath());
  EXPECT_FALSE(CKSPathName(path.path(), nullptr).isLocalPath());
}

TEST_F(PathName, KnowsAPDFByNameAndHeader) {
  const struct {
    const char* name;
    std::string bytes;
    CKSPathName::PDFKind kind;
    bool byName, byHeader;
  } cases[] = {{"a.PDF", "junk%PDF-1.7", CKSPathName::kPDF, true, true},
               {"a.pdf", "%PDF-", CKSPathName::kPDF, true, false},
               {"a.pdf", std::string(1024, ' ') + "%PDF-1.7", CKSPathName::kPDF, true, false},
               {"a.fdf", "%FDF-1.2", CKSPathName::kPDF, false, false},
               {"a.fdf", "%FDF-1.2", CKSPathName::kPDFOrFDF, true, true}};
  for (const auto& [name, bytes, kind, byName, byHeader] : cases) {
    const CKSPathName path(folder().Write(name, bytes).c_str(), false);
    EXPECT_EQ(std::pair(path.isPDF(false, kind), path.isPDF(true, kind)), std::pair(byName, byHeader)) << bytes;
    path.rmFile();
    EXPECT_FALSE(path.isExistingFile());
  }
}

TEST_F(PathName, ItsDestructorLetsNoErrorOut) {
  const auto release = FailEntry<KSFileSysReleasePath>();
  KSPathName handle = nullptr;
  EXPECT_EQ(RaisedBy([&] { handle = CKSPathName("/a", false).path(); }), 0);
  release(nullptr, handle);
}

TEST_F(PathName, ATemporaryFileHasAPrivateFolderThatGoesWithIt) {
  namespace fs = std::filesystem;
  KSFileSys fileSys = nullptr;
  EXPECT_EQ(miCreateKSTempFile(CKSText("a/..").get(), &fileSys), nullptr);
  KSPathName handle = miCreateKSTempFile(CKSText("../dir/name.txt").get(), &fileSys);
  const fs::path path = TextOf(CKSPathName(handle, fileSys));
  EXPECT_EQ(path.filename(), "name.txt");
  EXPECT_EQ(fs::status(path.parent_path()).permissions(), fs::perms::owner_all);
  fs::copy_file(folder().Write("a", "a"), path);
  miDestroyTempFile(fileSys, handle);
  EXPECT_FALSE(fs::exists(path.parent_path()));
}

TEST_F(PathName, EqualsOneOfAnotherFileSystemOnlyIfThatIsThePreferredOne) {
  static KSFileSysRec other;
  other = *KSGetDefaultFileSys();
  const CKSPathName plain("/none/a", false);
  const CKSPathName same(plain.path(), &other);
  EXPECT_FALSE(plain == same);

  ReplaceEntry<KSGetPreferredFileSys>([] { return &other; });
  EXPECT_TRUE(plain == same && same == plain);
  EXPECT_FALSE(CKSPathName("/none/b", false) == same);
}

}  // namespace
