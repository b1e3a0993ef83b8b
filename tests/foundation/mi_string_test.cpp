#include "foundation/text/mi_string.h"

#include <cmath>
#include <cstring>

#include "foundation/memory/host_memory.h"
#include "foundation/text/characters.h"
#include "foundation/text/string_scan.h"
#include "foundation/text/ucs_string.h"
#include "foundation/util/rounding.h"
#include "tests/foundation/strings.h"
#include "tests/support/host_test.h"

namespace {

using HostStrings = FoundationTest;

int Sign(int value) { return (value > 0) - (value < 0); }

TEST(Strings, JoinInTheFormOfTheDestinationAndAreCutBetweenWholeCharacters) {
  const struct {
    std::string first, second;
    size_t size;
    bool whole;
    std::string joined;
  } cases[] = {
      {"ab", "cd", 5, true, "abcd"},
      {"ab", "cd", 4, false, "abc"},
      {Marked(u"A"), Marked(u"BC"), 10, true, "U:ABC"},
      {Marked(u"A"), Marked(u"BC"), 9, false, "U:AB"},
      {Marked(u"A"), Marked(u"BC"), 7, false, "U:A"},
      {Marked(u"A"), "bcd", 12, true, "U:Abcd"},
      {Marked(u"A"), "bcd", 8, false, "U:Ab"},
      {Marked(u"A"), "\xE9", 8, true, "U:A\u00E9"},
      {"a", Marked(u"BC"), 4, true, "aBC"},
      {"a", Marked(u"B\u4E00C"), 8, true, "aB?C"},
      {"a", Marked(u"BCD"), 3, false, "aB"},
      {"", Marked(u"\u00FE\u00FFz"), 8, true, "\xFE?z"},
  };
  for (const auto& [first, second, size, whole, joined] : cases) {
    SCOPED_TRACE(joined);
    std::vector<char> buffer(size + 4, 'x');
    miStrcpy(buffer.data(), first.c_str());
    EXPECT_EQ(miStrncat(buffer.data(), second.c_str(), size), whole);
    EXPECT_EQ(Shown(buffer.data()), joined);
    const size_t terminator = miHasUnicodeMark(buffer.data()) ? 2 : 1;
    const std::string_view behind = std::string_view(buffer.data(), buffer.size()).substr(miStrlen(buffer.data()));
    EXPECT_EQ(behind.find_first_not_of('x', terminator), std::string_view::npos);
    if (!whole) continue;
    miStrcpy(buffer.data(), first.c_str());
    EXPECT_EQ(Shown(miStrcat(buffer.data(), second.c_str())), joined);
  }
  char buffer[7];
  EXPECT_EQ(Shown(miStrncpy(buffer, "abcdefgh", sizeof buffer)), "abcdef");
  EXPECT_EQ(Shown(miStrncpy(buffer, Marked(u"ABC").c_str(), sizeof buffer)), "U:A");
  EXPECT_EQ(miStrlen(buffer), 4U);
}

TEST(Strings, CompareByUnitsOnlyWhenBothAreMarked) {
  const struct {
    std::string a, b;
    int exact, anyCase, firstFourBytes;
  } cases[] = {
      {"Abc", "abc", -1, 0, 0},
      {"abcdx", "abcdy", -1, -1, 0},
      {Marked(u"Ab"), Marked(u"ab"), -1, 0, -1},
      {Marked(u"a\u0100"), Marked(u"a\u00FF"), 1, 1, 0},
      {Marked(u"a"), Marked(u"ab"), -1, -1, 0},
      {Marked(u"a"), "z", 1, 1, 1},
  };
  for (const auto& [a, b, exact, anyCase, firstFourBytes] : cases) {
    SCOPED_TRACE(Shown(a.c_str()));
    EXPECT_EQ(Sign(miStrcmp(a.c_str(), b.c_str())), exact);
    EXPECT_EQ(Sign(miStricmp(a.c_str(), b.c_str())), anyCase);
    EXPECT_EQ(Sign(miStrncmp(a.c_str(), b.c_str(), 4)), firstFourBytes);
  }
  EXPECT_EQ(miUCSStrncmp("\0a\1b", "\0a\1c", 3), 0);
  EXPECT_EQ(miUCSStrncmp("\0a\1b", "\0a\2b", 3), -1);
}

TEST(Strings, SearchWholeUnitsAndCodePoints) {
  const std::string units = Marked(u"\u0100\u4100A\u4100A");
  const char* s = units.c_str();
  EXPECT_EQ(miStrchr(s, 'A') - s, 6);
  EXPECT_EQ(miStrrchr(s, 'A') - s, 10);
  EXPECT_EQ(miUCSStrstr(s, Marked(u"A\u4100").c_str() + 2) - s, 6);

  const char16_t* native = u"a\U0001F600b\U0001F600\xD83D";
  EXPECT_EQ(miUCSStrchr(native, U'\U0001F600') - native, 1);
  EXPECT_EQ(miUCSStrrchr(native, U'\U0001F600') - native, 4);
  EXPECT_EQ(miUCSStrchr(native, 0), nullptr);
}

TEST(Strings, LoseTheirWhiteSpace) {
  const struct {
    std::string text, ends, everywhere;
  } cases[] = {{" \ta b\n ", "a b", "ab"},
               {"   ", "", ""},
               {Marked(u" \u3000x\u2000 y\u00A0"), "U:x\u2000 y", "U:x\u2000y"},
               {Marked(u" "), "U:", "U:"}};
  for (const auto& [text, ends, everywhere] : cases) {
    std::string copy = text;
    EXPECT_EQ(miStrip(copy.data()), ends.size() > 2);
    EXPECT_EQ(Shown(copy.c_str()), ends);
    copy = text;
    miStripAll(copy.data());
    EXPECT_EQ(Shown(copy.c_str()), everywhere);
  }
  char16_t native[] = u"\uFEFF a ";
  EXPECT_TRUE(miUCSStrip(native));
  EXPECT_EQ(std::u16string_view(native), u"\uFEFFa");
}

TEST(Strings, CollapseDotsWithoutChangingWhereAPathLeads) {
  const std::pair<std::string, std::string> cases[] = {
      {"/a/b/../c", "/a/c"}, {"/a/./b/../c", "/a/c"}, {"/a/./../c", "/c"},        {"a/../b", "b"},  {"/../a", "/a"},
      {"./../a", "./../a"},  {"a/../../b", "../b"},   {"../../a/./", "../../a/"}, {"a/..", "a/.."}, {"", ""}};
  for (auto [path, collapsed] : cases) {
    miSubstituteDots(path.data());
    EXPECT_EQ(path.c_str(), collapsed);
  }
}

TEST(Strings, ReplaceCountAndSnarfWithoutRegardToCase) {
  char out[32];
  EXPECT_STREQ(miReplaceStr(out, "aXaxa", "xa", "-"), "a--");
  EXPECT_STREQ(miReplaceStr(out, "abc", "", "-"), "abc");
  EXPECT_EQ(Shown(miReplaceStrEx(out, Marked(u"abA").c_str(), "\0a", 2, "\0x\0y", 4)), "U:xybA");
  EXPECT_EQ(miCountStr("aAaaa", "aa"), 2);

  EXPECT_STREQ(miSnarf("x<B>bold</b>y", "<b>", "</B>", out, sizeof out), "y");
  EXPECT_STREQ(out, "bold");
  EXPECT_STREQ(miSnarf("abcdef;", nullptr, ";", out, 4), "def;");
  EXPECT_STREQ(out, "abc");
  EXPECT_EQ(miSnarf("abc", "x", nullptr, out, sizeof out), nullptr);
}

TEST_F(HostStrings, EntriesHonourQuotesAndEscapes) {
  const char* line = R"(  "a,b" , x\ny,p\,q\n,end\)";
  int32_t position = 0;
  EXPECT_EQ(Taken(miSnarfEntry(line, &position, false)), "a,b");
  EXPECT_EQ(position, 9);
  EXPECT_EQ(Taken(miSnarfEntry(line, &position, false)), "x\ny");
  EXPECT_EQ(Taken(miSnarfEntry(line, &position, true)), R"(p,q\n)");
  EXPECT_EQ(Taken(miSnarfEntry(line, &position, true)), R"(end\)");
  EXPECT_EQ(line[position], '\0');
}

TEST_F(HostStrings, PlainAllocatorsGiveNullWhereSureOnesFail) {
  EXPECT_EQ(Taken(miCopyStrImpl(Marked(u"A").c_str())), "U:A");
  const HostBlock<char> block(miCopyStrImpl("kept"));
  ReplaceEntry<KSMalloc>([](size_t) -> void* { return nullptr; });
  ReplaceEntry<KSRealloc>([](void*, size_t) -> void* { return nullptr; });
  EXPECT_EQ(miCopyStrImpl("a"), nullptr);
  EXPECT_EQ(miCopyMem("a", 1), nullptr);
  EXPECT_NE(RaisedBy([] { KSSureMalloc(1); }), 0);
  EXPECT_NE(RaisedBy([&] { KSSureRealloc(block.get(), 99); }), 0);
  EXPECT_STREQ(block.get(), "kept");
}

TEST(Characters, QuotesPairBothWaysAndDigitsMayBeNative) {
  char32_t partner = 0;
  EXPECT_TRUE(miUCSIsQuote(U'\u00BB', &partner));
  EXPECT_EQ(partner, U'\u00AB');
  EXPECT_FALSE(miUCSIsQuote(U'`', nullptr));
  EXPECT_TRUE(miUCSIsDigit(U'\u0669', false));
  EXPECT_FALSE(miUCSIsDigit(U'\u0669', true));
}

TEST(Rounding, TakesHalvesTowardZeroAndSaturates) {
  const struct {
    double value;
    int32_t floor, ceil, round;
  } cases[] = {{2.5, 2, 3, 2},   {-2.5, -3, -2, -2},
               {2.51, 2, 3, 3},  {-0.51, -1, 0, -1},
               {-2, -2, -2, -2}, {1e12, INT32_MAX, INT32_MAX, INT32_MAX},
               {NAN, 0, 0, 0},   {-INFINITY, INT32_MIN, INT32_MIN, INT32_MIN}};
  for (const auto& [value, floor, ceil, round] : cases) {
    EXPECT_EQ(std::tuple(miFloor(value), miCeil(value), miRoundToInt(value)), std::tuple(floor, ceil, round)) << value;
  }
}

}  // namespace
