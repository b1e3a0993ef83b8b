#include "foundation/text/ks_text.h"

#include "host/runtime/texts.h"
#include "tests/foundation/strings.h"
#include "tests/support/documents.h"
#include "tests/support/host_test.h"

namespace {

using namespace std::string_literals;
using Text = FoundationTest;

std::string Utf8(const CKSText& text) { return host::Utf8(text.get()); }

TEST_F(Text, ConvertsToAndFromEachForm) {
  const struct {
    CKSText::encodingType type;
    CKSText::Format format;
    std::u16string units;
    std::string bytes;
  } cases[] = {
      {CKSText::kPDText, {}, u"a€", "a\xA0"},
      {CKSText::kPDText, {}, u"aЖ", "\xFE\xFF\0a\x04\x16"s},
      {CKSText::kScript, kScriptJapanese, u"あ", "\x82\xA0"},
      {CKSText::kEncoded, kUTF8Encoding, u"a€", "a\xE2\x82\xAC"},
      {CKSText::kEncoded, {}, u"a€", "a\x80"},
      {CKSText::kInterface, kUTF8Encoding, u"a€", "a\x80"},
      {CKSText::kPlatform, {}, u"é", "\xC3\xA9"},
      {CKSText::kUnicode, KSUnicodeFormat::kUTF16BigEndian, u"a€", "\0a\x20\xAC"s},
      {CKSText::kUnicode, KSUnicodeFormat::kUTF8, u"é", "\xC3\xA9"},
      {CKSText::kMarkedUnicode, {}, u"A", "\xFE\xFF\0A"s},
  };
  for (const auto& [type, format, units, bytes] : cases) {
    SCOPED_TRACE(type);
    int32_t length = -1;
    const CKSTextCopy copy(CKSText(units).getStringCopy(&length, type, format));
    EXPECT_EQ(std::string(copy.get(), length), bytes);
    EXPECT_EQ(CKSText(copy.get(), type, format).units(), units);
    CKSText sized;
    sized.set((bytes + "zz").c_str(), length, type, format);
    EXPECT_EQ(sized.units(), units);
  }
}

TEST_F(Text, AMissingOneReadsAsEmptyButSortsFirst) {
  const CKSTextEnclose missing(nullptr);
  const CKSText empty;
  for (const CKSText* text : std::initializer_list<const CKSText*>{&missing, &empty}) {
    int32_t length = -1;
    EXPECT_EQ(text->getString(&length, CKSText::kInterface), nullptr);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(text->getKSAtom(), kNoAtom);
    EXPECT_EQ(text->find(CKSText("a")), -1);
    EXPECT_EQ((*text)[0], 0);
  }
  EXPECT_EQ(missing.compare(empty), -1);
  EXPECT_EQ(empty.compare(missing), 1);
  EXPECT_EQ(CKSText("abc"), CKSText("ABC"));
  EXPECT_NE(CKSText("abc").compareCaseSensitive(CKSText("ABC")), 0);
}

TEST_F(Text, CanBeSetFromAPartOfItself) {
  CKSText text("abcdef");
  text.set(text.getString(nullptr, CKSText::kPDText) + 1, CKSText::kPDText);
  text.set(text.getString(nullptr, CKSText::kInterface) + 1, 3, CKSText::kInterface);
  text.set(text.units().data() + 1, 0, KSUnicodeFormat::kUTF16HostEndian);
  text += text;
  text.appendInt32(-4);
  text.appendUns32(4000000000U);
  EXPECT_EQ(Utf8(text), "dede-44000000000");
}

TEST_F(Text, AViewNeverDestroysItsText) {
  const CKSText owner("kept");
  CKSTextRef(owner.get()) += "!";
  CKSTextRef(owner.get()).set("other", CKSText::kPDText);
  EXPECT_EQ(Utf8(owner), "kept!");
}

TEST_F(Text, TakesPDFObjectsByTheirLength) {
  const std::pair<const char*, std::string> cases[] = {
      {"(a\\240)", "a€"}, {"<FEFF004100>", "A"}, {"/#FE#FF#20#AC#41", "€"}, {"42", ""}};
  for (const auto& [source, text] : cases) EXPECT_EQ(Utf8(CKSText(MoxObj(ParseObject(source)))), text) << source;
  EXPECT_EQ(Utf8(CKSText(MoxObj(ParseObject("<82A0>")), true, kScriptJapanese)), "あ");
  EXPECT_EQ(Utf8(CKSText(MoxObj(ParseObject("<FEFF>")), true)), "þÿ");
}

TEST_F(Text, IsEditedByUnits) {
  const struct {
    std::u16string before;
    void (*edit)(CKSText& text);
    std::u16string after;
  } cases[] = {
      {u"a\r\nb\n\rc\r\rd\r", [](CKSText& t) { t.normalizeEndOfLineFast(); }, u"a\nb\nc\n\nd\n"},
      {u"\u3000a b ", [](CKSText& t) { t.stripSpaces(false); }, u"a b"},
      {u" a b ", [](CKSText& t) { t.stripSpaces(true); }, u"ab"},
      {u"  ", [](CKSText& t) { t.stripSpaces(false); }, u""},
      {u"\u0660\u0669x", [](CKSText& t) { t.replaceDigits(0x660, u'0'); }, u"09x"},
      {u"10", [](CKSText& t) { t.replaceDigits(u'0', 0x1368); }, u"\u13690"},
      {u"10", [](CKSText& t) { t.replaceDigits(u'0', u'A'); }, u"10"},
      {u"%s, %s", [](CKSText& t) { t.replace("%s", CKSText('x')); }, u"x, x"},
  };
  for (const auto& [before, edit, after] : cases) {
    CKSText text(before);
    edit(text);
    EXPECT_EQ(text.units(), after) << host::ToUtf8(before);
  }
}

TEST_F(Text, GivesUpItsPartsAtByteOffsets) {
  const CKSText text("<a> <bc");
  const CKSText open("<");
  const CKSText close(">");
  CKSText part;
  EXPECT_EQ(text.snarf(0, open, close, part), 6);
  EXPECT_EQ(Utf8(part), "a");
  EXPECT_EQ(text.snarf(6, open, close, part), 14);
  EXPECT_EQ(Utf8(part), "bc");
  EXPECT_EQ(text.snarf(10, open, close, part), 0);

  const CKSText list(R"( "a,b" ,, c\,d)");
  int32_t position = 0;
  for (const std::string entry : {"a,b", "", "c,d", ""}) {
    EXPECT_EQ(list.snarfEntry(position, part), !entry.empty());
    EXPECT_EQ(Utf8(part), entry);
  }
}

TEST_F(Text, SurvivesAHostThatFails) {
  CKSText text("old");
  FailEntry<KSTextFromPDText>();
  EXPECT_NE(RaisedBy([&] { text = "new"; }), 0);
  EXPECT_EQ(Utf8(text), "old");
  FailEntry<KSTextWillDestroy>();
}

}  // namespace
