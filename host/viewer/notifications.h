// Telling plug-ins of events in the viewer.
#pragma once

#include <functional>
#include <type_traits>

#include "sdk/kest_view.h"

namespace host {

/// Calls `deliver` with each receiver of the notification `number`. One receiver's error does not concern the others.
void Broadcast(int32_t number, const std::function<void(HFTEntry callback, void* data)>& deliver);

template <typename... Args>
void Notify(KVNotification<Args...> notification, std::type_identity_t<Args>... args) {
  Broadcast(notification.number, [&](HFTEntry callback, void* data) {
    reinterpret_cast<typename KVNotification<Args...>::Procedure>(callback)(args..., data);
  });
}

/// While it lives, the document's pages are as they are stored, not reflowed.
class StoredPagesScope {
 public:
  explicit StoredPagesScope(PDDoc doc) : doc_(doc) { Notify(kDocWillUsePages, doc_); }
  StoredPagesScope(const StoredPagesScope&) = delete;
  StoredPagesScope& operator=(const StoredPagesScope&) = delete;
  ~StoredPagesScope() { Notify(kDocDidUsePages, doc_); }

 private:
  PDDoc doc_;
};

}  // namespace host
