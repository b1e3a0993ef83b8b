// Writing to host streams, and a stream whose bytes go into memory.
#pragma once

#include <cstddef>
#include <string_view>

#include "foundation/callback.h"
#include "foundation/memory/containers.h"
#include "sdk/kest_support.h"

/// Raises unless the stream takes all of `bytes`.
void WriteAll(KSStm stream, std::string_view bytes);

class CKSWriteStm : public CmiAlloc {
 public:
  CKSWriteStm();
  CKSWriteStm(const CKSWriteStm&) = delete;
  CKSWriteStm& operator=(const CKSWriteStm&) = delete;
  ~CKSWriteStm();

  KSStm stream() const { return stream_; }
  void flush() { KSStmFlush(stream_); }
  /// What has arrived up to the last flush.
  std::string_view bytes() const { return bytes_; }
  size_t size() const { return bytes_.size(); }

 private:
  static int32_t Write(const char* bytes, int32_t count, void* self);
  static void Destroy(void* self);

  miString bytes_;
  CallBackProc<KSStmWriteProc> write_{&Write};
  CallBackProc<KSStmDestroyProc> destroy_{&Destroy};
  KSStm stream_ = nullptr;
};
