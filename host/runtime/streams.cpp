#include "host/runtime/streams.h"

#include <algorithm>
#include <array>
#include <memory>

#include "host/runtime/errors.h"
#include "host/runtime/services.h"
#include "host/runtime/table.h"
#include "sdk/kest_support.h"

size_t _t_KSStmRec::ReadSome(std::span<char> /*buffer*/) { host::Fail("The stream cannot be read."); }

size_t _t_KSStmRec::Write(std::string_view /*bytes*/) { host::Fail("The stream cannot be written."); }

namespace host {

HandleCount gLiveStreams("stream");

namespace {

class MemoryReader : public Stream {
 public:
  explicit MemoryReader(std::string_view borrowed) : rest_(borrowed) {}
  explicit MemoryReader(std::string owned) : owned_(std::move(owned)), rest_(owned_) {}

  size_t ReadSome(std::span<char> buffer) override {
    const size_t count = rest_.copy(buffer.data(), buffer.size());
    rest_.remove_prefix(count);
    return count;
  }

 private:
  std::string owned_;
  std::string_view rest_;
};

class MemoryWriter : public Stream {
 public:
  explicit MemoryWriter(std::string& target) : target_(target) {}

  size_t Write(std::string_view bytes) override {
    target_ += bytes;
    return bytes.size();
  }

 private:
  std::string& target_;
};

/// A stream that a plug-in's procedures drive. It buffers nothing.
class ProcedureStream : public Stream {
 public:
  ProcedureStream(KSStmReadProc read, KSStmWriteProc write, KSStmDestroyProc destroy, void* data)
      : read_(read), write_(write), destroy_(destroy), data_(data) {}
  ~ProcedureStream() override {
    if (destroy_ != nullptr) Try([this] { destroy_(data_); });
  }

  size_t ReadSome(std::span<char> buffer) override {
    if (read_ == nullptr) return Stream::ReadSome(buffer);
    const auto count = static_cast<int32_t>(buffer.size());
    return std::clamp(read_(buffer.data(), count, data_), 0, count);
  }

  size_t Write(std::string_view bytes) override {
    if (write_ == nullptr) return Stream::Write(bytes);
    const auto count = static_cast<int32_t>(bytes.size());
    return std::clamp(write_(bytes.data(), count, data_), 0, count);
  }

 private:
  KSStmReadProc read_;
  KSStmWriteProc write_;
  KSStmDestroyProc destroy_;
  void* data_;
};

class ByteProcedureReader : public Stream {
 public:
  ByteProcedureReader(KSStmByteProc next, void* data) : next_(next), data_(data) {}

  size_t ReadSome(std::span<char> buffer) override {
    const int32_t byte = next_(data_);
    if (byte < 0) return 0;
    buffer.front() = static_cast<char>(byte);
    return 1;
  }

 private:
  KSStmByteProc next_;
  void* data_;
};

Stream& Checked(KSStm stream) {
  if (stream == nullptr) Raise(kErrBadParameter);
  return *stream;
}

size_t ByteCount(int32_t itemSize, int32_t count) {
  int32_t total = 0;
  if (itemSize <= 0 || count < 0 || __builtin_mul_overflow(itemSize, count, &total)) Raise(kErrBadParameter);
  return total;
}

int32_t Read(char* buffer, int32_t itemSize, int32_t count, KSStm stream) {
  const std::span<char> room(buffer, ByteCount(itemSize, count));
  size_t filled = 0;
  for (size_t got = 1; got > 0 && filled < room.size(); filled += got)
    got = Checked(stream).ReadSome(room.subspan(filled));
  return static_cast<int32_t>(filled) / itemSize;
}

int32_t Write(const char* bytes, int32_t itemSize, int32_t count, KSStm stream) {
  const size_t total = ByteCount(itemSize, count);
  return total > 0 ? static_cast<int32_t>(Checked(stream).Write({bytes, total})) / itemSize : 0;
}

void Close(KSStm stream) {
  if (const std::unique_ptr<Stream> closing(stream); closing) closing->Flush();
}

}  // namespace

KSStm NewReadStream(std::string bytes) { return new MemoryReader(std::move(bytes)); }

KSStm NewWriteStream(std::string& target) { return new MemoryWriter(target); }

std::string ReadAll(KSStm stream) {
  std::string bytes;
  std::array<char, 8192> chunk;
  while (const size_t count = Checked(stream).ReadSome(chunk)) bytes.append(chunk.data(), count);
  return bytes;
}

void ServeStreams() {
  const auto table = Table<KestSupportTable>::Serve();
  table.Bind<KSMemStmRdOpen>(
      [](const char* bytes, size_t size) -> KSStm { return new MemoryReader(std::string_view(bytes, size)); });
  table.Bind<KSProcStmRdOpen>(
      [](KSStmReadProc read, void* data) -> KSStm { return new ProcedureStream(read, nullptr, nullptr, data); });
  table.Bind<KSByteProcStmRdOpen>(
      [](KSStmByteProc next, void* data) -> KSStm { return new ByteProcedureReader(next, data); });
  table.Bind<KSHandlerStmRdOpen>([](const KSStmHandlerRec* handler, void* data) -> KSStm {
    return new ProcedureStream(handler->read, nullptr, handler->destroy, data);
  });
  table.Bind<KSProcStmWrOpen>([](KSStmWriteProc write, KSStmDestroyProc destroy, void* data) -> KSStm {
    return new ProcedureStream(nullptr, write, destroy, data);
  });
  table.Bind<KSStmRead>(&Read);
  table.Bind<KSStmWrite>(&Write);
  table.Bind<KSStmFlush>([](KSStm stream) { Checked(stream).Flush(); });
  table.Bind<KSStmClose>(&Close);
}

}  // namespace host
