/*
 * Exercises cabinets, the keyed containers of typed values: their order, conversions, copies,
 * comparison and stored form. Handles made here are held by owning wrappers, except those handed
 * to a cabinet, which then owns them.
 */
#include <gmock/gmock.h>

#include "host/runtime/atoms.h"
#include "host/runtime/owned.h"
#include "host/runtime/streams.h"
#include "host/runtime/texts.h"
#include "tests/support/host_test.h"

namespace {

using host::OwnedCab;
using host::OwnedStm;
using Cabinets = HostTest;

OwnedCab OneOfEach() {
  OwnedCab cab(KSCabNew());
  KSCabPutBool(cab.get(), "bool", true);
  KSCabPutInt(cab.get(), "int", -7);
  KSCabPutUns(cab.get(), "uns", 7);
  KSCabPutAtom(cab.get(), "atom", host::Atom("Name"));
  KSCabPutDouble(cab.get(), "double", 0.5);
  // The bytes are FE FF 00 41 00 00, a UTF-16 "A" with its terminator. The zero in the middle
  // would cut the value short if it were measured as a C string.
  KSCabPutString(cab.get(), "string", "\xFE\xFF\0A\0\0");
  KSCabPutText(cab.get(), "text", host::NewText(u"Ω"));
  // The copy is made before the entry is put in, so the inner cabinet holds the seven earlier
  // values and not itself.
  KSCabPutCab(cab.get(), "inner", KSCabDup(cab.get()));
  return cab;
}

TEST_F(Cabinets, KeepTheOrderOfInsertionWhenAValueIsReplaced) {
  const OwnedCab cab(KSCabNew());
  // This order is neither alphabetical nor numeric, so sorted keys would be noticed.
  for (const char* key : {"9", "10", "2"}) KSCabPutBool(cab.get(), key, false);
  KSCabPutInt(cab.get(), "9", 1);

  std::vector<std::string> keys;
  const KSCabEnumProc collect = [](KSCab, const char* key, KSCabValueType, void* data) -> KSBool {
    static_cast<std::vector<std::string>*>(data)->emplace_back(key);
    return true;
  };
  KSCabEnum(cab.get(), collect, &keys);
  EXPECT_THAT(keys, testing::ElementsAre("9", "10", "2"));
  // An integer can be read as a boolean, but not as a double, which yields the given default.
  EXPECT_TRUE(KSCabGetBool(cab.get(), "9", false));
  EXPECT_EQ(KSCabGetDouble(cab.get(), "9", 2.5), 2.5);
}

TEST_F(Cabinets, APointerIsDestroyedOnceWithItsLastCopy) {
  int destroyed = 0;
  OwnedCab cab(KSCabNew());
  KSCabPutPointer(cab.get(), "p", "Counter", &destroyed, [](void* counter) { ++*static_cast<int*>(counter); });
  // The type name must match, otherwise the answer is null.
  EXPECT_EQ(KSCabGetPointer(cab.get(), "p", "Other"), nullptr);

  // The copy is made first and the original destroyed after it, so the pointer now lives on in the
  // copy alone.
  cab.reset(KSCabDup(cab.get()));
  EXPECT_EQ(KSCabGetPointer(cab.get(), "p", "Counter"), &destroyed);
  EXPECT_EQ(destroyed, 0);
  cab.reset();
  EXPECT_EQ(destroyed, 1);
}

TEST_F(Cabinets, SurviveAStreamAndRejectAnyPartOfOne) {
  const OwnedCab cab = OneOfEach();
  std::string stored;
  // The temporary stream closes at the end of this statement, before the stored bytes are read.
  KSCabWriteToStream(cab.get(), OwnedStm(host::NewWriteStream(stored)).get());
  const auto read = [](std::string bytes) {
    return OwnedCab(KSCabReadFromStream(OwnedStm(host::NewReadStream(std::move(bytes))).get()));
  };

  const OwnedCab back = read(stored);
  EXPECT_TRUE(KSCabEqual(cab.get(), back.get()));
  // The inner cabinet is reached in place, not as a copy, so a change deep inside makes the outer
  // ones unequal.
  KSCabPutText(KSCabGetCab(back.get(), "inner"), "text", host::NewText(u"other"));
  EXPECT_FALSE(KSCabEqual(cab.get(), back.get()));

  // Every proper prefix is tried, the empty one included.
  for (size_t length = 0; length < stored.size(); ++length)
    EXPECT_NE(RaisedBy([&] { read(stored.substr(0, length)); }), 0);
}

}  // namespace
