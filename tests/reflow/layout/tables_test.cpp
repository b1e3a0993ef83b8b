/*
 * Checks how tagged tables are laid out as grids, and what happens when one cannot be. The helpers
 * build rows and cells whose numbers match the texts given to Sequences(), so structure and
 * content stay in step. Most expectations are a cell's distance from the table's left edge or the
 * lines read from the page. A table that fails raises an alert and is placed whole, scaled like a
 * figure by its /BBox; the last tests cover that path, and a page is refused when such a box is
 * absent.
 */
#include "host/viewer/alerts.h"
#include "host/viewer/reflow.h"
#include "tests/reflow/layout/layout_test.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// The distance between a cell's edge and its text. A column therefore needs the width of its text
// and 10 more.
constexpr double kInset = 5;

Element Cell(int mcid, const std::string& entries = "") { return {"TD", {mcid}, {}, entries}; }
Element Row(std::vector<Element> cells) { return {"TR", {}, std::move(cells)}; }
Element Table(std::vector<Element> rows, const std::string& entries = "") {
  return {"Table", {}, std::move(rows), entries};
}
std::string Spans(const std::string& spans) { return "/A << /O /Table " + spans + " >>"; }

/// The sequences from 0 on.
std::string Sequences(const Texts& texts) {
  // The position in the list is the sequence number: the first text is 0.
  std::string content;
  for (int mcid = 0; const std::string& text : texts) content += Plain(mcid++, text);
  return content;
}

class TableLayoutTest : public LayoutTest {
 protected:
  // Gives the left edge of the word's cell, counted from the table's. It holds for a word that
  // begins a line aligned to the left.
  double ColumnOf(std::string_view word) const { return Find(word).left - kLeft - kInset; }
  static Texts Notes() { return host::State<host::Alerts>().Messages(); }
};

TEST_F(TableLayoutTest, ColumnsShareTheWidthAsTheirContentAsks) {
  Reflow({Sequences({"aaaaa", "bbbbbbbbbbbbbbb"}), {Table({Row({Cell(0), Cell(1)})})}});
  // The columns ask for 5 * 6 + 10 = 40 and 15 * 6 + 10 = 100, and share the 200 in that
  // proportion, so the second begins at about 57.1.
  EXPECT_NEAR(ColumnOf("bbbbbbbbbbbbbbb"), 200 * 40 / 140.0, 0.01);

  // Stated widths count as proportions too: 300 and 100 become 150 and 50.
  Reflow({Sequences({"a", "b"}), {Table({Row({Cell(0, Layout("/Width 300")), Cell(1, Layout("/Width 100"))})})}});
  EXPECT_NEAR(ColumnOf("b"), 150, 0.01);

  // 100, 100 and 16, of which the narrowest rises to a third of 100 at the cost of the first.
  Reflow({Sequences({"aaaaaaa aaaaaaa", "bbbbbbb ccccccc", "d"}), {Table({Row({Cell(0), Cell(1), Cell(2)})})}});
  // The first column falls from 100 to 100 + 16 - 33.3 = 82.7, and the sum of 216 is then scaled
  // to 200.
  EXPECT_NEAR(ColumnOf("bbbbbbb"), (116 - 100 / 3.0) * 200 / 216, 0.01);
  EXPECT_NEAR(ColumnOf("d"), (216 - 100 / 3.0) * 200 / 216, 0.01);
}

TEST_F(TableLayoutTest, NoWordIsCutThatTheOtherColumnsCanMakeRoomFor) {
  const std::string half = Layout("/Width 1");
  const std::string word(20, 'x');
  // Equal shares would be 100, but the word needs 20 * 6 + 10 = 130. The second column can spare
  // the 30, as "b" needs 16.
  Reflow({Sequences({word, "b"}), {Table({Row({Cell(0, half), Cell(1, half)})})}});
  EXPECT_EQ(Lines(), Texts{word + " b"});
  EXPECT_NEAR(ColumnOf("b"), 130, 0.01);

  // Two such words need 260, more than there is, so the columns stay equal. Each holds 90, or 15
  // characters, and the other five go to a second line.
  Reflow({Sequences({word, word}), {Table({Row({Cell(0, half), Cell(1, half)})})}});
  EXPECT_EQ(Lines(), (Texts{word.substr(5) + " " + word.substr(5), "xxxxx xxxxx"}));
}

