/*
 * Pins down the listings that DumpStreamHex and DumpStream print for a stream. Listing wraps the
 * bytes in a new PDF, opens it and passes the stream object to ListingOf, which lets the dump
 * write to a file and reads that file back. The expected strings fix spacing and line breaks too,
 * so a change of layout in the dumps has to be made here as well.
 */
#include "reflow/content/fonts/stream_dump.h"

#include <gmock/gmock.h>

#include "tests/support/documents.h"
#include "tests/support/host_test.h"

namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

class StreamDump : public FoundationTest {
 protected:
  using Dump = void (*)(std::FILE*, MoxObj);

  std::string ListingOf(Dump dump, MoxObj object) const {
    const std::string path = folder() / "listing";
    std::FILE* const file = std::fopen(path.c_str(), "w");
    dump(file, object);
    // Closing the file flushes it; read earlier, the listing could be cut short.
    std::fclose(file);
    return ReadFile(path);
  }

  std::string Listing(Dump dump, std::string_view data) const {
    PdfBuilder pdf;
    const PdfBuilder::Ref stream = pdf.AddStream(data);
    pdf.AddPage("");
    return ListingOf(dump, ObjectAt(OpenPdf(pdf), stream));
  }
};

/// A Type 1 file without the headers of its segments, as a document holds it.
std::string WithoutSegmentHeaders(std::string_view file) {
  constexpr size_t kHeaderSize = 6;
  std::string program;
  while (file.size() > kHeaderSize) {
    size_t length = 0;
    // The length takes bytes 2 to 5 of the header, lowest first, so the loop runs from the highest
    // down: 34 12 00 00 gives 0x1234. The end marker of the file is shorter than a header and
    // stops the outer loop.
    for (size_t i = kHeaderSize; i-- > 2;) length = length << 8 | static_cast<uint8_t>(file[i]);
    program += file.substr(kHeaderSize, length);
    file.remove_prefix(kHeaderSize + length);
  }
  return program;
}

TEST_F(StreamDump, ListsBytesInRowsOfSixtyFour) {
  const std::string listing = Listing(DumpStreamHex, std::string(128, 'x') + "A ~\xFF}");
  // Six digits of offset and a space make 7 columns, and 64 bytes of two digits make 128.
  EXPECT_EQ(listing.find('\n'), 7u + 128);
  EXPECT_THAT(listing, HasSubstr("\n000040 7878"));
  // In the text row each byte takes two columns, to stand below its digits. The ~ and 0xFF are
  // left blank.
  EXPECT_THAT(listing, EndsWith("x \n000080 41207eff7d\n       A       } \n"));
  EXPECT_EQ(ListingOf(DumpStreamHex, ParseObject("<< >>")) + ListingOf(DumpStream, ParseObject("[1]")), "");
}

TEST_F(StreamDump, ListsTokensAndWhyTheyEnd) {
  // Numbers lose their trailing zeros, and nothing after closefile is listed. A string left open
  // and an overlong token end the listing with a reason in place of EOF.
  const std::pair<std::string, const char*> cases[] = {
      {"1.50 -.5 2.0 0.001 0.3 -32768.0 100.0", "1.5 -0.5 2 0.001 0.3 -32768 100 EOF "},
      {"7/F [ <41> (a(b)\\\\\n) ] % note\n<< >>", R"(7 /F[(A)(a\(b\)\\\n)]<<>>EOF )"},
      {"a closefile b", "a closefile EOF "},
      {"a (b", "a **UnterminatedString "},
      {std::string(200, 'a'), "**StmTokenTooLong "},
  };
  for (const auto& [data, listing] : cases) EXPECT_EQ(Listing(DumpStream, data), listing);
}

TEST_F(StreamDump, DecryptsTheCharstringsOfARealProgram) {
  const std::string program = WithoutSegmentHeaders(ReadFile("/usr/share/fonts/X11/Type1/NimbusRoman-Regular.pfb"));
  const std::string listing = Listing(DumpStream, program);
  // The width 722 of A shows up in clear only if its charstring was decrypted and its lead-in
  // bytes were skipped.
  EXPECT_THAT(listing, testing::ContainsRegex("/A [0-9]+ (RD|-\\|)-?[0-9]+ 722 hsbw "));
  EXPECT_THAT(listing, HasSubstr("**CSLine>400 "));
  EXPECT_THAT(listing, Not(HasSubstr("**CSUn")));
  EXPECT_THAT(listing, EndsWith("closefile EOF "));
}

// With lenIV 0 there are no lead-in bytes to skip, so a charstring of one byte has content. 0x1E
// xor 0x10 is 14, endchar. 0xE7 xor 0x10 is 247, which opens a number of two bytes, so the
// charstring ends too early.
TEST_F(StreamDump, HeedsTheLeadInThatAProgramSets) {
  // The first byte of a charstring is encrypted with 0x10: these hold "endchar", and half a number.
  EXPECT_EQ(Listing(DumpStream, "/lenIV 0 def 1 RD \x1E ND 1 -| \xE7"),
            "/lenIV 0 def 1 RDendchar ND 1 -|**CSUnterminated EOF ");
}

}  // namespace
