/*
 * Checks the content tokenizer by flattening what it reads into strings of kind numbers, texts and
 * a final result, compared with expected listings. Tokens drains a source, FirstToken keeps one
 * token for checks of its value and bounds, and PlacedTokens adds offsets and can read string
 * bytes in runs, so that both ways of reading can be compared. The listings hold numeric values of
 * TokenKind and TokenResult, so renumbering either enum changes what the tables must say.
 */
#include "reflow/content/tokens/tokenizer.h"

#include <array>
#include <span>
#include <string>
#include <vector>

#include "reflow/content/streams/memory_istream.h"
#include "tests/support/host_test.h"

namespace {

using namespace std::string_literals;
using ContentTokenizer = FoundationTest;

/// Each token as its kind and text, and then the error that ended them, if any.
std::string Tokens(std::string_view source, const TokenizerOptions& options = {}) {
  MemoryIStream stream{miString(source)};
  _t_Tokenizer tokenizer(stream, options);
  std::string listed;
  _t_Token token;
  TokenResult result{};
  while ((result = tokenizer.NextToken(token)) == TokenResult::kToken) {
    listed += std::to_string(static_cast<int>(token.kind)) + ":" + std::string(token.Text()) + " ";
  }
  // kEnd adds nothing, so a listing that closes with a bare number, such as -5 for an unended
  // string, tells of a failure.
  return result == TokenResult::kEnd ? listed : listed + std::to_string(static_cast<int>(result));
}

// The token outlives its stream and tokenizer, so what the tests read from it must not depend on
// either. The result is dropped.
_t_Token FirstToken(std::string_view source, const TokenizerOptions& options = {}) {
  MemoryIStream stream{miString(source)};
  _t_Token token;
  _t_Tokenizer(stream, options).NextToken(token);
  return token;
}

TEST_F(ContentTokenizer, SplitsAndDecodes) {
  // In strings, octal 101 gives A, an unknown escape loses its backslash, and 777 keeps its low
  // eight bits, 0xFF, leaving the 8 as text. A # in a name stays as written unless two hex digits
  // follow, and also when they are 00. An inline image is one token whose filter finds the end of
  // the data: under A85 a lone > does not count, but ~> does.
  const std::pair<std::string, std::string> cases[] = {
      {"1 -2 .5 4. /Name BT", "1:1 1:-2 2:.5 2:4. 5:/Name 4:BT "},
      {"a/b 1/2[3]<<>> > }", "4:a 5:/b 1:1 5:/2 14:[ 1:3 15:] 11:<< 12:>> 4:> 4:} "},
      {"q\fQ\0q% note\nQ%"s, "4:q 4:Q 4:q 4:Q "},
      {"/A#20B /#46#31 /a#4 /b#00 /c#", "5:/A B 5:/F1 5:/a#4 5:/b#00 5:/c# "},
      {R"((a(b)c\)d) (x\101\0y\q\n\7778))", "7:a(b)c)d 7:xA\0yq\n\3778 "s},
      {"(a\\\r\nb\\\nc\r\nd\re)", "7:abc\nd\ne "},
      {"<48 65 6C6C 6f><414>", "7:Hello 7:A@ "},
      {"<4G>", "-6"},
      {"(a(b)", "-5"},
      {"(a\\", "-5"},
      {"<41", "-5"},
      {std::string(510, 'x'), "-4"},
      {"BI /W 2 /H 1 /F /AHx ID 00ff> EI q", "18:BI 4:q "},
      {"BI /Filter [/A85 /Fl] ID E>I~> EI", "18:BI "},
      {"BI /F 1 ID", "-11"},
      {"BI /F /Fl ID", "-12"},
      {"BI /W 1 ID x EI", "-13"},
      {"BI /F /AHx ID 00", "-14"},
      {"BI /F /A85 ID z~ EI", "-15"},
  };
  for (const auto& [source, tokens] : cases) EXPECT_EQ(Tokens(source), tokens) << source;
}

TEST_F(ContentTokenizer, FollowsItsOptions) {
  // With chunks a string comes as an opening token, a token for each byte and a closing token.
  // Escaped and nested parentheses are bytes too, and the odd last digit 4 is padded to 0x40, an
  // @.
  EXPECT_EQ(Tokens("(a\\051())<4 14>q", {.stringChunks = true}), "8:( 10:a 10:) 10:( 10:) 9:) 8:< 10:A 10:@ 9:> 4:q ");
  // The unpaired last 4 is dropped rather than padded, so one @ is left, and the G does not fail
  // the read as it does for a whole string.
  EXPECT_EQ(Tokens("<4G4>", {.stringChunks = true, .dropOddHexDigit = true}), "8:< 10:@ 9:> ");
  EXPECT_EQ(Tokens("% note\nq", {.reportComments = true}), "6:% note 4:q ");
}

TEST_F(ContentTokenizer, BoundsNumbersAndTexts) {
  EXPECT_EQ(GetFixedFromToken(FirstToken("-.5")), -kFixedOne / 2);
  // 40000 times 65536 is more than 32 signed bits hold, so the fixed value is clamped while the
  // float keeps the number.
  EXPECT_EQ(GetFixedFromToken(FirstToken("40000")), kFixedMax);
  EXPECT_EQ(GetFixedFromToken(FirstToken("-99999999999999999999")), kFixedMin);
  EXPECT_EQ(GetFloatFromToken(FirstToken("40000")), 40000.0F);
  EXPECT_EQ(GetFixedFromToken(FirstToken("/1")), std::nullopt);
  // Read as a decimal scan reads them, up to the first byte that is no digit, and saturated.
  const std::pair<std::string_view, int32_t> integers[] = {
      {"+17", 17},
      {"-0", 0},
      {"5-3", 5},
      {"+-5", 0},
      {"-", 0},
      {"2147483647", INT32_MAX},
      {"2147483648", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"-2147483649", INT32_MIN},
      {"-99999999999999999999999", INT32_MIN},
      {"00000000000000000000012", 12},
  };
  for (const auto& [text, value] : integers) {
    const _t_Token integer = FirstToken(text);
    EXPECT_EQ(std::pair(integer.kind, integer.value), std::pair(TokenKind::kInteger, value)) << text;
  }

  const _t_Token string = FirstToken("(" + std::string(600, 'x') + ")");
  EXPECT_TRUE(string.overflow);
  EXPECT_EQ(string.value, 510);
  // All 600 bytes and both parentheses are read through although only 510 bytes are kept, so the
  // end is the true offset.
  EXPECT_EQ(string.end, 602);
  EXPECT_EQ(FirstToken(std::string(509, 'x')).value, 509);
}

TEST_F(ContentTokenizer, KnowsOffsetsAcrossBlocksAndRestarts) {
  MemoryIStream stream(miString(3998, ' ') + "/Name cm");
  _t_Tokenizer tokenizer(stream, {});
  _t_Token token;
  for (int pass = 0; pass < 2; ++pass) {
    ASSERT_EQ(tokenizer.NextToken(token), TokenResult::kToken);
    EXPECT_EQ(std::tuple(token.Text(), token.start, token.end), std::tuple("/Name", 3998, 4003));
    // The second pass must find the name again, not cm, and at the same offsets, so restarting has
    // to count from 3998.
    tokenizer.Restream(stream, 3998);
  }
}

/// The tokens of `source` in chunks, with their places, read with runs of up to `runLength` bytes inside strings, or
/// else one by one.
std::string PlacedTokens(std::string_view source, size_t runLength, bool dropOddHexDigit) {
  MemoryIStream stream{miString(source)};
  _t_Tokenizer tokenizer(stream, {.stringChunks = true, .dropOddHexDigit = dropOddHexDigit});
  std::string listed;
  const auto list = [&](int kind, std::string_view text, int32_t start, int32_t end) {
    listed += std::to_string(kind) + ":" + std::string(text) + "@" + std::to_string(start) + "-" + std::to_string(end);
    listed += " ";
  };
  std::vector<StringByte> run(runLength);
  _t_Token token;
  TokenResult result{};
  for (;;) {
    // This is also called outside strings, where it has to give 0 for the loop to go on to
    // NextToken.
    const size_t count = runLength == 0 ? 0 : tokenizer.ReadStringRun(run);
    for (const StringByte& byte : std::span(run).first(count)) {
      list(static_cast<int>(TokenKind::kStringByte), std::string(1, static_cast<char>(byte.value)), byte.start,
           byte.end);
    }
    // A run may have stopped because it was full, so the string is asked for more before its end
    // is looked for.
    if (count > 0) continue;
    if (runLength > 0 && tokenizer.StringEndsNext()) {
      tokenizer.TakeStringEnd(token);
    } else if ((result = tokenizer.NextToken(token)) != TokenResult::kToken) {
      break;
    }
    list(static_cast<int>(token.kind), token.Text(), token.start, token.end);
  }
  return listed + std::to_string(static_cast<int>(result));
}

TEST_F(ContentTokenizer, ReadsRunsOfAStringAsItsBytesOneByOne) {
  // Strings after this padding cross offset 4000: in one an escape has its backslash at 3999 and
  // its digits after it, in another the two digits of a hex byte are at 3999 and 4000.
  const std::string nearBlockEnd = std::string(3990, ' ');
  const std::string sources[] = {
      "(plain) Tj (a(b)c) Tj (x\\)y) Tj",
      "(\\101\\n\\(\\)\\\\ok) Tj (line\\\r\nend\r\nnext\rlast) Tj (\\\n) Tj",
      "<48656C6C6F> Tj <48 65\n6c6C> Tj <4142434> Tj < 41> Tj <41 > Tj <> Tj",
      "[(A)-20<0102>5(BC)]TJ () Tj",
      nearBlockEnd + "(abcdefghijklmnop) Tj",
      nearBlockEnd + "<000102030405060708090A0B> Tj",
      nearBlockEnd + "  (abcdef\\101gh) Tj",
      nearBlockEnd + "   <0102030405060708>",
      "(" + std::string(70, 'x') + ")",
      "(unended",
      "<0102",
      "(ends in an escape\\",
  };
  // A run reads the plain bytes, and stops short of an escape and of the end.
  MemoryIStream stream{miString("(ab\\nc)")};
  _t_Tokenizer tokenizer(stream, {.stringChunks = true});
  _t_Token token;
  tokenizer.NextToken(token);
  std::array<StringByte, 8> run{};
  ASSERT_EQ(tokenizer.ReadStringRun(run), 2U);
  EXPECT_EQ(std::tuple(run[1].value, run[1].start, run[1].end), std::tuple('b', 2, 3));
  EXPECT_FALSE(tokenizer.StringEndsNext());
  tokenizer.NextToken(token);
  EXPECT_EQ(tokenizer.ReadStringRun(run), 1U);
  EXPECT_EQ(tokenizer.ReadStringRun(run), 0U);
  EXPECT_TRUE(tokenizer.StringEndsNext());

  for (const std::string& source : sources) {
    for (const bool dropOddHexDigit : {false, true}) {
      const std::string oneByOne = PlacedTokens(source, 0, dropOddHexDigit);
      for (const size_t runLength : {1, 2, 3, 32}) {
        EXPECT_EQ(PlacedTokens(source, runLength, dropOddHexDigit), oneByOne)
            << source.substr(source.find_first_not_of(' ')) << " with runs of " << runLength;
      }
    }
  }
}

TEST_F(ContentTokenizer, SkipsContainersOfAnyDepth) {
  // A skip that called itself for each bracket could exhaust the stack at this depth.
  MemoryIStream stream(miString(100'000, '[') + "<< /A (]) ] >>" + miString(100'001, ']') + " q");
  _t_Tokenizer tokenizer(stream, {});
  _t_Token token;
  tokenizer.NextToken(token);
  EXPECT_EQ(tokenizer.SkipArrayUsingToken(token), TokenResult::kToken);
  tokenizer.NextToken(token);
  EXPECT_TRUE(token.IsOperator("q"));
  EXPECT_EQ(tokenizer.SkipDict(), TokenResult::kEnd);
}

}  // namespace
