// Small files whose streams expand without end, through the commands.

#include <gmock/gmock.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

// After <cstdio>, which it needs.
#include <jpeglib.h>

#include "host/pdf/library_budget.h"
#include "tests/support/documents.h"
#include "tests/support/host_test.h"

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;
using Words = std::vector<std::string>;

constexpr size_t kMegabyte = size_t{1} << 20;

/// What zlib makes of `input`, with `flush` at its end.
std::string Deflated(z_stream& stream, std::string_view input, int flush) {
  std::string output;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
  stream.avail_in = static_cast<uInt>(input.size());
  do {
    char buffer[BUFSIZ];
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = sizeof buffer;
    deflate(&stream, flush);
    output.append(buffer, sizeof buffer - stream.avail_out);
  } while (stream.avail_out == 0);
  return output;
}

/// A zlib stream of `megabytes` of zeros. After a full flush zlib starts afresh, so each further megabyte deflates to
/// the same bytes, which are repeated; the check sum at the end is that of them all.
std::string DeflatedZeros(size_t megabytes) {
  const std::string zeros(kMegabyte, '\0');
  z_stream stream{};
  deflateInit(&stream, Z_BEST_COMPRESSION);
  std::string deflated = Deflated(stream, zeros, Z_FULL_FLUSH);
  const std::string again = Deflated(stream, zeros, Z_FULL_FLUSH);
  std::string end = Deflated(stream, "", Z_FINISH);
  deflateEnd(&stream);
  for (size_t i = 1; i < megabytes; ++i) deflated += again;

  const uLong megabyteSum = adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(zeros.data()), kMegabyte);
  uLong sum = adler32(0, nullptr, 0);
  for (size_t i = 0; i < megabytes; ++i) sum = adler32_combine(sum, megabyteSum, kMegabyte);
  for (size_t i = 0; i < 4; ++i) end[end.size() - 1 - i] = static_cast<char>(sum >> (8 * i));
  return deflated + end;
}

/// `megabytes` of zeros in runs of 128, deflated.
std::string DeflatedRunsOfZeros(size_t megabytes) {
  // Each run is its length byte, 257 - 128, and the byte.
  constexpr std::string_view kRun("\x81\0", 2);
  std::string runs;
  for (size_t i = 0; i < megabytes * kMegabyte / 128; ++i) runs += kRun;
  uLongf size = compressBound(runs.size());
  std::string deflated(size, '\0');
  compress2(reinterpret_cast<Bytef*>(deflated.data()), &size, reinterpret_cast<const Bytef*>(runs.data()), runs.size(),
            Z_BEST_COMPRESSION);
  deflated.resize(size);
  return deflated;
}

/// At least `megabytes` of zeros, LZW-encoded as ISO 32000-1 (7.4.4) has it. After a clear code, the codes stand for
/// runs of one zero, two, three and so on; the table is cleared before its codes need more than nine bits.
std::string LzwZeros(size_t megabytes) {
  constexpr int kClear = 256;
  constexpr int kEnd = 257;
  constexpr int kFirstFree = 258;
  constexpr int kLastNineBitCode = 500;  // Short of 511, where the table would grow to codes of ten bits.
  constexpr int kCodeBits = 9;
  std::string encoded;
  uint32_t pending = 0;
  int pendingBits = 0;
  const auto put = [&](int code) {
    pending = pending << kCodeBits | static_cast<uint32_t>(code);
    for (pendingBits += kCodeBits; pendingBits >= 8; pendingBits -= 8) {
      encoded += static_cast<char>(pending >> (pendingBits - 8));
    }
  };
  for (size_t written = 0; written < megabytes * kMegabyte;) {
    put(kClear);
    put(0);
    ++written;
    for (int code = kFirstFree; code < kLastNineBitCode; ++code) {
      put(code);
      written += static_cast<size_t>(code - kFirstFree) + 2;
    }
  }
  put(kEnd);
  if (pendingBits > 0) encoded += static_cast<char>(pending << (8 - pendingBits));
  return encoded;
}

/// A grey JPEG picture of `side` pixels square, all of them 32, which is a space where it stands for content: each
/// block of 64 pixels is a code for no change and one for its end, a bit each with tables made for the picture.
std::string JpegOfSpaces(int side) {
  jpeg_compress_struct compressor{};
  jpeg_error_mgr errors{};
  compressor.err = jpeg_std_error(&errors);
  jpeg_create_compress(&compressor);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;  // NOLINT(google-runtime-int): the library's type.
  jpeg_mem_dest(&compressor, &buffer, &size);
  compressor.image_width = static_cast<JDIMENSION>(side);
  compressor.image_height = static_cast<JDIMENSION>(side);
  compressor.input_components = 1;
  compressor.in_color_space = JCS_GRAYSCALE;
  jpeg_set_defaults(&compressor);
  compressor.optimize_coding = TRUE;
  jpeg_start_compress(&compressor, TRUE);
  std::vector<JSAMPLE> row(static_cast<size_t>(side), ' ');
  JSAMPROW rows[] = {row.data()};
  while (compressor.next_scanline < compressor.image_height) jpeg_write_scanlines(&compressor, rows, 1);
  jpeg_finish_compress(&compressor);
  jpeg_destroy_compress(&compressor);
  std::string jpeg(reinterpret_cast<const char*>(buffer), size);
  std::free(buffer);
  return jpeg;
}

