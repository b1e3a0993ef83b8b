#include "host/siblings/pixwend/jpeg.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

// It needs <cstdio> before it.
#include <jpeglib.h>

#include "host/runtime/errors.h"

namespace host {
namespace {

constexpr int kQuality = 90;

/// All that the library touches, so that it survives the `longjmp` by which an error leaves.
struct Compression {
  ~Compression() {
    jpeg_destroy_compress(&state);
    std::free(bytes);
  }

  jpeg_compress_struct state{};
  jpeg_error_mgr errors{};
  std::jmp_buf failure{};
  unsigned char* bytes = nullptr;
  unsigned long size = 0;
};

bool Compress(Compression& job, const Bitmap& bitmap) {
  jpeg_compress_struct& state = job.state;
  state.err = jpeg_std_error(&job.errors);
  state.client_data = &job;
  job.errors.error_exit = [](j_common_ptr failed) {
    std::longjmp(static_cast<Compression*>(failed->client_data)->failure, 1);
  };
  if (setjmp(job.failure) != 0) return false;

  jpeg_create_compress(&state);
  jpeg_mem_dest(&state, &job.bytes, &job.size);
  state.image_width = static_cast<JDIMENSION>(bitmap.size.width);
  state.image_height = static_cast<JDIMENSION>(bitmap.size.height);
  state.input_components = static_cast<int>(bitmap.format);
  state.in_color_space = bitmap.format == PixelFormat::kGray ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&state);
  jpeg_set_quality(&state, kQuality, TRUE);
  jpeg_start_compress(&state, TRUE);
  const size_t rowSize = size_t{state.image_width} * static_cast<size_t>(bitmap.format);
  while (state.next_scanline < state.image_height) {
    auto* row = const_cast<JSAMPLE*>(&bitmap.samples[state.next_scanline * rowSize]);
    jpeg_write_scanlines(&state, &row, 1);
  }
  jpeg_finish_compress(&state);
  return true;
}

}  // namespace

std::string EncodeJPEG(const Bitmap& bitmap) {
  Compression job;
  if (!Compress(job, bitmap)) Fail("The picture could not be written as a JPEG file.");
  return {reinterpret_cast<const char*>(job.bytes), job.size};
}

}  // namespace host
