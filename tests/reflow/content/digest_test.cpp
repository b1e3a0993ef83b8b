#include "reflow/content/streams/digest.h"

#include "reflow/content/streams/memory_istream.h"
#include "sdk/core.h"
#include "tests/support/host_test.h"

namespace {

using Digest = FoundationTest;

TEST_F(Digest, ReadsAStreamFromWhereItStands) {
  MemoryIStream stream("xyabc");
  stream.Seek(2);
  EXPECT_EQ(IStream_MD5_Hex(stream), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(IStream_MD5_Hex(stream), "d41d8cd98f00b204e9800998ecf8427e");

  MemoryIStream million(miString(1000000, 'a'));
  EXPECT_EQ(IStream_MD5_Hex(million), "7707d6ae4e027c70eea2a935c2296f21");
}

TEST_F(Digest, AKeyIsTheAtomOfTheShortText) {
  MemoryIStream stream("abc");
  EXPECT_STREQ(KSAtomGetString(IStream_MD5_Key(stream)), "I=A05gC3PijX3mBzZZae5-sw");
}

}  // namespace
