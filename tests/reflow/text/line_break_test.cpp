/*
 * Checks the two steps of finding line breaks: a character or font code is given a class, and a
 * pair of neighbouring classes decides whether a line may end between them. No text is measured
 * here.
 */
#include "reflow/content/text/line_break.h"

#include <string>

#include "sdk/pd_model.h"
#include "tests/support/documents.h"
#include "tests/support/host_test.h"

namespace {

TEST(LineBreak, CharactersHaveTheirClasses) {
  const std::pair<std::u16string_view, CClass> cases[] = {
      {u"\x01\x0B\x1F\x7F\x85\u0300\u034F\u200C\u200D", CClass::kCM},
      {u"\t\u00AD\u2010\u2013", CClass::kBA},
      {u"\f\u2028\u2029", CClass::kBK},
      {u"\u00A0\u2011\u2060\uFEFF", CClass::kGL},
      {u"\u2014\uFFFC", CClass::kB2},
      {u"\u2024\u2026", CClass::kIN},
      {u"\u2044\u3005\u3041\u30FC\uFF65\uFF70", CClass::kNS},
      {u"\u3000\u3400\u4DB5\u4E00\u9FA5\uA015\uAC00\uD7A3\uF900", CClass::kID},
      {u")]\u3001\u3002\uFF0C\uFF61\uFF63\uFF64", CClass::kCL},
      {u"a&\u00A7\u05D0\u0660\u0E01\u2600\u9FA6\uE000\uFFFD\xFFFF", CClass::kAL},
      {u"\xD800\xDBFF", CClass::kHighSurrogate},
      {u"\xDC00\xDFFF", CClass::kLowSurrogate},
  };
  for (const auto& [units, charClass] : cases) {
    for (const char16_t unit : units) EXPECT_EQ(CharClassFromUCS(unit), charClass) << std::hex << int{unit};
  }
  // With the second argument set, small kana and quotation marks get stricter classes: U+3041 was
  // kNS above and becomes kCL.
  EXPECT_EQ(CharClassFromUCS(u'\u3041', true), CClass::kCL);
  EXPECT_EQ(CharClassFromUCS(u'\u2018', true), CClass::kOP);
  EXPECT_EQ(CharClassFromPDFDoc('\n'), CClass::kLF);
  // Codes of PDFDocEncoding are not Unicode values: 0x84 is the em dash there, and 0xAD is
  // unassigned, whereas U+00AD is a soft hyphen.
  EXPECT_EQ(CharClassFromPDFDoc(0x84), CClass::kB2);
  EXPECT_EQ(CharClassFromPDFDoc(0xAD), CClass::kAL);
}

TEST(LineBreak, LinesMayEndAtTheBars) {
  // A bar stands where a break is expected. The loop drops the bars, asks again for each pair of
  // neighbours and must arrive at the same string. Only two characters are seen at a time, so "a
  // |)" has a break after the space.
  const std::u16string cases[] = {
      u"two  |words", u"well-|known", u"and/|or", u"1/2",         u"$3.50%",         u"a|(b)|c",   u"a |)",
      u"a|—|b",       u"a\u00A0b",    u"a\r\n|b", u"a\U0001D400", u"日|本。|「語」", u"a\u200B|.",
  };
  for (const std::u16string& expected : cases) {
    std::u16string marked;
    for (const char16_t unit : expected) {
      if (unit == u'|') continue;
      // A bar is always followed at once by a character, so the last unit of `marked` is a real
      // one here.
      if (!marked.empty() && IsBreakOpportunity(CharClassFromUCS(marked.back()), CharClassFromUCS(unit)))
        marked += u'|';
      marked += unit;
    }
    EXPECT_EQ(marked, expected);
  }
  EXPECT_TRUE(IsBreakOpportunity(CClass::kID, CClass::kPO, true));
  EXPECT_FALSE(IsBreakOpportunity(CClass::kOP, CClass::kAL, true));
}

using LineBreakInFont = FoundationTest;

TEST_F(LineBreakInFont, ACodeHasTheClassOfItsCharacter) {
  PDFont font = PDFontFromMoxObj(ParseObject("<< /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"));
  // In WinAnsiEncoding 0x97 is the em dash. The z shows that only the first code of the string is
  // classified.
  EXPECT_EQ(CharClassFromPDFont("\x97z", font), CClass::kB2);
}

}  // namespace
