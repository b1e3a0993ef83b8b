/*
 * Checks the functions that turn Unicode text, PDF strings and keywords into the forms written to
 * RTF and XML. Most tests run a table of inputs against their exact encoded output.
 */
#include "export/core/writer/rtf_text.h"
#include "export/core/writer/xml_text.h"
#include "tests/export/support/export_test.h"
#include "tests/support/locale.h"

namespace {

using TextEncoding = ExportTest;

// An input in UTF-16 and the bytes expected for it.
struct Case {
  std::u16string_view text;
  std::string_view encoded;
};

TEST_F(TextEncoding, EscapesWhatRtfWouldInterpret) {
  const Case cases[] = {
      {u"a{b}c\\d", R"(a\{b\}c\\d)"},
      {u"\u00E9\u00A0\u2014x", R"(\'E9\~\emdash x)"},
      {u"\u20AC\uFF0C", R"(\u8364 \'80\u65292 \'3F)"},
      {u"a\tb", R"(a\tab b)"},
      {u"a\nbc", R"(a\line bc)"},
      {u"a\nb", "ab"},
      {u"\u0E48\u0E34", R"(\u3656 \'3F\u3636 \'3F)"},
      {u"\u0E4D\u0E32", R"(\u3635 \'3F)"},
  };
  for (const auto& [text, rtf] : cases) EXPECT_EQ(EncodeAsRtfRun(text, kPlatformEncoding, /*keepTabs=*/true), rtf);
  EXPECT_EQ(EncodeAsRtfRun(u"a\tb", kPlatformEncoding, /*keepTabs=*/false), "ab");
}

TEST_F(TextEncoding, SpellsEveryByteOfAFontsOwnEncoding) {
  EXPECT_EQ(EncodeAsRtfRun(u"A\u3042", kShiftJISEncoding, true), R"(\'41{\uc2\u12354 \'82\'A0})");
}

TEST_F(TextEncoding, ChoosesTheFormOfAPdfTextString) {
  // The last \x00 and the literal's own terminator together form the 16-bit zero that ends the
  // string.
  const char polish[] = "\xFE\xFF\x01\x41\x00{\x00";
  EXPECT_FALSE(NeedsRtfUCSEncoding("caf\xE9"));
  EXPECT_EQ(GetHostEncodedString("caf\xE9"), R"(caf\'E9)");
  EXPECT_TRUE(NeedsRtfUCSEncoding(polish));
  EXPECT_EQ(GetUCSEncodedString(polish), R"(\u321 \'3F\{)");
  EXPECT_EQ(GetUCSEncodedString(static_cast<const char*>(nullptr)), "");
}

TEST_F(TextEncoding, KeepsXmlWellFormed) {
  const Case cases[] = {
      {u"R&D <\"x\">", "R&amp;D &lt;&quot;x&quot;&gt;"},
      {u"\u00E9\u20AC\U0001F331", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8C\xB1"},
      {u"a\x01\t\xFFFF", "a\t"},
      {u"\xD83Cz\xDF31", "\xEF\xBF\xBDz\xEF\xBF\xBD"},
  };
  for (const auto& [text, xml] : cases) EXPECT_EQ(EncodeAsXml(text), xml);
}

TEST_F(TextEncoding, LowersAKeywordAlikeInEveryLocale) {
  // Turkish rules would lower "I" to a dotless letter.
  const TurkishLocale locale;
  EXPECT_EQ(GetLowerCaseString("ITALIC"), "italic");
}

}  // namespace
