#include "foundation/preferences/ini.h"

#include "host/viewer/preferences.h"
#include "tests/foundation/strings.h"
#include "tests/support/host_test.h"

namespace {

class Ini : public FoundationTest {
 protected:
  ~Ini() override { Ini_Delete(ini_); }

  static std::string& Line(const char* key, const char* section = kPlugInName) {
    return host::State<host::Preferences>().strings[{section, key}];
  }

  IniHandle ini_ = Ini_New();
};

TEST_F(Ini, ValuesComeBackAsTheyWereWritten) {
  EXPECT_TRUE(Ini_Printf(ini_, "key", 2, "bdlxss", true, 5, 70000, kFixedOne * 3 / 2, "", Marked(u"A€").c_str()));
  EXPECT_EQ(Line("key2"),
            "Y 5 70000 1.5  \xFE\xFF"
            "004120ac");

  KSBool flag = false;
  int16_t small = 0;
  int32_t large = 0;
  KSFixed fixed = 0;
  char empty[4] = "x";
  char text[8];
  EXPECT_TRUE(Ini_Scanf(ini_, "key", 2, "bdlxss", &flag, &small, &large, &fixed, empty, 4, text, 8));
  EXPECT_EQ(std::tuple(flag, small, large, fixed), std::tuple(1, 5, 70000, kFixedOne * 3 / 2));
  EXPECT_EQ(Shown(empty), "");
  EXPECT_EQ(Shown(text), "U:A€");
}

TEST_F(Ini, CommasSeparateTooAndEachSectionHasItsOwnKeys) {
  Line("key", "Other") = "0.25, -1,7";
  float real = 0;
  KSFixed fixed = 0;
  int32_t number = 0;
  EXPECT_FALSE(Ini_Scanf(ini_, "key", kIniNoIndex, "f", &real));
  Ini_SetSection(ini_, "Other");
  EXPECT_TRUE(Ini_Scanf(ini_, "key", kIniNoIndex, "fxl", &real, &fixed, &number));
  EXPECT_EQ(std::tuple(real, fixed, number), std::tuple(0.25F, kHostConvertsPreferences ? -65536 : -65535, 7));
}

TEST_F(Ini, PlacesThatTheLineHasNoFieldForKeepTheirValues) {
  const struct {
    std::string line;
    int16_t number;
    std::string text;
    int32_t large;
  } cases[] = {{"7", 7, "kept", 99},
               {"7 ", 7, "", 99},
               {"7,", 7, "", 99},
               {"7 a,5", 7, "a", 5},
               {"7 " + std::string(300, 'a') + " 5", 7, "aaaaaaa", 99}};
  for (const auto& [line, number, text, large] : cases) {
    SCOPED_TRACE(line);
    Line("key") = line;
    int16_t readNumber = -1;
    char readText[8] = "kept";
    int32_t readLarge = 99;
    EXPECT_TRUE(Ini_Scanf(ini_, "key", kIniNoIndex, "dsl", &readNumber, readText, 8, &readLarge));
    EXPECT_EQ(std::tuple(readNumber, std::string(readText), readLarge), std::tuple(number, text, large));
  }
}

TEST_F(Ini, AStringIsCutToItsBufferAndNowhereElse) {
  const struct {
    std::string saved;
    int32_t size;
    std::string read;
  } cases[] = {{"a b,c", 6, "a b,c"},
               {"abcdef", 4, "abc"},
               {Marked(u"ABC"), 7, "U:A"},
               {Marked(u"ABC"), 3, ""},
               {"", 4, "fal"},
               {std::string(300, 'x'), 400, std::string(255, 'x')},
               {Marked(std::u16string(64, u'x')), 400, "U:" + std::string(62, 'x')}};
  for (const auto& [saved, size, read] : cases) {
    std::vector<char> buffer(size, '!');
    Ini_SaveString("Section", "key", saved.c_str());
    const int32_t length = Ini_ReadString("Section", "key", "fallback", buffer.data(), size);
    EXPECT_EQ(Shown(buffer.data()), read);
    EXPECT_EQ(length, miStrlen(buffer.data()));
  }
}

TEST_F(Ini, NumbersAndAddressesKeepTheirDefaultsUntilSaved) {
  EXPECT_EQ(Ini_ReadInt("Section", "key", 9), 9);
  Ini_SaveInt("Section", "key", -70000);
  EXPECT_EQ(Ini_ReadInt("Section", "key", 9), -70000);

  const char* const saved[] = {nullptr, "http://a/b,c"};
  char first[16] = "kept";
  char second[16] = "";
  char* const buffers[] = {first, second};
  Ini_SaveURL("site", saved, 2);
  Ini_RestoreURL("site", buffers, 2, sizeof first);
  EXPECT_EQ(Line("site1", "URL"), saved[1]);
  EXPECT_STREQ(first, "kept");
  EXPECT_STREQ(second, saved[1]);
}

}  // namespace
