// Raising and catching host errors, on the host's side.
#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/types.h"

namespace host {

/// A host error that reached a frame of the host's own, or no frame at all.
class Error : public std::exception {
 public:
  explicit Error(KSErrorCode code);

  KSErrorCode code() const { return code_; }
  /// The error's message, in UTF-8.
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  KSErrorCode code_;
  std::string message_;
};

/// Records `code` and calls the innermost frame's handler. When that frame is a plug-in's, what is thrown is the
/// plug-in's, so host code catches errors with `Try` alone.
[[noreturn]] void Raise(KSErrorCode code);

/// Raises an error that has the given message, in UTF-8.
[[noreturn]] void Fail(std::string_view message);

/// The code that stands for `message`; the same for equal messages.
KSErrorCode ErrorCodeFor(std::string_view message);

/// The code that stands for a value of `errno`.
KSErrorCode SystemErrorCode(int errorNumber);

/// Runs `work` in a frame of the host's own, and returns the error that ended it, if one did. Every call into a plug-in
/// goes through here. Any other exception counts as an error too.
std::optional<Error> Try(const std::function<void()>& work);

}  // namespace host
