/*
 * Exercises fonts with single-byte codes: which dictionaries load, and what text, widths and boxes
 * their codes give. Load makes a dictionary from the given entries the current font of the
 * context, and TextOf, WidthsOf and BoxOf read strings through it until the next Load. Streams
 * that a dictionary refers to, such as CMaps and font programs, are added to the builder before
 * that Load. The tests of glyph names, shared records and capacities call the functions beneath
 * these helpers directly.
 */
#include "reflow/content/fonts/glyph_names.h"
#include "tests/reflow/fonts/font_test.h"

namespace {

using testing::ElementsAre;
using SimpleFonts = FontTest;

// Has no widths or descriptor, so the standard metrics apply. The space at the end lets a test
// append more entries.
const std::string kHelvetica = "/Subtype /Type1 /BaseFont /Helvetica ";
// The name is no standard font's, so a test has to add FirstChar, Widths and a descriptor.
const std::string kOwnMetrics = "/Subtype /Type1 /BaseFont /Own /LastChar 255 ";
// The Differences put A at 65 and B at 66, in step with FirstChar, so the first two widths belong
// to these glyphs.
const std::string kType3 = "/Subtype /Type3 /CharProcs << >> /Encoding << /Differences [65 /A /B] >> /FirstChar 65 ";

TEST_F(SimpleFonts, AFontWithoutMetricsIsTheStandardFontThatItsNameSuggests) {
  // The names carry a subset tag, a style after a comma or a PostScript suffix, and all must be
  // seen through. Symbol has no bold face, so its style is ignored.
  const std::pair<std::string, StandardFont> cases[] = {
      {"ABCDEF+Helvetica-BoldOblique", StandardFont::kHelveticaBoldOblique},
      {"Arial,Italic", StandardFont::kHelveticaOblique},
      {"TimesNewRomanPS-BoldMT", StandardFont::kTimesBold},
      {"CourierNew", StandardFont::kCourier},
      {"Symbol,Bold", StandardFont::kSymbol},
  };
  for (const auto& [name, standard] : cases) {
    ASSERT_EQ(Load("/Subtype /TrueType /BaseFont /" + name), FontError::kNone) << name;
    EXPECT_EQ(font().standardFont, standard) << name;
    EXPECT_EQ(font().fontKind, FontKind::kStandardTrueType);
  }
}

TEST_F(SimpleFonts, UnusableDictionariesFailAndLeaveNoCurrentFont) {
  const std::pair<std::string, FontError> cases[] = {
      {"/Subtype /Type1 /BaseFont /Garamond", FontError::kBadArgument},
      {"/Subtype /CIDFontType2" + kDescriptor, FontError::kBadArgument},
      {kHelvetica + "/Encoding /Unheard", FontError::kBadArgument},
      {kOwnMetrics + "/FirstChar 0 /Widths [1] /FontDescriptor << /FontBBox [1 2 3] >>", FontError::kBadArgument},
      {kType3 + "/FontBBox [0 0 1 1] /FontMatrix [1 0 0 1 0]", FontError::kBadMatrix},
      {"/Subtype /Type3 /FontBBox [0 0 1 1] /FontMatrix [1 0 0 1 0 0]", FontError::kNoMemory},
  };
  for (const auto& [entries, error] : cases) {
    // A sound font is loaded before each bad one. Only so does the null pointer afterwards show
    // that the failed Load cleared the current font.
    ASSERT_EQ(Load(kHelvetica), FontError::kNone);
    EXPECT_EQ(Load(entries), error) << entries;
    EXPECT_EQ(context_->currentFont, nullptr);
  }
  EXPECT_EQ(Select(ParseObject("[1]")), FontError::kInvalid);
}

TEST_F(SimpleFonts, StandardWidthsFollowTheGlyphWhateverTheEncoding) {
  ASSERT_EQ(Load(kHelvetica), FontError::kNone);
  // A and V are 667 wide each, and the box takes their plain sum, 1334, without kerning. The
  // ascent and the descent follow.
  EXPECT_THAT(BoxOf("AV"), ElementsAre(1334, 931, -225));

  ASSERT_EQ(Load(kHelvetica + "/Encoding << /BaseEncoding /WinAnsiEncoding /Differences [1 /W /nosuch] >>"),
            FontError::kNone);
  // Code 1 is W, 944 wide. The unknown name at code 2 gets 278, the width of a space. The no-break
  // space and the soft hyphen are as wide as a space and a hyphen.
  EXPECT_THAT(WidthsOf("\x01\x02\x80\xA0\xAD\xE9"), ElementsAre(944, 278, 556, 278, 333, 556));

  ASSERT_EQ(Load("/Subtype /Type1 /BaseFont /Symbol /Encoding << /Differences [1 /Omega] >>"), FontError::kNone);
  EXPECT_EQ(TextOf("a\x01"), u"αΩ");
  EXPECT_THAT(WidthsOf("a\x01"), ElementsAre(631, 768));
}

TEST_F(SimpleFonts, EncodingsGiveTheirCharacters) {
  // Each case gives the Encoding, the bytes shown and their text. Under null the font's own
  // encoding holds, where the byte of the straight quote is ’ and 0x80 is nothing. In the case
  // that starts at 300, both /B fall outside the byte codes and are ignored. Then 65 takes Agrave
  // without its suffix, the string uses up no code, 66 takes f_i, and C stays as it was.
  const std::tuple<std::string, std::string, std::u16string> cases[] = {
      {"null", "A'\xAE\x80", u"A’\uFB01\uFFFD"},
      {"/WinAnsiEncoding", "'\x80\x81\x9C\xA0\xAD\xB5\xFF", u"'€•œ\u00A0\u00ADµÿ"},
      {"/MacRomanEncoding", "\x80\xCA\xDB\xAD", u"Ä\u00A0¤\uFFFD"},
      {"/MacExpertEncoding", "a1V", u"a1\uFB00"},
      {"/PDFDocEncoding", "\x18~\x7F\x80\xA0\xAD\xFF", u"˘~\uFFFD•€\uFFFDÿ"},
      {"<< /Differences [300 /B /B 65 /Agrave.sc (skipped) /f_i] >>", "ABC", u"ÀfiC"},
      // Only at their own codes are a space and a hyphen the no-break space and the soft hyphen.
      {"<< /BaseEncoding /WinAnsiEncoding /Differences [1 /space /hyphen 160 /space 173 /hyphen] >>",
       "\x01\x02\xA0\xAD", u" -\u00A0\u00AD"},
      {"<< /Differences [160 /space 173 /hyphen] >>", "\xA0\xAD", u" -"},
  };
  for (const auto& [encoding, shown, text] : cases) {
    ASSERT_EQ(Load(kHelvetica + "/Encoding " + encoding), FontError::kNone) << encoding;
    EXPECT_EQ(TextOf(shown), text) << encoding;
    EXPECT_FALSE(font().uniUnreliable) << encoding;
  }
  // The name g123 tells no character, so the font is marked as one whose text cannot be relied on.
  ASSERT_EQ(Load(kHelvetica + "/Encoding << /Differences [65 /g123] >>"), FontError::kNone);
  EXPECT_TRUE(font().uniUnreliable);
}

TEST_F(SimpleFonts, GlyphNamesResolve) {
  // An unresolved name may still give units: f_zz9 yields f, the part read before the failure, and
  // the chain of eight letters yields only its first. "uniform" begins like a uniXXXX name but
  // lacks the hexadecimal digits. The font name counts as well: a12 resolves in ZapfDingbats but
  // not in Any.
  const struct {
    std::string_view glyph;
    std::u16string_view units;
    bool resolved = true;
    std::string_view font = "Any";
  } cases[] = {
      {"Asmall", u"a"},
      {"Lslashsmall", u"ł"},
      {"rupiah", u"Rp"},
      {"parenlefttp", u"\u239B"},
      {"Delta", u"\u0394"},
      {"CR", u"\r"},
      {"_", u"_"},
      {"blank", u" "},
      {"uni0041004c", u"AL"},
      {"f_f_i", u"ffi"},
      {"uni0066_uni0069", u"fi"},
      {"uniform", u"\uFFFD", false},
      {"uni00G1", u"\uFFFD", false},
      {"u20AC", u"\uFFFD", false},
      {"f_zz9", u"f", false},
      {"a_b_c_d_e_f_g_h", u"a", false},
      {"a12", u"\uFFFD", false},
      {"a12", u"☞", true, "ZapfDingbats"},
      {"c", u"\uF632\uF633", true, "TorvaneCorpID-Torvane"},
      {"e", u"e", true, "TorvaneCorpID-Torvane"},
  };
  for (const auto& [glyph, units, resolved, fontName] : cases) {
    const GlyphValue value = GlyphNameToUVs(fontName, glyph);
    EXPECT_EQ(std::u16string(value.units), units) << glyph;
    EXPECT_EQ(value.resolved, resolved) << glyph;
  }
}

TEST_F(SimpleFonts, WidthsMayBeRealAndMayRunOutsideTheCodes) {
  // The four widths start at 254, so the last two would belong to codes 256 and 257 and are
  // dropped. 0xFD lies before FirstChar and takes MissingWidth, and 500.6 rounds to 501.
  ASSERT_EQ(Load(kOwnMetrics + "/FirstChar 254 /Widths [500.6 600 700 800] "
                               "/FontDescriptor << /FontBBox [0 0 0 0] /MissingWidth 250.0 >>"),
            FontError::kNone);
  EXPECT_THAT(WidthsOf("\xFD\xFE\xFF"), ElementsAre(250, 501, 600));
  // A font box of zeros tells no height, so 1200 and -200 stand in for it.
  EXPECT_THAT(BoxOf("\xFF"), ElementsAre(600, 1200, -200));

  // The first width belongs to code -1 and is lost. Code 0 then gets 2, code 1 gets 3, and code 2
  // has no width left.
  ASSERT_EQ(Load(kOwnMetrics + "/FirstChar -1 /Widths [1 2 3]" + kDescriptor), FontError::kNone);
  // The length is given because the string begins with a zero byte, at which a plain literal would
  // end.
  EXPECT_THAT(WidthsOf({"\0\1\2", 3}), ElementsAre(2, 3, 0));
  // FirstChar is the largest 32-bit integer, so adding an index to it would overflow. The font
  // must load all the same.
  EXPECT_EQ(Load(kOwnMetrics + "/FirstChar 2147483647 /Widths [1 2 3]" + kDescriptor), FontError::kNone);
}

TEST_F(SimpleFonts, Type3MetricsAreScaledBeforeTheyAreRounded) {
  // Scaled first, 0.625 becomes 625. Rounded first, it would be 1 and end as 1000.
  ASSERT_EQ(Load(kType3 + "/Widths [0.625 2] /FontMatrix [1 0 0 1 0 0] /FontBBox [0 0 1 0.75]"), FontError::kNone);
  EXPECT_EQ(TextOf("AB"), u"AB");
  EXPECT_THAT(WidthsOf("AB"), ElementsAre(625, 2000));
  EXPECT_THAT(BoxOf("A"), ElementsAre(625, 750, 0));

  // With the glyph space upside down, the ascent has negative coordinates.
  ASSERT_EQ(Load(kType3 + "/Widths [1 2] /FontMatrix [0.25 0 0 -0.25 0 0] /FontBBox [0 0 4 -3]"), FontError::kNone);
  // The upper edge -3 times -0.25 is 0.75, hence an ascent of 750. The width 2 times 0.25 gives
  // 500.
  EXPECT_THAT(BoxOf("B"), ElementsAre(500, 750, 0));
}

TEST_F(SimpleFonts, ToUnicodeOverridesTheGlyphNames) {
  // The object is reserved before it is written because the two CMaps name each other in UseCMap.
  // Loading has to end in spite of this circle.
  const PdfBuilder::Ref base = pdf_.Reserve();
  const PdfBuilder::Ref cmap = pdf_.AddStream(
      "beginbfchar <41> <00660069> <010042> <0078> <43> <20> endbfchar "
      "beginbfrange <61> <62> <00FF> <63> <64> [<0031> <D835DC00>] endbfrange <65> <0021>",
      "/UseCMap " + base);
  const std::string baseData = "beginbfchar <41> <0030> <44> <0039> endbfchar";
  pdf_.Set(base, "<< /UseCMap " + cmap + " /Length " + std::to_string(baseData.size()) + " >>\nstream\n" + baseData +
                     "\nendstream");

  ASSERT_EQ(Load(kHelvetica + "/ToUnicode " + cmap), FontError::kNone);
  // A takes fi from the CMap itself, not 0 from its base, while D is found only in the base. The
  // code <010042> counts as B. The destination of C is a single byte, less than a UTF-16 unit, and
  // adds no text. The first range runs on from U+00FF to U+0100, the second takes its array item
  // by item, and e, listed after endbfrange, keeps its glyph name's character.
  EXPECT_EQ(TextOf("ABCDabcde"), u"fix9ÿĀ1\U0001D400e");
  EXPECT_TRUE(font().uniUnreliable);

  ASSERT_EQ(Load(kOwnMetrics + "/FirstChar 65 /Widths [1 1] /ToUnicode " + cmap + kDescriptor), FontError::kNone);
  // Two widths define only codes 65 and 66, whatever LastChar says. D therefore reads as U+FFFD,
  // although the base CMap maps it.
  EXPECT_EQ(TextOf("ABD"), u"fix\uFFFD");
  EXPECT_FALSE(font().uniUnreliable);
}

TEST_F(SimpleFonts, NamesInPlaceOfToUnicodeStreamsAreIgnored) {
  ASSERT_EQ(Load(kHelvetica + "/ToUnicode /Identity-H"), FontError::kNone);
  EXPECT_EQ(TextOf("A"), u"A");
  // A predefined name in UseCMap is passed over as well, but the stream's own entries still count,
  // so A reads as B.
  const PdfBuilder::Ref cmap = pdf_.AddStream("beginbfchar <41> <0042> endbfchar", "/UseCMap /Identity-H");
  ASSERT_EQ(Load(kHelvetica + "/ToUnicode " + cmap), FontError::kNone);
  EXPECT_EQ(TextOf("A"), u"B");
}

TEST_F(SimpleFonts, AProgramThatTellsNoEncodingCountsAsNone) {
  // The same bytes stand in for a TrueType program and for a compact one. Neither can be parsed,
  // yet the font loads and A is read as if no program were there.
  const PdfBuilder::Ref junk = pdf_.AddStream("not a font", "/Subtype /Type1C");
  for (const std::string key : {"/FontFile2 ", "/FontFile3 "}) {
    ASSERT_EQ(
        Load(kOwnMetrics + "/FirstChar 65 /Widths [500] /FontDescriptor << /FontBBox [0 0 1 1] " + key + junk + " >>"),
        FontError::kNone);
    EXPECT_EQ(TextOf("A"), u"A");
  }
}

TEST_F(SimpleFonts, DictionariesThatDifferOnlyInNameShareARecord) {
  const host::Object fonts = ParseObject("[<<" + kHelvetica + "/Name /A >> <<" + kHelvetica + "/Name /B >> <<" +
                                         kHelvetica + "/Encoding /WinAnsiEncoding >>]");
  const auto select = [&](int index) { return FontedTextSetFont(nullptr, context_, fonts.At(index), kNoAtom); };
  const _t_FTFontData* first = select(0);
  ASSERT_NE(first, nullptr);
  // Another encoding makes another record, whereas fonts 0 and 1 differ only in /Name and share
  // one.
  EXPECT_NE(select(2), first);
  EXPECT_EQ(select(1), first);

  FontError error = FontError::kNone;
  // This call makes a new record even for a dictionary already listed. Together with those of
  // fonts 0 and 2 that makes three.
  EXPECT_NE(FontedTextSetFontEx(nullptr, context_, fonts.At(0), kNoAtom, &error, nullptr), first);
  EXPECT_EQ(context_->fontList.size(), 3);
}

TEST_F(SimpleFonts, ConversionsStopAtTheirCapacityAndCodesCanBeRedefined) {
  ASSERT_EQ(Load(kOwnMetrics + "/FirstChar 65 /Widths [1 1]" + kDescriptor), FontError::kNone);
  const auto define = [&](uint16_t code, std::u16string_view units) {
    // Starts as an error that no case expects, so each result must have been written by
    // DefineCharCode.
    FontError error = FontError::kHostError;
    DefineCharCode(context_->currentFont, nullptr, code, units.data(), std::ssize(units), &error);
    return error;
  };
  EXPECT_EQ(define('C', u"x"), FontError::kCodeOutOfRange);
  EXPECT_EQ(define('B', u""), FontError::kInvalid);
  // Nine units are more than a single code can hold.
  EXPECT_EQ(define('B', u"123456789"), FontError::kNoRoom);
  EXPECT_EQ(define('B', u"fi"), FontError::kNone);

  const uint8_t shown[] = {'A', 'B', 'C', 'D'};
  uint16_t codes[3] = {};
  char16_t units[2] = {};
  bool defined[3] = {};
  int32_t count = 0;
  EXPECT_EQ(StringToCharCode(nullptr, context_, shown, 4, codes, 3, &count), 3);
  // A takes one of the two units. B now stands for the two units of fi, and as only one place is
  // left, the conversion stops before B instead of splitting it.
  EXPECT_EQ(CharCodeToUnicode(&font(), nullptr, codes, 3, units, 2, &count), 1);
  EXPECT_EQ(count, 1);
  CharCodeToUniDefined(nullptr, context_, codes, 3, defined);
  EXPECT_THAT(defined, ElementsAre(true, true, false));
  // StringToCharCode needs the context: the font alone is refused, though CharCodeToUnicode above
  // is content with it.
  EXPECT_EQ(StringToCharCode(&font(), nullptr, shown, 4, codes, 3, &count), kCharCodeBadArgument);
}

}  // namespace
