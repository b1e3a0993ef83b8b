/*
 * Reads and replaces the data of stream objects. A read opens the data in the form that the mode
 * asks for, preferring a buffer in memory to the file, and gathers it into a string. Setting data
 * hands the library a buffer that is already encoded, for which Deflate can prepare the bytes.
 */
#include "host/pdf/stream_data.h"

#include <zlib.h>

#include "host/runtime/errors.h"

namespace host {
namespace {

/// Stops a small file from filling the memory.
constexpr size_t kMaxDecodedSize = size_t{256} << 20;

const pdf_xref_entry* EntryOf(fz_context* context, pdf_obj* reference) {
  return pdf_cache_object(context, pdf_get_indirect_document(context, reference), pdf_to_num(context, reference));
}

fz_stream* OpenData(fz_context* context, pdf_obj* reference, MoxOpenMode mode) {
  if (mode == MoxOpenMode::kDecoded) return pdf_open_stream(context, reference);
  const pdf_xref_entry* const entry = EntryOf(context, reference);
  // Data in memory is not encrypted, so the raw and the decrypted form are the same here.
  if (entry->stm_buf != nullptr) return fz_open_buffer(context, entry->stm_buf);
  if (mode == MoxOpenMode::kDecrypted) return pdf_open_raw_stream(context, reference);
  const int64_t offset = entry->stm_ofs;
  const int64_t length = pdf_to_int64(context, pdf_dict_get(context, reference, PDF_NAME(Length)));
  // A negative length would turn into a huge unsigned one, so it counts as 0.
  return fz_open_endstream_filter(context, pdf_get_indirect_document(context, reference)->file,
                                  static_cast<uint64_t>(std::max<int64_t>(length, 0)), offset);
}

}  // namespace

bool HasDataInMemory(pdf_obj* reference) {
  return mupdf::Call([&](fz_context* context) { return EntryOf(context, reference)->stm_buf != nullptr; });
}

std::string ReadStreamData(pdf_obj* reference, MoxOpenMode mode) {
  const auto stream = mupdf::Own([&](fz_context* context) { return OpenData(context, reference, mode); });
  std::string data;
  while (const size_t count =
             mupdf::Call([&](fz_context* context) { return fz_available(context, stream.get(), BUFSIZ); })) {
    // The check comes before the append, so the string does not grow past the limit. Only decoding
    // can expand a small source so far.
    if (mode == MoxOpenMode::kDecoded && data.size() + count > kMaxDecodedSize) Fail("A stream is too large.");
    data.append(reinterpret_cast<const char*>(stream->rp), count);
    stream->rp += count;
  }
  return data;
}

void SetStreamData(pdf_obj* reference, std::string_view data) {
  const auto buffer = mupdf::Own([&](fz_context* context) { return fz_new_buffer(context, data.size()); });
  mupdf::Call([&](fz_context* context) {
    if (!data.empty()) fz_append_data(context, buffer.get(), data.data(), data.size());
    // The final 1 says that the data is encoded, so the library leaves the stream's /Filter in
    // place.
    pdf_update_stream(context, pdf_get_indirect_document(context, reference), reference, buffer.get(), 1);
  });
}

std::string Deflate(std::string_view data) {
  // `size` goes in as the room available, here the worst case for this input, and comes back as
  // the length written, to which the string is then cut.
  uLongf size = compressBound(data.size());
  std::string encoded(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(encoded.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                data.size(), Z_BEST_SPEED) != Z_OK) {
    Raise(kErrNoMemory);
  }
  encoded.resize(size);
  return encoded;
}

}  // namespace host
