/*
 * Checks how the structure of a PDF, tagged or worked out from a page without tags, is read into a
 * tree of nodes and into page text. Apart from one converted office document, the cases draw text
 * at chosen coordinates with PdfBuilder, tag it by sequence number, open the result and compare
 * outlines, texts, boxes or attributes. In an outline a node's type stands before its kids in
 * parentheses; asterisks enclose bold, slashes italic, carets raised and underscores lowered text,
 * and @ stands for a referenced object. Objects must be added or reserved before their references
 * are used, and sequence numbers start again on a new page. Coordinates, type sizes and column
 * widths belong together: moving one number can turn a wrapped line into an ended one.
 */
#include <gmock/gmock.h>

#include <cstdio>

#include "host/pdf/content/content_element.h"
#include "host/runtime/atoms.h"
#include "host/runtime/owned.h"
#include "host/runtime/texts.h"
#include "tests/host/siblings/structure_test.h"
#include "tests/support/office.h"

namespace host {
namespace {

using testing::ElementsAre;
using TrelliTest = StructureTest;

// An inline image of 2 by 1 grey pixels, whose matrix places it from (100, 500) to (140, 530); the
// figure test states the same rectangle as its BBox. The blank at the end is needed, since the
// next operator is appended straight after it.
constexpr std::string_view kImage = "q 40 0 0 30 100 500 cm BI /W 2 /H 1 /BPC 8 /CS /G /F /AHx ID 00FF> EI Q ";

// Page numbers count from 0, so a node on the second page gives 1.
int32_t PageOf(TrelliNode node) {
  TrelliNodeInfoRec info;
  TrelliNodeGetInfo(node, &info);
  return info.pageNumber;
}

std::string AttributeText(TrelliNode node, const char* name, KSAtom owner) {
  // The owned text lives until the end of this expression, so it is converted before its owner
  // goes. An owner of kNoAtom asks for entries that stand in the element itself, such as Alt and
  // ActualText, rather than in an attribute object.
  return Utf8(OwnedText(TrelliNodeGetAttrText(node, Atom(name), owner)).get());
}

/// The box that Poppler gives the word, on a page of this height.
Rect WordBox(const std::string& pdf, const std::string& word, double pageHeight) {
  const std::string words = RunProgram({"pdftotext", "-bbox", pdf, "-"}).out;
  // Finds the word by the text between its tags, then goes back to the start of that element,
  // where the coordinates are. The first occurrence counts, so the word must be in the file, and
  // earlier uses of it would give another box.
  const size_t start = words.rfind("<word", words.find(">" + word + "<"));
  Rect box;
  // The count of four makes sure that no edge is left unread when the output has another form.
  EXPECT_EQ(std::sscanf(&words.at(start), R"(<word xMin="%lf" yMin="%lf" xMax="%lf" yMax="%lf")", &box.x0, &box.y0,
                        &box.x1, &box.y1),
            4);
  // Poppler measures down from the top of the page and PDF up from the bottom, so the edges trade
  // places: on a page 792 high, a yMax of 100 becomes a lower edge of 692.
  return {box.x0, pageHeight - box.y1, box.x1, pageHeight - box.y0};
}

TEST_F(TrelliTest, GivesAWordProcessorsParagraphsWithTheirStylesAndBoxes) {
  std::string longText = "Many";
  // Gives 1144 characters, far more than a line holds, so that the paragraph must be put together
  // from several lines. A line may end after the hyphen of "well-known", which has to stay.
  for (int i = 0; i < 60; ++i) longText += " well-known offices";
  const auto span = [](const std::string& style, const std::string& text) {
    return "<text:span text:style-name='" + style + "'>" + text + "</text:span>";
  };
  const std::string body =
      "<text:h text:style-name='Head' text:outline-level='1'>Title</text:h><text:p text:style-name='Body'>Plain " +
      span("B", "bold") + " and " + span("I", "italic") + ", x" + span("Sup", "2") + " H" + span("Sub", "2") + "O " +
      span("Red", "red") + "</text:p><text:p text:style-name='Body'>" + longText + "</text:p>";
  const std::string path = OfficePdf(folder(), "styles.fodt", FlatText(body), Tagging::kTagged);
  Document& document = OpenPdfFile(path);
  const std::vector<TrelliNode> blocks = BlocksOf(document);
  ASSERT_EQ(blocks.size(), 3U);
  EXPECT_EQ(Outline(blocks[0]), "H1(*Title*)");
  // Bold, italic and colour leave no element in the outline, while the raised and the lowered 2
  // stand in Span elements of their own. The red word shows no mark here; its colour is checked
  // below.
  EXPECT_EQ(Outline(blocks[1]), "Body(Plain *bold* and /italic/, xSpan(^2^) HSpan(_2_)O red)");
  EXPECT_EQ(TextOf(blocks[2]), longText);
  // The type of the node is the name of the paragraph style; the standard type is what that name
  // is mapped to.
  EXPECT_EQ(TrelliNodeGetStandardType(blocks[1]), Atom("P"));

  const std::vector<TrelliNode> spans = KidsOf(blocks[1]);
  // The second kid is the bold run, after "Plain ".
  EXPECT_EQ(AttributeText(spans[1], "FontFamily", Atom("AutoTextStyle")), "Liberation Serif");
  EXPECT_EQ(AttributeOf(spans[1], "FontSize", "AutoTextStyle").AsNumber(), 11);
  // The first component is the red one, and the red word is the last kid.
  EXPECT_EQ(AttributeOf(spans.back(), "Color", "AutoTextStyle").At(0).AsNumber(), 1);
  for (const auto& [node, word] : {std::pair(blocks[0], "Title"), std::pair(spans[1], "bold")}) {
    const Rect expected = WordBox(path, word, document.PageAt(0).MediaBox().Height());
    // Pointers to members let one loop compare both horizontal edges. These come from glyph
    // widths, so the tolerance is far smaller than for the vertical ones.
    for (const auto edge : {&Rect::x0, &Rect::x1}) EXPECT_NEAR(BoxOf(node).*edge, expected.*edge, 0.1) << word;
    // The file does not state the fonts' ascent and descent, and Poppler makes a generous guess.
    for (const auto edge : {&Rect::y0, &Rect::y1}) EXPECT_NEAR(BoxOf(node).*edge, expected.*edge, 2.5) << word;
  }
  // Reading the structure must leave the document as it was, so that opening a file gives no
  // reason to save it.
  EXPECT_FALSE(document.IsModified());
}

// Kids can be plain numbers, references to marked content with a page or a stream, object
// references, elements, or arrays of these. One element mixes them and also names itself as its
// own kid.
TEST_F(TrelliTest, ReadsEveryFormOfKidsAndCutsCycles) {
  PdfBuilder pdf;
  const auto form =
      pdf.AddStream(MarkedText(0, 72, 600, "form"), "/Subtype /Form /BBox [0 0 612 792] /StructParents 9");
  // The rectangle reaches up to 790, so that it would show in the box of the first block if
  // annotations counted there.
  const auto link = pdf.Add("<< /Subtype /Link /Rect [0 0 600 790] >>");
  pdf.AddPage(MarkedText(0, 72, 100, "Runs"));
  const auto second = pdf.AddPage(
      MarkedText(0, 72, 700, "on") + "/X Do",
      "/Resources << /XObject << /X " + form + " >> /Font << /F1 << /Subtype /Type1 /BaseFont /Helvetica >> >> >>");
  // Reserving gives a reference before the object has contents, which is how the element can list
  // itself among its kids.
  const auto loop = pdf.Reserve();
  // Sequence 0 exists both on the second page and in the form. The Stm entry decides for the form,
  // so the text read must be "form" and not "on". The number 7 names a sequence that nothing
  // shows, and it must drop out.
  pdf.Set(loop, "<< /S /Aside /K [" + loop + " 7 << /S /NonStruct /K << /Type /MCR /MCID 0 /Pg " + second + " /Stm " +
                    form + " >> >>] >>");
  // The role map holds a chain and a cycle: Text leads over Prose to P, while Aside and Round lead
  // to each other and never reach a standard type.
  pdf.Tag({{.type = "Text",
            .mcids = {0},
            .moreKids = "<< /MCID 0 /Pg " + second + " >> << /Type /OBJR /Obj " + link + " >>"},
           {.type = "Sect", .moreKids = loop},
           {.type = "P", .page = 1}},
          "/RoleMap << /Text /Prose /Prose /P /Aside /Round /Round /Aside >>");
  Document& document = OpenPdf(pdf);
  const std::vector<TrelliNode> blocks = BlocksOf(document);
  ASSERT_EQ(blocks.size(), 3U);

  // An element whose content lies on two pages is divided into one ParagraphSpan for each, and the
  // annotation goes with the second part, whose page its neighbour is on.
  EXPECT_EQ(Outline(blocks[0]), "Text(ParagraphSpan(Runs )ParagraphSpan(on @))");
  EXPECT_EQ(TrelliNodeGetStandardType(blocks[0]), Atom("P"));
  // Goes to the last kid of the last ParagraphSpan, which is the @ of the outline.
  EXPECT_EQ(Object(TrelliNodeGetReferencedObject(KidsOf(KidsOf(blocks[0]).back()).back())), ObjectAt(document, link));
  EXPECT_EQ(PageOf(blocks[0]), 0);
  // The text stands on a baseline of 100 at the foot of the first page. Taking in "on" at 700 or
  // the link up to 790 would lift the upper edge far above 115.
  EXPECT_LT(BoxOf(blocks[0]).y1, 115) << "neither the next page nor the annotation counts";

  // The self-reference and the number without content are gone, and the NonStruct element gives
  // its text to its parent.
  EXPECT_EQ(Outline(blocks[1]), "Sect(Aside(form))");
  // The cycle in the role map must end in no type at all rather than in an endless search.
  EXPECT_EQ(TrelliNodeGetStandardType(TrelliNodeGetFirstKid(blocks[1])), kNoAtom);
  EXPECT_EQ(PageOf(blocks[1]), 1);

  // An element without content has no list of kids and an empty box, yet its page is still known
  // from its own entry.
  EXPECT_EQ(TrelliNodeGetKids(blocks[2]), nullptr);
  EXPECT_EQ(BoxOf(blocks[2]), Rect{});
  EXPECT_EQ(PageOf(blocks[2]), 1);
  EXPECT_EQ(PageText(document, 1), "on\nform\n");
}

TEST_F(TrelliTest, RefusesATreeOfAbsurdDepth) {
  PdfBuilder pdf;
  pdf.AddPage("");
  auto element = pdf.Add("<< /S /P >>");
  // Wraps the element from the inside out, so that the reference to the inner one exists when the
  // outer one is written. A thousand levels is what the reader has to refuse.
  for (int level = 0; level < 1000; ++level) element = pdf.Add("<< /S /Div /K " + element + " >>");
  pdf.Tag({{.type = "Div", .moreKids = element}});
  // The refusal has to come as an error with a message that can be shown, before a recursion
  // through the levels could use up the stack.
  EXPECT_EQ(MessageOf([&] { RootOf(OpenPdf(pdf)); }), "the document's structure is nested too deeply");
}

TEST_F(TrelliTest, ServesAttributesByOwnerAndClass) {
  PdfBuilder pdf;
  pdf.AddPage("");
  // The array under A holds two attribute objects with a revision number between them, and the one
  // under C two class names with a revision number between them. Neither number may count as an
  // item, so both lengths below are 2.
  pdf.Tag({{.type = "P",
            .entries = "/A [<< /O /Layout /TextAlign /End >> 0 << /O /Other /TextAlign /Odd >>] /C [/Wide 1 /Unknown] "
                       "/Alt (Said)"},
           {.type = "Table",
            .kids = {{.type = "TD", .entries = "/A << /O /Layout /Width 2 >>"}},
            .entries = "/A << /O /Layout /Width 4 /BBox [0 0 200 50] >>"}},
          "/ClassMap << /Wide << /O /Layout /StartIndent 9 >> >>");
  const std::vector<TrelliNode> blocks = BlocksOf(OpenPdf(pdf));
  TrelliNode paragraph = blocks[0];
  EXPECT_EQ(TrelliAttrListGetLength(TrelliNodeGetAttrs(paragraph)), 2);
  // Both objects state TextAlign, and the owner decides which one answers: End from Layout, not
  // Odd from Other.
  EXPECT_TRUE(AttributeOf(paragraph, "TextAlign", "Layout").IsName("End"));
  // StartIndent stands in the class Wide alone. A node answers for its own attributes, and a
  // caller reaches those of its classes through the class map, as below.
  EXPECT_TRUE(AttributeOf(paragraph, "StartIndent", "Layout").IsNull());
  EXPECT_EQ(AttributeText(paragraph, "Alt", kNoAtom), "Said");

  ASSERT_EQ(TrelliNodeGetNumClasses(paragraph), 2);
  TrelliClassMap classes = TrelliDocGetClassMap(TrelliNodeGetDoc(paragraph));
  TrelliAttrList wide = TrelliClassMapGetAttrs(classes, TrelliNodeGetClass(paragraph, 0));
  EXPECT_EQ(TrelliAttrGetName(TrelliAttrListGetItem(wide, 0)), Atom("StartIndent"));
  // A class that the map does not define gives no list, but it still counts among the classes of
  // the node.
  EXPECT_EQ(TrelliClassMapGetAttrs(classes, TrelliNodeGetClass(paragraph, 1)), nullptr);
  // The table states a Width of 4 and a box 200 points wide, so a unit is 50 points, and the
  // cell's 2 becomes 100. The cell itself has no box; its unit comes from the table around it.
  EXPECT_EQ(AttributeOf(TrelliNodeGetFirstKid(blocks[1]), "Width", "Layout").AsNumber(), 100)
      << "in the unit that the box shows";
}

// Some files state indents in thousands of twips. Twenty twips are a point, so such a unit is 50
// points, and 0.48 stands for 24. The places of the blocks tell which unit a file uses.
TEST_F(TrelliTest, ServesIndentsInTheUnitThatThePlacesOfBlocksShow) {
  struct Block {
    double x;
    std::string layout;  ///< Its Layout attributes.
    std::string key;     ///< The indent that is served,
    double served;       ///< in points.
  };
  struct Case {
    const char* name;
    std::vector<Block> blocks;  ///< Each 20 points below the one before, after one at 72 that states nothing.
  };
  // The unstated paragraph at 72 is the base. Blocks at 96 and 120 stand 24 and 48 to its right,
  // which 0.48 and 0.96 match when multiplied by 50. An indent of 20 would become 1000 points and
  // reach past its block, so that file keeps its numbers as they are, and so does a file with one
  // indented block alone. Centred or end-aligned text stands where its alignment puts it, so its
  // place is no evidence; yet it is served in the unit that the others show, as 0.1 becomes 5.
  const Case cases[] = {
      {"points",
       {{96, "/StartIndent 24 /TextIndent -24", "StartIndent", 24}, {120, "/StartIndent 48", "StartIndent", 48}}},
      {"thousands of twips",
       {{96, "/StartIndent 0.48 /TextIndent -0.48", "TextIndent", -24},
        {120, "/StartIndent 0.96", "StartIndent", 48},
        {72, "/TextIndent 0.3", "TextIndent", 15},
        {72, "/EndIndent 0.2", "EndIndent", 10}}},
      {"reaching past the block in thousands of twips",
       {{96, "/StartIndent 0.48", "StartIndent", 0.48}, {120, "/StartIndent 20", "StartIndent", 20}}},
      {"a centred title in points", {{300, "/StartIndent 6 /TextAlign /Center", "StartIndent", 6}}},
      {"one pair of blocks alone", {{96, "/StartIndent 0.48", "StartIndent", 0.48}}},
      {"a title set to the end among indents in thousands of twips",
       {{96, "/StartIndent 0.48", "StartIndent", 24},
        {120, "/StartIndent 0.96", "StartIndent", 48},
        {400, "/StartIndent 0.1 /TextAlign /End", "StartIndent", 5}}},
  };
  for (const auto& [name, blocks] : cases) {
    SCOPED_TRACE(name);
    PdfBuilder pdf;
    std::string content = MarkedText(0, 72, 700, "Plain");
    std::vector<PdfBuilder::Element> elements = {{.type = "P", .mcids = {0}}};
    for (size_t n = 0; n < blocks.size(); ++n) {
      // Sequence 0 belongs to the plain paragraph, so the blocks are numbered from 1, and their
      // baselines follow at 680, 660 and so on.
      const int mcid = static_cast<int>(n) + 1;
      content += MarkedText(mcid, blocks[n].x, 700 - 20.0 * mcid, "Indented");
      elements.push_back({.type = "LBody", .mcids = {mcid}, .entries = "/A << /O /Layout " + blocks[n].layout + " >>"});
    }
    pdf.AddPage(content);
    pdf.Tag(elements);
    const std::vector<TrelliNode> read = BlocksOf(OpenPdf(pdf));
    // The plain paragraph comes first among the blocks read, hence the shift by one.
    for (size_t n = 0; n < blocks.size(); ++n)
      EXPECT_NEAR(AttributeOf(read[n + 1], blocks[n].key.c_str(), "Layout").AsNumber(), blocks[n].served, 0.01) << n;
  }
}

TEST_F(TrelliTest, PartsWordsAcrossElementsButNotAcrossBlocks) {
  PdfBuilder pdf;
  // In Helvetica of 12 points "hy" is 12.67 wide, so the hyphen at 84.7 touches it and no blank
  // comes between. "phen" begins a new line, which makes that hyphen one of division. The footer
  // is an artifact, and the last text belongs to no tag.
  pdf.AddPage(MarkedText(0, 72, 700, "1.") + MarkedText(1, 100, 700, "See") + MarkedText(2, 130, 700, "Dr") +
              MarkedText(3, 150, 700, "W") + MarkedText(4, 72, 686, "hy") + MarkedText(5, 84.7, 686, "-") +
              MarkedText(6, 72, 672, "phen") + MarkedText(7, 72, 658, "Next") +
              "/Artifact BMC BT /F1 9 Tf 72 30 Td (Foot) Tj ET EMC " + "BT /F1 12 Tf 72 300 Td (Stray) Tj ET");
  const PdfBuilder::Element span{.type = "Span", .mcids = {2, 3}, .entries = "/ActualText (Doctor Watt)"};
  // The builder writes the numbered sequences first, then the kids, then the further kids. That
  // order puts "See" before the span, and the parts of "hyphen" after it.
  const PdfBuilder::Element body{.type = "LBody",
                                 .kids = {{.type = "P", .mcids = {1}, .kids = {span}, .moreKids = "4 5 6"}}};
  pdf.Tag({{.type = "LI", .kids = {{.type = "Lbl", .mcids = {0}}, body}}, {.type = "P", .mcids = {7}}});
  Document& document = OpenPdf(pdf);
  const std::vector<TrelliNode> blocks = BlocksOf(document);
  // The division hyphen is dropped and the word joined, though its parts are three sequences. The
  // label and the body stand on one line, so a blank parts them as well.
  EXPECT_EQ(Outline(blocks[0]), "LI(Lbl(1. )LBody(P(See Span(Doctor Watt )hyphen)))");
  // Leads from the LI to its LBody, on to the P, and there past "See" to the Span.
  TrelliNode replaced = KidsOf(KidsOf(KidsOf(blocks[0])[1])[0])[1];
  // The replacement takes the blank that parts it from the next word, just as shown text would.
  EXPECT_EQ(AttributeText(replaced, "ActualText", kNoAtom), "Doctor Watt ");
  // The footer is left out, while the untagged text is kept and comes last, on a line of its own.
  EXPECT_EQ(PageText(document), "1. See Doctor Watt hyphen\nNext\nStray\n");
}

TEST_F(TrelliTest, AnEmptyActualTextReplacesNothing) {
  PdfBuilder pdf;
  // The replacement text is tried in three places: on the enclosing element, on one of its
  // paragraphs, and on the marked sequence itself. If the outermost were taken at its word, the
  // text of the whole tree would be gone.
  pdf.AddPage(MarkedText(0, 72, 700, "Kept") + MarkedText(1, 72, 680, "Also kept") +
              "/Span << /MCID 2 /ActualText () >> BDC BT /F1 12 Tf 72 660 Td (And this) Tj ET EMC");
  pdf.Tag({{.type = "Document",
            .kids = {{.type = "P", .mcids = {0}},
                     {.type = "P", .mcids = {1}, .entries = "/ActualText <FEFF0007>"},
                     {.type = "P", .mcids = {2}}},
            .entries = "/ActualText ()"}});
  Document& document = OpenPdf(pdf);
  EXPECT_EQ(Outline(BlocksOf(document)[0]), "Document(P(Kept)P(Also kept)P(And this))");
  EXPECT_EQ(PageText(document), "Kept\nAlso kept\nAnd this\n");
}

// The caption stands low on the first page and the row high on the second, so the two directions
// of the table's box must be measured differently.
TEST_F(TrelliTest, MeasuresATableOfSeveralPagesByAllOfItsRows) {
  PdfBuilder pdf;
  pdf.AddPage(MarkedText(0, 72, 100, "Title"));
  pdf.AddPage(MarkedText(0, 72, 700, "Left") + MarkedText(1, 400, 700, "Right"));
  const PdfBuilder::Element row{.type = "TR", .mcids = {0, 1}, .entries = "/A << /O /Layout /Width 9 >>", .page = 1};
  pdf.Tag(
      {{.type = "Table", .kids = {{.type = "Caption", .mcids = {0}}, row}, .entries = "/A << /O /Layout /Width 9 >>"}});
  TrelliNode table = BlocksOf(OpenPdf(pdf))[0];
  // The right edge comes from "Right", at 400 on the second page, since the width of a table is
  // that of its widest row wherever it stands.
  EXPECT_GT(BoxOf(table).x1, 400);
  // The upper edge comes from the first page alone. Heights on different pages cannot be joined,
  // and the row at 700 would lift it.
  EXPECT_LT(BoxOf(table).y1, 115);
  // Text from 72 to beyond 400 cannot be 9 points wide, so the unit is taken as 50 points, and 9
  // becomes 450.
  EXPECT_EQ(AttributeOf(KidsOf(table)[1], "Width", "Layout").AsNumber(), 450)
      << "the content shows that 9 is no points";
}

TEST_F(TrelliTest, DividesAParagraphThatGoesOnInTheNextColumn) {
  PdfBuilder pdf;
  // The third sequence starts higher up and further right than the one before, which is how a new
  // column shows, though the page stays the same.
  pdf.AddPage(MarkedText(0, 72, 100, "Begins") + MarkedText(1, 120, 100, "bold", "/F2 12") +
              MarkedText(2, 320, 700, "ends"));
  pdf.Tag({{.type = "P", .mcids = {0, 1, 2}}});
  TrelliNode paragraph = BlocksOf(OpenPdf(pdf))[0];
  // The parts become ParagraphSpan elements, as they do for a paragraph across pages. The box then
  // covers the first part alone; joined, it would reach up to 700.
  EXPECT_EQ(Outline(paragraph), "P(ParagraphSpan(Begins *bold *)ParagraphSpan(ends))");
  EXPECT_LT(BoxOf(paragraph).y1, 115);
}

// A browser may tag its boxes as NonStruct, which says nothing of paragraphs. The reader has to
// find out which boxes hold running text and which hold blocks.
TEST_F(TrelliTest, GivesParagraphsToABrowsersPlainBoxes) {
  PdfBuilder pdf;
  pdf.AddPage(MarkedText(0, 72, 700, "One") + MarkedText(1, 100, 700, "box") + MarkedText(2, 130, 700, "only") +
              MarkedText(3, 72, 672, "Link") + MarkedText(4, 72, 658, "Own"));
  const auto text = [](int mcid) { return PdfBuilder::Element{.type = "NonStruct", .mcids = {mcid}}; };
  const auto box = [](std::vector<PdfBuilder::Element> kids) {
    return PdfBuilder::Element{.type = "NonStruct", .kids = kids};
  };
  // The first inner box has text around a further box, and all of it runs on in one paragraph. The
  // second holds a link, which needs a paragraph around it. The heading is a block already and
  // gets none.
  pdf.Tag({box({box({text(0), box({text(1)}), text(2)}),
                box({{.type = "Link", .kids = {text(3)}}}),
                {.type = "H1", .kids = {text(4)}}})});
  EXPECT_EQ(Outline(RootOf(OpenPdf(pdf))), "StructTreeRoot(Document(P(One box only)P(Link(Link))H1(Own)))");
}

TEST_F(TrelliTest, GivesOneParagraphToTheRunsAndLinksOfABox) {
  // Two NonStruct elements lie around each run, so the text has to be found through more than one
  // level.
  const auto run = [](int mcid) {
    return PdfBuilder::Element{.type = "NonStruct", .kids = {{.type = "NonStruct", .mcids = {mcid}}}};
  };
  // Takes a function rather than finished elements, because the links must name the annotation,
  // and its reference exists only once the object has been added to this builder.
  const auto tagged = [](const auto& elements, std::string_view rootEntries = "") {
    // Lines break before the second link, and after the third.
    PdfBuilder pdf;
    pdf.AddPage(MarkedText(0, 72, 700, "One") + MarkedText(1, 100, 700, "link") + MarkedText(2, 130, 700, "two") +
                MarkedText(3, 72, 686, "next") + MarkedText(4, 100, 686, "three") + MarkedText(5, 130, 686, "last") +
                MarkedText(6, 72, 672, "four") + MarkedText(7, 72, 640, "Own"));
    const PdfBuilder::Ref annotation = pdf.Add("<< /Type /Annot /Subtype /Link /Rect [0 0 9 9] >>");
    pdf.Tag(elements(annotation), rootEntries);
    return pdf;
  };
  // The builder writes further kids after the numbered sequences. To put the annotation first, the
  // sequence number therefore has to move into the further kids, behind the reference.
  const auto link = [](int mcid, const PdfBuilder::Ref& annotation, bool annotationFirst = false) {
    const std::string reference = "<< /Type /OBJR /Obj " + annotation + " >>";
    if (!annotationFirst) return PdfBuilder::Element{.type = "Link", .mcids = {mcid}, .moreKids = reference};
    return PdfBuilder::Element{.type = "Link", .moreKids = reference + " " + std::to_string(mcid)};
  };
  const PdfBuilder nested = tagged([&](const PdfBuilder::Ref& annotation) {
    const PdfBuilder::Element box = {
        .type = "NonStruct",
        .kids = {run(0), link(1, annotation), run(2), link(3, annotation, true), run(4), link(5, annotation), run(6)}};
    return std::vector<PdfBuilder::Element>{
        {.type = "NonStruct", .kids = {box, {.type = "NonStruct", .kids = {run(7)}}}}};
  });
  // The runs and links fill three lines at 700, 686 and 672, and still make one paragraph. The
  // blank for a gap or a line end goes to the text before it, so it stands inside the link, ahead
  // of the annotation. Sequence 7 is in a box of its own and starts a new paragraph.
  EXPECT_EQ(Outline(RootOf(OpenPdf(nested))),
            "StructTreeRoot(Document(P(One Link(link @)two Link(@next )three Link(last @)four)P(Own)))");

  // Without a document element, the paragraphs stand right below the root.
  const PdfBuilder bare = tagged(
      [&](const PdfBuilder::Ref& annotation) {
        return std::vector<PdfBuilder::Element>{{.type = "NonStruct", .kids = {run(0), link(1, annotation), run(2)}},
                                                {.type = "NonStruct", .kids = {run(7)}}};
      },
      "/RoleMap << /Document /NonStruct >>");
  EXPECT_EQ(Outline(RootOf(OpenPdf(bare))), "StructTreeRoot(P(One Link(link @)two)P(Own))");
}

// Loose runs and links beside a heading have no element that says where a paragraph ends, so the
// distance between their lines decides.
TEST_F(TrelliTest, EndsTheParagraphsOfRunsBesideBlocksWhereTheirLinesLeaveAGap) {
  // Text of 12 points on a leading of 14, below a heading. A link and a run follow the first run.
  const auto marked = [](int mcid, std::string_view operators) {
    // The operators come in unescaped, and their first Td counts from the origin of the page, as
    // it follows BT.
    return "/P << /MCID " + std::to_string(mcid) + " >> BDC BT /F1 12 Tf " + std::string(operators) + " ET EMC\n";
  };
  // In the first case the baselines go from 700 over 686 to 658; the step of 28 is twice the
  // leading, and a paragraph ends. The same step inside one sequence divides nothing. The raised
  // mark sits at 691, so a step measured from it would be 19 instead of 14; the line it belongs to
  // has to count. Where lines stand 10 apart, closer than their type of 12, the next step of 14
  // must not look like a gap.
  const struct {
    const char* name;
    const char* link;
    const char* run;
    const char* outline;
  } cases[] = {
      {"a gap before a run", "72 686 Td (two) Tj", "72 658 Td (Next) Tj", "Div(H1(Title)P(One Link(two@))P(Next))"},
      {"a gap within a run", "72 686 Td (two) Tj", "72 672 Td (three) Tj 0 -28 Td (on) Tj",
       "Div(H1(Title)P(One Link(two @)three on))"},
      {"a raised mark at the end of a line", "72 686 Td (two) Tj /F1 7 Tf 5 Ts (1) Tj 0 Ts",
       "72 672 Td (three) Tj 0 -14 Td (four) Tj", "Div(H1(Title)P(One Link(two^1 ^@)three four))"},
      {"lines closer than the size of their type", "72 686 Td (two) Tj", "72 676 Td (low) Tj 0 -14 Td (on) Tj",
       "Div(H1(Title)P(One Link(two @)low on))"},
  };
  for (const auto& [name, link, run, outline] : cases) {
    SCOPED_TRACE(name);
    PdfBuilder pdf;
    pdf.AddPage(marked(0, "72 730 Td (Title) Tj") + marked(1, "72 700 Td (One) Tj") + marked(2, link) + marked(3, run));
    const PdfBuilder::Ref annotation = pdf.Add("<< /Type /Annot /Subtype /Link /Rect [0 0 9 9] >>");
    const auto text = [](int mcid) { return PdfBuilder::Element{.type = "NonStruct", .mcids = {mcid}}; };
    // The runs are direct kids of the Div, next to the heading, so the paragraphs expected below
    // exist nowhere in the tags.
    pdf.Tag({{.type = "Div",
              .kids = {{.type = "H1", .kids = {text(0)}},
                       text(1),
                       {.type = "Link", .kids = {text(2)}, .moreKids = "<< /Type /OBJR /Obj " + annotation + " >>"},
                       text(3)}}});
    EXPECT_EQ(Outline(BlocksOf(OpenPdf(pdf))[0]), outline);
  }
}

/// Text shown at (x, y) in a marked sequence, with more operators after it.
std::string Shown(int mcid, double x, double y, std::string_view text, std::string_view more = "",
                  std::string_view font = "/F1 12") {
  // Tm sets the place outright, and a Td among the further operators counts from there: "0 -14 Td"
  // after a start at 740 leads to 726. The text is put between parentheses as it stands, so
  // callers escape parentheses within it.
  return "/P << /MCID " + std::to_string(mcid) + " >> BDC BT " + std::string(font) + " Tf 1 0 0 1 " +
         std::to_string(x) + " " + std::to_string(y) + " Tm (" + std::string(text) + ") Tj " + std::string(more) +
         " ET EMC\n";
}

// A line break is kept where the next word would still have fitted on the line before, and becomes
// a blank where it would not. The room is judged by how far the text of the column reaches.
TEST_F(TrelliTest, KeepsTheLineBreaksThatThePageShows) {
  // A paragraph of two lines sets the column: the first would have had no room for the next word.
  const std::string column =
      Shown(0, 72, 740, "The society reads the gauges along the river every morning and posts a map of",
            "0 -14 Td (every station.) Tj");
  const std::string wrapped =
      "P(The society reads the gauges along the river every morning and posts a map of every station.)";
  const auto text = [](int mcid) { return PdfBuilder::Element{.type = "NonStruct", .mcids = {mcid}}; };
  // The column reaches 493.5. "The River Society" ends near 167, so "12" had ample room and its
  // break stays. A listing set in at 144 has 64 characters of 6 points and ends at 528; the
  // paragraph below it must not be judged by that. There "posts" ends near 443 and "everywhere."
  // would reach 512, which is beyond the column though not beyond the listing.
  const struct {
    const char* name;
    // Courier of 10 points has characters 6 wide. In the coloured listing two blanks after 72 end
    // at 84, just where the next sequence begins, so the blanks are the indent of that line
    // although they close the sequence before it.
    std::string content;
    std::vector<PdfBuilder::Element> kids;
    // Blanks around a kept break vanish at the end of a line, but a listing keeps those that
    // indent the next. A hyphen after a letter joins the next line without a break, while a dash
    // after a mark such as an asterisk does not.
    std::string outline;
  } cases[] = {
      {"a paragraph broken into lines",
       Shown(1, 72, 700, "The River Society") + Shown(2, 72, 686, "12 Mill Lane") + Shown(3, 72, 672, "Valleytown"),
       {{.type = "P", .kids = {text(1), text(2), text(3)}}},
       "P(The River Society\n12 Mill Lane\nValleytown)"},
      {"a listing in one sequence, its lines indented",
       Shown(1, 72, 700, "if level > mark:", "0 -12 Td (    warn\\(level\\)) Tj 0 -12 Td (log\\(level\\)) Tj",
             "/F5 10"),
       {{.type = "NonStruct", .kids = {text(1)}}},
       "P(if level > mark:\n    warn(level)\nlog(level))"},
      {"entries of contents, one a line",
       Shown(1, 72, 700, "2.1.1. How tools work") + Shown(2, 72, 686, "2.1.2. Getting the code"),
       {{.type = "NonStruct", .kids = {{.type = "NonStruct", .kids = {{.type = "Link", .kids = {text(1)}}}}}},
        {.type = "NonStruct", .kids = {{.type = "NonStruct", .kids = {{.type = "Link", .kids = {text(2)}}}}}}},
       "P(Link(2.1.1. How tools work))P(Link(2.1.2. Getting the code))"},
      {"a link broken across lines",
       Shown(1, 72, 700, "Home") + Shown(2, 72, 686, "page of the society"),
       {{.type = "NonStruct", .kids = {{.type = "Link", .kids = {text(1), text(2)}}}}},
       "P(Link(Home\npage of the society))"},
      {"a listing line that ends in a slash",
       Shown(1, 72, 700, "/* a note */", "0 -12 Td (#define A 1) Tj", "/F5 10"),
       {{.type = "NonStruct", .kids = {text(1)}}},
       "P(/* a note */\n#define A 1)"},
      {"a paragraph below a listing that is set in and runs past the column",
       Shown(1, 144, 700, "level = read_gauge\\(station\\)  # the gauge that stands by the mill", "", "/F5 10") +
           Shown(2, 72, 670, "The society reads the gauges along the river every morning and posts",
                 "0 -14 Td (everywhere.) Tj"),
       {{.type = "P", .kids = {text(1)}}, {.type = "P", .kids = {text(2)}}},
       "P(level = read_gauge(station)  # the gauge that stands by the mill)P(The society reads the gauges along the "
       "river every morning and posts everywhere.)"},
      {"a line that ends in a hyphen",
       Shown(1, 72, 700, "Valley-", "0 -14 Td (town) Tj"),
       {{.type = "NonStruct", .kids = {text(1)}}},
       "P(Valley-town)"},
      {"a listing line that ends in a dash after a mark",
       Shown(1, 72, 700, "## -*- texinfo -*-", "0 -12 Td (## @deftypefn) Tj", "/F5 10"),
       {{.type = "NonStruct", .kids = {text(1)}}},
       "P(## -*- texinfo -*-\n## @deftypefn)"},
      {"a line that begins with a blank after one that ends in one",
       Shown(1, 72, 700, "Home ") + Shown(2, 72, 686, " page of the society"),
       {{.type = "NonStruct", .kids = {{.type = "Link", .kids = {text(1), text(2)}}}}},
       "P(Link(Home\npage of the society))"},
      {"a coloured listing, whose indents end the sequences before",
       Shown(1, 72, 700, "f\\(\\) {", "0 -12 Td (  ) Tj", "/F5 10") +
           Shown(2, 84, 688, "g\\(\\);", "-12 -12 Td (}) Tj", "/F5 10"),
       {{.type = "NonStruct", .kids = {{.type = "Code", .kids = {text(1), text(2)}}}}},
       "P(Code(f() {\n  g();\n}))"},
  };
  for (const auto& [name, content, kids, outline] : cases) {
    SCOPED_TRACE(name);
    PdfBuilder pdf;
    pdf.AddPage(column + content);
    // The first element carries the paragraph that sets the column, in the same kind of box as the
    // cases use.
    std::vector<PdfBuilder::Element> elements = {text(0)};
    elements.insert(elements.end(), kids.begin(), kids.end());
    pdf.Tag(elements);
    Document& document = OpenPdf(pdf);
    std::string read;
    for (TrelliNode block : BlocksOf(document)) read += Outline(block);
    // The wrapped paragraph is compared as well, so that keeping too many breaks fails just as
    // keeping too few does.
    EXPECT_EQ(read, wrapped + outline);
  }
}

TEST_F(TrelliTest, KeepsTheLinesOfAListingThatStandsAmongBlocks) {
  PdfBuilder pdf;
  pdf.AddPage(Shown(0, 72, 740, "The society reads the gauges along the river every morning and posts a map of") +
              Shown(1, 72, 700, "if level > mark:", "0 -12 Td (    warn\\(level\\)) Tj 0 -12 Td (log\\(level\\)) Tj",
                    "/F5 10"));
  // The listing is a block with its own type and one sequence directly in it. It keeps breaks and
  // indents, and no paragraph is put around it.
  pdf.Tag({{.type = "P", .mcids = {0}}, {.type = "Code", .mcids = {1}}});
  EXPECT_EQ(Outline(BlocksOf(OpenPdf(pdf))[1]), "Code(if level > mark:\n    warn(level)\nlog(level))");
}

TEST_F(TrelliTest, EndsTheLinesOfHeadingsAndOfTextSetLineByLine) {
  // Each paragraph stands alone on its page, so that only its own lines tell how far they may reach.
  const struct {
    const char* name;
    std::string content;
    std::string outline;
  } cases[] = {
      {"an address set line by line, its widest line first",
       Shown(0, 72, 700, "The River Society of the Valley") + Shown(1, 72, 686, "12 Mill Lane") +
           Shown(2, 72, 672, "Valleytown"),
       "P(The River Society of the Valley\n12 Mill Lane\nValleytown)"},
      {"a paragraph that wraps, its widest line first",
       Shown(0, 72, 700, "The River Society of the Valley") + Shown(1, 72, 686, "reads the gauges") +
           Shown(2, 72, 672, "notwithstanding the weather"),
       "P(The River Society of the Valley reads the gauges notwithstanding the weather)"},
      {"a heading in bold, wider than the line after it",
       Shown(0, 72, 700, "DESCRIPTION OF THE COMMAND", "/F1 12 Tf 0 -14 Td (Compresses files.) Tj", "/F2 12"),
       "P(*DESCRIPTION OF THE COMMAND*\nCompresses files.)"},
      {"a heading in larger type, wider than the line after it",
       Shown(0, 72, 700, "Stations of the Valley", "/F1 10 Tf 0 -14 Td (Every gauge.) Tj", "/F1 16"),
       "P(Stations of the Valley\nEvery gauge.)"},
      {"a line in bold that goes on in bold",
       Shown(0, 72, 700, "DESCRIPTION OF THE COMMAND", "0 -14 Td (AND MORE) Tj /F1 12 Tf ( of it.) Tj", "/F2 12"),
       "P(*DESCRIPTION OF THE COMMAND AND MORE *of it.)"},
  };
  for (const auto& [name, content, outline] : cases) {
    SCOPED_TRACE(name);
    PdfBuilder pdf;
    pdf.AddPage(content);
    // The numbers 1 and 2 are listed for the cases that show one sequence, too; without content
    // they add nothing.
    pdf.Tag({{.type = "P", .mcids = {0, 1, 2}}});
    EXPECT_EQ(Outline(BlocksOf(OpenPdf(pdf))[0]), outline);
  }
}

TEST_F(TrelliTest, GivesABlockThatNothingStandsBesideTheRoomOfItsColumn) {
  // The first paragraph sets the column. In Helvetica of 12 points its first line reaches 493.5; "Readings" would
  // have fit after the first line of two that are ended short of it, but not within their own widest line.
  const std::string column =
      Shown(0, 72, 740, "The society reads the gauges along the river every morning and posts a map of",
            "0 -14 Td (every station.) Tj");
  // The quotation starts 36 points in from the column. Its next word "hand" would end near 475:
  // within the column's 493.5, but past 457.5, which is as far in at the right as the block is at
  // the left. Its line therefore counts as wrapped.
  const struct {
    const char* name;
    std::string content;
    // How many paragraphs follow the one that sets the column, each with a single sequence.
    int blocks;
    std::string outline;
  } cases[] = {
      {"lines ended short of the column",
       Shown(1, 72, 700, "Readings of the upper gauges go to the office,",
             "0 -14 Td (Readings of the lower gauges go to the harbour.) Tj"),
       1, "P(Readings of the upper gauges go to the office,\nReadings of the lower gauges go to the harbour.)"},
      {"a quotation set in on both sides, which wraps short of the column",
       Shown(1, 108, 700, "The gauges along the river from the dam to the sea are read by",
             "0 -14 Td (hand at seven every morning.) Tj"),
       1, "P(The gauges along the river from the dam to the sea are read by hand at seven every morning.)"},
      {"a term, and its text set further in, whose widest line wraps",
       Shown(1, 72, 700, "-m",
             "36 -14 Td (Posts the map alone at the hour of the reading, with every station of the river) Tj 0 -14 Td "
             "(marked.) Tj"),
       1, "P(-m\nPosts the map alone at the hour of the reading, with every station of the river marked.)"},
      {"text with other text beside it, which wraps within its own lines",
       Shown(1, 72, 700, "The gauges along the river from", "0 -14 Td (the dam to the sea.) Tj") +
           Shown(2, 320, 700, "Read at seven."),
       2, "P(The gauges along the river from the dam to the sea.)P(Read at seven.)"},
  };
  for (const auto& [name, content, blocks, outline] : cases) {
    SCOPED_TRACE(name);
    PdfBuilder pdf;
    pdf.AddPage(column + content);
    std::vector<PdfBuilder::Element> elements;
    // Runs up to and including the number of blocks, because sequence 0 is the column's paragraph.
    for (int mcid = 0; mcid <= blocks; ++mcid) elements.push_back({.type = "P", .mcids = {mcid}});
    pdf.Tag(elements);
    std::string read;
    for (TrelliNode block : BlocksOf(OpenPdf(pdf))) read += Outline(block);
    EXPECT_EQ(read, "P(The society reads the gauges along the river every morning and posts a map of every station.)" +
                        outline);
  }
}

TEST_F(TrelliTest, GivesABlockBesideAnotherColumnTheRoomOfItsOwnColumn) {
  // Two columns, as a sheet that holds two pages side by side has them. The first paragraph sets the left column,
  // short of the text beside it; "and" would have fit after the line ended short of that column.
  PdfBuilder pdf;
  pdf.AddPage(Shown(0, 72, 740, "The society reads the gauges along the", "0 -14 Td (river every morning.) Tj") +
              Shown(1, 72, 700, "Readings go to the office,", "0 -14 Td (and to the harbour.) Tj") +
              Shown(2, 320, 740, "The keeper of each station",
                    "0 -14 Td (reads the gauge by hand) Tj 0 -14 Td "
                    "(where it has no recorder,) Tj 0 -14 Td (at seven.) Tj"));
  pdf.Tag({{.type = "P", .mcids = {0}}, {.type = "P", .mcids = {1}}, {.type = "P", .mcids = {2}}});
  std::vector<std::string> read;
  for (TrelliNode block : BlocksOf(OpenPdf(pdf))) read.push_back(Outline(block));
  // Looks for the block among the others, so neither its place in the order nor the outlines of
  // the two paragraphs around it are part of what is checked.
  EXPECT_THAT(read, testing::Contains("P(Readings go to the office,\nand to the harbour.)"));
}

TEST_F(TrelliTest, JudgesTheLinesOfAPageThatIsShownTurned) {
  // Each page is drawn turned back by as much as it is shown turned, so that its text reads upright.
  const struct {
    int rotation;
    const char* matrix;
  } turns[] = {{90, "0 1 -1 0 612 0"}, {180, "-1 0 0 -1 612 792"}, {270, "0 -1 1 0 0 792"}};
  for (const auto& [rotation, matrix] : turns) {
    SCOPED_TRACE(rotation);
    PdfBuilder pdf;
    // The text begins at 560 and not at 740, since a page of 612 by 792 shown on its side is only
    // 612 high.
    pdf.AddPage("q " + std::string(matrix) + " cm\n" +
                    Shown(0, 72, 560, "The society reads the gauges along the river every morning and posts a map of",
                          "0 -14 Td (every station.) Tj") +
                    Shown(1, 72, 520, "The River Society", "0 -14 Td (12 Mill Lane) Tj 0 -14 Td (Valleytown) Tj") +
                    "Q\n",
                "/Rotate " + std::to_string(rotation));
    pdf.Tag({{.type = "P", .mcids = {0}}, {.type = "P", .mcids = {1}}});
    std::string read;
    for (TrelliNode block : BlocksOf(OpenPdf(pdf))) read += Outline(block);
    EXPECT_EQ(read,
              "P(The society reads the gauges along the river every morning and posts a map of every station.)"
              "P(The River Society\n12 Mill Lane\nValleytown)");
  }
}

TEST_F(TrelliTest, GivesALineTheRoomOfTheBlankThatItsTypeSets) {
  // In Helvetica of 12 points "a" is 6.672 wide and "i" 2.664. The words of the first line stand half an em apart, as
  // a typesetter may place them. The first word of the second line would have fit after the first one with a blank of
  // a quarter of an em, but not with the first line's own.
  PdfBuilder pdf;
  // The 500 moves by half of 12 points, so the first line is "a", 6 points of blank and "b", and
  // ends at 91.344. The last line is the widest and ends at 108.024. Adding "ab", 13.344 wide,
  // gives 107.688 after a blank of 3 points, but 110.688 after one of 6. With the line's own blank
  // it did not fit, so the line wrapped.
  pdf.AddPage(Shown(0, 72, 700, "a", "[-500 (b)] TJ 0 -14 Td (ab) Tj 0 -14 Td (aaaaai) Tj"));
  pdf.Tag({{.type = "P", .mcids = {0}}});
  EXPECT_EQ(TextOf(BlocksOf(OpenPdf(pdf))[0]), "a b ab aaaaai");
}

TEST_F(TrelliTest, BreaksALineOnlyWhereTheNextWordHadRoomToSpare) {
  // In Helvetica of 12 points "a" is 6.672 wide and a blank 3.336. The first line of the paragraph ends at 115.368,
  // and its next word, after a blank, would reach 138.72; the paragraph above sets the column, its last glyph moved
  // by `spare` from there. What the page may have rounded is no room to spare.
  const struct {
    // How far, in points, the column reaches beyond the end that the next word would have had.
    double spare;
    const char* text;
  } cases[] = {
      {-0.02, "aaa aaa aaa"},
      {0, "aaa aaa aaa"},
      {0.1, "aaa aaa aaa"},
      {1, "aaa aaa\naaa"},
  };
  for (const auto& [spare, text] : cases) {
    SCOPED_TRACE(spare);
    PdfBuilder pdf;
    // TJ counts in thousandths of the type size and moves left for positive numbers, hence the
    // sign: a spare of 1 gives -83.33, which moves the last glyph 1 point to the right.
    const std::string shift = std::to_string(-spare * 1000 / 12);
    // Ten glyphs of 6.672 from 72 end at 138.72, exactly where the second paragraph's next word
    // would. A tenth of a point more still counts as rounding, while a whole point keeps the
    // break.
    pdf.AddPage(Shown(0, 72, 740, "", "[(aaaaaaaaa) " + shift + " (a)] TJ") +
                Shown(1, 72, 700, "aaa aaa", "0 -14 Td (aaa) Tj"));
    pdf.Tag({{.type = "P", .mcids = {0}}, {.type = "P", .mcids = {1}}});
    EXPECT_EQ(TextOf(BlocksOf(OpenPdf(pdf))[1]), text);
  }
}

TEST_F(TrelliTest, KeepsTheLinesOfAWordWhoseHyphenABrowserDrawsInATypeOfItsOwn) {
  // A soft hyphen and the hyphen drawn behind it, in a bold type, end the first line; nothing is left of them.
  PdfBuilder pdf;
  // Code AD is 173, which the encoding of F6 maps to the soft hyphen, and 2D is the plain one.
  // They come in another font than the word, so the word must be joined across a change of type as
  // well as a line end. The break after "town" stays, because "The" had room there.
  pdf.AddPage(Shown(0, 72, 700, "Valley",
                    "/F6 12 Tf <AD2D> Tj /F1 12 Tf 0 -14 Td (town) Tj 0 -14 Td (The society reads the gauges) Tj"),
              "/Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> /F6 << /Type /Font "
              "/Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding << /Differences [173 /sfthyphen] >> >> >> >>");
  pdf.Tag({{.type = "P", .mcids = {0}}});
  EXPECT_EQ(TextOf(BlocksOf(OpenPdf(pdf))[0]), "Valleytown\nThe society reads the gauges");
}

TEST_F(TrelliTest, JudgesNoLineThatABlockOfItsOwnStandsBefore) {
  // The first word of the last line would have fit after the first, but a list stands between them.
  PdfBuilder pdf;
  pdf.AddPage(Shown(0, 72, 700, "The society") + Shown(1, 90, 686, "Every morning") +
              Shown(2, 72, 672, "It posts a map of every station along the river"));
  const auto text = [](int mcid) { return PdfBuilder::Element{.type = "NonStruct", .mcids = {mcid}}; };
  // The two runs are kids of the same LBody with a list between them, so they are neighbours
  // neither in the tags nor on the page.
  pdf.Tag(
      {{.type = "LBody",
        .kids = {
            text(0), {.type = "L", .kids = {{.type = "LI", .kids = {{.type = "LBody", .mcids = {1}}}}}}, text(2)}}});
  // No line break stands before "It", since the line directly above belongs to the list and tells
  // nothing about the end of "The society".
  EXPECT_EQ(Outline(BlocksOf(OpenPdf(pdf))[0]),
            "LBody(The societyL(LI(LBody(Every morning )))It posts a map of every station along the river)");
}

TEST_F(TrelliTest, KeepsEveryLineOfAListingButOneThatWrapsAtTheEdgeOfTheText) {
  // Body text that reaches as far as 493.5, and lines of a listing in Courier of 10 points, whose characters are 6
  // wide, from 72 on.
  const std::string body = "The society reads the gauges along the river every morning and posts a map of";
  // From 72 on, 30 characters end at 252, 75 at 522 and 70 at 492. The first leaves room for "go",
  // so its break stays. The second runs past the text, which shows that the listing does not wrap
  // there. The third stops 1.5 points short of 493.5, as a wrapped line would, and is joined to
  // the next by a blank.
  const struct {
    const char* name;
    std::string first;
    std::string code;
  } cases[] = {
      {"its widest line, short of the text", "x = 1  # the gauge by the mill", "x = 1  # the gauge by the mill\ngo"},
      {"a line that runs past the text", std::string(75, 'x'), std::string(75, 'x') + "\ngo"},
      {"a line that reaches the edge of the text", std::string(70, 'x'), std::string(70, 'x') + " go"},
  };
  for (const auto& [name, first, code] : cases) {
    SCOPED_TRACE(name);
    PdfBuilder pdf;
    pdf.AddPage(Shown(0, 72, 740, body, "0 -14 Td (every station.) Tj") +
                Shown(1, 72, 700, first, "0 -12 Td (go) Tj", "/F5 10"));
    pdf.Tag({{.type = "P", .mcids = {0}}, {.type = "Code", .mcids = {1}}});
    EXPECT_EQ(TextOf(BlocksOf(OpenPdf(pdf))[1]), code);
  }
}

TEST_F(TrelliTest, GivesAParagraphToAnInlineElementWhoseFirstSequenceShowsNothing) {
  PdfBuilder pdf;
  // Sequence 1 is opened and closed with nothing shown in it, so it has no place on the page to
  // judge by.
  pdf.AddPage(Shown(0, 72, 700, "Intro") + "/P << /MCID 1 >> BDC EMC\n" + Shown(2, 72, 660, "x = 1"));
  // Code stands here beside a heading, as an inline element without a block. It gets its paragraph
  // although its first sequence is empty, and the empty NonStruct leaves nothing behind.
  pdf.Tag({{.type = "NonStruct"}, {.type = "H1", .mcids = {0}}, {.type = "Code", .mcids = {1, 2}}});
  std::string read;
  for (TrelliNode block : BlocksOf(OpenPdf(pdf))) read += Outline(block);
  EXPECT_EQ(read, "H1(Intro)P(Code(x = 1))");
}

TEST_F(TrelliTest, KeepsALineBreakBetweenPages) {
  const std::string column = "The society reads the gauges along the river every morning and posts a map of";
  PdfBuilder pdf;
  // The first column line on either page shows how far text reaches, so that the short lines of
  // the listing count as ended.
  pdf.AddPage(Shown(0, 72, 740, column) + Shown(1, 72, 100, "int main(void) {", "0 -12 Td (  f\\(\\);) Tj", "/F5 10"));
  pdf.AddPage(Shown(0, 72, 740, "  return 0;", "0 -12 Td (}) Tj", "/F5 10") + Shown(1, 72, 700, column));
  pdf.Tag(
      {{.type = "P", .mcids = {0}},
       {.type = "Code", .kids = {{.type = "NonStruct", .mcids = {1}}, {.type = "NonStruct", .mcids = {0}, .page = 1}}},
       {.type = "P", .mcids = {1}, .page = 1}});
  Document& document = OpenPdf(pdf);
  // The last line of one page and the first of the next are as much apart as two lines of one
  // page: the break and the indent both stay.
  EXPECT_EQ(TextOf(BlocksOf(document)[1]), "int main(void) {\n  f();\n  return 0;\n}");
  EXPECT_EQ(PageText(document, 1), "  return 0;\n}\n" + column + "\n");
}

TEST_F(TrelliTest, MeasuresAGapAgainstTheLeadingOfTheLinesAroundIt) {
  // A caption of 10 points on a leading of 12, and below a heading a paragraph of 12 points on a leading of 19.2,
  // whose second line begins with a link. Both fill their lines.
  PdfBuilder pdf;
  // The step from 630 to 610.8 is the paragraph's own leading of 19.2. Measured against the
  // caption's 12 it would look like a gap and cut the paragraph before the link. "every station"
  // is 68 wide, so the text at 140 follows it directly and brings its own blank.
  pdf.AddPage(Shown(0, 72, 700,
                    "A map of the valley that shows where every gauge stands that the society reads each morning,",
                    "0 -12 Td (with the stations that it keeps.) Tj", "/F1 10") +
              Shown(1, 72, 660, "Stations", "", "/F2 16") +
              Shown(2, 72, 630, "The society reads the gauges along the river every morning and posts a map of") +
              Shown(3, 72, 610.8, "every station") +
              Shown(4, 140, 610.8, " that it keeps, so that anyone can see how high the water stands."));
  const auto text = [](int mcid) { return PdfBuilder::Element{.type = "NonStruct", .mcids = {mcid}}; };
  pdf.Tag(
      {{.type = "Div",
        .kids = {text(0), {.type = "H2", .kids = {text(1)}}, text(2), {.type = "Link", .kids = {text(3)}}, text(4)}}});
  EXPECT_EQ(
      Outline(BlocksOf(OpenPdf(pdf))[0]),
      "Div(P(A map of the valley that shows where every gauge stands that the society reads each morning, with "
      "the stations that it keeps.)H2(*Stations*)P(The society reads the gauges along the river every morning and "
      "posts a map of Link(every station) that it keeps, so that anyone can see how high the water stands.))");
}

TEST_F(TrelliTest, MeasuresAGapAgainstTheStepsBeforeAndAfterIt) {
  // Lines of 12 points: under two set solid, lines on a leading of 14.4, which stand 17.4 apart where a link begins a
  // line. The steps around have that for no gap, though the lines set solid would.
  const std::string body = "The society reads the gauges along the river every morning and posts a map of";
  PdfBuilder pdf;
  pdf.AddPage(Shown(0, 72, 700, body, "0 -12 Td (" + body + ") Tj") +
              Shown(1, 72, 660, body, "0 -14.4 Td (" + body + ") Tj") + Shown(2, 72, 628.2, body) +
              Shown(3, 72, 613.8, "every station."));
  const auto text = [](int mcid) { return PdfBuilder::Element{.type = "NonStruct", .mcids = {mcid}}; };
  pdf.Tag({{.type = "Div", .kids = {text(0), text(1), {.type = "Link", .kids = {text(2)}}, text(3)}}});
  EXPECT_EQ(Outline(BlocksOf(OpenPdf(pdf))[0]),
            "Div(P(" + body + " " + body + ")P(" + body + " " + body + " Link(" + body + " )every station.))");
}

TEST_F(TrelliTest, TakesInTheTextThatTheTagsLeaveOut) {
  PdfBuilder pdf;
  // Untagged text can stand below tagged text or fill a page of its own; the tags name neither
  // here.
  pdf.AddPage(MarkedText(0, 72, 700, "First") + "BT /F1 12 Tf 72 300 Td (Stray) Tj ET");
  pdf.AddPage("BT /F1 12 Tf 72 300 Td (Inserted) Tj ET");
  pdf.AddPage(MarkedText(0, 72, 700, "Last"));
  pdf.Tag({{.type = "H1", .mcids = {0}}, {.type = "H2", .mcids = {0}, .page = 2}});
  // The added paragraphs take their places by page: the first after the heading of its page, the
  // second between the headings of the pages around it.
  EXPECT_EQ(Outline(RootOf(OpenPdf(pdf))), "StructTreeRoot(Document(H1(First)P(Stray)P(Inserted)H2(Last)))");
}

// The line at the top is the same on the four pages and counts as a running head, which a page
// alone could not show. Reading one page therefore looks at others, and what is remembered of them
// must not get mixed up.
TEST_F(TrelliTest, ReadsEachPageWithoutTagsAsItStandsThoughItsNeighboursReadItFirst) {
  const char* words[] = {"anchor", "beacon", "current", "dredger"};
  PdfBuilder pdf;
  for (const char* word : words) {
    pdf.AddPage(ShownText(72, 760, "Notes on the tides") +
                ShownText(72, 700, std::string("The ") + word + " is here."));
  }
  host::Document& document = OpenPdf(pdf);
  for (int32_t page = 0; page < 4; ++page) {
    EXPECT_EQ(PageText(document, page), std::string("The ") + words[page] + " is here.\n") << page;
  }

  // What was read before an edit is not what the page shows after it.
  document.PageAt(2).Dict().Put("Contents", document.NewStream(ShownText(72, 700, "The ferry is here.")));
  // The page was read before, so its earlier text has to be given up once the contents change.
  EXPECT_EQ(PageText(document, 2), "The ferry is here.\n");
}

TEST_F(TrelliTest, GivesTheCellsOfATableOnAPageWithoutTagsTheirSpans) {
  PdfBuilder pdf;
  // Three horizontal rules bound two rows. The rule at 222 runs from 680 to 700 only, so it parts
  // the upper row and leaves the lower one whole. The texts start at 76 and 226 above, and at 76
  // below.
  pdf.AddPage(
      "72 700 m 372 700 l S 72 680 m 372 680 l S 72 660 m 372 660 l S 72 660 m 72 700 l S "
      "222 680 m 222 700 l S 372 660 m 372 700 l S BT /F1 10 Tf 76 686 Td (a) Tj 150 0 Td (b) Tj -150 -20 Td "
      "(wide) Tj ET");
  const TrelliNode table = KidsOf(TrelliPageGetNode(TrelliDocAcquirePage(OpenStructure(OpenPdf(pdf)), 0)))[0];
  EXPECT_EQ(Outline(table), "Table(TR(TD(P(a))TD(P(b)))TR(TD(P(wide))))");
  const TrelliNode wide = KidsOf(KidsOf(table)[1])[0];
  // The lower cell covers both columns that the upper row shows, and the reader has to state that
  // itself, as the page has no tags.
  EXPECT_EQ(AttributeOf(wide, "ColSpan", "Table").AsInteger(), 2);
}

TEST_F(TrelliTest, DarkensWhiteTextUnlessItsGroundIsStated) {
  PdfBuilder pdf;
  // The white fill set at the start holds for both sequences, so the two blocks differ in the
  // stated background alone.
  pdf.AddPage("1 g " + MarkedText(0, 72, 700, "Bare") + MarkedText(1, 72, 600, "Shaded"));
  pdf.Tag({{.type = "P", .mcids = {0}},
           {.type = "TH", .mcids = {1}, .entries = "/A << /O /Layout /BackgroundColor [0 0 0] >>"}});
  const std::vector<TrelliNode> blocks = BlocksOf(OpenPdf(pdf));
  // The number is both the index of the block and the expected red component: the first block,
  // without a ground, turns to 0, and the second, on its black ground, stays at 1.
  for (const int white : {0, 1})
    EXPECT_EQ(AttributeOf(KidsOf(blocks[white])[0], "Color", "AutoTextStyle").At(0).AsNumber(), white);
}

TEST_F(TrelliTest, LeadsFromAFigureToItsImage) {
  // The image is either tagged by its sequence number or drawn as an artifact. In the second case
  // the figure's BBox is all that leads to it.
  for (const bool marked : {true, false}) {
    PdfBuilder pdf;
    // The rectangle painted after EMC lies outside the marked sequence and the figure's box, so it
    // must not turn up among the figure's content.
    pdf.AddPage((marked ? "/Figure << /MCID 0 >> BDC " : "/Artifact BMC ") + std::string(kImage) + "EMC 0 0 9 9 re f",
                "/CropBox [50 60 500 700]");
    pdf.Tag({{.type = "Figure",
              .mcids = marked ? std::vector{0} : std::vector<int>(),
              .entries = "/A << /O /Layout /BBox [100 500 140 530] >>"}});
    Document& document = OpenPdf(pdf);
    TrelliNode figure = BlocksOf(document)[0];
    KSFixedRect onPage;
    TrelliNodeGetBBoxOnPage(figure, &onPage);
    // Places on the page count from the corner of the crop box at (50, 60), so 100 becomes 50 and
    // 500 becomes 440.
    EXPECT_EQ(FromFixedRect(onPage), (Rect{50, 440, 90, 470}));
    // An image stands in the page text as one object replacement character, also when it is drawn
    // as an artifact.
    EXPECT_EQ(PageText(document), "\uFFFC");

    const Owned<TrelliIterator, TrelliIteratorDestroy> walk(
        TrelliIteratorCreate(TrelliNodeGetDoc(figure), figure, kTrelliIterateMarkedContent, nullptr, true));
    // The content must be fetched from the first step of the walk; the next step has to find
    // nothing, as the figure has a single piece of content.
    TrelliContent content = TrelliNodeGetContent(TrelliIteratorNext(walk.get()));
    EXPECT_EQ(TrelliIteratorNext(walk.get()), nullptr);
    EXPECT_EQ(TrelliPageGetNumber(TrelliContentGetPage(content)), 0);
    PDEContent elements = PDEContainerGetContent(TrelliContentGetContainer(content));
    ASSERT_EQ(PDEContentGetNumElems(elements), 1);
    // The size of 2 by 1 shows that the element found is the inline image itself and not another
    // drawing.
    EXPECT_EQ(ImageOf(PDEContentGetElem(elements, 0)).image.Size(), (PixelSize{2, 1}));
  }
}

TEST_F(TrelliTest, CutsTheTreeDownToASelection) {
  PdfBuilder pdf;
  pdf.AddPage(MarkedText(0, 72, 700, "Above") + MarkedText(1, 72, 650, "Left") +
              MarkedText(2, 300, 650, "Right", "/F2 12"));
  pdf.Tag({{.type = "H1", .mcids = {0}}, {.type = "Sect", .kids = {{.type = "P", .mcids = {1, 2}}}}});
  PDDoc doc = OpenPdf(pdf).Handle();
  // The area lies below "Above" at 700 and ends at 312 on the right. In a bold Helvetica of 12
  // points, "R" and "i" together are 12 wide, so from 300 on the edge falls right after them.
  const KSFixedRect area = ToFixedRect({0, 600, 312, 680});
  const Owned<TrelliNode, TrelliNodeRelease> node(
      TrelliNodeFromSelection(doc, PDDocCreateTextSelect(doc, 0, &area), nullptr, nullptr));
  // The heading is gone, the elements around the selection remain, and the bold run is cut within
  // the word.
  EXPECT_EQ(Outline(node.get()), "StructTreeRoot(Document(Sect(P(Left *Ri*))))");
  EXPECT_EQ(TrelliDocGetPDDoc(TrelliNodeGetDoc(node.get())), doc);
}

TEST_F(TrelliTest, EndsClientDataThatIsReplacedOrLeftBehind) {
  PdfBuilder pdf;
  pdf.AddPage("");
  TrelliDoc structure = TrelliDocOpen(OpenPdf(pdf).Handle(), kNoAtom, nullptr, nullptr);
  TrelliNode root = TrelliDocGetRoot(structure);
  int ended[2] = {};
  // The destroy function adds one to the counter it is given, so the data are their own record of
  // how often they were ended.
  const TrelliClientDataRec counting{.destroy = [](void* data) { ++*static_cast<int*>(data); }};
  TrelliNodeSetClientData(root, Atom("Key"), &ended[0], &counting);
  TrelliNodeSetClientData(root, Atom("Key"), &ended[1], &counting);
  // The root is fetched anew, which shows that the data belong to the element and not to the
  // handle used for setting them.
  EXPECT_EQ(TrelliNodeGetClientData(TrelliDocGetRoot(structure), Atom("Key")), &ended[1]);
  // Setting a second value under the same key ends the first one at once and leaves the new one
  // alone.
  EXPECT_THAT(ended, ElementsAre(1, 0));
  TrelliDocClose(kNoAtom, structure);
  // Closing the structure ends what is still attached. The first counter stays at 1, so data
  // already replaced are not ended twice.
  EXPECT_THAT(ended, ElementsAre(1, 1));
}

}  // namespace
}  // namespace host