/// A JBIG2 stream as PDF embeds it (ISO 32000-1, 7.4.7): a page of `side` white pixels square, as one generic region
/// in MMR coding, where each row is the one code "as above".
std::string Jbig2OfWhite(int side) {
  const auto u32 = [](uint32_t value) {
    return std::string{static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
                       static_cast<char>(value)};
  };
  // Its number, its type, no segments referred to, page 1, and the length of what follows.
  const auto segment = [&](uint32_t number, char type, const std::string& data) {
    return u32(number) + type + '\0' + '\1' + u32(static_cast<uint32_t>(data.size())) + data;
  };
  constexpr char kPageInformation = 48;
  constexpr char kImmediateLosslessGenericRegion = 39;
  constexpr char kEndOfPage = 49;
  const std::string size = u32(static_cast<uint32_t>(side)) + u32(static_cast<uint32_t>(side));
  // No resolution, no flags, no stripes; at the page's corner, drawn by OR; in MMR coding.
  const std::string page = size + u32(0) + u32(0) + std::string(3, '\0');
  const std::string region =
      size + u32(0) + u32(0) + '\0' + '\1' + std::string((static_cast<size_t>(side) + 7) / 8, '\xFF');
  return segment(0, kPageInformation, page) + segment(1, kImmediateLosslessGenericRegion, region) +
         segment(2, kEndOfPage, "");
}

/// Pages of words, tagged unless said, each with a further content stream, the same for all: `data` under `filter`.
PdfBuilder PagesOf(int pageCount, const std::string& data, const std::string& filter, bool tagged = true) {
  PdfBuilder pdf;
  const auto zeros = pdf.AddStream(data, "/Filter " + filter);
  std::vector<PdfBuilder::Element> paragraphs;
  for (int page = 0; page < pageCount; ++page) {
    const auto words = pdf.AddStream(MarkedText(0, 72, 700, "Words on a page"));
    pdf.AddPage("", "/Contents [" + words + " " + zeros + "]");
    paragraphs.push_back({.type = "P", .mcids = {0}, .page = page});
  }
  if (tagged) pdf.Tag(paragraphs);
  return pdf;
}

/// A tagged page of words that draws a form of zeros over and over.
PdfBuilder FormOfZerosDrawnOften(int timesDrawn, size_t megabytes) {
  PdfBuilder pdf;
  const auto form =
      pdf.AddStream(DeflatedZeros(megabytes), "/Type /XObject /Subtype /Form /BBox [0 0 9 9] /Filter /FlateDecode");
  std::string content = MarkedText(0, 72, 700, "Words on a page");
  for (int i = 0; i < timesDrawn; ++i) content += " /Fm Do";
  pdf.AddPage(content, "/Resources << /XObject << /Fm " + form +
                           " >> /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>");
  pdf.Tag({{.type = "P", .mcids = {0}}});
  return pdf;
}

/// A tagged page with a picture of `side` pixels square, from `data` with `entries`.
PdfBuilder PictureOf(int side, const std::string& data, const std::string& entries) {
  PdfBuilder pdf;
  const auto image = pdf.AddStream(data, "/Type /XObject /Subtype /Image /Width " + std::to_string(side) + " /Height " +
                                             std::to_string(side) + " " + entries);
  pdf.AddPage(MarkedText(0, 72, 700, "Words above a picture") +
                  " /Figure << /MCID 1 >> BDC q 400 0 0 400 100 200 cm /Im Do Q EMC",
              "/Resources << /XObject << /Im " + image +
                  " >> /Font << /F1 << /Type /Font /Subtype /Type1 "
                  "/BaseFont /Helvetica >> >> >>");
  pdf.Tag({{.type = "P", .mcids = {0}}, {.type = "Figure", .mcids = {1}, .entries = "/Alt (Nothing)"}});
  return pdf;
}

using DecompressionBombTest = HostTest;

/// The bytes that a command may inflate in all from a file of `size` bytes, as the message of a refusal gives them.
std::string AllowanceOf(uintmax_t size) {
  const uint64_t allowed = host::mupdf::kExpansionPerDocument + host::mupdf::kExpansionPerFileByte * size;
  return "more than the " + std::to_string(allowed >> 20) + " MB allowed";
}

