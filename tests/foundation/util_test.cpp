#include <algorithm>

#include "foundation/holders.h"
#include "foundation/util/array.h"
#include "foundation/util/color_value.h"
#include "foundation/util/jestel.h"
#include "foundation/util/md5.h"
#include "host/runtime/streams.h"
#include "tests/support/documents.h"
#include "tests/support/host_test.h"

namespace {

using Digest = FoundationTest;
using Arrays = FoundationTest;
using Colors = FoundationTest;
using Scripting = FoundationTest;

std::string Hex(const uint8_t* digest) {
  std::string text;
  for (size_t i = 0; i < kMD5DigestSize; ++i)
    text += {"0123456789abcdef"[digest[i] >> 4], "0123456789abcdef"[digest[i] & 15]};
  return text;
}

// The test suite of RFC 1321, A.5.
TEST_F(Digest, HasThePublishedValuesWhetherReadOrWritten) {
  const std::pair<std::string, const char*> cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"}};
  for (const auto& [message, expected] : cases) {
    const HostBlock<uint8_t> read(MD5DigestNew_common());
    EXPECT_TRUE(MD5DigestIsNull_common(read.get()));
    EXPECT_EQ(MD5DigestCalcFromKSStm_common(ScopedStm(host::NewReadStream(message)).get(), read.get()), message.size());
    EXPECT_EQ(Hex(read.get()), expected);

    MD5Context context;
    MD5Init_common(&context);
    ScopedStm stream(MD5CreateKSStm_common(&context));
    for (const char byte : message) KSStmWrite(&byte, 1, 1, stream.get());
    stream.reset();
    uint8_t written[kMD5DigestSize];
    MD5Final_common(written, &context);
    EXPECT_TRUE(MD5DigestEqual_common(written, read.get()));
  }
}

TEST_F(Arrays, HoldAndSortMoreThan16BitsCanCount) {
  constexpr int32_t kCount = 40000;
  std::vector<char> places(kCount);
  Array array = ArrayNew(nullptr);
  for (int32_t i = 0; i < kCount; ++i) ASSERT_EQ(ArrayAddItem(array, &places[i * 7919 % kCount]), i);
  ArraySort(array, ArrayCompareUnsignedLongs, nullptr);
  for (int32_t i = 0; i < kCount; ++i) ASSERT_EQ(ArrayGetItem(array, i), &places[i]);
  ArrayDelete(array);
}

TEST_F(Arrays, InsertWhereTheyAreToldAndShrink) {
  char places[9];
  Array array = ArrayNew([](Array /*array*/, ArrayItem /*item*/) { return 0; });
  for (char& place : places) ArrayAddItem(array, &place);
  EXPECT_EQ(array->capacity, 16);
  while (ArrayGetCount(array) > 3) ArrayDeleteItem(array, 1);
  EXPECT_EQ(array->capacity, 8);
  EXPECT_EQ(ArrayGetItemIndex(array, &places[8]), 0);
  EXPECT_EQ(ArrayGetItemIndex(array, &places[0]), 2);
  EXPECT_EQ(ArrayGetItemIndex(array, &places[5]), -1);
  ArrayDelete(array);
}

TEST_F(Colors, GoFromArraysThroughEverySpaceToOperators) {
  using enum PDColorSpace;
  const std::tuple<const char*, PDColorSpace, std::string> cases[] = {
      {"[1 0 0]", kRGB, "1 0 0 RG"},
      {"[.5]", kRGB, "0.5 G"},
      {"[1 1 1]", kGray, "1 G"},
      {"[0 0 0 1]", kGray, "0 G"},
      {"[.25 .5 1 .25]", kRGB, "0.5 0.25 0 RG"},
      {"[1 .25 0]", kCMYK, "0 0.75 1 0 K"},
      {"[.25]", kCMYK, "0 0 0 0.75 K"},
      {"[1 2]", kGray, "0.5 G"},
      {"[1]", kNone, ""},
      {"[-32768 -32768 0]", kCMYK, "32767.999985 32767.999985 1 0 K"}};
  for (const auto& [source, space, expected] : cases) {
    PDColorValueRec color;
    ASSERT_TRUE(KFPDColorValueConvert(KFPDColorValueFromMoxObj(ParseObject(source), &color), space));
    char script[kColorScriptSize];
    EXPECT_EQ(KFPDColorValueGetScript(&color, script, true), expected);

    PDColorValueRec stored;
    KFPDColorValueFromMoxObj(KFPDColorValueGetMoxObj(MoxObjGetDoc(ParseObject("[]")), &color), &stored);
    EXPECT_TRUE(KFPDColorValueEqual(&color, &stored)) << source;
  }
  EXPECT_EQ(KFPDColorValueFromMoxObj(ParseObject("<<>>"), nullptr), nullptr);
}

TEST_F(Colors, KeepTheirBytes) {
  PDColorValueRec color;
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  KSInt32ToPDColorValue(0x0180FF, &color, PDColorSpace::kRGB);
  KFPDColorValueGetRGB(&color, &red, &green, &blue);
  EXPECT_EQ(std::tuple(red, green, blue), std::tuple(0x01, 0x80, 0xFF));
  KFPDColorValueSet(&color, PDColorSpace::kRGB, kFixedMax, kFixedMin, kFixedOne / 2, 0);
  KFPDColorValueGetRGB(&color, &red, &green, &blue);
  EXPECT_EQ(std::tuple(red, green, blue), std::tuple(255, 0, 128));
}

TEST_F(Scripting, ItsTableIsImportedOnceItIsThere) {
  gJLHFT = nullptr;
  host::Withhold(JLTable::kName);
  EXPECT_FALSE(JestelInit());
  host::Table<JLTable>::Serve();
  gJLHFT = nullptr;
  EXPECT_TRUE(JestelInit());
  EXPECT_NE(gJLHFT, nullptr);
}

}  // namespace
