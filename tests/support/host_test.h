// The fixtures of tests that need a running host.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <type_traits>

#include "host/runtime/errors.h"
#include "host/runtime/plug_in.h"
#include "host/runtime/table.h"
#include "host/stand_in.h"
#include "tests/support/files.h"

/// Starts a host, whose entries the test can call at once. Fails a test that leaks a host handle.
/// `host::Withhold` leaves a table out.
class HostTest : public testing::Test {
 protected:
  HostTest();
  ~HostTest() override;

  /// Loads the built library "Ruvelo" or "Reflow". It is unloaded when the test ends.
  host::PlugIn& Load(const std::string& name);

  /// Loads the plug-in whose code is linked into this program.
  host::PlugIn& LoadLinked(host::PlugIn::Stage stage = host::PlugIn::Stage::kInitialized);

  void UnloadPlugIns();

  /// A folder of this test's own.
  const TempFolder& folder() const { return folder_; }

 private:
  std::map<std::string, long> liveBefore_;
  TempFolder folder_;
  std::optional<host::StandIn> host_;
  std::list<host::PlugIn> plugIns_;
};

/// With the linked plug-in's tables imported, but not its init run: enough for the foundation and the lower layers.
class FoundationTest : public HostTest {
 protected:
  FoundationTest() { LoadLinked(host::PlugIn::Stage::kSetUp); }
};

/// With the linked plug-in loaded in full.
class PlugInTest : public HostTest {
 protected:
  PlugInTest() { LoadLinked(); }
};

/// Puts `procedure` in the place of a host entry until the test ends, and returns the one that was there.
template <const auto& TheEntry, typename Declared = std::remove_cvref_t<decltype(TheEntry)>>
typename Declared::Procedure ReplaceEntry(typename Declared::Procedure procedure) {
  HFT table = Declared::Table::Imported();
  const auto previous = Declared::In(table);
  table[Declared::kNumber] = reinterpret_cast<HFTEntry>(procedure);
  return previous;
}

/// Makes a host entry raise `Code` until the test ends, and returns the procedure that was there.
template <const auto& TheEntry, KSErrorCode Code = kErrGeneral>
auto FailEntry() {
  using Procedure = typename std::remove_cvref_t<decltype(TheEntry)>::Procedure;
  return []<typename Result, typename... Args>(Result (*)(Args...)) {
    return ReplaceEntry<TheEntry>([](Args...) -> Result { host::Raise(Code); });
  }(Procedure());
}

/// The code that `work` raises, or 0.
KSErrorCode RaisedBy(const std::function<void()>& work);

/// The message of the error that `work` raises; empty when it raises none.
std::string MessageOf(const std::function<void()>& work);

/// While it lives, the host's allocator fails once: at its call number `failAt`, counted from 0.
class FailingAllocator {
 public:
  explicit FailingAllocator(long failAt);
  FailingAllocator(const FailingAllocator&) = delete;
  FailingAllocator& operator=(const FailingAllocator&) = delete;
  ~FailingAllocator();

  /// Whether that call has come.
  static bool HasFailed();
};
