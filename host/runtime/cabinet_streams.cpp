// The stored form of a cabinet: a mark, then a type, a key and a value for each entry, and a closing null type. Every
// field is a 32-bit length and that many bytes; numbers are little-endian.
#include <string>

#include "host/runtime/atoms.h"
#include "host/runtime/encodings.h"
#include "host/runtime/errors.h"
#include "host/runtime/owned.h"
#include "host/runtime/record_reader.h"
#include "host/runtime/services.h"
#include "host/runtime/streams.h"
#include "host/runtime/table.h"
#include "host/runtime/texts.h"
#include "sdk/ks_extra.h"

namespace host {
namespace {

constexpr std::string_view kMark = "KXCAB1";
constexpr const char* kComplaint = "The stream holds no cabinet.";
// Counted from 0 for the outermost cabinet. ReadEntries calls itself for each nested one, so
// without a limit the stream would decide how deep the stack goes.
constexpr int kDeepestNesting = 64;

template <typename Number>
std::string BytesOf(Number number) {
  // Copies the number as the machine holds it, so the stored form relies on a little-endian
  // machine.
  return {reinterpret_cast<const char*>(&number), sizeof(number)};
}

// "abc" gives 03 00 00 00 and then its three letters.
std::string Field(std::string_view bytes) { return BytesOf(static_cast<uint32_t>(bytes.size())).append(bytes); }

std::string StoredEntries(KSCab cab);

std::optional<std::string> StoredValue(KSCab cab, const char* key, KSCabValueType type) {
  switch (type) {
    case KSCabValueType::kBool:
    case KSCabValueType::kInt:
      // KSCabGetInt reads a flag as 0 or 1, so both types are stored in four bytes.
      return BytesOf(KSCabGetInt(cab, key, 0));
    case KSCabValueType::kUns:
      return BytesOf(KSCabGetUns(cab, key, 0));
    case KSCabValueType::kDouble:
      return BytesOf(KSCabGetDouble(cab, key, 0));
    case KSCabValueType::kAtom:
      // An atom without a name, kNoAtom among them, becomes an empty field, which reads back as
      // kNoAtom.
      return std::string(AtomName(KSCabGetAtom(cab, key, kNoAtom)));
    case KSCabValueType::kString:
      // The terminator is left off, as the field has a length; PutStoredValue puts it back.
      return std::string(TerminatedPDText(KSCabGetString(cab, key)));
    case KSCabValueType::kText:
      return ToBigEndian(Units(KSCabGetText(cab, key)));
    case KSCabValueType::kCabinet:
      return StoredEntries(KSCabGetCab(cab, key));
    default:
      // A pointer has no meaning outside the process, so its entry is left out whole.
      return std::nullopt;
  }
}

std::string StoredEntries(KSCab cab) {
  // Captures nothing, so that it can be a C callback; the string being filled comes through
  // `stored`.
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
  // Everything is built before the one write, so a failure in building leaves the stream as it
  // was.
  const auto size = static_cast<int32_t>(stored.size());
  if (KSStmWrite(stored.data(), 1, size, stream) != size) Fail("The cabinet could not be written.");
}

OwnedCab ReadEntries(RecordReader reader, int depth);

void PutStoredValue(KSCab cab, const char* key, KSCabValueType type, std::string_view bytes, int depth) {
  RecordReader value(bytes, kComplaint);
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
      // KSCabPutString measures an FE FF string by its zero unit, so a single zero byte would not
      // end it.
      return KSCabPutString(cab, key, std::string(bytes).append(2, '\0').c_str());
    case KSCabValueType::kText:
      return KSCabPutText(cab, key, NewText(FromBigEndian(bytes)));
    case KSCabValueType::kCabinet:
      // The outer cabinet takes the nested one over.
      return KSCabPutCab(cab, key, ReadEntries(value, depth + 1).release());
    default:
      Fail(kComplaint);
  }
}

OwnedCab ReadEntries(RecordReader reader, int depth) {
  reader.Require(depth <= kDeepestNesting);
  OwnedCab cab(KSCabNew());
  for (auto type = reader.Read<KSCabValueType>(); type != KSCabValueType::kNull; type = reader.Read<KSCabValueType>()) {
    // The cabinet calls want a terminated key, so one with a zero byte inside ends there.
    const std::string key(reader.Field());
    PutStoredValue(cab.get(), key.c_str(), type, reader.Field(), depth);
  }
  return cab;
}

KSCab ReadFromStream(KSStm stream) {
  const std::string stored = ReadAll(stream);
  RecordReader reader(stored, kComplaint);
  reader.Require(reader.Bytes(kMark.size()) == kMark);
  return ReadEntries(reader, 0).release();
}

}  // namespace

void ServeCabinetStreams() {
  const auto table = Table<KSExtraTable>::Serve();
  table.Bind<KSCabWriteToStream>(&WriteToStream);
  table.Bind<KSCabReadFromStream>(&ReadFromStream);
}

}  // namespace host
