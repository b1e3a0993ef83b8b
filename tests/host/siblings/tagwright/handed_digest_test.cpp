/*
 * Checks the digest of a page that tagging leaves behind, so that the page need not be read again.
 * Documents from TeX, an office program and PdfBuilder are tagged, and the digest that
 * TakeHandedDigest gives is compared with one made by interpreting the marked page afresh. The
 * other tests compare whole structure trees made with and without the handed digest, and check
 * that an edit discards it. A digest can be taken once only, so the order of calls matters in each
 * test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/pdf/content/handed_digests.h"
#include "host/pdf/content/interpreter.h"
#include "sdk/tectra.h"
#include "tests/host/siblings/structure_test.h"
#include "tests/support/exact_fields.h"
#include "tests/support/office.h"
#include "tests/support/pdf_builder.h"
#include "tests/support/tex.h"

namespace host {
namespace {

/// Every field of a digest, with its numbers to the bit: a line for each sequence, piece, line and drawing.
std::vector<std::string> FieldsOf(const SequenceDigest& digest) {
  FieldLines lines;
  const auto add = [&](const auto&... fields) { lines.Add(fields...); };
  const auto addPlace = [&](const char* what, const GlyphPlace& place) {
    add(what, place.direction.x, place.direction.y, place.start, place.end, place.baseline, place.size);
  };
  for (const auto& [id, content] : digest.sequences) {
    add("sequence", id.stream, id.mcid);
    const Passage& passage = content.passage;
    for (const TextPiece& piece : passage.pieces) {
      std::string units;
      // Units are written as numbers, AB as 65,66, so that blanks and unprintable characters show
      // in a failed comparison.
      for (const char16_t unit : piece.text) units += std::to_string(unit) + ",";
      const TextStyle& style = piece.style;
      add("piece", units, style.face, style.size, style.color, style.bold, style.italic, style.baselineShift,
          piece.box.x0, piece.box.y0, piece.box.x1, piece.box.y1);
    }
    addPlace("first", passage.first);
    addPlace("last", passage.last);
    for (const PassageLine& line : passage.lines) {
      addPlace("line", line.place);
      add(line.start, line.end, line.firstWordEnd, line.isMeasured, line.piece, line.offset, line.indent, line.blank,
          line.isFixedPitch, line.isBold, line.leastSize, line.beginsBold);
    }
    for (const Drawing& drawing : content.drawings) AddFields(lines, drawing);
  }
  for (const Drawing& drawing : digest.looseDrawings) AddFields(lines, drawing);
  add("loose text", digest.hasLooseText);
  return std::move(lines).Take();
}

/// What a reader of the page as it is now digests of it.
SequenceDigest DigestRead(const Page& page) {
  PageContent content = InterpretPage(page);
  SequenceDigest digest = ReadSequences(content, nullptr);
  // The drawings are moved out of the content, so this comes last, after ReadSequences has had the
  // content whole.
  AddDrawings(digest, std::move(content.drawings));
  return digest;
}

class HandedDigestTest : public StructureTest {
 protected:
  static void Tag(Document& document) {
    const TectraOptions options{.flags = kTectraFlagsDocument};
    // A failed assertion leaves only this function, and the calling test goes on.
    ASSERT_TRUE(TectraTagDocument(document.Handle(), &options));
  }

  /// Words set with kerning in place of spaces, beside lines with spaces, and a folio.
  static std::string KernedPage() {
    std::string content = "BT /F1 10 Tf 72 700 Td 12 TL\n";
    for (int line = 0; line < 6; ++line) {
      // TJ moves by thousandths of the font size, and a negative number widens the gap: at 10
      // points, -320 leaves 3.2 points, which reads as a space though none is written. The -3
      // within "standing" leaves 0.03 points and must not split the word.
      content += "[(Kerned)-320(words)-300(of)-310(line)-290(" + std::to_string(line) + ")-305(stand)-3(ing)] TJ T*\n";
    }
    content += "ET\n";
    for (int line = 0; line < 4; ++line) {
      // The last kerned line stands at 640, so these lines, from 600 down, keep clear of it.
      content += ShownText(72, 600 - 12 * line, "A line with spaces between its words, set as it is written");
    }
    return content + ShownText(300, 40, "7");
  }

  /// A figure with a label, an image, a ruled table, a paragraph of kerned words in a colour, an author's artifact and
  /// a folio.
  static std::string MixedPage() {
    const auto rule = [](double x0, double y0, double x1, double y1) {
      return std::to_string(x0) + " " + std::to_string(y0) + " m " + std::to_string(x1) + " " + std::to_string(y1) +
             " l S ";
    };
    std::string content = "0.2 0.3 0.6 rg BT /F1 10 Tf 72 740 Td 12 TL\n";
    for (int line = 0; line < 3; ++line) content += "[(Set)-330(apart)-300(by)-310(moving,)-290(line)] TJ T*\n";
    content += "ET 0 g\n";
    content += "q 40 0 0 30 72 650 cm BI /W 4 /H 1 /BPC 8 /CS /G ID  EI  EI Q ";
    // Two crossing strokes make the figure, and its label stands between them near the foot.
    content += "100 500 m 300 600 l S 100 600 m 300 500 l S " + ShownText(190, 505, "x");
    const double top = 400;
    content += rule(72, top, 472, top) + rule(72, top - 54, 472, top - 54) + rule(72, top - 54, 72, top) +
               rule(472, top - 54, 472, top) + rule(72, top - 18, 472, top - 18) + rule(72, top - 36, 472, top - 36) +
               rule(272, top - 54, 272, top);
    for (int row = 0; row < 3; ++row) {
      // Rows are 18 points high, and each baseline lies 13 below the top of its row: 387, 369 and
      // 351, between the rules at 400, 382, 364 and 346.
      content += ShownText(76, top - 13 - 18 * row, row == 0 ? "Name" : "Item " + std::to_string(row));
      content += ShownText(276, top - 13 - 18 * row, row == 0 ? "Count" : std::to_string(row * 12));
    }
    return content + "/Artifact BMC " + ShownText(72, 60, "Kept aside") + "EMC " + ShownText(300, 30, "12");
  }

  /// Letters that clip a picture drawn after them, beside a line of text.
  static std::string ClippingPage() {
    // Mode 7 adds the letters to the clipping path, which takes effect at ET, so the picture shows
    // only within them. The outer q and Q keep that clip from the line below. The joined literals
    // again give image data that spells EI.
    return ShownText(72, 700, "A line above the picture that its letters cut out") +
           "q BT 7 Tr /F2 48 Tf 72 500 Td [(CL)-200(IP)] TJ ET q 200 0 0 60 72 490 cm BI /W 4 /H 1 /BPC 8 /CS /G ID  "
           "EI "
           " EI Q Q 0 Tr " +
           ShownText(72, 400, "A line below it");
  }
};

TEST_F(HandedDigestTest, IsWhatTheMarkedContentGivesItsReader) {
  // The documents are made inside the loop below, one by one, so a maker runs only when its turn
  // comes.
  const std::function<std::string()> documents[] = {
      [&] {
        return TexPdf(folder(), "article.tex", R"(\documentclass{article}\begin{document}
\section{A heading}
Words that TeX sets apart by moving from one to the next, without a space between them, for a paragraph that runs
over a few lines, with \emph{some of them} in italics and a note.\footnote{The note at the foot of the page.}

A second paragraph follows the first one, and it too runs for more than a single line of the page.
\end{document})");
      },
      [&] {
        std::string body;
        for (int paragraph = 0; paragraph < 12; ++paragraph) {
          body += "<text:p text:style-name='Body'>Paragraph " + std::to_string(paragraph) +
                  " holds words of a word processor's book, <text:span text:style-name='B'>some in bold</text:span> "
                  "and some not, for long enough to run over several lines of its page.</text:p>"
                  "<text:p text:style-name='Body'>Term<text:tab/>set apart from its gloss by a tab</text:p>";
        }
        // The office file is exported without tags, so that its structure comes from Tag alone.
        return OfficePdf(folder(), "book.fodt", FlatText(body), Tagging::kUntagged);
      },
      [&] {
        PdfBuilder pdf;
        pdf.AddPage(KernedPage());
        pdf.AddPage(MixedPage());
        pdf.AddPage(ClippingPage());
        return folder().Write("made.pdf", pdf.Bytes());
      },
  };
  // These two guard the comparison itself: if no page had a blank put between kerned words, or a
  // folio marked as pagination, equal digests would say nothing about those cases.
  bool blanksAdded = false;
  bool artifactsMarked = false;
  for (const auto& made : documents) {
    const std::string path = made();
    SCOPED_TRACE(path);
    Document& document = OpenPdfFile(path);
    Tag(document);
    for (int32_t number = 0; number < document.PageCount(); ++number) {
      SCOPED_TRACE(number);
      const Page& page = document.PageAt(number);
      const std::string content = page.Content();
      blanksAdded = blanksAdded || content.find("( ) Tj") != std::string::npos;
      artifactsMarked = artifactsMarked || content.find("/Pagination") != std::string::npos;
      // The bounds are asked for while the digest is still untaken, and compared below with bounds
      // from a fresh reading.
      const Rect bounds = ContentBounds(page);
      std::optional<SequenceDigest> handed = TakeHandedDigest(page);
      // The test has to stop here if there is no digest, since the lines below look into it.
      ASSERT_TRUE(handed);
      EXPECT_FALSE(TakeHandedDigest(page)) << "it is taken";
      EXPECT_FALSE(handed->sequences.empty());
      EXPECT_EQ(FieldsOf(*handed), FieldsOf(DigestRead(page)));
      EXPECT_EQ(bounds, ContentBoundsOf(page, InterpretPage(page)));
    }
  }
  EXPECT_TRUE(blanksAdded);
  EXPECT_TRUE(artifactsMarked);
}

TEST_F(HandedDigestTest, GivesTheTreeThatReadingThePagesGives) {
  PdfBuilder pdf;
  pdf.AddPage(KernedPage());
  pdf.AddPage(MixedPage());
  const std::string path = folder().Write("made.pdf", pdf.Bytes());
  Document& handed = OpenPdfFile(path);
  Tag(handed);
  // The same bytes are opened and tagged twice, so the two documents differ only in whether the
  // digest is still there when Trelli opens them.
  Document& read = OpenPdfFile(path);
  Tag(read);
  // Any edit lets what was handed over go.
  read.Catalog().Put("Lang", read.NewString("en"));
  // This proves that the edit worked. The same question put to `handed` would use up the digest
  // that its outline is to come from.
  ASSERT_FALSE(TakeHandedDigest(read.PageAt(0)));
  const std::string outline = Outline(RootOf(handed));
  EXPECT_EQ(outline, Outline(RootOf(read)));
  // Equal outlines would prove little if both had missed the table, the figure or the paragraphs.
  for (const char* type : {"Table(", "Figure(", "P("}) EXPECT_NE(outline.find(type), std::string::npos) << type;
}

TEST_F(HandedDigestTest, IsLetGoOnAnyEditAfterMarking) {
  PdfBuilder pdf;
  pdf.AddPage(KernedPage());
  pdf.AddPage(KernedPage());
  Document& document = OpenPdf(pdf);
  Tag(document);
  const Page& edited = document.PageAt(0);
  // Only the first page gets new content, yet the second page has to lose its digest too.
  edited.Dict().Put("Contents", document.NewStream(ShownText(72, 700, "Changed")));
  EXPECT_EQ(PageText(document, 0), "Changed\n");
  EXPECT_FALSE(TakeHandedDigest(document.PageAt(1))) << "any edit may change what a page draws";
  // The bounds, too, have to follow the new content and not what tagging measured.
  EXPECT_EQ(ContentBounds(edited), ContentBoundsOf(edited, InterpretPage(edited)));
}

}  // namespace
}  // namespace host
