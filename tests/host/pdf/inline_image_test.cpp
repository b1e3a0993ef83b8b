/*
 * Checks where PDParseInlineImage stops reading. Each test string begins just after the BI
 * operator; Rest parses one image from it and returns the bytes that the parser left in the
 * stream, which must be exactly those after the image's own EI.
 */
#include "host/runtime/owned.h"
#include "host/runtime/streams.h"
#include "tests/support/documents.h"
#include "tests/support/host_test.h"

namespace host {
namespace {

using namespace std::string_literals;

class InlineImageTest : public HostTest {
 protected:
  /// What is left of `content` once the image at its start has been read.
  std::string Rest(const std::string& content) {
    // Parsing and reading the remainder must share this one stream, since its position after the
    // parse is the result.
    const OwnedStm stream(NewReadStream(content));
    EXPECT_TRUE(Object(PDParseInlineImage(stream.get(), resources_.Owner()->MoxHandle(), resources_)).IsDict());
    return ReadAll(stream.get());
  }

 private:
  // Gives the name /Named four components, so the 2 by 1 image that uses it has 2 * 4 = 8 data
  // bytes: "... EI ." is data and only the next EI ends it.
  Object resources_ = ParseObject("<< /ColorSpace << /Named /DeviceCMYK >> >>");
};

TEST_F(InlineImageTest, ReadsExactlyThroughTheEndWhateverTheDataHolds) {
  // The data contains EI between blanks, so the end has to follow from the image's size or its
  // filter. The first image needs 4 * 2 = 8 bytes, which is " EI  EI ". Literals with a null byte
  // need the s suffix, or the string would end at that byte.
  const std::string images[] = {
      " /W 4 /H 2 /BPC 8 /CS /G ID  EI  EI \nEI",
      " /W 2 /H 1 /BPC 8 /CS /RGB ID   EI  EI",
      "/Width 2/Height 1/BitsPerComponent 8/ColorSpace/Named ID ... EI .EI",
      " /W 9 /H 2 /IM true /D[1 0]ID  EI \nEI",
      " /W 4 /H 1 /BPC 8 /CS [/I /RGB 1 ( ID \\)x)] ID  EI  EI",
      " /W 2 /H 1 /BPC 8 /CS /G /F /AHx ID 0E1E> EI",
      " /W 4 /H 1 /BPC 8 /CS /G /F [/A85 /Fl] ID 9 EI qo~>\nEI",
      " /W 6 /H 1 /BPC 8 /CS /G /F /RL ID \5 EI ..\x80 EI",
      " /W 4 /H 1 /BPC 8 /CS /G /F /Fl ID \x78\1\1\4\0\xFB\xFF EI \x02\x05\0\xCF EI"s,
      " /W 99 /H 99 /BPC 8 /CS /G /F /Fl ID \x78\1\1\4\0\xFB\xFF EI \x02\x05\0\xCF EI"s,
      " /W 10 /H 1 /BPC 8 /CS /G /F /LZW ID \x80\x0B\x60\x50\x22\x0C\x0C\x85\x01 EI",
      " /W 8 /H 2 /IM true /F /CCF /DP << /K -1 /Columns 8 >> ID \xC0\x04\0\x40 EI"s,
      " /W 1 /H 1 /BPC 8 /CS /G /F /DCT ID \xFF\xD8 EI \xFF\xD9\r\nEI",
      " /W 1 /H 1 /BPC 8 /CS /G /F /DCT /L 6 ID . EI . EI",
  };
  // The added text has an EI of its own, so a parser that runs past the right end finds another
  // one and returns too little.
  for (const std::string& image : images) EXPECT_EQ(Rest(image + " Q EI"), " Q EI") << image;
}

TEST_F(InlineImageTest, RaisesWhenThereIsNoEnd) {
  // The input stops inside the dictionary, inside an unclosed string, or with less data than the
  // sizes call for; the last sizes multiply to 4 * 10^18, far beyond 32 bits.
  for (const char* content : {" /W 1", " /W (1 ID . EI", " /W 9 /H 9 ID . EI", " /W 2000000000 /H 2000000000 ID EI"}) {
    EXPECT_NE(RaisedBy([&] { Rest(content); }), 0) << content;
  }
}

}  // namespace
}  // namespace host
