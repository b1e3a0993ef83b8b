/*
 * Writes bytes to host streams with failures turned into raised errors, and implements a host
 * stream whose write callback appends to a string in memory.
 */
#include "export/core/writer/write_stream.h"

#include "export/core/run/host_errors.h"

void WriteAll(KSStm stream, std::string_view bytes) {
  const auto count = static_cast<int32_t>(bytes.size());
  if (KSStmWrite(bytes.data(), 1, count, stream) == count) return;
  // A flush raises the cause, where the stream knows it.
  KSStmFlush(stream);
  miRaise(kErrGeneral);
}

CKSWriteStm::CKSWriteStm() : stream_(KSProcStmWrOpen(write_.get(), destroy_.get(), this)) {
  if (stream_ == nullptr) miRaise(kErrNoMemory);
}

CKSWriteStm::~CKSWriteStm() {
  miIgnoreErrors([&] { KSStmClose(stream_); });
}

int32_t CKSWriteStm::Write(const char* bytes, int32_t count, void* self) {
  // Exceptions must not pass through the host's code, so a failed append is reported as zero bytes
  // taken.
  return CatchError([&] { static_cast<CKSWriteStm*>(self)->bytes_.append(bytes, count); }) == 0 ? count : 0;
}

void CKSWriteStm::Destroy(void* /*self*/) {}
