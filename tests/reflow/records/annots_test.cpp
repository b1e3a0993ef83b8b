/*
 * Checks what reflowing does to a page's annotations: which ones move, are hidden, stay put or get
 * a new rectangle. Most tests build a small PDF, show it, reflow it to a given width and read the
 * annotation's entries back, some comparing them with the ink of the drawn page. Two tests go
 * below that level and call the structure lookup and the link queue directly. The builder hands
 * out references as strings, which ObjectAt resolves in the document once it is shown.
 */
#include "foundation/errors/guard.h"
#include "reflow/content/geometry/fixed_math.h"
#include "reflow/engine/annots/link_rects.h"
#include "reflow/engine/context/page_structure.h"
#include "reflow/engine/records/activity.h"
#include "reflow/engine/undo/page_undo.h"
#include "tests/reflow/records/request_test.h"

namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using testing::Pointwise;
using ReflowAnnots = RequestTest;

// The Hidden bit of an annotation's /F. Several tests store /F 4, the Print bit, so a hidden
// annotation reads 4 | 2 = 6, and one that is shown must read 4.
constexpr int kHidden = 2;

// Takes its edges in the order of a PDF /Rect, while KSFixedRect is filled left, top, right,
// bottom. It does not sort them, so a test can pass swapped corners on purpose.
KSFixedRect Box(int left, int bottom, int right, int top) {
  return {IntToFixed(left), IntToFixed(top), IntToFixed(right), IntToFixed(bottom)};
}

// A width of 306 is half the page's 612. An annotation that moves has its left edge scaled, 306 to
// 153, but keeps its width of 30 and its height. Square keeps its rectangle and is hidden instead,
// Caret also collapses to no width at -1000, and an unknown subtype is left alone.
TEST_F(ReflowAnnots, FareByTheirSubtype) {
  struct Case {
    std::string entries;
    std::vector<double> rect;
    int flags;
  };
  const std::vector<double> stored{306, 772, 336, 792};
  const std::vector<double> moved{153, 772, 183, 792};
  const Case cases[] = {
      {"/Subtype /Text", moved, 0},
      {"/Subtype /PolyLine /F 4", moved, 4},
      {"/Subtype /Square /F 4", stored, 4 | kHidden},
      {"/Subtype /Link", stored, kHidden},
      {"/Subtype /Caret", {-1000, 772, -1000, 792}, kHidden},
      {"/Subtype /Popup /Parent << /Subtype /Highlight >>", stored, kHidden},
      {"/Subtype /Unknown", stored, 0},
  };
  for (const auto& [entries, rect, flags] : cases) {
    Show(OneParagraph("/Annots [<< /Rect [306 772 336 792] " + entries + " >>]"));
    ASSERT_TRUE(Reflows(306));
    const host::Object annot = page().Annotations().at(0);
    EXPECT_THAT(Numbers(annot.Get("Rect")), Pointwise(DoubleNear(0.02), rect)) << entries;
    EXPECT_EQ(annot.Get("F").AsInteger(), flags) << entries;
  }
}

TEST_F(ReflowAnnots, FindTheirElementThroughTheParentTree) {
  Show(OneParagraph());
  const host::Object root = document().Catalog().Get("StructTreeRoot");
  // Key 1 leads to an element, key 0 to an array and key 2 to nothing. Only key 1 answers for an
  // annotation; the other two, like a missing /StructParent, must raise an error rather than
  // return a wrong object.
  root.Put("ParentTree", document().Copy(ParseObject("<< /Nums [0 [] 1 << /S /Link >>] >>"), false));
  PageStructure structure;
  structure.HandleTaggedPage(SourcePage(page().Handle()));
  const auto ownerOf = [&](std::string_view annot) -> host::Object {
    return structure.LookupOBJR(document().Copy(ParseObject(annot), false));
  };

  EXPECT_TRUE(ownerOf("<< /StructParent 1 >>").Get("S").IsName("Link"));
  for (const char* annot : {"<< >>", "<< /StructParent 0 >>", "<< /StructParent 2 >>"}) {
    EXPECT_NE(miTry([&] { ownerOf(annot); }), 0) << annot;
  }
}

TEST_F(ReflowAnnots, SurviveACycleOfParentsAndAnEmptyPage) {
  PdfBuilder pdf;
  // Reserved before it is written, so that the dictionary can name itself as its /Parent. A walk
  // up the parents that only stops at the last one would never end here.
  const std::string popup = pdf.Reserve();
  pdf.Set(popup, "<< /Subtype /Popup /Rect [0 0 9 9] /Parent " + popup + " >>");
  pdf.AddPage(MarkedText(0, 0, 0, "x"), "/CropBox [0 0 0 0] /Annots [" + popup + "]");
  pdf.Tag({{"P", {0}}});
  Show(pdf);
  EXPECT_TRUE(Reflows(100));
}

