#include "foundation/holders.h"
#include "foundation/values/cabinet_store.h"
#include "foundation/values/cabinets.h"
#include "host/viewer/folders.h"
#include "host/viewer/idle_time.h"
#include "sdk/kest_view.h"
#include "tests/foundation/values/values.h"
#include "tests/support/host_test.h"

namespace {

using CabinetValues = FoundationTest;

TEST_F(CabinetValues, SurviveTheTripWithTheirKeys) {
  CAgg original = Dict({{"", 1},
                        {"a b_c", 2.5},
                        {"\xFE\xFF\x03\xA9\0", Bool(true)},
                        {"name", Atom("N")},
                        {"list", List({Str("\xFE\xFF\x65\xE5\0"), Str("caf\xE9"), List({})})}});
  const ScopedCab cab(CAgg2KSCab(original));
  for (const char* key : {"_sSs_", "a_0020b_005fc", "_03a9"}) EXPECT_TRUE(KSCabKnown(cab.get(), key)) << key;

  CAgg back;
  KSCab2CAgg(back, cab.get());
  EXPECT_TRUE(back == original);
  EXPECT_TRUE(back.has("a b_c"));
}

TEST_F(CabinetValues, AreAVectorOnlyWhenTheKeysRunFromZero) {
  const std::pair<std::vector<const char*>, CAgg::CAggType> cases[] = {
      {{}, CAgg::kVector}, {{"0", "1"}, CAgg::kVector}, {{"0", "2"}, CAgg::kKSAtomMap}, {{"1", "0"}, CAgg::kKSAtomMap}};
  for (const auto& [keys, kind] : cases) {
    const ScopedCab cab(KSCabNew());
    for (const char* key : keys) KSCabPutInt(cab.get(), key, 1);
    CAgg value;
    KSCabToCAggWithAtomMap(value, cab.get());
    EXPECT_EQ(value.getType(), kind);
  }
}

TEST_F(CabinetValues, AColourComesBackFromItsCabinet) {
  const PDColorValueRec color{PDColorSpace::kRGB, {kFixedOne, 0, kFixedOne / 4}};
  CAgg value;
  KSCab2CAgg(value, ScopedCab(KSCabFromPDColorValue(&color)).get());
  value.toPDColorValueRec();
  EXPECT_TRUE(value == color);
}

class CabinetStore : public FoundationTest {
 protected:
  CabinetStore() {
    host::State<host::Folders>().userData = folder().path();
    KSCabUtilsAcquire();
  }
  ~CabinetStore() override { KSCabUtilsRelease(); }

  static KSCab Acquire() { return KSCabAcquireLocal("../section", "key"); }
  static int32_t Stored() { return KSCabGetInt(ScopedCab(KSCabAcquireLocalTemp("../section", "key")).get(), "n", 0); }
  bool HasFile() const { return FileExists(folder() / "0/_002e_002e_002fsection/key"); }
};

TEST_F(CabinetStore, SharesACabinetAndSavesItWhenTheHostIsIdle) {
  KSCab cab = Acquire();
  EXPECT_EQ(Acquire(), cab);
  KSCabPutInt(cab, "n", 5);
  KSCabReleaseLocal(cab);
  KSCabReleaseLocal(cab);
  EXPECT_FALSE(HasFile());

  host::Idle();
  EXPECT_TRUE(HasFile());
  EXPECT_EQ(Stored(), 5);
}

TEST_F(CabinetStore, DiscardsChangesOnRequest) {
  KSCab cab = Acquire();
  KSCabPutInt(cab, "n", 5);
  KSCabCancelIdleReleaseLocal(cab);
  KSCabDiscardLocal(cab);
  EXPECT_EQ(Stored(), 0);
}

TEST_F(CabinetStore, AnAcquisitionThatFailsHoldsNothing) {
  const auto registerIdle = FailEntry<KVAppRegisterIdleProc>();
  EXPECT_NE(RaisedBy(Acquire), 0);
  ReplaceEntry<KVAppRegisterIdleProc>(registerIdle);

  KSCab cab = Acquire();
  KSCabPutInt(cab, "n", 5);
  KSCabReleaseLocal(cab);
  host::Idle();
  EXPECT_EQ(Stored(), 5);
}

TEST_F(CabinetStore, ItsEndSavesWhatIsHeldAndLeavesNoIdleRelease) {
  KSCabPutInt(Acquire(), "n", 5);
  KSCabUtilsRelease();
  host::Idle();
  EXPECT_EQ(Stored(), 5);
}

}  // namespace
