/*
 * Runs a host around each test and lets tests make its entries fail. The count of live handles is
 * taken before the host starts and compared after it has ended, so whatever is still held by then
 * fails the test. The allocator's failure works through globals, because a host entry is a plain
 * function pointer and its replacement can capture nothing.
 */
#include "tests/support/host_test.h"

#include "host/runtime/live_handles.h"
#include "sdk/kest_support.h"

namespace {

long gCallsUntilFailure = 0;
decltype(KSMalloc)::Procedure gSoundMalloc = nullptr;
decltype(KSRealloc)::Procedure gSoundRealloc = nullptr;

// With a count of 2, calls 0 and 1 pass and call 2 fails; the count is then -1, which HasFailed()
// looks for, and later calls pass.
bool IsTimeToFail() { return gCallsUntilFailure-- == 0; }

}  // namespace

HostTest::HostTest() : liveBefore_(host::LiveHandles()), host_(std::in_place) {}

HostTest::~HostTest() {
  // Plug-ins go first, the last loaded before the others, while the host they use still runs.
  UnloadPlugIns();
  host_.reset();
  EXPECT_EQ(host::LiveHandles(), liveBefore_) << "Host handles have leaked.";
}

host::PlugIn& HostTest::Load(const std::string& name) { return plugIns_.emplace_back(host::PlugInPath(name)); }

host::PlugIn& HostTest::LoadLinked(host::PlugIn::Stage stage) { return plugIns_.emplace_back("", stage); }

void HostTest::UnloadPlugIns() {
  while (!plugIns_.empty()) plugIns_.pop_back();
}

KSErrorCode RaisedBy(const std::function<void()>& work) {
  const std::optional<host::Error> error = host::Try(work);
  return error ? error->code() : 0;
}

std::string MessageOf(const std::function<void()>& work) {
  const std::optional<host::Error> error = host::Try(work);
  return error ? error->what() : "";
}

FailingAllocator::FailingAllocator(long failAt) {
  gCallsUntilFailure = failAt;
  gSoundMalloc = ReplaceEntry<KSMalloc>([](size_t size) { return IsTimeToFail() ? nullptr : gSoundMalloc(size); });
  gSoundRealloc = ReplaceEntry<KSRealloc>(
      [](void* block, size_t size) { return IsTimeToFail() ? nullptr : gSoundRealloc(block, size); });
}

FailingAllocator::~FailingAllocator() {
  ReplaceEntry<KSMalloc>(gSoundMalloc);
  ReplaceEntry<KSRealloc>(gSoundRealloc);
}

bool FailingAllocator::HasFailed() { return gCallsUntilFailure < 0; }
