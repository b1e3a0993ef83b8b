// Lists of the procedures that plug-ins leave with the viewer.
#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "host/runtime/plug_in.h"

namespace host {

/// Has `action` run when the plug-in that holds `procedure` is unloaded.
template <typename Procedure>
void WhenCodeUnloads(Procedure procedure, std::function<void()> action) {
  AtUnload(PlugInAt(reinterpret_cast<const void*>(procedure)), std::move(action));
}

/// Procedures with their data, in the order of their registration. A plug-in's leave when it is unloaded.
template <typename Procedure>
class Registry {
 public:
  void Add(Procedure procedure, void* data) {
    if (procedure == nullptr || Has({procedure, data})) return;
    clients_.push_back({procedure, data});
    WhenCodeUnloads(procedure, [this, procedure, data] { Remove(procedure, data); });
  }

  void Remove(Procedure procedure, void* data) { std::erase(clients_, Client{procedure, data}); }

  /// Calls `visit(procedure, data)` for those registered now, unless they are removed before their turn.
  template <typename Visit>
  void ForEach(Visit visit) {
    for (const Client& client : std::vector(clients_)) {
      if (Has(client)) visit(client.procedure, client.data);
    }
  }

 private:
  struct Client {
    Procedure procedure;
    void* data;

    bool operator==(const Client&) const = default;
  };

  bool Has(const Client& client) const { return std::ranges::find(clients_, client) != clients_.end(); }

  std::vector<Client> clients_;
};

}  // namespace host
