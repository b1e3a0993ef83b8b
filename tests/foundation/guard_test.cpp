#include "foundation/errors/guard.h"

#include <algorithm>

#include "foundation/holders.h"
#include "foundation/memory/containers.h"
#include "host/runtime/owned.h"
#include "tests/support/host_test.h"

namespace {

using Guard = FoundationTest;
using Memory = FoundationTest;

TEST_F(Guard, ARaiseArrivesAtTheInnermostGuardWithItsCode) {
  KSErrorCode inner = 0;
  const KSErrorCode outer = miTry([&] {
    inner = miTry([] { KSRaise(7); });
    const ScopedText releasedOnTheWay(KSTextNew());
    const _miExceptionPushPop guard;
    KSRaise(kErrCancelled);
  });
  EXPECT_EQ(inner, 7);
  EXPECT_EQ(outer, kErrCancelled);
  EXPECT_EQ(RaisedBy([] { KSRaise(8); }), 8) << "With every guard gone, a raise returns to the host.";
}

TEST_F(Guard, AHolderLetsNoErrorOutAndHidesNoneUnderWay) {
  const auto destroy = FailEntry<KSCabDestroy>();
  KSCab cab = KSCabNew();
  EXPECT_EQ(miTry([&] { const ScopedCab holder(cab); }), 0);
  const auto cancel = [&] {
    const ScopedCab holder(cab);
    const host::OwnedCab hostsHolder(cab);
    KSRaise(kErrCancelled);
  };
  EXPECT_EQ(miTry(cancel), kErrCancelled);
  destroy(cab);
}

TEST_F(Memory, IsZeroFilledAndRefusesSizesBeyond32Bits) {
  const HostBlock<char> block(static_cast<char*>(CmiAlloc::Cmi_calloc(8, 8)));
  EXPECT_EQ(std::count(block.get(), block.get() + 64, 0), 64);

  FailEntry<KSMalloc>();
  EXPECT_EQ(CmiAlloc::Cmi_calloc(0x10000, 0x10000), nullptr);
}

TEST_F(Memory, RunsOutInThePlugInsOwnManner) {
  const FailingAllocator allocator(0);
  const auto allocate = [] { const miVector<int> numbers(1); };
  if constexpr (kConvertsHostErrors) {
    EXPECT_THROW(allocate(), std::bad_alloc);
  } else {
    EXPECT_EQ(miTry(allocate), kErrNoMemory);
  }
}

}  // namespace