// Just the rows around sequence 0 and 1, and the foot, have content on the page. The blank cell of
// row 299 reaches down into row 300, so "a" falls into the second column, above "d"; that row has
// to be taken into account although it shows nothing.
TEST_F(TableLayoutTest, OfALongTableOnlyTheRowsAboutThePageAreRead) {
  const Element blank{"TD", {}, {}, Layout("/Width 1")};
  std::vector<Element> rows(400, Row({blank, blank}));
  rows[0] = rows[399] = Row({{"P"}});  // Either would fail the table.
  rows[299] = Row({{"TD", {}, {}, Spans("/RowSpan 2")}, blank});
  rows[300] = Row({Cell(0)});
  rows[301] = Row({Cell(1, Spans("/RowSpan 2")), blank});
  Reflow({Sequences({"a", "b", "c", "d"}), {Table({{"TBody", {}, rows}, {"TFoot", {}, {Row({Cell(2), Cell(3)})}}})}});
  EXPECT_EQ(Lines(), (Texts{"a", "b", "c d"}));
  EXPECT_NEAR(ColumnOf("a"), ColumnOf("d"), 0.01);
}

TEST_F(TableLayoutTest, EachRowBeginsBelowTheTallestCellAbove) {
  const std::string half = Layout("/Width 1");
  // Two attribute owners are needed in one cell, so /A is an array here.
  const std::string tall = "/A [<< /O /Layout /Width 1 >> << /O /Table /RowSpan 2 >>]";
  // The tall cell has 90 for its text and needs three lines, while the two rows it spans have one
  // line each beside it. Row two starts at the second line, next to "2222222222", and row three
  // has to wait for the end of the third.
  Reflow({Sequences({"before", "a", "1111111111 2222222222 3333333333", "b", "c", "d", "after"}),
          {{"P", {0}},
           Table({Row({Cell(1, half), Cell(2, tall)}), Row({Cell(3, half)}), Row({Cell(4, half), Cell(5, half)})}),
           {"P", {6}}}});
  EXPECT_EQ(Lines(), (Texts{"before", "a 1111111111", "b 2222222222", "3333333333", "c d", "after"}));
  EXPECT_NEAR(Find("after").left, kLeft, 0.01);
}

// The head's span of two agrees with the two columns of the body, and the foot's /RowSpan of 9
// reaches beyond the last row without harm to the layout. The caption keeps its own space of 7
// before the grid. A nested table starts where its cell's text starts, so "in" stands under
// "over".
TEST_F(TableLayoutTest, GroupsCaptionsSpansAndNestedTablesFindTheirPlaces) {
  const Element caption{"Caption", {}, {{"P", {0}, {}, Layout("/SpaceAfter 7")}}};
  const Element outer{"TD", {3}, {Table({Row({Cell(4), Cell(5)})}), {"P", {6}}}};
  Reflow({Sequences({"title", "head", "left", "over", "in", "ner", "under", "foot"}),
          {Table({caption,
                  {"THead", {}, {Row({Cell(1, Spans("/ColSpan 2"))})}},
                  {"TBody", {}, {Row({Cell(2), outer})}},
                  {"TFoot", {}, {Row({Cell(7, Spans("/RowSpan 9"))})}}})}});
  EXPECT_EQ(Lines(), (Texts{"title", "head", "left over", "in ner", "under", "foot"}));
  EXPECT_NEAR(Find("title").baseline - Find("head").baseline, kLine + 7, 0.01);
  EXPECT_NEAR(ColumnOf("in"), ColumnOf("over"), 0.01);
}

// The content paints "a", then "b" in the next cell, then "again" back in the first, and the fills
// of sequences 0 to 2 come before all of them. The order of painting must not decide the place:
// "again" belongs under "a", and the old fills are dropped.
TEST_F(TableLayoutTest, ACellMayBeVisitedTwiceAndShadedLongBeforeItsText) {
  const std::string shading = Marked(0, "0 0 9 9 re f") + Marked(1, "0 0 9 9 re f") + Marked(2, "0 0 9 9 re f");
  const std::string wide = Layout("/Width 1");
  Element table = Table({Row({{"TD", {1, 3, 5}, {}, wide}, Cell(4, wide)}), Row({{"TD", {2, 6}, {}, wide}})});
  // Table() takes no sequences, so the table's own fill is attached afterwards.
  table.mcids = {0};
  Reflow({shading + Plain(3, "a") + Plain(4, "b") + Plain(5, "again") + Plain(6, "c") + Plain(7, "after"),
          {table, {"P", {7}}}});
  EXPECT_EQ(Lines(), (Texts{"a b", "again", "c", "after"}));
  EXPECT_NEAR(ColumnOf("again"), 0, 0.01);
  EXPECT_THAT(Drawings(), IsEmpty());
}

