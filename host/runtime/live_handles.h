// Counts of the handles that have been handed out and not given back, so that a leak can be seen.
#pragma once

#include <map>
#include <string>

namespace host {

/// The count of one kind of handle. Define it as a static, and it appears in `LiveHandles`.
class HandleCount {
 public:
  explicit HandleCount(const char* kind) noexcept;
  HandleCount(const HandleCount&) = delete;
  HandleCount& operator=(const HandleCount&) = delete;

  void Add(long change) { count_ += change; }

 private:
  friend std::map<std::string, long> LiveHandles();

  const char* kind_;
  long count_ = 0;
  const HandleCount* next_;
};

/// As a member, counts the object that holds it.
template <HandleCount& Count>
struct Counted {
  Counted() { Count.Add(1); }
  Counted(const Counted& /*other*/) : Counted() {}
  Counted& operator=(const Counted&) = default;
  ~Counted() { Count.Add(-1); }
};

/// The kinds whose count is not zero.
std::map<std::string, long> LiveHandles();

}  // namespace host
