// What the host and the plug-ins offer each other is all that was declared, and no more.
#include <gmock/gmock.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <sstream>

#include "sdk_entries.h"
#include "tests/support/host_test.h"

namespace {

using testing::IsEmpty;
using Contract = HostTest;
using Names = std::set<std::string>;

bool IsSuiteOffered(const char* name, int32_t version) {
  const void* suite = nullptr;
  return PWGetBasicSuite()->AcquireSuite(name, version, &suite) == 0;
}

TEST_F(Contract, TheStandInFillsEveryDeclaredEntryAndNoTwoShareASlot) {
  Load("Reflow");  // It fills a table of its own.
  std::set<std::pair<std::string, int>> slots;
  const auto check = [&]<typename Declared>(const Declared& /*entry*/, const char* name) {
    using Table = typename Declared::Table;
    HFT table = host::FindTable(Table::kName, Table::kVersion);
    const bool isOwn = table != nullptr ? table == Table::Imported() : IsSuiteOffered(Table::kName, Table::kVersion);
    EXPECT_TRUE(isOwn ? host::Table<Table>::IsFilled(Declared::kNumber)
                      : table != nullptr && Declared::In(table) != nullptr)
        << name;
    EXPECT_TRUE(slots.emplace(Table::kName, Declared::kNumber).second) << name;
  };
#define CHECK_ENTRY(entry) check(entry, #entry)
  KX_FOR_EACH_ENTRY(CHECK_ENTRY)
  EXPECT_FALSE(slots.empty());
}

/// The lines that are no comments, without the parameters of a C++ function.
Names NamesIn(const std::string& text) {
  Names names;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // The sanitizer marks each exported object with a name of its own.
    if (!line.empty() && !line.starts_with('#') && !line.starts_with("__odr_asan"))
      names.insert(line.substr(0, line.find('(')));
  }
  return names;
}

Names Without(const Names& names, const Names& others) {
  Names rest;
  std::ranges::set_difference(names, others, std::inserter(rest, rest.end()));
  return rest;
}

TEST_F(Contract, EachLibraryExportsItsInterfaceAndHidesTheRest) {
  for (const auto& [plugIn, list] : {std::pair("Ruvelo", "export/exports.txt"), {"Reflow", "reflow/exports.txt"}}) {
    const Names listed = NamesIn(ReadFile(SourcePath("foundation/exports.txt")) + ReadFile(SourcePath(list)));
    const Names exported = NamesIn(
        RunProgram({"nm", "--dynamic", "--defined-only", "--demangle", "--just-symbols", host::PlugInPath(plugIn)})
            .out);
    EXPECT_THAT(Without(listed, exported), IsEmpty()) << plugIn << " lacks these.";
    EXPECT_THAT(Without(exported, listed), IsEmpty()) << plugIn << " should hide these.";
  }
}

}  // namespace
