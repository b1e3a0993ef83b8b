/*
 * Loads the plug-ins Ruvelo and Reflow into the test's own process, together and alone. It checks
 * that each keeps its own identity and tables, and that a load which cannot succeed ends in an
 * error whose message names the stage that failed.
 */
#include <gmock/gmock.h>

#include "host/runtime/atoms.h"
#include "tests/support/host_test.h"

namespace {

using testing::HasSubstr;
using Loading = HostTest;

TEST_F(Loading, BothPlugInsLiveInOneProcessAndCanComeAgain) {
  // The second round shows that unloading leaves nothing behind that would keep the plug-ins from
  // loading again.
  for (int round = 0; round < 2; ++round) {
    host::PlugIn& ruvelo = Load("Ruvelo");
    host::PlugIn& reflow = Load("Reflow");
    EXPECT_EQ(host::AtomName(ruvelo.extension()->name), "Ruvelo");
    EXPECT_EQ(host::AtomName(reflow.extension()->name), "Reflow");
    EXPECT_NE(host::FindTable("TRVN_Ruvelo", 0x60000), nullptr);
    EXPECT_NE(host::FindTable("FLOWReflow", 1), nullptr);

    // With shared state, the later plug-in's identifier would own the callbacks of both.
    for (KSExtension plugIn : {ruvelo.extension(), reflow.extension()}) {
      // Without this, an empty list would let the loop below pass with nothing checked.
      EXPECT_FALSE(plugIn->callbacks.empty());
      for (const HFTEntry callback : plugIn->callbacks)
        EXPECT_EQ(host::PlugInAt(reinterpret_cast<void*>(callback)), plugIn);
    }

    UnloadPlugIns();
    EXPECT_EQ(host::FindTable("FLOWReflow", 1), nullptr);
  }
}

TEST_F(Loading, AHostWithoutARequiredTableIsRefused) {
  host::Withhold("PDSRead");
  for (const char* name : {"Ruvelo", "Reflow"}) EXPECT_THAT(MessageOf([&] { Load(name); }), HasSubstr("set-up"));
}

TEST_F(Loading, EachPlugInAsksOnlyForWhatItNeeds) {
  // Ruvelo stops at its imports without these three, while Reflow loads with no message at all.
  for (const char* table : {"Trelli", "Tectra", "FeatHFT"}) host::Withhold(table);
  EXPECT_THAT(MessageOf([&] { Load("Ruvelo"); }), HasSubstr("import"));
  EXPECT_EQ(MessageOf([&] { Load("Reflow"); }), "");
}

TEST_F(Loading, AFileThatIsNoLibraryIsAnError) {
  // The name ends as a library's does, so only the content can be what is refused.
  EXPECT_THAT(MessageOf([&] { host::PlugIn(folder().Write("text.so", "text")); }), HasSubstr("Cannot load"));
}

}  // namespace
