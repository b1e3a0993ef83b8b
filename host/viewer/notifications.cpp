/*
 * Keeps the receivers of each notification by its number and calls them when it is broadcast. It
 * also links documents to plug-ins: the observer set up here turns the saving and closing of a
 * document into notifications.
 */
#include "host/viewer/notifications.h"

#include <map>

#include "host/pdf/open_documents.h"
#include "host/runtime/errors.h"
#include "host/runtime/host.h"
#include "host/runtime/table.h"
#include "host/viewer/registry.h"
#include "host/viewer/viewer.h"

namespace host {
namespace {

struct Receivers : std::map<int32_t, Registry<HFTEntry>> {};

}  // namespace

void Broadcast(int32_t number, const std::function<void(HFTEntry callback, void* data)>& deliver) {
  // A number that nobody has registered for gets an empty registry here, so broadcasting it does
  // nothing.
  State<Receivers>()[number].ForEach([&](HFTEntry callback, void* data) { Try([&] { deliver(callback, data); }); });
}

void ServeNotifications() {
  const auto table = Table<KestViewTable>::Serve();
  table.Bind<KVAppRegisterNotification>([](int32_t number, KSExtension /*owner*/, HFTEntry callback, void* data) {
    State<Receivers>()[number].Add(callback, data);
  });
  table.Bind<KVAppUnregisterNotification>([](int32_t number, KSExtension /*owner*/, HFTEntry callback, void* data) {
    // The receiver is looked up by number, callback and data; the owner plays no part.
    State<Receivers>()[number].Remove(callback, data);
  });
  State<DocumentObserver>() = {
      .willSave = [](Document& document) { Notify(kDocWillSave, document.Handle()); },
      .willClose = [](Document& document) { Notify(kDocWillClose, document.Handle()); },
  };
}

}  // namespace host
