// Fonts as other programs embed them: the decoded text is the source's, and the widths are those that MuPDF's own tool
// finds in the font programs.
#include <cairo-ft.h>
#include <cairo-pdf.h>

#include <set>
#include <sstream>

#include "foundation/holders.h"
#include "reflow/content/fonts/programs/stm_tokenizer.h"
#include "tests/reflow/fonts/font_test.h"
#include "tests/support/office.h"

namespace {

using testing::ElementsAre;
using testing::Not;

// The tests read these fonts from the system, so they must be installed at these paths.
const std::string kType1File = "/usr/share/fonts/X11/Type1/NimbusRoman-Regular.pfb";
const std::string kCompactFile = "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf";
const std::string kTrueTypeFile = "/usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf";

// Latin text goes into simple fonts, and what follows it into composite ones where the format allows.
const std::string kLatin = "Größe – 5 € “fin”";
const std::string kMixed = kLatin + " Łódź привет";
// The UTF-16 forms of the two strings above: the writers take UTF-8, while TextOf gives UTF-16.
// Change both forms together.
const std::u16string kLatinUnits = u"Größe – 5 € “fin”";
const std::u16string kMixedUnits = kLatinUnits + u" Łódź привет";

// A test writes text.pdf by one of several producers, Decode reads it back into the three fields,
// and ExpectPageToRead compares them with the source text and with mutool's trace. The producers
// and both readers meet only in the file at Path().
class RealFonts : public FontTest {
 protected:
  std::string Path() const { return folder() / "text.pdf"; }

  void WriteWithCairo(const std::string& fontFile, const std::string& text) {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    ASSERT_EQ(FT_New_Face(library, fontFile.c_str(), 0, &face), 0) << fontFile;
    cairo_surface_t* surface = cairo_pdf_surface_create(Path().c_str(), 600, 100);
    cairo_t* cairo = cairo_create(surface);
    cairo_font_face_t* font = cairo_ft_font_face_create_for_ft_face(face, 0);
    cairo_set_font_face(cairo, font);
    cairo_move_to(cairo, 10, 50);
    cairo_show_text(cairo, text.c_str());
    cairo_destroy(cairo);
    // The PDF is complete only when the last reference to its surface goes, so both the context
    // and the surface must be released before the file is read.
    cairo_surface_destroy(surface);
    cairo_font_face_destroy(font);
    // Cairo caches fonts beyond their last reference, and those still use the FreeType face. The
    // caches must be emptied before the library, which frees its faces, is shut down.
    cairo_debug_reset_static_data();
    FT_Done_FreeType(library);
  }

  void WriteWithGhostscript(const std::string& program) {
    // The current point is set in front and the page is ended behind, so a program needs only to
    // choose a font and show text.
    const std::string source = folder().Write("text.ps", "20 400 moveto " + program + " showpage");
    // With -o, Ghostscript leaves after the last page instead of waiting for input.
    const ProgramResult result = RunProgram({"gs", "-q", "-sDEVICE=pdfwrite", "-o", Path(), source});
    ASSERT_EQ(result.status, 0) << result.out << result.err;
  }

  /// Decodes the first page, after taking `withheld` entries out of its fonts.
  void Decode(std::initializer_list<const char*> withheld = {}) {
    // Text and widths start afresh for each call, but kinds_ keeps growing, so it holds the kinds
    // met in all calls of a test.
    text_.clear();
    widths_.clear();
    const host::Page& page = OpenPdfFile(Path()).PageAt(0);
    const std::string content = ContentOf(page);
    const ScopedStm stream(KSMemStmRdOpen(content.data(), content.size()));
    _t_StmTokenizer tokenizer(ReadHostStreamProc(stream.get()));
    bool inProperties = false;
    for (StmTokenRing tokens; tokens.Advance(tokenizer) == StmResult::kToken;) {
      const _t_StmToken& token = tokens.Back(0);
      if (token.IsKeyword("Tf")) {
        // The operands come before the operator: in "/F1 12 Tf", Back(0) is Tf, Back(1) the size
        // and Back(2) the name. Index 1 skips the slash of the name.
        const host::Object dict = page.Resources().Get("Font").Get(&tokens.Back(2).text[1]);
        // The entries must go before Select, which loads the font from this dictionary.
        for (const char* key : withheld) dict.Remove(key);
        ASSERT_EQ(Select(dict), FontError::kNone);
        kinds_.insert(font().fontKind);
      } else if (token.kind == StmTokenKind::kDictBegin || token.kind == StmTokenKind::kDictEnd) {
        // Strings inside a dictionary, such as the properties of marked content, are not shown on
        // the page and must not enter the text.
        inProperties = token.kind == StmTokenKind::kDictBegin;
      } else if (token.kind == StmTokenKind::kString && !inProperties) {
        // The strings of a TJ array arrive as single tokens and are joined here, each read by the
        // font last selected. The numbers between them are passed over.
        text_ += TextOf(token.text);
        for (const int32_t width : WidthsOf(token.text)) widths_.push_back(width);
      }
    }
  }

