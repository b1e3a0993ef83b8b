// The life of the stand-in host.
#pragma once

#include <functional>

namespace host {

/// The runtime: tables, atoms, errors, memory, files, streams, texts and cabinets. One exists at a time, and it must
/// outlive the plug-ins. Atoms and error codes last for the process, because plug-ins keep them in statics.
class Host {
 public:
  Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;
  ~Host();
};

/// Has `action` run when the host ends. The latest registered runs first.
void AtShutdown(std::function<void()> action);

/// The running host's one `T`, made on first use and destroyed when the host ends. Services keep their state here.
template <typename T>
T& State() {
  static T* instance = nullptr;
  if (instance == nullptr) {
    instance = new T();
    AtShutdown([] {
      delete instance;
      instance = nullptr;
    });
  }
  return *instance;
}

}  // namespace host