TEST_F(ReflowAnnots, LinkCoversEachLineOfItsText) {
  PdfBuilder pdf;
  const std::string link = pdf.Add("<< /Subtype /Link /F 4 /Rect [72 695 450 712] >>");
  pdf.AddPage(MarkedText(0, 72, 700, kProse), "/Annots [" + link + "]");
  pdf.Tag({{.type = "P", .kids = {{.type = "Link", .mcids = {0}, .moreKids = "<< /Type /OBJR /Obj " + link + " >>"}}}});
  Show(pdf);
  ASSERT_TRUE(Reflows(250));

  const host::Object annot = ObjectAt(document(), link);
  EXPECT_EQ(annot.Get("F").AsInteger(), 4);
  // A quad takes eight numbers, so 16 mean that the text was broken into two lines.
  EXPECT_EQ(annot.Get("QuadPoints").Size(), 16);
  const host::Rect ink = InkBounds(Draw(page()));
  // Ink is measured down from the top of a page 792 high, a /Rect up from the bottom, so the ink's
  // lower edge y1 becomes the bottom 792 - y1.
  EXPECT_THAT(Numbers(annot.Get("Rect")), Pointwise(DoubleNear(5), {ink.x0, 792 - ink.y1, ink.x1, 792 - ink.y0}));
}

TEST_F(ReflowAnnots, PiecesMergeForEachAnnotationOfThePage) {
  PdfBuilder pdf;
  const auto add = [&](const std::string& subtype) {
    return pdf.Add("<< /Rect [1 2 3 4] /Subtype /" + subtype + " >>");
  };
  const std::string link = add("Link");
  const std::string markup = add("Highlight");
  const std::string square = add("Square");
  const std::string foreign = add("Link");
  pdf.AddPage("", "/Annots [" + link + " " + markup + " " + square + "]");
  Show(pdf);
  const auto annot = [&](const std::string& ref) { return ObjectAt(document(), ref); };

  BeginUndo(page().Dict());
  LinkObjQ queue;
  queue.Add(annot(link), Box(10, 40, 20, 50));
  // Both pairs of edges are swapped. Put in order, this piece spans 20 to 40, meets the piece
  // before it at 20, and the two must become one quad from 10 to 40.
  queue.Add(annot(link), Box(40, 50, 20, 40));
  // The same markup box queued twice must give one quad. The square is neither link nor text
  // markup, and the foreign link is not in the page's /Annots, so both must keep [1 2 3 4].
  for (const std::string& other : {markup, markup, square, foreign}) queue.Add(annot(other), Box(10, 40, 40, 50));
  queue.Add(annot(link), Box(5, 20, 15, 30));
  queue.HandleLinkAndTextMarkupAnnots(page().Handle());

  EXPECT_THAT(Numbers(annot(link).Get("QuadPoints")),
              ElementsAre(10, 40, 40, 40, 40, 50, 10, 50, 5, 20, 15, 20, 15, 30, 5, 30));
  // The union of the link's two quads, 10 40 40 50 and 5 20 15 30.
  EXPECT_THAT(Numbers(annot(link).Get("Rect")), ElementsAre(5, 20, 40, 50));
  // Markup quads list the upper corners and then the lower ones, each from left to right; link
  // quads go round from the lower left.
  EXPECT_THAT(Numbers(annot(markup).Get("QuadPoints")), ElementsAre(10, 50, 40, 50, 10, 40, 40, 40));
  EXPECT_THAT(Numbers(annot(square).Get("Rect")), ElementsAre(1, 2, 3, 4));
  EXPECT_THAT(Numbers(annot(foreign).Get("Rect")), ElementsAre(1, 2, 3, 4));
}

