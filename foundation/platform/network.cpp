#include "foundation/platform/network.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <memory_resource>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace {

bool Connects(int socket, const sockaddr_in& peer, int32_t milliseconds) {
  if (connect(socket, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) == 0) return true;
  pollfd watched{.fd = socket, .events = POLLOUT};
  if (errno != EINPROGRESS || poll(&watched, 1, std::max(milliseconds, 0)) != 1) return false;
  int error = 0;
  socklen_t size = sizeof error;
  return getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
}

/// A look-up that the C library runs in the background, so that giving up on it interrupts nothing.
struct Lookup {
  explicit Lookup(const char* hostName) : name(hostName) {}
  Lookup(const Lookup&) = delete;
  Lookup& operator=(const Lookup&) = delete;
  ~Lookup() {
    if (request.ar_result != nullptr) freeaddrinfo(request.ar_result);
  }

  void Wait(uint32_t seconds) {
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + std::chrono::seconds(seconds);
    while (gai_error(&request) == EAI_INPROGRESS && (seconds == 0 || steady_clock::now() < deadline)) {
      std::this_thread::sleep_for(2ms);
    }
  }

  std::string name;
  addrinfo hints{.ai_family = AF_INET, .ai_socktype = SOCK_STREAM};
  gaicb request{.ar_name = name.c_str(), .ar_request = &hints};
};

/// Copies the parts of a host entry into a caller's buffer. Throws `std::bad_alloc` when that is full.
class EntryCopier {
 public:
  EntryCopier(char* buffer, size_t size) : memory_(buffer, size, std::pmr::null_memory_resource()) {}

  hostent Copy(const hostent& entry) {
    const auto addressSize = [&](const char* /*address*/) { return static_cast<size_t>(entry.h_length); };
    hostent copy = entry;
    copy.h_addr_list = CopyList(entry.h_addr_list, addressSize);
    copy.h_aliases = CopyList(entry.h_aliases, StringSize);
    copy.h_name = CopyBytes(entry.h_name, StringSize(entry.h_name));
    return copy;
  }

 private:
  static size_t StringSize(const char* string) { return std::strlen(string) + 1; }

  char* CopyBytes(const char* bytes, size_t size) {
    return static_cast<char*>(std::memcpy(memory_.allocate(size, alignof(in_addr)), bytes, size));
  }

  template <typename SizeOf>
  char** CopyList(char* const* list, SizeOf sizeOf) {
    size_t count = 0;
    while (list[count] != nullptr) ++count;
    char** copy = std::pmr::polymorphic_allocator<char*>(&memory_).allocate(count + 1);
    *std::transform(list, list + count, copy, [&](const char* item) { return CopyBytes(item, sizeOf(item)); }) =
        nullptr;
    return copy;
  }

  std::pmr::monotonic_buffer_resource memory_;
};

}  // namespace

bool mdNetworkCanConnect(const char* address, uint16_t port, int32_t milliseconds) {
  sockaddr_in peer{.sin_family = AF_INET, .sin_port = htons(port)};
  if (inet_pton(AF_INET, address, &peer.sin_addr) != 1) return false;
  const int descriptor = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (descriptor < 0) return false;
  const bool connected = Connects(descriptor, peer, milliseconds);
  close(descriptor);
  return connected;
}

bool mdNetworkResolveHostname(const char* name, char* buffer, uint32_t seconds) {
  *buffer = '\0';
  auto lookup = std::make_unique<Lookup>(name);
  gaicb* request = &lookup->request;
  if (getaddrinfo_a(GAI_NOWAIT, &request, 1, nullptr) != 0) return false;
  lookup->Wait(seconds);
  if (gai_error(request) == EAI_INPROGRESS) {
    // The library may go on writing to a look-up that it has begun, so that one is left to it.
    if (gai_cancel(request) == EAI_NOTCANCELED) static_cast<void>(lookup.release());
    return false;
  }
  if (gai_error(request) != 0) return false;
  const auto* address = reinterpret_cast<const sockaddr_in*>(request->ar_result->ai_addr);
  return inet_ntop(AF_INET, &address->sin_addr, buffer, INET_ADDRSTRLEN) != nullptr;
}

int my_gethostbyname_r(const char* name, hostent* result, char* buffer, size_t size, hostent** found, int* hostError) {
  static std::mutex mutex;
  const std::lock_guard lock(mutex);
  const int outerError = std::exchange(h_errno, 0);
  const hostent* entry = gethostbyname(name);
  *hostError = std::exchange(h_errno, outerError);
  *found = nullptr;
  if (entry == nullptr) return 1;
  try {
    *result = EntryCopier(buffer, size).Copy(*entry);
  } catch (const std::bad_alloc&) {
    return ERANGE;
  }
  *found = result;
  return 0;
}