// The second cell's 21 characters do not fit in 90, so the first row becomes two lines high, and
// the background beside it has to grow to 24 as well. Just two drawings are expected, so the row
// of empty cells contributes none.
TEST_F(TableLayoutTest, BackgroundsAndBordersFollowTheFinalRows) {
  const std::string shaded = Layout("/Width 1 /BackgroundColor [1 1 0]");
  // The four thicknesses are for the sides before, after, start and end; the second one is the
  // lower edge here.
  const std::string ruled = Layout("/Width 1 /BorderColor [0 0 0] /BorderThickness [0 0.02 0 0]");
  const Element empty{"TD", {}, {}, shaded};
  // The content is scaled by 2 and the scaling is not undone, yet backgrounds and borders have to
  // come out in the page's own units.
  Reflow({"2 0 0 2 0 0 cm BT /C 5 Tf" + Marked(0, "(a) Tj") + Marked(1, "(1111111111 2222222222) Tj") + "ET",
          {Table({Row({Cell(0, shaded), Cell(1, ruled)}), Row({empty, empty})})}});
  const double bottom = kTop - 2 * kLine;
  EXPECT_THAT(Drawings(), ElementsAre(IsRect(kLeft, bottom, kLeft + 100, kTop),
                                      testing::Field(&host::Rect::y0, testing::DoubleNear(bottom, 1.1))));
  EXPECT_EQ(Lines(), (Texts{"a 1111111111", "2222222222"}));
}

// The widths of a table depend on its content, so that has to be known before it is placed. The
// figure, the link and the foot must still appear once each, at their final places.
TEST_F(TableLayoutTest, TheScanLeavesNoFigureLinkOrFootBehind) {
  PdfBuilder pdf;
  const PdfBuilder::Ref link = pdf.Add("<< /Subtype /Link /Rect [0 0 9 9] >>");
  const Element linked{"TD", {}, {{"Link", {1}, {}, "", "<< /Type /OBJR /Obj " + link + " >>"}}};
  const Element pictured{"TD", {}, {{"Figure", {2}, {}, Layout("/BBox [0 0 30 20]")}}};
  const std::string foot = "/Artifact << /Type /Pagination /BBox [0 0 8 8] /Attached [/Bottom] >> BDC 0 0 8 8 re f EMC";
  Reflow({Plain(0, "aaaaa") + Plain(1, "bbbbb") + Marked(2, "0 0 30 20 re f") + foot,
          {Table({Row({Cell(0), linked, pictured})})},
          "/Annots [" + link + "]"},
         pdf);
  // Each column asks for 40, the figure 30 + 10 and the texts 5 * 6 + 10, so each gets a third of
  // 200 and the third begins at 400 / 3.
  const double third = kLeft + kInset + 400 / 3.0;
  EXPECT_THAT(Drawings(), ElementsAre(IsRect(third, kTop - 20, third + 30, kTop),
                                      IsRect(kLeft + 96, kTop - 48, kLeft + 104, kTop - 40)));
  EXPECT_THAT(page().Annotations().at(0).Get("Rect").AsRect(),
              testing::Optional(IsRect(Find("bbbbb").left, kTop - kLine, Find("bbbbb").right, kTop)));
}

