#include "host/pdf/mupdf.h"

#include <cstdio>
#include <string>

#include "host/pdf/diagnostics.h"
#include "host/pdf/library_budget.h"
#include "host/runtime/errors.h"

namespace host {
namespace {

/// The most that the library keeps of decoded images, fonts and the like for later use.
constexpr size_t kStoreLimit = size_t{64} << 20;

bool gShowWarnings = false;

void Warn(void* /*data*/, const char* message) {
  if (gShowWarnings) std::fprintf(stderr, "PDF library: %s\n", message);
}

fz_context* NewContext() {
  fz_context* context = fz_new_context(&mupdf::LibraryAllocator(), nullptr, kStoreLimit);
  if (context == nullptr) Raise(kErrNoMemory);
  fz_set_warning_callback(context, Warn, nullptr);
  fz_set_error_callback(context, Warn, nullptr);
  return context;
}

}  // namespace

void ShowPDFWarnings(bool show) { gShowWarnings = show; }

namespace mupdf {

fz_context* Context() {
  // Never dropped, so that it outlives every document, in whatever order the process ends.
  static fz_context* const context = NewContext();
  return context;
}

bool RunProtected(void (*body)(fz_context* context, void* data), void* data) noexcept {
  fz_context* const context = Context();
  bool done = true;
  EnterLibrary();
  fz_try(context) { body(context, data); }
  fz_catch(context) { done = false; }
  LeaveLibrary(done);
  return done;
}

void CheckLimits() {
  if (InLibrary()) return;
  const std::string refusal = TakeRefusal();
  if (!refusal.empty()) Fail(refusal);
}

void RaiseLastError() {
  CheckLimits();
  if (fz_caught(Context()) == FZ_ERROR_MEMORY) Raise(kErrNoMemory);
  Fail(fz_caught_message(Context()));
}

}  // namespace mupdf
}  // namespace host
