/*
 * Checks the readers of Type 1, CFF and TrueType font programs. Those that give a glyph encoding
 * are tested through NamesOf, which asks it for the names of a few codes, and the stream tokenizer
 * through Tokens, which lists what it reads and switches decryption on as certain keywords pass
 * by. Encrypted makes the matching input, and the larger programs are seeds from the fuzz corpus.
 */
#include "foundation/holders.h"
#include "reflow/content/fonts/programs/cff_encoding.h"
#include "reflow/content/fonts/programs/cff_tokenizers.h"
#include "reflow/content/fonts/programs/truetype.h"
#include "reflow/content/fonts/programs/type1.h"
#include "tests/support/host_test.h"

namespace {

using FontPrograms = FoundationTest;

/// The fuzz targets' seeds are small programs with one of each kind of table.
std::string Seed(const std::string& name) { return ReadFile(SourcePath("tests/fuzz/corpus/" + name)); }

std::string NamesOf(const std::optional<GlyphEncoding>& encoding, std::string_view codes) {
  if (!encoding) return "unusable";
  std::string names;
  for (const char code : codes) names.append(names.empty() ? "" : " ").append(encoding->NameOf(code));
  return names;
}

/// Each token as kind:text, a number as kind:value, and at last the result.
std::string Tokens(std::string_view source) {
  const ScopedStm stream(KSMemStmRdOpen(source.data(), source.size()));
  _t_StmTokenizer tokenizer(ReadHostStreamProc(stream.get()));
  std::string tokens;
  _t_StmToken token;
  StmResult result = StmResult::kToken;
  while ((result = tokenizer.NextStmToken(token)) == StmResult::kToken) {
    tokens += std::to_string(static_cast<int>(token.kind)) + ":";
    tokens += (GetFixedFromStmToken(token) ? std::to_string(token.value) : std::string(token.text)) + " ";
    // The bytes after the keyword are already encrypted, so the switch has to come before the next
    // token is read.
    if (token.IsKeyword("eexec")) tokenizer.SetEExecDecrypt(INT32_MAX, -1);
    // The test data has five bytes after RD, of which the two leading ones are dropped, so abc is
    // left.
    if (token.IsKeyword("RD")) tokenizer.SetCharstringDecrypt(5, 2);
  }
  return tokens + std::to_string(static_cast<int>(result));
}

std::string Encrypted(std::string plain, uint16_t key) {
  for (char& byte : plain) {
    byte = static_cast<char>(byte ^ key >> 8);
    // The next key comes from the encrypted byte, which a decoder has as well. The inner cast
    // stops bytes from 0x80 up from being sign-extended, and the outer one keeps 16 bits.
    key = static_cast<uint16_t>((static_cast<uint8_t>(byte) + key) * 52845U + 22719U);
  }
  return plain;
}

TEST_F(FontPrograms, TheTokenizerReadsEveryKindOfToken) {
  // Numbers with a point are in 65536ths, so -.5 is -32768, and 1.5.3 is read up to its second
  // point. An unpaired hex digit is dropped here: 6C4 gives only the l of Hel. A word may have 133
  // bytes but not 134.
  const std::pair<std::string, std::string> cases[] = {
      {"1\f-.5 1.000001 1.5.3 1e5 99999999999", "1:1 2:-32768 2:65536 2:98304 4:1e5 1:2147483647 1"},
      {"/a/[{x}]%comment\r<<>>>", "5:/a 5:/ 14:[ 4:{ 4:x 4:} 15:] 10:<< 11:>> 4:> 1"},
      {"(a(b)\\)\\101\\0053\\n\\\r\nc\r\n)<48 65 6C4><>", "7:a(b))A\0053\nc\n 7:Hel 7: 1"},
      {"BI xEI (\nEI 1", "18:BI xEI (\nEI 1:1 1"},
      {"eexec " + Encrypted("....RD " + Encrypted("..abc", 4330) + " 7", 55665), "4:eexec 4:RD 21:abc 1:7 1"},
      {std::string(133, 'a'), "4:" + std::string(133, 'a') + " 1"},
      {std::string(134, 'a'), "-4"},
      {"(open\\", "-5"},
      {"<41", "-5"},
  };
  for (const auto& [source, tokens] : cases) EXPECT_EQ(Tokens(source), tokens);
}

TEST_F(FontPrograms, Type1GivesTheEntriesOfItsClearText) {
  // A name ends at its period. Code 321 must not wrap round to 65, an entry without dup is passed
  // over, and nothing after eexec counts. The later of two entries for a code wins, and it stays
  // when the text breaks off inside a string.
  const std::pair<std::string, std::string> cases[] = {
      {"dup 65 /one.oldstyle put dup 321 /B put 66 /C put eexec dup 66 /D put", "one .notdef"},
      {"dup 65 /x put dup 65 /y put (unterminated", "y .notdef"},
      {"/Encoding StandardEncoding def", "A B"},
  };
  for (const auto& [program, names] : cases) {
    const ScopedStm stream(KSMemStmRdOpen(program.data(), program.size()));
    EXPECT_EQ(NamesOf(ParseType1Ex(ReadHostStreamProc(stream.get())), "AB"), names);
  }
}

TEST_F(FontPrograms, CompactFontsNameTheirGlyphsFromStandardAndOwnStrings) {
  // One record takes several programs in turn, so a parse must not let the one before show
  // through.
  _t_CFFFont font;
  EXPECT_EQ(NamesOf(ParseCFF1Ex(font, Seed("cff/lists")), "ABCDE"), "A uni0394 A A .notdef");
  EXPECT_EQ(NamesOf(ParseCFF1Ex(font, Seed("cff/ranges")), "ABCD"), "A uni0394 A .notdef");
  EXPECT_EQ(NamesOf(ParseCFF1Ex(font, Seed("cff/predefined")), " \"#"), "space quotedbl .notdef");

  const std::string program = Seed("cff/lists");
  ASSERT_TRUE(ParseCFF1(font, program));
  EXPECT_EQ(font.italicAngle, -9 * kFixedOne / 4);
  EXPECT_EQ(font.fontBBox[3], kFixedOne);
  EXPECT_EQ(font.nominalWidthX, -108);
  EXPECT_EQ(font.CFFSIDToString(390), "Semibold");
  EXPECT_FALSE(ParseCFF1Ex(font, program.substr(0, program.size() - 8)));
}

TEST_F(FontPrograms, ACharstringMaskHasABitForEachStemHint) {
  // The 18 zeros are nine pairs and so nine stems, and a mask of nine bits takes two bytes, FF and
  // 80. If it took one, the 80 would be read as a number.
  const std::string nineHints = std::string(18, '\x8B') + "\x12";
  const std::string charstring = nineHints + "\x13\xFF\x80\x0C\x0A\x0C\x63";
  _t_CSTokenizer tokenizer(charstring);
  _t_CSToken token;
  while (token.kind != CFFTokenKind::kMaskOperator) ASSERT_EQ(tokenizer.NextCSToken(token), CFFResult::kToken);
  EXPECT_EQ(token.value, 0xFF80);
  EXPECT_EQ(tokenizer.NextCSToken(token), CFFResult::kToken);
  EXPECT_EQ(token.text, "add");
  EXPECT_EQ(tokenizer.NextCSToken(token), CFFResult::kUnknownOperator);
  EXPECT_EQ(token.text, "*12. 99*");
  EXPECT_EQ(tokenizer.NextCSToken(token), CFFResult::kEnd);
}

TEST_F(FontPrograms, TrueTypeReadsEachFormatOfItsTwoTables) {
  EXPECT_EQ(NamesOf(ParseType2Ex(Seed("truetype/segments")), "ABCF"), "A Euro .notdef Euro");
  EXPECT_EQ(NamesOf(ParseType2Ex(Seed("truetype/trimmed")), "ABC"), "A uni0000 .notdef");
  EXPECT_EQ(NamesOf(ParseType2Ex(Seed("truetype/high_byte")), "AB"), "A .notdef");
  EXPECT_EQ(NamesOf(ParseType2Ex(Seed("truetype/bytes")), "\x03\xC0\xC1\xC2\xD2\xD9"),
            "space fi fl daggerdbl apple tilde");

  // The seed ends with its "post" table. Only one that vouches for the standard order has a carriage return.
  constexpr size_t kPostTableSize = 32;
  std::string nameless = Seed("truetype/bytes");
  EXPECT_EQ(NamesOf(ParseType2Ex(nameless), "\x02"), "uni000D");
  // The table starts with its version, and 3 as the whole part says that it holds no glyph names.
  nameless[nameless.size() - kPostTableSize + 1] = 3;
  EXPECT_EQ(NamesOf(ParseType2Ex(nameless), "\x02\x03"), ".notdef space");

  std::string withoutNames = Seed("truetype/bytes");
  // The new tag is as long as the old one, so the offsets in the program still hold.
  withoutNames.replace(withoutNames.find("post"), 4, "none");
  EXPECT_FALSE(ParseType2Ex(withoutNames));
}

}  // namespace
