#include "foundation/policy/ruvelo/errors.h"
#include "tests/foundation/values/values.h"
#include "tests/support/documents.h"
#include "tests/support/host_test.h"

namespace {

using Containers = FoundationTest;

TEST_F(Containers, AccessAddsWhatIsAbsentAndAskingDoesNot) {
  CAgg value;
  value[2] = 5;
  EXPECT_FALSE(value.has("2"));
  EXPECT_TRUE(value == List({{}, {}, 5}));

  value.toKSAtomMap();
  EXPECT_TRUE(value.has("2"));
  EXPECT_FALSE(value.has("a name without an atom"));
  EXPECT_FALSE(KSAtomExistsForString("a name without an atom", nullptr));
  EXPECT_TRUE(value.hasSameValue(KSAtomFromString("2"), 5));
}

TEST_F(Containers, AValueCanBeAssignedItsOwnElement) {
  CAgg value = Dict({{"outer", Dict({{"inner", Str("text")}})}});
  value = value["outer"];
  EXPECT_TRUE(value == Dict({{"inner", Str("text")}}));
}

TEST_F(Containers, AbsurdPositionsAreRefusedAndNothingIsLost) {
  CAgg list = List({1});
  EXPECT_THROW(list[-1], ksraise_error);
  EXPECT_THROW(list[INT32_MAX], ksraise_error);
  EXPECT_THROW(list.splitVector(0), ksraise_error);
  EXPECT_TRUE(list == List({1}));

  CAgg map = Dict({{"0", 1}, {"2000000000", 2}});
  EXPECT_THROW(map.toVector(), ksraise_error);
  EXPECT_EQ(map["0"].toKSInt32(), 1);
}

TEST_F(Containers, MapsWorkAsSets) {
  const CAgg own = Dict({{"same", 1}, {"differs", 2}, {"nested", Dict({{"x", 1}, {"y", 2}})}});
  CAgg other = Dict({{"same", 1}, {"differs", 3}, {"nested", Dict({{"x", 1}})}});
  const auto after = [&](auto operation) {
    CAgg value = own;
    operation(value);
    return value;
  };
  EXPECT_TRUE(after([&](CAgg& v) { v.intersect(other); }) == Dict({{"same", 1}}));
  EXPECT_TRUE(after([&](CAgg& v) { v.difference(other, true); }) ==
              Dict({{"differs", 2}, {"nested", Dict({{"y", 2}})}}));
  EXPECT_TRUE(after([&](CAgg& v) { v.difference(v, false); }).isCollectionTypeEmpty());
  EXPECT_TRUE(after([&](CAgg& v) { v.combine(other, false); }) == other);
  EXPECT_TRUE(after([&](CAgg& v) { v.combine(other, true); })["nested"].has("y"));
}

TEST_F(Containers, FlatVectorsPairKeysWithValues) {
  CAgg value = List({Str("k1"), 1, 7, 2, Str("odd one out")});
  value.vector2MapPERLStyle();
  EXPECT_TRUE(value == Dict({{"k1", 1}, {"7", 2}}));
  value.map2VectorPERLStyle();
  EXPECT_TRUE(value == List({Str("7"), 2, Str("k1"), 1}));
}

TEST_F(Containers, JoiningAndSplittingTakePdfArraysToo) {
  CAgg value = List({List({1, 2}), List({3}), MoxObj(ParseObject("[4 5]"))});
  value.joinVector();
  value.toVectorOf(CAgg::kKSInt32);
  value.splitVector(2);
  EXPECT_TRUE(value == List({List({1, 2}), List({3, 4}), List({5})}));
}

}  // namespace
