/*
 * Loads composite fonts from dictionaries written as text, and checks the text, widths and
 * displacements that their codes give. CMap files have to be in place before a font that names
 * them is loaded. A code leads through the encoding's CMap to a CID, which selects the metrics
 * and, through a file named after registry and ordering, the characters. Further tests load
 * malformed fonts and let allocations fail.
 */
#include <filesystem>

#include "tests/reflow/fonts/font_test.h"

namespace {

using namespace std::string_view_literals;
using testing::ElementsAre;

std::string Type0(const std::string& encoding, const std::string& descendantEntries = "",
                  const std::string& ordering = "Identity") {
  return "/Subtype /Type0 /BaseFont /Composite /Encoding " + encoding +
         " /DescendantFonts [<< /CIDSystemInfo << /Registry (Any) /Ordering (" + ordering + ") >> " +
         descendantEntries + " /FontDescriptor << /FontBBox [0 0 0 0] >> >>]";
}

std::string Repeated(const std::string& text, int count) {
  std::string all;
  while (count-- > 0) all += text;
  return all;
}

/// With a folder of CMap files that is empty at first.
class CompositeFonts : public FontTest {
 protected:
  CompositeFonts() {
    std::filesystem::create_directory(folder() / "CMaps");
    // The base class has opened a context without this folder; it is ended first, and the base
    // destructor ends the new one.
    FontedTextDocFinish(nullptr, context_);
    FontedTextDocInitEx(nullptr, &context_, (folder() / "").c_str());
  }