TEST_F(TableLayoutTest, ATableThatNoGridHoldsIsPlacedWholeAsAFigure) {
  const Element both = Row({Cell(0), Cell(1)});
  // The caption has no text, so its case can expect the same lines as the others.
  const Element caption{"Caption", {}, {{"P"}}};
  // Two nested cells of 600000 columns stand side by side, so the sum to be limited is that over
  // both.
  const auto holdingWideTable = [](int mcid) {
    return Element{"TD", {}, {Table({Row({Cell(mcid, Spans("/ColSpan 600000"))})})}};
  };
  const std::pair<std::vector<Element>, std::string> cases[] = {
      {{{"P", {0, 1}}}, "Table Kid Array Element not TR, THead, or TBody"},
      {{Row({Cell(0), {"P", {1}}})}, "TR Kid not TD or TH"},
      {{{"THead", {}, {both}}}, "TBody missing"},
      {{caption, both, caption}, "Two Captions On Table"},
      {{Row({Cell(0, Spans("/ColSpan 0")), Cell(1)})}, "Invalid Cell"},
      {{Row({Cell(0, Spans("/ColSpan 2000000000")), Cell(1, Spans("/ColSpan 2000000000"))})}, "Invalid Column Count"},
      // Either grid alone is within the limit.
      {{Row({holdingWideTable(0), holdingWideTable(1)})}, "Invalid Column Count"},
      {{{"TBody", {}, {Row({Cell(0)})}}, {"P", {1}}}, "Invalid Cell"},
      // The upper row comes last, and grows into the lower one.
      {{Row({Cell(1)}), Row({Cell(0)})}, "Cannot Resolve Top Of Cell"},
  };
  // With 33 characters, or 198, it fills a line by itself but breaks in a cell, which holds 190.
  // That makes the upper row grow in the last case, and shows in the others that the failed table
  // keeps its lines unbroken.
  const std::string wide = "b " + std::string(31, 'x');
  for (const auto& [kids, reason] : cases) {
    SCOPED_TRACE(reason);
    // Alerts outlast a reflow, so they are cleared to let Notes() show those of one case.
    host::State<host::Alerts>().shown.clear();
    Reflow({Sequences({"a", wide}), {Table(kids, Layout("/BBox [50 680 450 710]"))}});
    EXPECT_THAT(Notes(), ElementsAre("Reflow error:  " + reason));
    EXPECT_EQ(Lines(), (Texts{"a", wide}));
    // The box of 400 by 30 is halved to 200 by 15. The text shrinks from 10 to 5, and "b", whose
    // baseline at 686 is 6 above the lower edge at 680, ends 3 above the new one, at kTop - 12.
    EXPECT_NEAR(Find("a").size, 5, 0.01);
    EXPECT_NEAR(Find("b").baseline, kTop - 12, 0.01);
  }
  host::State<host::Alerts>().shown.clear();
  // A second reflow of the same page at another width succeeds without trying the table as a grid
  // again, so no alert is raised.
  EXPECT_TRUE(host::ReflowPage(view(), 0, 432).reflowed);
  EXPECT_THAT(Notes(), IsEmpty()) << "the page's tables stay off";
}

// The figure's sequence sets a clip and paints nothing, so ink must come from the table. The table
// fails after that clip has been met, and its text has to be visible all the same.
TEST_F(TableLayoutTest, ATableThatFailsLateIsNotHiddenByTheClipOfAFigure) {
  Reflow({Marked(2, "100 100 40 40 re W n") + Sequences({"a", "b " + std::string(31, 'x')}),
          {{"Figure", {2}, {}, Layout("/BBox [100 100 140 140]")},
           Table({Row({Cell(1)}), Row({Cell(0)})}, Layout("/BBox [50 680 450 710]"))}});
  // Makes sure that the table took the late failure; otherwise the ink would prove nothing about
  // it.
  ASSERT_THAT(Notes(), ElementsAre("Reflow error:  Cannot Resolve Top Of Cell"));
  EXPECT_TRUE(InkBounds(Draw(page())).HasArea());
}

TEST_F(TableLayoutTest, ACellThatHoldsItselfEndsTheParse) {
  PdfBuilder pdf;
  // The reference is reserved first because the object has to name itself among its own kids. With
  // two such kids, the number of visits would double at each level.
  const PdfBuilder::Ref loop = pdf.Reserve();
  pdf.Set(loop, "<< /S /Span /K [" + loop + " " + loop + "] >>");
  // The failed table falls back to a figure, which needs a /BBox, and this one has none. The alert
  // therefore tells of the table, and the refusal of the box.
  EXPECT_EQ(Refusal({Plain(0, "a"), {Table({Row({{"TD", {0}, {}, "", loop}})})}}, pdf), "No BBox");
  EXPECT_THAT(Notes(), Contains("Reflow error:  General Table Error"));
}

}  // namespace
