// Unique identifiers.
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "host/runtime/errors.h"
#include "host/runtime/host.h"
#include "host/runtime/services.h"
#include "host/runtime/table.h"
#include "sdk/kest_support.h"

namespace host {
namespace {

/// The heads count up, which keeps them apart and lets one input give the same list and comment ids every time.
struct Heads {
  uint32_t next = 100000;
};

void Generate(KSUUID* result) {
  result->head = State<Heads>().next++;
  if (getentropy(result->tail, sizeof(result->tail)) != 0) Raise(SystemErrorCode(errno));
}

void ToCString(const KSUUID* uuid, char* buffer) {
  int length = std::snprintf(buffer, kUUIDTextSize, "%08x", uuid->head);
  for (const uint8_t byte : uuid->tail) length += std::snprintf(buffer + length, kUUIDTextSize - length, "%02x", byte);
}

}  // namespace

void ServeUUIDs() {
  const auto table = Table<KestSupportTable>::Serve();
  table.Bind<KSUUIDGenerate>(&Generate);
  table.Bind<KSUUIDToCString>(&ToCString);
}

}  // namespace host
