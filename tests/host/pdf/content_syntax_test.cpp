#include "host/pdf/content/content_syntax.h"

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

Read ReadAll(std::string_view content) {
  PdfBuilder pdf;
  pdf.AddPage("");
  Document& document = OpenPdf(pdf);
  OperationReader reader(content, document, document.PageAt(0).Resources());
  Read read;
  for (const std::vector<Token>* tokens = &reader.Next(); !tokens->empty(); tokens = &reader.Next()) {
    std::string source;
    for (const Token& token : *tokens) {
      source += token.source;
      if (token.kind == Token::Kind::kString || token.kind == Token::Kind::kName) read.values.push_back(token.value);
    }
    read.sources.push_back(source);
  }
  return read;
}

TEST_F(ContentSyntaxTest, ReadsEachOperationWithAllOfItsSource) {
  std::string many = "[";
  for (int number = 0; number < 300; ++number) many += "(w) " + std::to_string(number) + " ";
  many += "] TJ";
  const std::string longString = "(" + std::string(5000, 'x') + ")";
  const std::string image = " BI /W 2 /H 1 /BPC 8 /CS /G ID \x01\x02 EI";
  const std::string content = "/F1 12 Tf " + many + " " + longString + " Tj" + image + " q";

  const Read read = ReadAll(content);
  ASSERT_EQ(read.sources.size(), 5U);
  EXPECT_EQ(read.sources[0] + read.sources[1] + read.sources[2] + read.sources[3] + read.sources[4], content);
  EXPECT_EQ(read.sources[1], " " + many);
  EXPECT_EQ(read.sources[3], image);
  ASSERT_EQ(read.values.size(), 302U);
  EXPECT_EQ(read.values.front(), "F1");
  EXPECT_EQ(read.values.back(), std::string(5000, 'x'));
}

TEST_F(ContentSyntaxTest, OperandsWithoutAnOperatorEndTheContent) {
  EXPECT_EQ(ReadAll("1 0 0 1 0 0 cm 12 (open").sources, std::vector<std::string>{"1 0 0 1 0 0 cm"});
  EXPECT_TRUE(ReadAll("").sources.empty());
}

}  // namespace
}  // namespace host
