/*
 * Checks how OperationReader splits page content into operations and their tokens. The reader
 * lexes content itself when it is sure of the syntax and otherwise leaves it to the library's
 * lexer, so the main test runs both ways side by side and compares them token by token. Each call
 * of Next gives the tokens of one operation, and an empty list means the end.
 */
#include "host/pdf/content/content_syntax.h"

#include <cstring>
#include <string>
#include <vector>

#include "host/pdf/document.h"
#include "tests/support/documents.h"
#include "tests/support/host_test.h"

namespace host {
namespace {

using ContentSyntaxTest = HostTest;

/// Each operation as its tokens' sources, and the values of its strings and names.
struct Read {
  std::vector<std::string> sources;
  std::vector<std::string> values;
};

// Copies sources and values into strings before the next call of Next, so the result depends on
// neither the reader nor the document.
Read ReadAll(std::string_view content) {
  PdfBuilder pdf;
  pdf.AddPage("");
  Document& document = OpenPdf(pdf);
  OperationReader reader(content, document, document.PageAt(0).Resources());
  Read read;
  for (const std::vector<Token>* tokens = &reader.Next(); !tokens->empty(); tokens = &reader.Next()) {
    std::string source;
    for (const Token& token : *tokens) {
      // Joined without separators: white space is already part of a token's source, and a lost or
      // doubled byte shows when the sources are compared with the content.
      source += token.source;
      if (token.kind == Token::Kind::kString || token.kind == Token::Kind::kName) read.values.emplace_back(token.value);
    }
    read.sources.push_back(source);
  }
  return read;
}

TEST_F(ContentSyntaxTest, ReadsEachOperationWithAllOfItsSource) {
  // Makes an operation of 600 operands inside one array, to go beyond any small buffer of tokens.
  std::string many = "[";
  for (int number = 0; number < 300; ++number) many += "(w) " + std::to_string(number) + " ";
  many += "] TJ";
  const std::string longString = "(" + std::string(5000, 'x') + ")";
  const std::string image = " BI /W 2 /H 1 /BPC 8 /CS /G ID \x01\x02 EI";
  const std::string content = "/F1 12 Tf " + many + " " + longString + " Tj" + image + " q";

  const Read read = ReadAll(content);
  ASSERT_EQ(read.sources.size(), 5U);
  EXPECT_EQ(read.sources[0] + read.sources[1] + read.sources[2] + read.sources[3] + read.sources[4], content);
  // The space before an operation belongs to that operation, not to the one it follows.
  EXPECT_EQ(read.sources[1], " " + many);
  EXPECT_EQ(read.sources[3], image);
  // One font name, 300 strings in the array and the long string make 302. The names inside the
  // inline image do not count, as they are not given as tokens of their own.
  ASSERT_EQ(read.values.size(), 302U);
  EXPECT_EQ(read.values.front(), "F1");
  EXPECT_EQ(read.values.back(), std::string(5000, 'x'));
}

/// Every token of every operation, as one line for each field.
std::vector<std::string> Tokens(OperationReader& reader) {
  std::vector<std::string> lines;
  for (const std::vector<Token>* tokens = &reader.Next(); !tokens->empty(); tokens = &reader.Next()) {
    for (const Token& token : *tokens) {
      // Compared as bits, so that 0 and -0 differ and an error in the last place of a number
      // shows.
      uint64_t bits = 0;
      std::memcpy(&bits, &token.number, sizeof bits);
      lines.push_back(std::to_string(static_cast<int>(token.kind)) + " [" + std::string(token.source) + "] [" +
                      std::string(token.value) + "] " + std::to_string(bits));
    }
    // Marks the end of an operation; without it, the same tokens grouped differently would compare
    // equal.
    lines.emplace_back("-");
  }
  return lines;
}

TEST_F(ContentSyntaxTest, ReadsTheSyntaxItselfAsTheLibrarysLexerDoes) {
  struct Case {
    std::string content;
    bool own;  ///< Whether the reader is sure of it, and reads it itself.
  };
  // Content is left to the library for the sake of one doubtful spot: an unclosed string, a raw
  // line break or unknown escape in a string, an odd or wrong hex digit, a stray delimiter, a zero
  // byte between tokens or an inline image. Malformed numbers and names are not doubtful, since
  // the reader must read them just as the library does.
  const Case cases[] = {
      {"", true},
      {"q 1 0 0 1 72.5 -700 cm BT /F1 12 Tf (Hi) Tj ET Q", true},
      {"  % a comment\r\n%another\nq\tQ\rQ\nQ", true},
      {"q\fQ\f", true},
      {"Q /", true},
      {"[(A) -120 (B) .5 (C) -.25 3.] TJ 0.1 0.2 0.30000001 rg 123456789012 0.000001 1e5 w", true},
      {"(a\\(b\\)c\\\\ \\n\\r\\t\\b\\f \\101\\7\\0101 \\777) Tj (x(y)z) Tj () Tj", true},
      {std::string("(\0\xff\x80) Tj", 7) + " Tj", true},
      {"<48 65\n6c6C6F> Tj <> Tj /Span <</MCID 3 /ActualText (x)>> BDC EMC", true},
      {"/A#42 /#20x /Lab-el_1.2 /a/b// cs", true},
      {"/P <</A [1 2 [true false null] 3 0 R]>> BDC EMC", true},
      {"1 2 m 3 4 l h S W* n d0 ' \" T* Q", true},
      {"q Q", true},
      {"12 (open", false},
      {"+5 -+3 1.2.3 --4 12abc 4- . - + BT", true},
      {"(a\nb) Tj", false},
      {"(a\\x) Tj", false},
      {"(a\\\nb) Tj", false},
      {"<4> Tj", false},
      {"<4g> Tj", false},
      {"/N#4 /N#zz Tf", true},
      {"a > b", false},
      {"a ) b", false},
      {"{ } a", false},
      {std::string("q \0 Q", 5), false},
      {"/F 1 Tf BI /W 1 /H 1 /BPC 8 /CS /G ID x EI Q", false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.content);
    PdfBuilder pdf;
    pdf.AddPage("");
    Document& document = OpenPdf(pdf);
    const Object resources = document.PageAt(0).Resources();
    OperationReader own(test.content, document, resources);
    OperationReader library(test.content, document, resources, OperationReader::Lexing::kLibrary);
    // Asked before the first Next, so the choice is made for the whole content when the reader is
    // constructed.
    EXPECT_EQ(own.LexedByLibrary(), !test.own);
    // Where the library lexes for both readers this holds easily; the cases marked true are the
    // ones that put the reader's own lexing to the test.
    EXPECT_EQ(Tokens(own), Tokens(library));
  }
}

TEST_F(ContentSyntaxTest, OperandsWithoutAnOperatorEndTheContent) {
  // The unfinished "12 (open" is dropped, and the complete operation before it is still given.
  EXPECT_EQ(ReadAll("1 0 0 1 0 0 cm 12 (open").sources, std::vector<std::string>{"1 0 0 1 0 0 cm"});
  EXPECT_TRUE(ReadAll("").sources.empty());
}

}  // namespace
}  // namespace host