  std::vector<double> TracedWidths() const {
    std::vector<double> widths;
    std::istringstream trace(RunProgram({"mutool", "trace", Path()}).out);
    for (std::string word; trace >> word;) {
      // The advance is a fraction of the font size, so adv="0.722" becomes 722. The prefix is five
      // characters long, and stod stops at the closing quote.
      if (word.starts_with("adv=\"")) widths.push_back(1000 * std::stod(word.substr(5)));
    }
    return widths;
  }

  void ExpectPageToRead(const std::u16string& text) {
    // A failed assertion inside Decode leaves only Decode. Without this wrapper the comparisons
    // would go on with half a page.
    ASSERT_NO_FATAL_FAILURE(Decode());
    EXPECT_EQ(text_, text);
    // Pointwise also demands equally many widths. An advance traced as 500 accepts 499, 500 and
    // 501, which leaves room for rounding on either side.
    EXPECT_THAT(widths_, testing::Pointwise(testing::DoubleNear(1.01), TracedWidths()));
  }

  std::u16string text_;
  std::vector<double> widths_;
  std::set<FontKind> kinds_;
};

TEST_F(RealFonts, Type1FromCairo) {
  WriteWithCairo(kType1File, kMixed);
  ExpectPageToRead(kMixedUnits);
  // The Polish and Cyrillic letters stay in Type 1 fonts too: a composite font would add a second
  // kind to the set.
  EXPECT_THAT(kinds_, ElementsAre(FontKind::kType1));

  // Now the dictionaries tell nothing of the characters, so the text has to come from the
  // encodings and glyph names inside the embedded programs.
  Decode({"ToUnicode", "Encoding"});
  EXPECT_EQ(text_, kMixedUnits) << "by the programs alone";
}

TEST_F(RealFonts, CompactAndCompositeFromCairo) {
  WriteWithCairo(kCompactFile, kMixed);
  ExpectPageToRead(kMixedUnits);
  // The set is sorted by the values of the enumeration, not by the order on the page, so kType0 is
  // listed first.
  EXPECT_THAT(kinds_, ElementsAre(FontKind::kType0, FontKind::kType1));
}

TEST_F(RealFonts, TrueTypeAndCompositeFromCairo) {
  WriteWithCairo(kTrueTypeFile, kMixed);
  ExpectPageToRead(kMixedUnits);
  EXPECT_THAT(kinds_, ElementsAre(FontKind::kType0, FontKind::kTrueType));
}

TEST_F(RealFonts, TrueTypeFromLibreOffice) {
  const std::string source = FlatText("<text:p text:style-name=\"Body\">" + kMixed + "</text:p>");
  // The office writes to a path of its own. The bytes are copied to Path(), where Decode and
  // mutool look for them.
  folder().Write("text.pdf", ReadFile(OfficePdf(folder(), "text.fodt", source, Tagging::kUntagged)));
  ExpectPageToRead(kMixedUnits);
  EXPECT_THAT(kinds_, ElementsAre(FontKind::kTrueType));
}

TEST_F(RealFonts, CompactFromGhostscript) {
  // glyphshow draws by glyph name instead of by character code. The glyph fi must read as the
  // single ligature U+FB01, not as two letters.
  WriteWithGhostscript("/P052-Roman 12 selectfont (Text) show /Amacron glyphshow /fi glyphshow /Euro glyphshow");
  ExpectPageToRead(u"TextĀ\uFB01€");
  EXPECT_THAT(kinds_, ElementsAre(FontKind::kType1));

  Decode({"ToUnicode", "Encoding"});
  EXPECT_EQ(text_, u"TextĀ\uFB01€") << "by the programs alone";
}

TEST_F(RealFonts, Type3FromGhostscript) {
  // BuildChar drops the font dictionary and computes the width as (code - 60) / 2. For A, code 65,
  // that is 2.5 glyph units, or 312.5 thousandths after the matrix; B gives 375 and C 437.5. As
  // the widths differ, mixed-up codes would show.
  WriteWithGhostscript(
      "/Boxes << /FontType 3 /FontMatrix [0.125 0 0 0.125 0 0] /FontBBox [0 0 8 8] /Encoding StandardEncoding "
      "/BuildChar { exch pop 60 sub 2 div 0 0 0 2 8 setcachedevice 0 0 2 8 rectfill } >> definefont "
      "12 scalefont setfont (ABC) show");
  ExpectPageToRead(u"ABC");
  EXPECT_THAT(kinds_, ElementsAre(FontKind::kType3));
}

TEST_F(RealFonts, AWholeTrueTypeProgramNamesItsGlyphs) {
  const PdfBuilder::Ref program = pdf_.AddStream(ReadFile(kTrueTypeFile));
  std::string widths;
  for (size_t code = 0; code < kSimpleCodeCount; ++code) widths += " 500";
  ASSERT_EQ(Load("/Subtype /TrueType /FirstChar 0 /LastChar 255 /Widths [" + widths +
                 "] /FontDescriptor << /FontBBox [0 0 1 1] /FontFile2 " + program + " >>"),
            FontError::kNone);
  // With neither Encoding nor ToUnicode in the dictionary, the bytes read as Mac Roman: 0x80 is Ä,
  // where WinAnsi would give €.
  EXPECT_EQ(TextOf("A\x80\xE0\xE7\xF7"), u"AÄ‡Á˜");
}

TEST_F(RealFonts, EveryCodeOfTheStandardFontsIsAsWideAsItIsDrawn) {
  const std::string textFonts[] = {"Courier",    "Helvetica",    "Helvetica-BoldOblique", "Times-Roman",
                                   "Times-Bold", "Times-Italic", "Times-BoldItalic"};
  std::string fonts;
  std::string content = "BT ";
  // Adds one font to the resources and one line of hexadecimal text to the content, so that a
  // single page shows the codes of all the fonts.
  const auto add = [&](const std::string& name, const std::string& entries, int lastCode) {
    fonts += "/" + name + " << /Type /Font /Subtype /Type1 /BaseFont /" + name + entries + " >> ";
    content += "0 20 Td /" + name + " 2 Tf <";
    for (int code = ' '; code <= lastCode; ++code) {
      // Applies only to the two symbol fonts, which are added without entries and use their
      // built-in encodings. The text fonts show these codes as well.
      const bool isUnused = (code >= 0x7F && code <= 0xA0) || code == 0xF0;
      // Writes the code as two hexadecimal digits: 65 gives 4 and 1.
      if (!entries.empty() || !isUnused) content += {"0123456789ABCDEF"[code / 16], "0123456789ABCDEF"[code % 16]};
    }
    content += "> Tj ";
  };
  for (const std::string& name : textFonts) add(name, " /Encoding /WinAnsiEncoding", 0xFF);
  for (const std::string name : {"Symbol", "ZapfDingbats"}) add(name, "", 0xFE);
  pdf_.AddPage(content + "ET", "/Resources << /Font << " + fonts + ">> >>");
  folder().Write("text.pdf", pdf_.Bytes());

  Decode();
  // The tolerance is tighter than in ExpectPageToRead: a width that is off by one fails.
  EXPECT_THAT(widths_, testing::Pointwise(testing::DoubleNear(0.5), TracedWidths()));
  EXPECT_THAT(text_, Not(testing::Contains(u'\uFFFD')));
}

}  // namespace
