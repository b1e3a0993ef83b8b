/*
 * Checks how texts pass between UTF-16, PDF strings, UTF-8 and older encodings, and how they
 * compare. Short texts go through the host functions or the KSText calls, and the results are held
 * against exact bytes, or against iconv for the long run of units. Handles from NewText sit in an
 * OwnedText, while the C calls get the bare handle.
 */
#include "host/runtime/texts.h"

#include <iconv.h>

#include <optional>
#include <string>

#include "host/runtime/encodings.h"
#include "host/runtime/owned.h"
#include "sdk/core_tool.h"
#include "tests/support/host_test.h"

namespace {

using namespace std::string_literals;
using host::OwnedText;
using Texts = HostTest;

TEST_F(Texts, PDTextUsesUnicodeOnlyWhereItMust) {
  // The s suffix keeps the zero bytes, at which a plain literal would end. In single bytes þÿ
  // would be FE FF, which is the mark of UTF-16, so that text has to be written as UTF-16 itself.
  const std::pair<std::u16string, std::string> cases[] = {
      {u"plain", "plain"}, {u"•é€", "\x80\xE9\xA0"}, {u"aΩ", "\xFE\xFF\0a\x03\xA9"s}, {u"þÿ", "\xFE\xFF\0\xFE\0\xFF"s}};
  for (const auto& [units, bytes] : cases) {
    EXPECT_EQ(host::EncodePDText(units), bytes);
    EXPECT_EQ(host::DecodePDText(bytes), units);
  }
  // The five bytes are the mark, one whole unit 00 41 and half of another unit, which is dropped.
  const OwnedText odd(KSTextFromSizedPDText("\xFE\xFF\0A\0", 5));
  EXPECT_EQ(host::Utf8(odd.get()), "A");
}

TEST_F(Texts, WhatAnEncodingLacksBecomesOneSubstitute) {
  const OwnedText text(host::NewText(u"é\U0001F600日"));
  // The emoji is two units but one character, so it gives one question mark, as 日 does.
  EXPECT_STREQ(KSTextGetEncoded(text.get(), kWindows1252Encoding), "\xE9??");
  EXPECT_STREQ(KSTextGetEncoded(text.get(), kPlatformEncoding), "é\U0001F600日");
  // The literal is split because \xFFb would be read as one escape. FF gives one U+FFFD, and E6
  // 97, a three-byte sequence cut short, gives one for each of its bytes.
  EXPECT_EQ(host::FromUtf8("a\xFF"
                           "b\xE6\x97"),
            u"a\uFFFDb\uFFFD\uFFFD");
}

TEST_F(Texts, Utf8IsWrittenAsIconvWritesIt) {
  const auto byIconv = [](std::u16string_view units) {
    iconv_t descriptor = iconv_open("UTF-8", "UTF-16LE");
    std::string little;
    for (const char16_t unit : units) little += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
    // A unit takes at most three bytes in UTF-8, so a failure of iconv is never for want of room.
    std::string bytes(4 * units.size() + 4, '\0');
    char* in = little.data();
    char* out = bytes.data();
    size_t inLeft = little.size();
    size_t outLeft = bytes.size();
    const bool whole = iconv(descriptor, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1);
    iconv_close(descriptor);
    return whole ? std::optional(bytes.substr(0, bytes.size() - outLeft)) : std::nullopt;
  };
  std::u16string every;
  // The counter is wider than a unit, since a char16_t would wrap to 0 and never reach 0x10000.
  for (char32_t unit = 1; unit < 0x10000; ++unit) {
    // Surrogates, D800 to DFFF, stand for nothing alone and are left out: 0xDC00 & 0xF800 is
    // 0xD800.
    if ((unit & 0xF800) != 0xD800) every += static_cast<char16_t>(unit);
  }
  every += u"\U0001F600\U00010000\U0010FFFF";
  EXPECT_EQ(host::ToUtf8(every), byIconv(every));

  bool lossy = false;
  // Only D83D DE00 makes a pair; the three other halves become a question mark each.
  const std::u16string halves = {u'a', 0xD800, u'b', 0xDC00, 0xD83D, 0xDE00, 0xDBFF};
  EXPECT_EQ(host::Encode(halves, kUTF8Encoding, &lossy), "a?b?\U0001F600?");
  EXPECT_TRUE(lossy);
  EXPECT_EQ(byIconv(halves), std::nullopt);
}

TEST_F(Texts, LackOfRoomIsNoLossAndLossBeyondTheRoomCounts) {
  const auto isLossy = [](std::u16string_view text) {
    const std::string units = host::ToBigEndian(text);
    char buffer[2];
    KSBool lossy = false;
    EXPECT_EQ(KSUnicodeToEncoded(kPlatformEncoding, units.data(), std::ssize(units), buffer, 2, &lossy), 2);
    return lossy != 0;
  };
  // Two of the four characters fit. The € could be encoded, so cutting it off is no loss, but Ω
  // could not, and it counts although the output ends before it.
  EXPECT_FALSE(isLossy(u"abc€"));
  EXPECT_TRUE(isLossy(u"abcΩ"));
}

TEST_F(Texts, TheBestEncodingIsShiftJISOnlyWhereNothingElseHoldsTheText) {
  EXPECT_EQ(host::BestEncoding(u"§ café"), kPlatformEncoding);
  EXPECT_TRUE(SameEncoding(host::BestEncoding(u"日本語"), kShiftJISEncoding));
  // Neither encoding holds Hangul, so the answer falls back to the platform's.
  EXPECT_EQ(host::BestEncoding(u"한글"), kPlatformEncoding);
}

TEST_F(Texts, ReplacingAndComparing) {
  const OwnedText text(host::NewText(u"É%x%x"));
  const OwnedText with(host::NewText(u"%x."));
  // The new text holds %x again but is not searched anew: the two marks give É%x.%x. and no more.
  KSTextReplaceASCII(text.get(), "%x", with.get());
  const OwnedText lower(host::NewText(u"é%x.%x."));
  EXPECT_EQ(KSTextCmp(text.get(), lower.get()), 0);
  EXPECT_LT(KSTextCaseSensitiveCmp(text.get(), lower.get()), 0);
}

TEST_F(Texts, ComparingWithoutCaseOrdersTextsAsTheirLoweredForms) {
  struct Case {
    std::u16string_view a;
    std::u16string_view b;
    int sign;
  };
  // The bracket, 5B, lies between A, 41, and a, 61, so it comes before A only when letters are
  // compared in lower case.
  const Case cases[] = {{u"Abc", u"abd", -1},   {u"abd", u"ABC", 1}, {u"AB", u"abc", -1},     {u"abc", u"AB", 1},
                        {u"Zeta", u"alpha", 1}, {u"[", u"A", -1},    {u"ÉCOLE", u"école", 0}, {u"Ωmega", u"ωMEGA", 0},
                        {u"", u"", 0},          {u"", u"a", -1}};
  const auto sign = [](int value) { return (value > 0) - (value < 0); };
  for (const auto& [a, b, expected] : cases) {
    const OwnedText first(host::NewText(std::u16string(a)));
    const OwnedText second(host::NewText(std::u16string(b)));
    EXPECT_EQ(sign(KSTextCmp(first.get(), second.get())), expected)
        << host::ToUtf8(a) << " against " << host::ToUtf8(b);
  }
}

}  // namespace
