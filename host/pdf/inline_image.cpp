/*
 * Reads an inline image from a content stream byte by byte and finds the "EI" that really ends it.
 * The header is gathered as text and parsed by the library into a dictionary, from which EndTest
 * works out how to recognise complete data. The data then grows by one byte at a time, and
 * whenever it ends in "EI", EndTest judges what came before. A stream that runs out raises from
 * NextByte, which ends each of the reading loops.
 */
#include "host/pdf/inline_image.h"

#include <zlib.h>

#include <cmath>

#include "host/pdf/mupdf.h"
#include "host/runtime/errors.h"
#include "sdk/kest_support.h"

namespace host {
namespace {

using namespace std::string_view_literals;
using mupdf::Context;
using mupdf::Own;

// The suffix keeps the NUL in the view; without it the length would stop there.
constexpr std::string_view kWhiteSpace = " \t\r\n\f\0"sv;
constexpr std::string_view kEndOfJPEG = "\xFF\xD9";
/// Each "EI" in the data costs a decoding of all that precedes it. Beyond this many, white space before it decides.
constexpr int kMaxDecodings = 64;
// In bytes. Caps both the size expected of an image and what a test inflates.
constexpr double kMaxImageSize = 1 << 28;

bool IsWhiteSpace(char byte) { return kWhiteSpace.find(byte) != std::string_view::npos; }

char NextByte(KSStm stream) {
  char byte = 0;
  if (KSStmRead(&byte, 1, 1, stream) != 1) Fail("An inline image has no end.");
  return byte;
}

/// Appends the rest of a literal string, whose opening parenthesis has been read.
void ReadString(KSStm stream, std::string& text) {
  for (int depth = 1; depth > 0;) {
    text += NextByte(stream);
    if (text.back() == '(') ++depth;
    if (text.back() == ')') --depth;
    // The byte after a backslash is taken here uncounted, so "\)" does not close the string.
    if (text.back() == '\\') text += NextByte(stream);
  }
}

/// The dictionary's source, through the "ID" and the one byte that follows it.
std::string ReadHeader(KSStm stream) {
  std::string text;
  for (;;) {
    // Judged before the next byte is read, since the keyword also needs white space behind it. "/W
    // 8 ID " ends the header, but "/ID " does not, as a slash comes before it.
    const bool atKeyword = text.ends_with("ID") && (text.size() == 2 || IsWhiteSpace(text[text.size() - 3]) ||
                                                    "]>)"sv.find(text[text.size() - 3]) != std::string_view::npos);
    text += NextByte(stream);
    if (atKeyword && IsWhiteSpace(text.back())) return text;
    if (text.back() == '(') ReadString(stream, text);
  }
}

// The stream reads `bytes` in place, so they must outlive it.
mupdf::Owned<fz_stream> OpenBytes(std::string_view bytes) {
  return Own([&](fz_context* context) {
    return fz_open_memory(context, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  });
}

mupdf::Owned<pdf_obj> ParseHeader(std::string_view text, pdf_document* document) {
  const auto source = OpenBytes(text);
  // No ">>" closes this dictionary; the "ID" kept at the end of the text stops the parser.
  return Own(
      [&](fz_context* context) { return pdf_parse_dict(context, document, source.get(), &document->lexbuf.base); });
}

int ComponentCount(pdf_obj* space, pdf_obj* resources) {
  fz_context* const context = Context();
  pdf_obj* const named =
      pdf_dict_gets(context, pdf_dict_gets(context, resources, "ColorSpace"), pdf_to_name(context, space));
  const std::string_view family =
      pdf_to_name(context, pdf_is_array(context, space) ? pdf_array_get(context, space, 0) : space);
  // An indexed image stores one index per pixel, whatever its base space. Masks have no space at
  // all.
  if (space == nullptr || family == "G" || family == "I" || family == "Indexed") return 1;
  int count = 1;
  // A space that fails to load leaves the count at 1 instead of raising.
  mupdf::Try([&](fz_context* /*context*/) {
    fz_colorspace* const loaded = pdf_load_colorspace(context, named != nullptr ? named : space);
    count = fz_colorspace_n(context, loaded);
    fz_drop_colorspace(context, loaded);
  });
  return count;
}

/// Whether a zlib stream has come to its end, or to damage that ends it.
bool EndsDeflate(std::string_view data) {
  z_stream inflater{};
  if (inflateInit(&inflater) != Z_OK) Raise(kErrNoMemory);
  inflater.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  inflater.avail_in = static_cast<uInt>(data.size());
  int status = Z_OK;
  for (Bytef discarded[BUFSIZ]; status == Z_OK && static_cast<double>(inflater.total_out) < kMaxImageSize;) {
    inflater.next_out = discarded;
    inflater.avail_out = sizeof discarded;
    status = inflate(&inflater, Z_NO_FLUSH);
  }
  inflateEnd(&inflater);
  // Z_BUF_ERROR means that the input ran out before the end, so more data is needed. Damage counts
  // as an end because no later byte can mend it, and so does reaching the size cap.
  return status != Z_BUF_ERROR;
}

/// Tells the "EI" that ends an image from the same bytes within its data.
class EndTest {
 public:
  EndTest(pdf_document* document, pdf_obj* dict, pdf_obj* resources) : document_(document), dict_(dict) {
    fz_context* const context = Context();
    const auto number = [&](const char* key, const char* brief) {
      return std::max<double>(pdf_to_int(context, pdf_dict_getsa(context, dict, key, brief)), 0);
    };
    const int components = ComponentCount(pdf_dict_getsa(context, dict, "ColorSpace", "CS"), resources);
    // In floating point, so that huge dimensions cannot overflow before the cap applies. Rows fill
    // whole bytes: 10 pixels of 1 bit take 2 bytes, and 5 such rows take 10.
    const double rowBits = number("Width", "W") * std::max(number("BitsPerComponent", "BPC"), 1.0) * components;
    imageSize_ = static_cast<size_t>(std::min(std::ceil(rowBits / 8) * number("Height", "H"), kMaxImageSize));
    statedLength_ = static_cast<size_t>(number("Length", "L"));
    pdf_obj* const filters = pdf_dict_getsa(context, dict, "Filter", "F");
    filter_ = pdf_to_name(context, pdf_is_array(context, filters) ? pdf_array_get(context, filters, 0) : filters);
  }

  /// Whether `data`, which an "EI" follows, is all of the image's.
  bool IsComplete(std::string_view data) {
    // The tests run from cheap to costly. A stated length overrides the others; without a filter,
    // the computed size decides, so an "EI" after 4 of 10 bytes is passed over.
    if (statedLength_ > 0) return data.size() >= statedLength_;
    if (filter_.empty()) return data.size() >= imageSize_;
    // "I" is no hexadecimal digit, so the first "EI" must be the keyword. ASCII85 data can contain
    // both letters, and needs its end mark.
    if (filter_ == "AHx" || filter_ == "ASCIIHexDecode") return true;
    if (filter_ == "A85" || filter_ == "ASCII85Decode") return Trimmed(data).ends_with("~>");
    if (filter_ == "DCT" || filter_ == "DCTDecode") return Trimmed(data).ends_with(kEndOfJPEG);
    if (++decodings_ > kMaxDecodings) return !data.empty() && IsWhiteSpace(data.back());
    if (filter_ == "Fl" || filter_ == "FlateDecode") return EndsDeflate(data);
    // The remaining filters are measured by what they yield, since their end is not looked for
    // directly.
    return DecodedSize(data) >= imageSize_;
  }

 private:
  static std::string_view Trimmed(std::string_view data) {
    // For nothing but white space, npos + 1 wraps to 0 and the result is empty.
    return data.substr(0, data.find_last_not_of(kWhiteSpace) + 1);
  }

  size_t DecodedSize(std::string_view data) const {
    const auto source = OpenBytes(data);
    const auto decoded = Own([&](fz_context* context) {
      return pdf_open_inline_stream(context, document_, dict_, static_cast<int>(data.size()), source.get(), nullptr);
    });
    size_t size = 0;
    // Stops at the size needed. A decoding fault ends the count, and the bytes before it still
    // stand.
    mupdf::Try([&](fz_context* context) {
      while (size < imageSize_ && fz_read_byte(context, decoded.get()) != EOF) ++size;
    });
    return size;
  }

  pdf_document* document_;
  pdf_obj* dict_;
  std::string_view filter_;  ///< The first, which is the one that reads the data.
  size_t imageSize_ = 0;
  size_t statedLength_ = 0;
  int decodings_ = 0;
};

}  // namespace

Object ParseInlineImage(KSStm stream, Document& document, Object resources) {
  pdf_document* const native = mupdf::Native(document);
  const auto dict = ParseHeader(ReadHeader(stream), native);
  // Borrows `dict`, also for its filter name, so `dict` must outlive it.
  EndTest end(native, dict.get(), mupdf::Native(resources));
  std::string data;
  // Reading single bytes leaves the stream just behind "EI". The costlier test runs only once
  // those two letters are there, and sees the data without them.
  do {
    data += NextByte(stream);
  } while (!data.ends_with("EI") || !end.IsComplete(std::string_view(data).substr(0, data.size() - 2)));
  return mupdf::Wrap(document, dict.get());
}

}  // namespace host
