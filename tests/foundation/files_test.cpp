#include <gmock/gmock.h>

#include <climits>

#include "foundation/entry/plug_in_main.h"
#include "foundation/files/directory_listing.h"
#include "foundation/files/file_names.h"
#include "foundation/files/file_reading.h"
#include "foundation/files/path_name.h"
#include "foundation/text/cestr.h"
#include "tests/foundation/strings.h"
#include "tests/support/host_test.h"

namespace {

using Files = FoundationTest;

TEST_F(Files, NamesAreDerivedPartByPart) {
  const struct {
    const char *path, *directory, *base, *extension, *derived;
  } cases[] = {{"a/b.c.d", nullptr, nullptr, "e", "a/b.c.e"},
               {"a.x/b", nullptr, "c", nullptr, "a.x/c."},
               {"/b.c", nullptr, nullptr, nullptr, "/b.c"},
               {"b.c", nullptr, "d", nullptr, "d.c"},
               {"b.c", "a", nullptr, nullptr, "a/b.c"}};
  for (const auto& [path, directory, base, extension, derived] : cases) {
    char out[32];
    miFNDerive(path, directory, base, extension, out);
    EXPECT_STREQ(out, derived);
  }
}

TEST_F(Files, DOSNamesHaveEightCharactersAndThree) {
  const struct {
    const char* path;
    bool relative, full;
  } cases[] = {{"DIR/EIGHT678.TXT", true, false}, {"/DIR/FILE.TXT", false, true}, {"C:/DIR/FILE.TXT", true, true},
               {"A/LONGNAME9.TXT", false, false}, {"A/FILE.TEXT", false, false},  {"A/B C", false, false}};
  for (const auto& [path, relative, full] : cases) {
    EXPECT_EQ(std::pair(miIsValidDOSDIPath(path), miIsValidDOSPath(path)), std::pair(relative, full)) << path;
  }
}

TEST_F(Files, TheLibraryKnowsItsPlace) {
  const std::string library = gExtensionID->path;
  char directory[PATH_MAX];
  EXPECT_EQ(mdGetAppDir(directory), library.substr(0, library.rfind('/')));
  CKSPathName path;
  path.put(miCreatePathNameOfPluginBinary(), nullptr);
  const CEStr text;
  miKSPathNameToString(path.path(), path.fileSys(), text.get());
  EXPECT_EQ(text.bytes(), library);
}

TEST_F(Files, TagsAreFoundAfterFalseStarts) {
  const struct {
    std::string stream;
    bool found;
    const char* text;
  } cases[] = {{"a bx yz", true, "x "},
               {"aab1yy z", true, "1y"},
               {"\xFF"
                "ab\xFFyz",
                true, "\xFF"},
               {"abxy", false, "xy"},
               {"ab123456789yz", true, "12345"},
               {"ab12345yz", true, "12345"},
               {"ba", false, ""}};
  for (auto [stream, found, text] : cases) {
    FILE* file = fmemopen(stream.data(), stream.size(), "r");
    char out[6];
    EXPECT_EQ(miFfind(file, "ab", "yz", out, sizeof out), found) << stream;
    EXPECT_STREQ(out, text);
    std::fclose(file);
  }
}

TEST_F(Files, LinesAreReadFromWhereTheLastEnded) {
  const std::string longLine(5000, 'x');
  const CKSPathName path(folder().Write("lines", "a\xFF\r\n\n" + longLine).c_str(), false);
  KSFile file = nullptr;
  ASSERT_EQ(KSFileSysOpenFile(nullptr, path.path(), kFileRead, &file), 0);
  const ScopedFile opened(file);
  const CEStr line;
  EXPECT_EQ(KSFileGetLine(file, line.get(), 0), 3);
  EXPECT_EQ(line.bytes(), "a\xFF");
  EXPECT_EQ(KSFileGetLine(file, line.get(), 3), 5005);
  EXPECT_EQ(line.bytes(), longLine);
  EXPECT_EQ(KSFileGetLine(file, line.get(), 5005), -1);
  EXPECT_TRUE(CKSPathName(CKSFile{file}) == path);
}

TEST_F(Files, AStarMatchesOneCharacterOrMore) {
  const std::tuple<std::string, const char*, bool> cases[] = {
      {"abc", "a*", true},  {"abc", "*c", true},     {"abc", "abc*", false},
      {"ac", "a*c", false}, {"abcbc", "a*bc", true}, {"ABC", "abc", false},
      {"", "", true},       {"ab", "***", false},    {std::string(200, 'a'), "*a*a*a*a*a*a*a*a*a*a*a*a*b", false}};
  for (const auto& [name, pattern, matches] : cases)
    EXPECT_EQ(MatchName(name.c_str(), pattern, false), matches) << pattern;
}

TEST_F(Files, AListingHasEveryMatchOrNone) {
  std::vector<std::string> wanted;
  for (int i = 0; i < 70; ++i) wanted.push_back(folder().Write(std::to_string(i) + ".TXT", ""));
  folder().Write("other.pdf", "");

  mdDirRec listing;
  std::vector<std::string> listed;
  for (char* path = mdReadDir(folder().path().c_str(), "*.txt", &listing); path != nullptr;
       path = mdReadNext(&listing)) {
    listed.emplace_back(path);
  }
  EXPECT_THAT(listed, testing::UnorderedElementsAreArray(wanted));
  mdCloseDir(&listing);
  mdCloseDir(&listing);

  EXPECT_EQ(mdReadDir((folder() / "none").c_str(), "*", &listing), nullptr);
  const FailingAllocator allocator(65);
  EXPECT_EQ(mdReadDir(folder().path().c_str(), "*", &listing), nullptr);
}

}  // namespace
