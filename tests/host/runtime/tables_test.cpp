/*
 * Checks the function tables through which calls are dispatched, then registered errors, the limit
 * on atoms, and the leak check of the HostTest fixture on which the other tests depend.
 */
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

#include "sdk/core.h"
#include "sdk/core_tool.h"
#include "sdk/kest_support.h"
#include "sdk/ks_extra.h"
#include "tests/support/host_test.h"

namespace {

using testing::AllOf;
using testing::HasSubstr;
using Tables = HostTest;

HFT Find(const char* name, uint32_t version) { return KSGetHFT(KSAtomFromString(name), version); }

TEST_F(Tables, AreFoundUpToTheirOwnVersion) {
  EXPECT_EQ(Find("CoreTool", 0x50010), gCoreToolHFT);
  // A request up to the table's own version is met, and one above it gets null. A withheld table
  // is not found at any version.
  EXPECT_EQ(Find("CoreTool", 0x80090001), gCoreToolHFT);
  EXPECT_EQ(Find("CoreTool", 0x80090002), nullptr);
  EXPECT_EQ(Find("NoSuchTable", 1), nullptr);

  host::Withhold("CoreTool");
  EXPECT_EQ(Find("CoreTool", 1), nullptr);
}

TEST_F(Tables, AnUnfilledSlotRaisesAnErrorThatNamesIt) {
  constexpr Entry<KestSupportTable, 7, void()> unfilled;
  EXPECT_THAT(MessageOf(unfilled), AllOf(HasSubstr("KestSupport"), HasSubstr(" 7 ")));
}

TEST_F(Tables, AServerAnswersForItsName) {
  const HFTProvideProc provide = [](HFTServer server, uint32_t /*version*/, void* /*data*/) {
    // This array ends with the callback, yet its entry is called later, so the table cannot go on
    // pointing to it.
    const HFTEntry entries[] = {[] { KSRaise(42); }};
    const HFTDataRec data{.entryCount = 1, .entries = entries};
    return HFTNew(server, &data);
  };
  HFTServerNew("Mine", provide, nullptr, nullptr);

  HFT table = Find("Mine", 1);
  ASSERT_TRUE(HFTIsValid(table));
  EXPECT_EQ(HFTGetVersion(table), kUnknownHFTVersion);
  // Slots count from one, so a table with one entry has slot 1, and slot 2 is out of range.
  EXPECT_EQ(RaisedBy(table[1]), 42);
  EXPECT_EQ(RaisedBy([&] { HFTReplaceEntry(table, 2, table[1], 0); }), kErrBadParameter);

  HFTDestroy(table);
  EXPECT_FALSE(HFTIsValid(table));
}

TEST_F(Tables, RegisteredErrorsGetNewCodesAndKeepTheirTexts) {
  const KSErrorCode code = KSRegisterErrorString(kErrorSeverityAlways, "Too narrow");
  EXPECT_NE(KSRegisterErrorString(kErrorSeverityAlways, "Too narrow"), code);

  char buffer[8];
  // Eight bytes leave room for seven characters and the terminator. A code that was never
  // registered gives null.
  EXPECT_STREQ(KSGetErrorString(code, buffer, sizeof(buffer)), "Too nar");
  EXPECT_EQ(KSGetErrorString(12345, buffer, sizeof(buffer)), nullptr);
}

TEST(AtomsDeathTest, RunningOutIsAnError) {
  // Runs in a child process, so using up the atoms does not touch other tests. Should the call
  // return kNoAtom without raising, the loop ends with no error and the exit code is 1, which
  // fails the test.
  const auto exhaust = [] {
    const host::Host host;
    int made = 0;
    const std::optional<host::Error> error = host::Try([&] {
      while (KSAtomFromString(std::to_string(made++).c_str()) != kNoAtom) continue;
    });
    std::_Exit(error ? 0 : 1);
  };
  EXPECT_EXIT(exhaust(), testing::ExitedWithCode(0), "");
}

TEST(HostFixture, FailsATestThatLeaksAHandle) {
  struct Leaky : HostTest {
    void TestBody() override {}
  };
  KSText leaked = nullptr;
  const auto leak = [&] {
    // The fixture is built by hand so that its destructor runs inside this lambda, where the
    // expected failure can be caught.
    const Leaky test;
    leaked = KSTextNew();
  };
  EXPECT_NONFATAL_FAILURE(leak(), "leaked");
  // The handle was kept outside the lambda so that the text can still be freed here.
  KSTextDestroy(leaked);
}

}  // namespace
