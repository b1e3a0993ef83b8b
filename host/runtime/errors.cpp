#include "host/runtime/errors.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "host/runtime/encodings.h"
#include "host/runtime/memory.h"
#include "host/runtime/services.h"
#include "host/runtime/table.h"
#include "sdk/core.h"
#include "sdk/kest_support.h"

namespace host {
namespace {

constexpr KSErrorCode kFirstRegisteredCode = 0x41000000;

struct Frame {
  void* data = nullptr;
  KSFrameHandler handler = nullptr;
};

std::vector<Frame> gFrames;
KSErrorCode gLatestCode = 0;
/// By code, from `kFirstRegisteredCode` on.
std::vector<std::string> gMessages;

std::string_view MessageOf(KSErrorCode code) {
  switch (code) {
    case kErrNoMemory:
      return "Out of memory.";
    case kErrBadToken:
      return "The page's content cannot be read.";
    case kErrBadOperand:
      return "An operator in the page's content lacks an operand.";
    case kErrGeneral:
      return "An internal error occurred.";
    case kErrBadParameter:
      return "Bad parameter.";
    case kErrCancelled:
      return "Cancelled by the user.";
    default:
      if (code < kFirstRegisteredCode || code - kFirstRegisteredCode >= std::ssize(gMessages)) return {};
      return gMessages[code - kFirstRegisteredCode];
  }
}

KSErrorCode Register(std::string message) {
  gMessages.push_back(std::move(message));
  return kFirstRegisteredCode + static_cast<KSErrorCode>(gMessages.size() - 1);
}

KSErrorCode RegisterErrorString(int32_t /*severity*/, const char* text) {
  return Register(ToUtf8(Decode(text, kWindows1252Encoding)));
}

const char* GetErrorString(KSErrorCode code, char* buffer, int32_t size) {
  const std::string message = Encode(FromUtf8(MessageOf(code)), kWindows1252Encoding);
  CopyToBuffer(message, buffer, size);
  return message.empty() ? nullptr : buffer;
}

void PushFrame(void* data, KSFrameHandler handler) { gFrames.push_back({data, handler}); }

void PopFrame() {
  if (!gFrames.empty()) gFrames.pop_back();
}

}  // namespace

Error::Error(KSErrorCode code) : code_(code), message_(MessageOf(code)) {
  if (message_.empty()) message_ = "Error " + std::to_string(code) + ".";
}

void Raise(KSErrorCode code) {
  gLatestCode = code;
  if (!gFrames.empty() && gFrames.back().handler != nullptr) gFrames.back().handler(gFrames.back().data);
  throw Error(code);
}

void Fail(std::string_view message) { Raise(ErrorCodeFor(message)); }

KSErrorCode ErrorCodeFor(std::string_view message) {
  const auto known = std::ranges::find(gMessages, message);
  if (known == gMessages.end()) return Register(std::string(message));
  return kFirstRegisteredCode + static_cast<KSErrorCode>(known - gMessages.begin());
}

KSErrorCode SystemErrorCode(int errorNumber) { return ErrorCodeFor(std::string(std::strerror(errorNumber)) + "."); }

std::optional<Error> Try(const std::function<void()>& work) {
  const size_t depth = gFrames.size();
  const KSErrorCode outerCode = gLatestCode;
  PushFrame(nullptr, nullptr);
  std::optional<Error> failure;
  try {
    work();
  } catch (const Error& error) {
    failure = error;
  } catch (const std::bad_alloc&) {
    failure.emplace(kErrNoMemory);
  } catch (const std::exception& error) {
    failure.emplace(ErrorCodeFor(error.what()));
  } catch (...) {
    failure.emplace(kErrGeneral);
  }
  gFrames.resize(depth);
  // This may be the clean-up behind an error whose catcher has yet to ask for its code.
  gLatestCode = outerCode;
  return failure;
}

void ServeErrors() {
  const auto core = Table<CoreTable>::Serve();
  core.Bind<KSRaise>(&Raise);
  core.Bind<KSPushExceptionFrame>(&PushFrame);
  core.Bind<KSPopExceptionFrame>(&PopFrame);
  core.Bind<KSGetExceptionErrorCode>([] { return gLatestCode; });

  const auto support = Table<KestSupportTable>::Serve();
  support.Bind<KSGetErrorString>(&GetErrorString);
  support.Bind<KSRegisterErrorString>(&RegisterErrorString);
}

}  // namespace host
