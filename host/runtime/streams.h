// The host's streams.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "host/runtime/live_handles.h"
#include "sdk/types.h"

namespace host {
extern HandleCount gLiveStreams;
}

/// The base of every stream. One made with `new` is a `KSStm`, which `KSStmClose` deletes.
struct _t_KSStmRec {
  _t_KSStmRec() = default;
  _t_KSStmRec(const _t_KSStmRec&) = delete;
  _t_KSStmRec& operator=(const _t_KSStmRec&) = delete;
  virtual ~_t_KSStmRec() = default;

  /// Reads some bytes, and returns their count: 0 only at the end.
  virtual size_t ReadSome(std::span<char> buffer);
  /// Returns the count taken, or raises.
  virtual size_t Write(std::string_view bytes);
  virtual void Flush() {}

 private:
  host::Counted<host::gLiveStreams> counted_;
};

namespace host {

using Stream = _t_KSStmRec;

/// A read stream that owns `bytes`.
KSStm NewReadStream(std::string bytes);

/// A write stream that appends to `target`, which must outlive it.
KSStm NewWriteStream(std::string& target);

/// Everything that is left in `stream`.
std::string ReadAll(KSStm stream);

}  // namespace host
