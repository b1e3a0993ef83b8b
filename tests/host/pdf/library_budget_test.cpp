// What the PDF library may hold, and when a call that its limits held back fails.

#include "host/pdf/library_budget.h"

#include <gmock/gmock.h>

#include "host/pdf/diagnostics.h"
#include "tests/support/documents.h"
#include "tests/support/host_test.h"

// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" void __real_fz_drop_stream(fz_context* context, fz_stream* stream);

/// Reads what the library reads first, where the sanitizers see it.
extern "C" void __wrap_fz_drop_stream(fz_context* context, fz_stream* stream) {
  if (stream != nullptr) [[maybe_unused]]
    const int references = *static_cast<volatile int*>(&stream->refs);
  __real_fz_drop_stream(context, stream);
}
// NOLINTEND(bugprone-reserved-identifier)

namespace host {
namespace {

using testing::HasSubstr;
using LibraryBudgetTest = HostTest;

constexpr char kNoMemory[] = "more memory than the 1024 MB allowed";

/// Ends the refusals that a test asked for, however it ends.
struct Refusals {
  explicit Refusals(int fromOrdinal) { mupdf::RefuseAllocationsFrom(fromOrdinal); }
  Refusals(const Refusals&) = delete;
  Refusals& operator=(const Refusals&) = delete;
  ~Refusals() { mupdf::RefuseAllocationsFrom(0); }
};

TEST_F(LibraryBudgetTest, DropsADecoderOnceWhenTheStreamThatCountsWhatItExpandsIsRefused) {
  static const unsigned char kRuns[] = {0x00, 'a', 0x80};
  fz_stream* data = mupdf::Call([](fz_context* context) { return fz_open_memory(context, kRuns, sizeof kRuns); });
  // The decoder takes its state and its stream; the stream around it is the third allocation.
  EXPECT_THAT(MessageOf([&] {
                const Refusals refusals(3);
                mupdf::Call([&](fz_context* context) { fz_drop_stream(context, fz_open_rld(context, data)); });
              }),
              HasSubstr(kNoMemory));
  mupdf::Call([&](fz_context* context) { fz_drop_stream(context, data); });
}

TEST_F(LibraryBudgetTest, FailsACallForItsLimitsOnlyWhenTheCallFails) {
  PdfBuilder pdf;
  pdf.AddPage("");
  OpenPdf(pdf);
  // The library goes on without what it could not have, as it does without a cache.
  const auto goesOnWithout = [](size_t size) {
    return [size](fz_context* context) {
      fz_try(context) { fz_free(context, fz_malloc(context, size)); }
      fz_catch(context) {}
    };
  };
  EXPECT_TRUE(mupdf::Try(goesOnWithout(mupdf::kMostLibraryMemory + 1)));
  EXPECT_EQ(FirstLibraryRefusal(), "");
  // A later failure is told by its own reason.
  EXPECT_EQ(MessageOf([] { mupdf::Call([](fz_context* context) { fz_throw(context, FZ_ERROR_GENERIC, "Broken."); }); }),
            "Broken.");
  EXPECT_THAT(
      MessageOf([] {
        mupdf::Call([](fz_context* context) { fz_free(context, fz_malloc(context, mupdf::kMostLibraryMemory)); });
      }),
      HasSubstr(kNoMemory));
  EXPECT_THAT(FirstLibraryRefusal(), HasSubstr(kNoMemory));
}

TEST_F(LibraryBudgetTest, CountsWhatTheLibraryHoldsOutsideItsCallsAgainstTheLimit) {
  // Outside a call the library is never refused, and so it may pass the limit.
  void* const held = fz_malloc(mupdf::Context(), mupdf::kMostLibraryMemory + 1);
  EXPECT_THAT(MessageOf([] { mupdf::Call([](fz_context* context) { fz_free(context, fz_malloc(context, 16)); }); }),
              HasSubstr(kNoMemory));
  fz_free(mupdf::Context(), held);
}

}  // namespace
}  // namespace host
