#include "foundation/entry/plug_in_main.h"

#include <gmock/gmock.h>

#include "plug_in_policy.h"
#include "tests/support/host_test.h"

namespace {

using PlugInEntry = FoundationTest;

TEST_F(PlugInEntry, SpeaksOneHandshakeVersion) {
  for (const auto& [offered, expected] : {std::pair(0x30000U, 0x20000U), {0x10000U, 0x10000U}}) {
    uint32_t answered = 0;
    PISetupProc setUp = nullptr;
    KSModule module = gHandle;
    EXPECT_TRUE(PlugInMain(offered, &answered, &setUp, &module));
    EXPECT_EQ(answered, expected);
  }
  PISetupRec record;
  EXPECT_FALSE(PISetupSDK(0x10000, &record));
  EXPECT_EQ(record.handshake, nullptr);
}

TEST_F(PlugInEntry, RecordsTheVersionThatTheHostCanTell) {
  const auto versionOf = [](const char* name, uint32_t minimum) {
    uint32_t version = 1;
    HFT table = gCoreHFT;
    const bool found = GetRequestedHFT(name, minimum, &version, &table);
    EXPECT_EQ(found, table != nullptr);
    return version;
  };
  EXPECT_EQ(versionOf("Core", 0x50000), CoreTable::kVersion);
  EXPECT_EQ(versionOf("NoSuchTable", 0x20000), 0);

  ReplaceEntry<HFTGetVersion>([](HFT) { return kUnknownHFTVersion; });
  EXPECT_EQ(versionOf("Core", 0x60000), 0x50001);
  EXPECT_EQ(versionOf("PDSysFont", 0x40000), 0x40000);
  EXPECT_EQ(versionOf("PDSysFont", 0x40001), 0);
}

}  // namespace
