/*
 * Tests the encoded string type and its owner `CEStr`: choice of encoding, storage, conversion,
 * editing, search, order, hashing, and exchange with PDF objects and host texts. A string is
 * either bytes in a given encoding or UTF-16 units behind a byte order mark, and many operations
 * must give the same answer for both. For this reason tests build the same text both ways and
 * compare readable forms, where Unicode results begin with "U:". The last test repeats a chain of
 * these operations with memory failing at each point in turn.
 */
#include "foundation/text/estr.h"

#include "foundation/text/cestr.h"
#include "foundation/text/ks_text.h"
#include "sdk/core_tool.h"
#include "sdk/mox.h"
#include "tests/foundation/strings.h"
#include "tests/support/documents.h"
#include "tests/support/host_test.h"

namespace {

using namespace std::string_literals;
using EncodedString = FoundationTest;
using Strings = std::vector<std::string>;

CEStr Plain(const char* text) { return {text, kESEPDFDoc}; }
CEStr Unicode(std::u16string_view units) { return {Marked(units).c_str(), kESEUnicode}; }

// Uses the array up: each piece is adopted by a `CEStr` of its own before the array is deleted, so
// the caller must not touch the array again.
Strings TakenPieces(Array array) {
  Strings pieces;
  for (int32_t i = 0; i < ArrayGetCount(array); ++i) {
    pieces.push_back(Shown(CEStr::Adopt(static_cast<EStr>(ArrayGetItem(array, i)))));
  }
  ArrayDelete(array);
  return pieces;
}

// The mark decides and not the request: unmarked bytes asked for as Unicode become kESEPDFDoc, and
// marked ones become Unicode. The length is in bytes and includes the mark, so "a" counts 4 and an
// empty Unicode string 2.
TEST_F(EncodedString, SettlesItsEncodingByTheMark) {
  const struct {
    const char* bytes;
    ESEncoding asked, got;
    int32_t length;
  } cases[] = {{"abc", kESEUnicode, kESEPDFDoc, 3},
               {"\xFE\xFF\0a\0", kESEPDText, kESEUnicode, 4},
               {nullptr, kESEPDText, kESEUnicode, 2},
               {nullptr, kESEShiftJIS, kESEShiftJIS, 0}};
  for (const auto& [bytes, asked, got, length] : cases) {
    const CEStr s(bytes, asked);
    EXPECT_EQ(std::pair(EStrGetEncoding(s.get()), s.len()), std::pair(got, length));
  }
  // Language and country sit between two escape units ahead of the text. They are reported
  // separately and do not show in the text itself.
  const CEStr escaped = Unicode(
      u"\x1B\x656E\x5553\x1B"
      u"A");
  EXPECT_EQ(Shown(escaped), "U:A");
  EXPECT_EQ(std::pair(EStrGetLanguage(escaped.get()), EStrGetCountry(escaped.get())),
            (std::pair<uint16_t, uint16_t>(0x656E, 0x5553)));
}

// Each size acts on the block left by the one before. A block holds more than the text, since 40
// bytes do not fit into 64. Size 10 keeps the 128 it finds, while 60 brings 256 down to 96.
TEST_F(EncodedString, GrowsByDoublingAndShrinksWhenHalfEmpty) {
  const CEStr s;
  for (const auto& [size, capacity] : {std::pair(28, 64), {40, 128}, {10, 128}, {100, 256}, {60, 96}}) {
    EXPECT_EQ(EStrSetSize(s.get(), size, true)->capacity, capacity) << size;
  }
  EXPECT_NE(RaisedBy([&] { EStrSetSize(s.get(), -1, false); }), 0);
  // Close enough to the limit that adding anything for the rest of the block would overflow. After
  // both refusals the string keeps its length of 60.
  EXPECT_NE(RaisedBy([&] { EStrSetSize(s.get(), INT32_MAX - 8, false); }), 0);
  EXPECT_EQ(s.len(), 60);
}

// `kESEPDText` picks PDFDoc when every character fits and Unicode otherwise, while `kESEPDFDoc`
// insists and replaces what does not fit, as Ж by 0x80. "þÿa" would fit, but its first two bytes
// would be FE FF and read back as a Unicode mark, so it stays Unicode.
TEST_F(EncodedString, ConvertsThroughTheHost) {
  const struct {
    std::u16string units;
    ESEncoding asked, got;
    std::string shown;
  } cases[] = {{u"a€", kESEPDText, kESEPDFDoc, "a\xA0"},
               {u"aЖ", kESEPDText, kESEUnicode, "U:aЖ"},
               {u"aЖb\uFF9B", kESEPDFDoc, kESEPDFDoc,
                "a\x80"
                "b\xA0"},
               {u"a€", kESEPlatform, kESEPlatform, "a\x80"},
               {u"あ", kESEBest, kESEShiftJIS, "\x82\xA0"},
               {u"þÿa", kESEPDText, kESEUnicode, "U:þÿa"},
               {u"", kESEPDText, kESEPDFDoc, ""}};
  for (const auto& [units, asked, got, shown] : cases) {
    const CEStr s(Unicode(units), asked);
    EXPECT_EQ(std::pair(EStrGetEncoding(s.get()), Shown(s)), std::pair(got, shown));
  }
  EXPECT_EQ(Shown(CEStr(CEStr("\x82\xA0", kESEShiftJIS), kESEUnicode)), "U:あ");
  EXPECT_EQ(EStrCharAt(Plain("\xA0").get(), 0), u'€');
  EXPECT_EQ(Shown(EStrSetEncodingWithPDScript(Unicode(u"€Ж").get(), kScriptRoman)->bytes), "\x80\x95");

  // Without the host's table no conversion is possible, and the text stays in its old encoding.
  // The pointer already held has to be dropped as well for the lack to be noticed.
  host::Withhold(CoreToolTable::kName);
  gCoreToolHFT = nullptr;
  EXPECT_EQ(Shown(CEStr(Plain("a"), kESEUnicode)), "a");
}

// Each edit runs on a byte string and on its Unicode twin. Positions outside the text are
// harmless: inserting at 9 appends, while replacing at 3 or removing at -1 changes nothing.
// Appending `s->bytes` to `s` reads from the block that is being grown. Replacing "aa" in "aaa"
// gives "baaa", because the inserted text is not searched again. In `EStrReplaceByIndex` the end
// index is exclusive.
TEST_F(EncodedString, IsEditedAlikeInBytesAndUnits) {
  const struct {
    const char* before;
    EStr (*edit)(EStr s);
    std::string after;
  } cases[] = {
      {"abc", [](EStr s) { return EStrCatChar(s, 'd'); }, "abcd"},
      {"abc", [](EStr s) { return EStrCat(s, s->bytes); }, "abcabc"},
      {"a", [](EStr s) { return EStrCatEStr(s, Plain("b").get(), Unicode(u"c").get(), ConstEStr()); }, "abc"},
      {"abc", [](EStr s) { return EStrPrepend(s, "xy"); }, "xyabc"},
      {"abc", [](EStr s) { return EStrInsertChar(EStrInsertChar(s, 'x', 1), 'y', 9); }, "axbcy"},
      {"abc", [](EStr s) { return EStrReplaceChar(EStrReplaceChar(s, 'x', 2), 'y', 3); }, "abx"},
      {"abc", [](EStr s) { return EStrRemoveCharAt(EStrRemoveCharAt(s, 1), -1); }, "ac"},
      {"abc", [](EStr s) { return EStrTrunc(EStrTrunc(s, 9), 2); }, "ab"},
      {"abcd", [](EStr s) { return EStrTruncFront(EStrCharTrunc(s, 3), 1); }, "bc"},
      {"abcd", [](EStr s) { return EStrSubstr(s, s, 1, 2); }, "bc"},
      {"abcd", [](EStr s) { return EStrSubstr(s, s, 9, -1); }, ""},
      {"aaa", [](EStr s) { return EStrReplace(s, Plain("aa").get(), Plain("baa").get()); }, "baaa"},
      {"abcd", [](EStr s) { return EStrReplaceByIndex(s, Unicode(u"x").get(), 1, 3); }, "axd"},
      {" a b ", [](EStr s) { return EStrStrip(s); }, "a b"},
      {" a b ", [](EStr s) { return EStrStripChar(EStrStripAll(s), 'a'); }, "b"},
  };
  for (const auto& [before, edit, after] : cases) {
    // The temporary string lives until the end of the full expression, long enough for the edit
    // and for reading its result.
    EXPECT_EQ(Shown(edit(Plain(before).get())->bytes), after);
    EXPECT_EQ(Shown(edit(CEStr(Plain(before), kESEUnicode).get())->bytes), "U:" + after);
  }
  // The second argument is the digit zero of the target script, to which each digit's value is
  // added: '9' becomes 0x660 + 9 = 0x669. The result has to be Unicode although the source was
  // not.
  EXPECT_EQ(Shown(EStrReplaceDigits(Plain("a19").get(), 0x660)->bytes), "U:a\u0661\u0669");
  // The last character takes two UTF-16 units but must give a single entity with its full code
  // point.
  EXPECT_EQ(Shown(EStrIffyCharsToCharEntities(Unicode(u"a<&/é\U0001F600").get())->bytes),
            "a&lt;&amp;&#47;&#233;&#128512;");
  // One Unicode piece makes the whole result Unicode. `ConstEStr()` ends the argument list, and
  // the empty first piece must not be taken for that end.
  EXPECT_EQ(Shown(CEStr::Adopt(EStrNewFromEStr(Plain("").get(), Unicode(u"a").get(), Plain("b").get(), ConstEStr()))),
            "U:ab");
}

TEST_F(EncodedString, IsSearchedByWholeCharacters) {
  // The match tried at 0 fails at its third character, and the search must resume at 1 without
  // skipping what it has already read.
  EXPECT_EQ(EStrFindStr(Plain("aaab").get(), Plain("aab").get(), 0), 1);
  EXPECT_EQ(EStrFindStr(Plain("xab").get(), Plain("abc").get(), 0), -1);
  // The bytes are 01 00 41 00 00 41. The pair 00 41 also occurs across the first two units, and
  // only the match on a unit boundary, at index 2, counts.
  EXPECT_EQ(EStrFindStr(Unicode(u"\u0100\u4100A").get(), Plain("A").get(), 0), 2);
  // With `false` the last occurrence is wanted, so 2 and not 0.
  EXPECT_EQ(EStrIndexOf(Plain("abab").get(), 'a', false), 2);
  EXPECT_EQ(Shown(CEStr::Adopt(EStrrStr(Plain("a.b.c").get(), Plain(".").get()))), ".c");

  const CEStr part;
  // Returns the position behind the closing mark, from which the next call can go on. When the
  // closing mark is missing, as after "(bc", the rest of the text is taken and the result is its
  // end, 6.
  EXPECT_EQ(EStrSnarf(Plain("(a)(bc").get(), Plain("(").get(), Plain(")").get(), 0, part.get()), 3);
  EXPECT_EQ(Shown(part), "a");
  EXPECT_EQ(EStrSnarf(Plain("(a)(bc").get(), Plain("(").get(), Plain(")").get(), 3, part.get()), 6);
  EXPECT_EQ(Shown(part), "bc");
}

// `EStrSplitKeep` leaves each separator at the end of its piece. `EStrSplit` keeps the empty piece
// between two separators. `EStrSplitNum` returns exactly the asked number: the last piece takes
// the unsplit rest, and missing ones are filled up with empty strings.
TEST_F(EncodedString, Splits) {
  EXPECT_EQ(TakenPieces(EStrSplitKeep(Plain("a,b;c").get(), Plain(",;").get())), (Strings{"a,", "b;", "c"}));
  EXPECT_EQ(TakenPieces(EStrSplit(Unicode(u"a,,b").get(), Plain(",").get())), (Strings{"U:a", "U:", "U:b"}));
  EXPECT_EQ(TakenPieces(EStrSplitNum(Plain("a, b, c").get(), Plain(", ").get(), 2)), (Strings{"a", "b, c"}));
  EXPECT_EQ(TakenPieces(EStrSplitNum(Plain("a").get(), Plain(",").get(), 3)), (Strings{"a", "", ""}));
}

// 4294967306 is 2^32 + 10, so a comparison in 32 bits would find it equal to "010". Null comes
// first and the empty string after the numbers. Comparing every pair both ways, and each string
// with itself, also checks that the order is strict, as sorted containers require.
TEST_F(EncodedString, OrdersNumbersFirstHoweverLong) {
  const CEStr ascending[] = {CEStr::Adopt(nullptr), Plain("9"), Plain("010"), Plain("4294967306"),
                             Plain("4294967307"),   Plain(""),  Plain("a"),   Unicode(u"1")};
  for (size_t i = 0; i < std::size(ascending); ++i) {
    for (size_t j = 0; j < std::size(ascending); ++j) {
      EXPECT_EQ(CEStrLessNumbersFirst()(ascending[i], ascending[j]), i < j) << i << " and " << j;
    }
  }
  // Leading zeros do not make a number greater.
  EXPECT_FALSE(EStrLessNumbersFirst()(Plain("7").get(), Plain("007").get()));
  EXPECT_EQ(EStrCmp(Plain("a").get(), Unicode(u"a").get()), 0);
  EXPECT_EQ(EStrICmp(Plain("A").get(), Unicode(u"a").get()), 0);
  EXPECT_EQ(EStrCmpStrict(Unicode(u"a").get(), CEStr("z", kESEShiftJIS).get()), 1);
}

// Lookup2 works in blocks of 12 bytes, so the lengths 0, 11 and 12 cover no data, the longest
// remainder and one full block.
TEST_F(EncodedString, HashesByLookup2AndAnewAfterAChange) {
  const std::pair<const char*, uint32_t> cases[] = {
      {"", 0x7198C640}, {"elev\xE9n byte", 0xB6B9EE1B}, {"twelve bytes", 0x35B5DC0A}};
  for (const auto& [text, hash] : cases) EXPECT_EQ(EStrHash(Plain(text).get()), hash) << text;

  const CEStr s = Plain("more than twelve bytes");
  const uint32_t before = EStrHash(s.get());
  // Position 21 is the final "s". The hash must follow the change, and it must return to the old
  // value once the letter is restored.
  EXPECT_NE(EStrHash(EStrReplaceChar(s.get(), 'x', 21)), before);
  EXPECT_EQ(EStrHash(EStrReplaceChar(s.get(), 's', 21)), before);
}

// Numbers and booleans give their PDF notation, and containers a fixed placeholder. A zero byte
// inside a string must not end it. The name keeps its escaped bytes FE FF as they are.
TEST_F(EncodedString, ReadsEveryKindOfPDFObject) {
  const std::pair<const char*, std::string> cases[] = {{"null", ""},
                                                       {"42", "42"},
                                                       {"1.25", "1.25"},
                                                       {"true", "true"},
                                                       {"/#FE#FFa",
                                                        "\xFE\xFF"
                                                        "a"},
                                                       {"(a\\0b)", "a\0b"s},
                                                       {"<<>>", "<<dict>>"},
                                                       {"[]", "[array]"}};
  for (const auto& [source, bytes] : cases) {
    EXPECT_EQ(CEStr::Adopt(EStrNewFromMoxObjImpl(ParseObject(source))).bytes(), bytes);
  }
  // One unit is followed by a single leftover byte, which does not count as a character.
  EXPECT_EQ(EStrGetCharLen(CEStr::Adopt(EStrNewFromMoxObjImpl(ParseObject("<FEFF004141>"))).get()), 1);

  PdfBuilder pdf;
  pdf.AddPage("");
  // With 3003 bytes and a zero near the start, the stream must be read by its length and to its
  // end.
  const std::string data = "a\0b"s + std::string(3000, 'c');
  const PdfBuilder::Ref stream = pdf.AddStream(data);
  EXPECT_EQ(CEStr::Adopt(EStrNewFromMoxObjImpl(ObjectAt(OpenPdf(pdf), stream))).bytes(), data);
}

TEST_F(EncodedString, GoesThroughDictionariesAndHostTexts) {
  const MoxObj dict = ParseObject("<< /N 1 >>");
  const KSAtom key = KSAtomFromString("T");
  // The text is stored in the smallest fitting form: it goes in as Unicode and comes back as
  // PDFDoc bytes, with 0xA0 for the euro sign.
  EStrMoxDictPut(dict, key, Unicode(u"a€").get());
  const CEStr stored = CEStr::Adopt(EStrMoxDictGet(dict, key));
  EXPECT_EQ(Shown(stored), "a\xA0");
  // An entry of another type, here an integer, gives null and is not converted.
  EXPECT_EQ(EStrMoxDictGet(dict, KSAtomFromString("N")), nullptr);
  EXPECT_NE(RaisedBy([&] { EStrMoxDictPut(ParseObject("[]"), key, stored.get()); }), 0);

  const CKSTextEnclose text(KSTextFromEStr(CEStr("\x82\xA0", kESEShiftJIS).get()));
  EXPECT_EQ(Shown(CEStr::Adopt(EStrNewFromKSText(text.get()))), "U:あ");
}

TEST_F(EncodedString, LeaksNothingWhereverMemoryRunsOut) {
  // Each round lets one more allocation succeed before the failure. The loop ends with the first
  // round that finishes without an error, and so visits every allocation of the chain.
  for (long failAt = 0;; ++failAt) {
    const FailingAllocator allocator(failAt);
    const KSErrorCode error = RaisedBy([] {
      const CEStr s(Plain("one piece that is long enough to need a block, and another"), kESEUnicode);
      TakenPieces(EStrSplit(EStrCatEStr(s.get(), s.get(), ConstEStr()), Plain(",").get()));
      EStrDelete(EStrNewFromKSText(CKSTextEnclose(KSTextFromEStr(s.get())).get()));
    });
    // An error must be raised exactly when an allocation failed: a failure may not be swallowed,
    // and no error may come without one.
    ASSERT_EQ(error != 0, FailingAllocator::HasFailed()) << failAt;
    if (error == 0) break;
  }
}

}  // namespace