TEST_F(ReflowAnnots, LinkIsShownAgainWhenItsRectangleCannotBeRewritten) {
  PdfBuilder pdf;
  const std::string link = pdf.Add("<< /Subtype /Link /F 4 /Rect [72 695 450 712] >>");
  pdf.AddPage(MarkedText(0, 72, 700, kProse), "/Annots [" + link + "]");
  pdf.Tag({{.type = "P", .kids = {{.type = "Link", .mcids = {0}, .moreKids = "<< /Type /OBJR /Obj " + link + " >>"}}}});
  Show(pdf);
  // Fails the new quad points, and nothing before.
  static decltype(MoxNewArray)::Procedure newArray = nullptr;
  // A lambda without captures converts to a plain function pointer, so it reaches the entry it
  // replaced through the static above, and calls it whenever gDoNotReflow is not set.
  newArray = ReplaceEntry<MoxNewArray>([](MoxDoc doc, KSBool indirect, int32_t capacity) {
    if (gDoNotReflow) host::Raise(kErrGeneral);
    return newArray(doc, indirect, capacity);
  });
  ASSERT_TRUE(Reflows(250));
  const host::Object annot = ObjectAt(document(), link);
  EXPECT_EQ(annot.Get("F").AsInteger(), 4);
  // The entry with the saved flags must be gone as well, not just /F back at 4.
  EXPECT_TRUE(annot.Get("FLOWOld_F").IsNull());
}

TEST_F(ReflowAnnots, OfAFormElementAreLaidOutOnceBetweenTheirNeighbours) {
  PdfBuilder pdf;
  const std::string stamp = pdf.Add("<< /Subtype /Stamp /F 4 /Rect [400 100 450 140] >>");
  pdf.AddPage(MarkedText(0, 72, 700, "above") + MarkedText(1, 72, 600, "below"), "/Annots [" + stamp + "]");
  const PdfBuilder::Element form{.type = "Form",
                                 .entries = "/A << /O /Layout /Placement /Block /BBox [400 100 450 140] >>",
                                 .moreKids = "<< /Type /OBJR /Obj " + stamp + " >>"};
  pdf.Tag({{.type = "P", .mcids = {0, 1}, .kids = {form}, .moreKids = "null"}});
  Show(pdf);
  const host::Object kids = document().Catalog().Get("StructTreeRoot").Get("K").Get("K").At(0).Get("K");
  // Moves the form between the two pieces of text: [0 1 form null] becomes [0 form 1 form null],
  // and removing index 3 leaves [0 form 1 null].
  kids.InsertAt(1, kids.At(2));
  kids.RemoveAt(3);
  ASSERT_TRUE(Reflows(200));

  const host::Rect rect = *ObjectAt(document(), stamp).Get("Rect").AsRect();
  const host::Rect ink = InkBounds(Draw(page()));
  EXPECT_EQ(std::tuple(rect.x0, rect.Width(), rect.Height()), std::tuple(16, 50, 40));
  // The distance from the top of "above" to the top of the stamp is about one line. A second
  // layout of the stamp, 40 high, would push this or the next distance out of its tolerance.
  EXPECT_NEAR(792 - ink.y0 - rect.y1, 12, 6);
  EXPECT_NEAR(rect.y0 - (792 - ink.y1), 12, 6);
}

TEST_F(ReflowAnnots, OfAFigureThatIsMetFirstScaleItToTheColumn) {
  PdfBuilder pdf;
  const std::string stamp = pdf.Add("<< /Subtype /Stamp /F 4 /Rect [100 300 500 500] >>");
  pdf.AddPage(MarkedText(0, 72, 700, "above") + "/Figure << /MCID 1 >> BDC 0 0 1 rg 100 300 400 200 re f EMC\n",
              "/Annots [" + stamp + "]");
  const PdfBuilder::Element form{.type = "Form", .moreKids = "<< /Type /OBJR /Obj " + stamp + " >>"};
  pdf.Tag({{"P", {0}},
           {.type = "Figure",
            .mcids = {1},
            .kids = {form},
            .entries = "/A << /O /Layout /Placement /Block /BBox [100 300 500 500] >>"}});
  Show(pdf);
  const host::Object kids = document().Catalog().Get("StructTreeRoot").Get("K").Get("K").At(1).Get("K");
  // Turns [1 form] into [form 1 form] and then [form 1], so the form comes before the figure's own
  // content.
  kids.InsertAt(0, kids.At(1));
  kids.RemoveAt(2);
  ASSERT_TRUE(Reflows(232));

  const host::Rect rect = *ObjectAt(document(), stamp).Get("Rect").AsRect();
  const host::Rect ink = InkBounds(Draw(page()));
  // A width of 232 less a margin of 16 at each side leaves 200, half the figure's 400. The stamp
  // must shrink with it, from 400 by 200 to 200 by 100, and so span 16 to 216.
  EXPECT_NEAR(rect.x0, 16, 1);
  EXPECT_NEAR(rect.x1, 216, 1);
  EXPECT_NEAR(rect.Height(), 100, 1);
  EXPECT_NEAR(ink.x1, 216, 2);
}

}  // namespace
