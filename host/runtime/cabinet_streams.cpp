// The stored form of a cabinet: a mark, then a type, a key and a value for each entry, and a closing null type. Every
// field is a 32-bit length and that many bytes; numbers are in machine order.
#include <cstring>
#include <string>

#include "host/runtime/atoms.h"
#include "host/runtime/encodings.h"
#include "host/runtime/errors.h"
#include "host/runtime/owned.h"
#include "host/runtime/services.h"
#include "host/runtime/streams.h"
#include "host/runtime/table.h"
#include "host/runtime/texts.h"
#include "sdk/ks_extra.h"

namespace host {
namespace {

constexpr std::string_view kMark = "KXCAB1";
constexpr int kDeepestNesting = 64;

template <typename Number>
std::string BytesOf(Number number) {
  return {reinterpret_cast<const char*>(&number), sizeof(number)};
}

std::string Field(std::string_view bytes) { return BytesOf(static_cast<uint32_t>(bytes.size())).append(bytes); }

std::string StoredEntries(KSCab cab);

std::optional<std::string> StoredValue(KSCab cab, const char* key, KSCabValueType type) {
  switch (type) {
    case KSCabValueType::kBool:
    case KSCabValueType::kInt:
      return BytesOf(KSCabGetInt(cab, key, 0));
    case KSCabValueType::kUns:
      return BytesOf(KSCabGetUns(cab, key, 0));
    case KSCabValueType::kDouble:
      return BytesOf(KSCabGetDouble(cab, key, 0));
    case KSCabValueType::kAtom:
      return std::string(AtomName(KSCabGetAtom(cab, key, kNoAtom)));
    case KSCabValueType::kString:
      return std::string(TerminatedPDText(KSCabGetString(cab, key)));
    case KSCabValueType::kText:
      return ToBigEndian(Units(KSCabGetText(cab, key)));
    case KSCabValueType::kCabinet:
      return StoredEntries(KSCabGetCab(cab, key));
    default:
      return std::nullopt;
  }
}

std::string StoredEntries(KSCab cab) {
  const KSCabEnumProc append = [](KSCab owner, const char* key, KSCabValueType type, void* stored) -> KSBool {
    if (const auto value = StoredValue(owner, key, type)) {
      *static_cast<std::string*>(stored) += BytesOf(type) + Field(key) + Field(*value);
    }
    return true;
  };
  std::string stored;
  KSCabEnum(cab, append, &stored);
  return stored + BytesOf(KSCabValueType::kNull);
}

void WriteToStream(KSCab cab, KSStm stream) {
  const std::string stored = std::string(kMark) + StoredEntries(cab);
  const auto size = static_cast<int32_t>(stored.size());
  if (KSStmWrite(stored.data(), 1, size, stream) != size) Fail("The cabinet could not be written.");
}

class Reader {
 public:
  explicit Reader(std::string_view bytes) : rest_(bytes) {}

  [[noreturn]] static void Reject() { Fail("The stream holds no cabinet."); }

  std::string_view Take(size_t count) {
    if (count > rest_.size()) Reject();
    return std::exchange(rest_, rest_.substr(count)).substr(0, count);
  }

  template <typename Number>
  Number Read() {
    Number number;
    std::memcpy(&number, Take(sizeof(number)).data(), sizeof(number));
    return number;
  }

  std::string_view ReadField() { return Take(Read<uint32_t>()); }

 private:
  std::string_view rest_;
};

OwnedCab ReadEntries(Reader reader, int depth);

void PutStoredValue(KSCab cab, const char* key, KSCabValueType type, std::string_view bytes, int depth) {
  Reader value(bytes);
  switch (type) {
    case KSCabValueType::kBool:
      return KSCabPutBool(cab, key, value.Read<int32_t>() != 0);
    case KSCabValueType::kInt:
      return KSCabPutInt(cab, key, value.Read<int32_t>());
    case KSCabValueType::kUns:
      return KSCabPutUns(cab, key, value.Read<uint32_t>());
    case KSCabValueType::kDouble:
      return KSCabPutDouble(cab, key, value.Read<double>());
    case KSCabValueType::kAtom:
      return KSCabPutAtom(cab, key, bytes.empty() ? kNoAtom : Atom(bytes));
    case KSCabValueType::kString:
      return KSCabPutString(cab, key, std::string(bytes).append(2, '\0').c_str());
    case KSCabValueType::kText:
      return KSCabPutText(cab, key, NewText(FromBigEndian(bytes)));
    case KSCabValueType::kCabinet:
      return KSCabPutCab(cab, key, ReadEntries(value, depth + 1).release());
    default:
      Reader::Reject();
  }
}

OwnedCab ReadEntries(Reader reader, int depth) {
  if (depth > kDeepestNesting) Reader::Reject();
  OwnedCab cab(KSCabNew());
  for (auto type = reader.Read<KSCabValueType>(); type != KSCabValueType::kNull; type = reader.Read<KSCabValueType>()) {
    const std::string key(reader.ReadField());
    PutStoredValue(cab.get(), key.c_str(), type, reader.ReadField(), depth);
  }
  return cab;
}

KSCab ReadFromStream(KSStm stream) {
  const std::string stored = ReadAll(stream);
  Reader reader(stored);
  if (reader.Take(kMark.size()) != kMark) Reader::Reject();
  return ReadEntries(reader, 0).release();
}

}  // namespace

void ServeCabinetStreams() {
  const auto table = Table<KSExtraTable>::Serve();
  table.Bind<KSCabWriteToStream>(&WriteToStream);
  table.Bind<KSCabReadFromStream>(&ReadFromStream);
}

}  // namespace host