TEST_F(DecompressionBombTest, EveryCommandThatMeetsItFailsAtTheFilesAllowanceAndLeavesNoFile) {
  // A form of 40 MB, from 40 kB, shown 20 times; 60 pages that show 40 MB each, of one stream that is deflated or run
  // length encoded and then deflated; a picture of 300 MB, from 300 kB; one of 450 MB of white in rows that repeat the
  // one above, from 8 kB.
  const std::string form = PdfFile(FormOfZerosDrawnOften(20, 40).Bytes());
  const std::string pages = PdfFile(PagesOf(60, DeflatedZeros(40), "/FlateDecode").Bytes());
  const std::string runs = PdfFile(PagesOf(60, DeflatedRunsOfZeros(40), "[/FlateDecode /RunLengthDecode]").Bytes());
  const std::string picture = PdfFile(
      PictureOf(10'000, DeflatedZeros(300), "/ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode").Bytes());
  const std::string fax = PdfFile(PictureOf(60'000, std::string(60'000 / 8, '\xFF'),
                                            "/ImageMask true /Filter /CCITTFaxDecode "
                                            "/DecodeParms << /K -1 /Columns 60000 /Rows 60000 >>")
                                      .Bytes());
  const std::string lzw = PdfFile(PagesOf(60, LzwZeros(40), "/LZWDecode").Bytes());
  const std::string jpeg = PdfFile(PagesOf(60, JpegOfSpaces(4096), "/DCTDecode").Bytes());
  const std::string jbig2 =
      PdfFile(PictureOf(60'000, Jbig2OfWhite(60'000), "/ImageMask true /Filter /JBIG2Decode").Bytes());
  const std::string rtf = folder() / "out.rtf";
  const std::string pdf = folder() / "out.pdf";
  // A command that never reads the zeros succeeds: what it wrote then holds `written`.
  const struct {
    Words words;
    const char* written = nullptr;
  } cases[] = {
      {{"export", form, rtf}},
      {{"export", form, folder() / "out.txt"}},
      {{"copy", form, "--page", "1"}},
      // The form is left as it is, unread.
      {{"reflow", form, pdf, "--width", "300"}, "%PDF-"},
      {{"export", pages, rtf}},
      {{"reflow", pages, pdf, "--width", "300"}},
      {{"export", runs, rtf}},
      {{"export", picture, rtf}},
      {{"export", fax, rtf}},
      {{"export", lzw, rtf}},
      {{"export", jpeg, rtf}},
      {{"export", jbig2, rtf}},
      // The text alone needs no picture.
      {{"export", picture, folder() / "out.txt"}, "Words above a picture"},
  };
  for (auto [words, written] : cases) {
    SCOPED_TRACE(testing::PrintToString(words));
    // What a command reads is bounded by what it may inflate before it is refused, which the file's size sets and the
    // message tells: not by the time that it takes, which grows with what else the machine runs.
    const std::string allowance = AllowanceOf(std::filesystem::file_size(words[1]));
    words.insert(words.begin(), ProgramPath("kxhost"));
    const ProgramResult result = RunProgram(words);
    if (written == nullptr) {
      EXPECT_EQ(result.status, 1);
      EXPECT_THAT(result.err, AllOf(StartsWith("kxhost: "), HasSubstr(allowance),
                                    HasSubstr("as those of a decompression bomb do.\n")));
      EXPECT_EQ(std::ranges::count(result.err, '\n'), 1) << result.err;
      EXPECT_EQ(result.out, "");
      EXPECT_THAT(folder().Names(), ElementsAre());
    } else {
      EXPECT_EQ(result.status, 0) << result.err;
      EXPECT_THAT(ReadFile(words[3]), HasSubstr(written));
      std::filesystem::remove(words[3]);
    }
  }
}

TEST_F(DecompressionBombTest, AllowsAFileTheSameHoweverOftenACommandOpensIt) {
  // Exporting an untagged file opens a copy of it as well.
  const std::string pages = PdfFile(PagesOf(60, DeflatedZeros(40), "/FlateDecode", /*tagged=*/false).Bytes());
  std::vector<std::string> errors;
  for (Words words :
       {Words{"export", pages, folder() / "out.rtf"}, Words{"reflow", pages, folder() / "out.pdf", "--width", "300"}}) {
    words.insert(words.begin(), ProgramPath("kxhost"));
    const ProgramResult result = RunProgram(words);
    EXPECT_EQ(result.status, 1);
    errors.push_back(result.err.substr(result.err.find("more than")));
  }
  EXPECT_THAT(errors, ElementsAre(HasSubstr("decompression bomb"), errors.front()));
}

}  // namespace
