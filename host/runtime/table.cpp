#include "host/runtime/table.h"

#include <algorithm>
#include <list>
#include <string>
#include <vector>

#include "host/runtime/atoms.h"
#include "host/runtime/errors.h"
#include "host/runtime/host.h"
#include "host/runtime/plug_in.h"
#include "host/runtime/services.h"
#include "sdk/core.h"
#include "sdk/core_tool.h"
#include "sdk/kest_support.h"

struct _t_HFTServer {
  std::string name;
  HFTProvideProc provide = nullptr;
  void* data = nullptr;
};

namespace host {
namespace {

/// A table that a plug-in made.
struct MadeTable {
  HFTServer server = nullptr;
  uint32_t version = kUnknownHFTVersion;
  std::vector<HFTEntry> entries;
};

struct Registry {
  std::vector<TableSlots> offered;
  std::list<_t_HFTServer> servers;
  std::list<MadeTable> made;
};

std::optional<TableSlots> Describe(HFT table) {
  Registry& registry = State<Registry>();
  for (const TableSlots& slots : registry.offered) {
    if (slots.entries.data() == table) return slots;
  }
  for (MadeTable& made : registry.made) {
    if (made.entries.data() == table) return TableSlots{made.server->name.c_str(), made.version, made.entries};
  }
  return std::nullopt;
}

HFT GetTable(KSAtom name, uint32_t version) { return FindTable(AtomName(name), version); }

HFTServer NewServer(const char* name, HFTProvideProc provide, HFTServerDestroyProc destroy, void* data) {
  if (name == nullptr || provide == nullptr) Raise(kErrBadParameter);
  HFTServer server = &State<Registry>().servers.emplace_back(_t_HFTServer{name, provide, data});
  AtUnload(PlugInAt(reinterpret_cast<const void*>(provide)), [server, destroy] {
    if (destroy != nullptr) Try([&] { destroy(server, server->data); });
    Registry& registry = State<Registry>();
    registry.made.remove_if([&](const MadeTable& made) { return made.server == server; });
    registry.servers.remove_if([&](const _t_HFTServer& other) { return &other == server; });
  });
  return server;
}

HFT NewTable(HFTServer server, const HFTDataRec* data) {
  if (server == nullptr || data == nullptr || data->size != sizeof(HFTDataRec)) Raise(kErrBadParameter);
  std::vector<HFTEntry> entries(size_t{data->entryCount} + 1);
  if (data->entries != nullptr) std::copy_n(data->entries, data->entryCount, entries.begin() + 1);
  return State<Registry>().made.emplace_back(MadeTable{server, data->version, std::move(entries)}).entries.data();
}

void DestroyTable(HFT table) {
  State<Registry>().made.remove_if([&](const MadeTable& made) { return made.entries.data() == table; });
}

void ReplaceEntry(HFT table, int32_t number, HFTEntry callback, uint32_t /*flags*/) {
  const std::optional<TableSlots> slots = Describe(table);
  if (!slots || number < 1 || number >= std::ssize(slots->entries)) Raise(kErrBadParameter);
  const HFTEntry previous = std::exchange(table[number], callback);
  AtUnload(PlugInAt(reinterpret_cast<const void*>(callback)), [=] {
    if (Describe(table) && table[number] == callback) table[number] = previous;
  });
}

uint32_t GetVersion(HFT table) {
  const std::optional<TableSlots> slots = Describe(table);
  return slots ? slots->version : kUnknownHFTVersion;
}

}  // namespace

void RaiseUnfilled(const char* table, int number) {
  Fail("The host has no entry " + std::to_string(number) + " in its table " + table + ".");
}

bool Offer(const TableSlots& table) {
  if (Describe(table.entries.data())) return false;
  State<Registry>().offered.push_back(table);
  return true;
}

void Withhold(std::string_view name) {
  std::erase_if(State<Registry>().offered, [&](const TableSlots& table) { return table.name == name; });
}

HFT FindTable(std::string_view name, uint32_t version) {
  Registry& registry = State<Registry>();
  for (const TableSlots& table : registry.offered) {
    if (table.name == name) return version <= table.version ? table.entries.data() : nullptr;
  }
  HFT provided = nullptr;
  const auto server = std::ranges::find(registry.servers, name, &_t_HFTServer::name);
  if (server != registry.servers.end()) Try([&] { provided = server->provide(&*server, version, server->data); });
  return provided;
}

void ServeTables() {
  Table<CoreTable>::Serve().Bind<KSGetHFT>(&GetTable);
  Table<CoreToolTable>::Serve().Bind<KSGetPrivateHFT>(&GetTable);

  const auto table = Table<KestSupportTable>::Serve();
  table.Bind<HFTServerNew>(&NewServer);
  table.Bind<HFTNew>(&NewTable);
  table.Bind<HFTDestroy>(&DestroyTable);
  table.Bind<HFTReplaceEntry>(&ReplaceEntry);
  table.Bind<HFTGetVersion>(&GetVersion);
  table.Bind<HFTIsValid>([](HFT candidate) -> KSBool { return Describe(candidate).has_value(); });
}

}  // namespace host