  void AddCMapFile(const std::string& name, std::string_view text) { folder().Write("CMaps/" + name, text); }
};

TEST_F(CompositeFonts, IdentityNeedsNoFileAndMetricsMayBeAnyNumbers) {
  // The list after 65 sets CIDs 65 and 66, and three numbers set a range: 70 to 71 get 700.5,
  // rounded to 701. Ranges that reach outside 0 to 65535 count for the CIDs inside, here 0 and
  // 65535.
  ASSERT_EQ(Load(Type0("/Identity-H", "/DW 900.0 /W [65 [500 600.4] 70 71 700.5 -5 0 1 65535 99999 2]")),
            FontError::kNone);
  EXPECT_EQ(TextOf("\0A\x30\x42"sv), u"Aあ");
  EXPECT_EQ(TextOf("\0\r\0\xAD"sv), u"\uFFFD\uFFFD") << "these would end a line, and vanish";
  EXPECT_THAT(WidthsOf("\0A\0B\0C\0G\0\0\xFF\xFF"sv), ElementsAre(500, 600, 900, 701, 1, 2));
  EXPECT_EQ(DisplacementOf('A').dy, 0);
  EXPECT_THAT(BoxOf("\0A"sv), ElementsAre(500, 1500, -250));

  ASSERT_EQ(
      Load(Type0("/Identity-V", "/W [1 [501]] /DW2 [900.0 -950] /W2 [2 [-800 250 880 -700.2 300 860] 9 9 -1 2 3]")),
      FontError::kNone);
  EXPECT_EQ(DisplacementOf(1).dy, -950);
  EXPECT_EQ(DisplacementOf(3).dy, -700);
  EXPECT_EQ(DisplacementOf(9).dy, -1);
  // CID 1 has no origin of its own in W2, so it gets half of its width 501, cut to 250.
  EXPECT_EQ(font().cidMetrics[1].verticalOriginX, 250);
  EXPECT_EQ(font().cidMetrics[3].verticalOriginY, 860);
}

TEST_F(CompositeFonts, CMapFilesLeadFromCodesThroughCidsToCharacters) {
  AddCMapFile("Mixed-H",
              "/WMode 0 def begincodespacerange <00> <80> <8140> <9FFC> endcodespacerange "
              "begincidrange <20> <7E> 1 <8140> <8142> 200 endcidrange");
  // The file also names itself, which must not make loading endless. Its entry for 8141 overrides
  // the CID 201 from the range in Mixed-H.
  AddCMapFile("Mixed-V", "/WMode 1 def /Mixed-H usecmap /Mixed-V usecmap begincidchar <8141> 300 endcidchar");
  AddCMapFile("Any-Kana-UCS2",
              "beginbfrange <0001> <005F> <0020> <00C8> <00CA> <30FF> endbfrange "
              "beginbfchar <012C> <30423099> endbfchar");

  ASSERT_EQ(Load(Type0("/Mixed-V", "/W [300 [123]]", "Kana")), FontError::kNone);
  EXPECT_TRUE(font().vertical);
  // A is CID 34, 8141 is 300 with two characters, and 8142 is 202, third in the range from 30FF,
  // so 3101. 9090 has no CID, and the last byte is half a code and gives nothing.
  EXPECT_EQ(TextOf("A\x81\x41\x81\x42\x90\x90\x81"), u"A\u3042\u3099\u3101\uFFFD");
  EXPECT_THAT(WidthsOf("\x81\x41\x81\x42"), ElementsAre(123, 1000));

  const PdfBuilder::Ref embedded = pdf_.AddStream("begincidchar <41> 35 endcidchar", "/UseCMap /Mixed-V");
  ASSERT_EQ(Load(Type0(embedded, "", "Kana")), FontError::kNone);
  EXPECT_FALSE(font().vertical);
  EXPECT_EQ(TextOf("AC"), u"BC");
}

TEST_F(CompositeFonts, ACollectionWithoutAFileLeavesTheTextToToUnicode) {
  const PdfBuilder::Ref toUnicode = pdf_.AddStream("beginbfchar <0001> <0041> endbfchar");
  ASSERT_EQ(Load(Type0("/Identity-H", "", "Private") + " /ToUnicode " + toUnicode), FontError::kNone);
  EXPECT_EQ(TextOf("\0\1\0\2"sv), u"A\uFFFD");
}

TEST_F(CompositeFonts, SplittingAlwaysAdvancesAndClaimsOnlyBytesThatAreThere) {
  ASSERT_EQ(Load(Type0(pdf_.AddStream("begincodespacerange <F0000000> <F0FFFFFF> endcodespacerange"))),
            FontError::kNone);
  context_->currentFont->codeSizes['A'] = 0;
  const uint8_t shown[] = {'A', 0xF0, 1, 2, 3, 0xF0, 1, 2};
  uint16_t codes[8] = {};
  int32_t count = 0;
  // The A advances one byte despite its size of 0, and the next code takes four. The last three
  // bytes are too few for another and stay unclaimed.
  EXPECT_EQ(StringToCharCode(nullptr, context_, shown, std::ssize(shown), codes, std::ssize(codes), &count), 5);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(CharCodeSize(nullptr, context_, 0xF001), 4);
}

TEST_F(CompositeFonts, MalformedAndEndlessFontsAreRefused) {
  folder().Write("Outside", "");
  // The name with 2F decodes to ../Outside, a file that exists but lies outside the CMaps folder.
  // The hundred width ranges each stay within the CIDs, but together they would set 6,553,600
  // widths.
  const std::pair<std::string, FontError> cases[] = {
      {"/Subtype /Type0 /Encoding /Identity-H /DescendantFonts [<< >> << >>]", FontError::kMalformed},
      {Type0("7"), FontError::kMalformed},
      {Type0("/Missing-H"), FontError::kCMapNotFound},
      {Type0("/..#2FOutside"), FontError::kCMapNotFound},
      {Type0("/Identity-H", "/W [1 2]"), FontError::kMalformed},
      {Type0("/Identity-H", "/W2 [1 [1 2]]"), FontError::kMalformed},
      {Type0("/Identity-H", "/DW2 [900]"), FontError::kMalformed},
      {Type0("/Identity-H", "/W [" + Repeated("0 65535 1 ", 100) + "]"), FontError::kMalformed},
      {Type0(pdf_.AddStream("begincidrange " + Repeated("<00> <FFFFFFFF> 1 ", 100))), FontError::kMalformed},
  };
  for (const auto& [entries, error] : cases) EXPECT_EQ(Load(entries), error) << entries.substr(0, 200);
}

TEST_F(CompositeFonts, ALackOfMemoryAnywhereIsReportedAndNotRaised) {
  AddCMapFile("Few-H", "begincidchar <41> 1 endcidchar");
  AddCMapFile("Any-Few-UCS2", "beginbfchar <0001> <00410042> endbfchar");
  const MoxObj fontDict = FontDict(Type0("/Few-H", "", "Few"));
  for (long failAt = 0;; ++failAt) {
    const FailingAllocator allocator(failAt);
    const FontError error = Select(fontDict);
    // No failure means that failAt is past the last allocation, so this load went through, and the
    // text below is checked on it.
    if (!FailingAllocator::HasFailed()) break;
    ASSERT_NE(error, FontError::kNone) << failAt;
    EXPECT_TRUE(context_->fontList.empty());
  }
  EXPECT_EQ(TextOf("A"), u"AB");
}

using PredefinedCMaps = FontTest;

TEST_F(PredefinedCMaps, AreFoundInTheHostsFolder) {
  // The width is set for CID 843, which 82A0 leads to, while A keeps the default of 1000.
  ASSERT_EQ(Load(Type0("/90ms-RKSJ-V", "/W [843 [777]]")), FontError::kNone);
  EXPECT_TRUE(font().vertical);
  EXPECT_THAT(WidthsOf("A\x82\xA0"), ElementsAre(1000, 777));
}

}  // namespace
