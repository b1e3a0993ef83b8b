/*
 * Checks how PageFonts gives vertical fonts horizontal twins under prefixed resource names while
 * the original entries stay in place. A test first adds its fonts to the builder, then FontsOfPage
 * writes and opens the PDF, runs CreateNewFontResource on the page's resources and hands back the
 * result to be queried by resource name. The opened document and its resources stay in the
 * fixture, so a twin can be compared with the font it came from.
 */
#include "reflow/engine/fonts/page_fonts.h"

#include "tests/reflow/fonts/font_test.h"

namespace {

class PageFontsTest : public FontTest {
 protected:
  /// A vertical font whose parts are all indirect objects.
  PdfBuilder::Ref AddVerticalFont(const std::string& ordering, const std::string& descriptorEntries = "") {
    // The registry "Any" is a marker: a test can tell from it whether a twin kept the system info
    // or had it rewritten.
    const auto info = pdf_.Add("<< /Registry (Any) /Ordering (" + ordering + ") >>");
    const auto descriptor = pdf_.Add("<< /FontName /ABCDEF+Mincho-V /FontBBox [0 0 1 1] /FontFile2 " +
                                     pdf_.AddStream("glyphs") + " " + descriptorEntries + " >>");
    const auto descendant = pdf_.Add("<< /Subtype /CIDFontType2 /BaseFont /ABCDEF+Mincho-V /CIDSystemInfo " + info +
                                     " /FontDescriptor " + descriptor + " >>");
    return pdf_.Add("<< /Subtype /Type0 /BaseFont /ABCDEF+Mincho-V /Encoding /Identity-V /DescendantFonts [" +
                    descendant + "] /ToUnicode " + pdf_.AddStream("") + " >>");
  }

  PageFonts FontsOfPage(const std::string& fonts) {
    // The resources are an object of their own, so that their reference can be looked up again
    // once the document is open. ProcSet shows whether entries other than Font are carried over.
    const PdfBuilder::Ref resources = pdf_.Add("<< /ProcSet [/Text] /Font " + pdf_.Add("<< " + fonts + " >>") + " >>");
    pdf_.AddPage("", "/Resources " + resources);
    document_ = &OpenPdf(pdf_);
    resources_ = ObjectAt(*document_, resources);
    PageFonts pageFonts(document_->Handle(), context_);
    pageFonts.CreateNewFontResource(resources_);
    return pageFonts;
  }

  host::Document* document_ = nullptr;
  host::Object resources_;
};

TEST_F(PageFontsTest, AFontOfAKnownScriptGetsAUnicodeTwinAndStaysAsItWas) {
  // The ordering Identity names no script, so F1 is known as Japanese only by the /Lang of its
  // descriptor. F2 is known by its ordering, Korea1.
  const PageFonts fonts =
      FontsOfPage("/F1 " + AddVerticalFont("Identity", "/Lang /ja-JP") + " /F2 " + AddVerticalFont("Korea1"));
  // Taken once the twins exist, so the comparison at the end covers NewResources and the reads of
  // the twins.
  const std::string before = SavedBytes(*document_);
  ASSERT_TRUE(fonts.HasVerticalText());
  EXPECT_TRUE(fonts.NeedToChangeEncodingToUnicode("F1"));

  const host::Object resources = fonts.NewResources();
  EXPECT_TRUE(resources.Get("ProcSet").IsArray());
  EXPECT_EQ(resources.Get("Font").Get("F1"), resources_.Get("Font").Get("F1"));

  const host::Object twin = resources.Get("Font").Get("XF1");
  const host::Object descendant = twin.Get("DescendantFonts").At(0);
  // Codes are now UCS-2 values, so the old ToUnicode map and the embedded glyphs no longer fit and
  // are dropped. The name loses its subset tag, and -V becomes -H.
  EXPECT_EQ(twin.Get("Encoding").AsName(), "UniJIS-UCS2-HW-H");
  EXPECT_EQ(twin.Get("BaseFont").AsName(), "Mincho-H");
  EXPECT_TRUE(twin.Get("ToUnicode").IsNull());
  EXPECT_EQ(descendant.Get("FontDescriptor").Get("FontName").AsName(), "Mincho-H");
  EXPECT_TRUE(descendant.Get("FontDescriptor").Get("FontFile2").IsNull());
  EXPECT_EQ(descendant.Get("CIDSystemInfo").Get("Registry").AsBytes(), "Torvane");
  EXPECT_EQ(descendant.Get("CIDSystemInfo").Get("Ordering").AsBytes(), "Japan1");

  const host::Object korean = resources.Get("Font").Get("XF2");
  EXPECT_EQ(korean.Get("Encoding").AsName(), "UniKS-UCS2-H");
  // Unlike the Japanese twin, the Korean one keeps the registry of its source.
  EXPECT_EQ(korean.Get("DescendantFonts").At(0).Get("CIDSystemInfo").Get("Registry").AsBytes(), "Any");
  EXPECT_EQ(SavedBytes(*document_), before);
}

TEST_F(PageFontsTest, AnyOtherTwinKeepsItsGlyphsAndNoTwinTakesTheNameOfAFont) {
  const PdfBuilder::Ref vertical = AddVerticalFont("Identity");
  // /Broken is a number, not a dictionary, and must not keep the other fonts from their twins. As
  // XF1 is already taken, the prefix for F1 grows from X to XX.
  const PageFonts fonts = FontsOfPage("/Broken 1 /F1 " + vertical + " /XF1 " + vertical);
  EXPECT_EQ(fonts.TwinPrefix("F1"), "XX");
  EXPECT_FALSE(fonts.NeedToChangeEncodingToUnicode("F1"));
  EXPECT_FALSE(fonts.NeedToChangeFontName("XF1"));

  const host::Object font = ObjectAt(*document_, vertical);
  const host::Object newFonts = host::Object(fonts.NewResources()).Get("Font");
  EXPECT_EQ(newFonts.Get("XF1"), font);
  // With no script known, only the writing direction changes, from Identity-V to Identity-H. The
  // codes still select the same glyphs, so the descendant font is kept.
  EXPECT_EQ(newFonts.Get("XXF1").Get("Encoding").AsName(), "Identity-H");
  EXPECT_EQ(newFonts.Get("XXF1").Get("DescendantFonts").At(0), font.Get("DescendantFonts").At(0));

  // A fresh record that has never built resources learns the prefix from the twin alone: XXF1
  // yields XX for F1.
  PageFonts rebuilt(document_->Handle(), context_);
  EXPECT_TRUE(rebuilt.UpdateFontChangeRec(KSAtomFromString("XXF1"), newFonts.Get("XXF1")));
  EXPECT_EQ(rebuilt.TwinPrefix("F1"), "XX");
}

TEST_F(PageFontsTest, SelectsFontsByTheirResourceNames) {
  PageFonts fonts =
      FontsOfPage("/F1 << /Subtype /Type1 /BaseFont /Courier >> /F2 << /Subtype /Type1 /BaseFont /Symbol >>");
  EXPECT_FALSE(fonts.HasVerticalText());
  EXPECT_EQ(RaisedBy([&] { fonts.MaybeUpdateFontResource(""); }), 17);
  fonts.MaybeUpdateFontResource("F1");
  // The same byte reads as a in Courier and as α in Symbol, which shows that the selection reaches
  // the context through which TextOf decodes.
  EXPECT_EQ(TextOf("a"), u"a");
  fonts.MaybeUpdateFontResource("F2");
  EXPECT_EQ(TextOf("a"), u"α");
  EXPECT_EQ(resources_.Get("Font").Get("F2"), fonts.FontDict());
}

}  // namespace
