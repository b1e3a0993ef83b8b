/*
 * Checks how tagged lists become RTF lists, and when a label stays in the text instead. Item, List
 * and With build the tags, Rtf exports what pdf_ has gathered, and the tests compare the list
 * definitions, the \ls and \ilvl of the paragraphs and the visible text. ListsRead draws a larger
 * document at set positions, records its items in shown_, and compares them with what LibreOffice
 * and AbiWord draw from the RTF.
 */
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <tuple>

#include "sdk/trelli.h"
#include "tests/export/support/drawn_lists.h"
#include "tests/export/support/export_test.h"
#include "tests/support/abiword.h"
#include "tests/support/office.h"

namespace {

class Lists : public ExportTest {
 protected:
  Element Item(std::string_view label, std::string_view text) {
    return Group("LI", {pdf_.Line("Lbl", std::string(label) + " "), pdf_.Inline("LBody", text)});
  }

  static Element List(std::string_view numbering, Elements items) {
    // An empty numbering leaves the attribute out altogether, so that only the labels can tell how
    // the list counts.
    return Group("L", std::move(items),
                 numbering.empty() ? "" : Attributes("List", "/ListNumbering /" + std::string(numbering)));
  }

  /// `item` with `more` at its end.
  static Element With(Element item, Element more) {
    item.kids.push_back(std::move(more));
    return item;
  }

  std::string Rtf(const Elements& elements) { return Export(pdf_.Tagged(elements)); }

  TaggedPdf pdf_;
};

TEST_F(Lists, ShowsEachLabelEitherByNumberingOrAsText) {
  constexpr const char* kNoNumbers = R"(\levelnfc255\levelnfcn255\levelfollow2{\leveltext\'00;}{\levelnumbers;})";
  struct Case {
    const char* numbering;
    const char* first;
    const char* second;
    const char* definition;
    bool inText;  ///< Whether the labels stay in the text, and the items out of the list.
  };
  // In \leveltext the first byte is the length and \'00 stands for the number of level 0, so
  // \'02\'00. shows a number and a point. The labels matter as well as the attribute: ix. starts
  // LowerRoman at 9, while 1. before 3., or before 2 without its point, cannot come from counting
  // and stays text. 99999999999 does not fit in 32 bits. Square with # gets a bullet level, yet
  // keeps its labels in the text.
  const Case cases[] = {
      {"", "1.", "2.", R"(\levelstartat1\levelold0\levelnfc0\levelnfcn0\levelfollow0{\leveltext\'02\'00.;})", false},
      {"Decimal", "4.", "5.", R"(\levelstartat4\levelold0\levelnfc0)", false},
      {"Decimal", "1", "2", R"({\leveltext\'01\'00;})", false},
      {"LowerRoman", "ix.", "x.", R"(\levelstartat9\levelold0\levelnfc2)", false},
      {"UpperRoman", "I.", "II.", R"(\levelnfc1\levelnfcn1\levelfollow0{\leveltext\'02\'00.;})", false},
      {"Disc", "o", "o", R"(\levelnfc23\levelnfcn23\levelfollow0{\leveltext\'01\'95 ?;})", false},
      {"Decimal", "1.", "3.", kNoNumbers, true},
      {"Decimal", "1.", "2", kNoNumbers, true},
      {"Decimal", "2.1", "2.2", kNoNumbers, true},
      {"Decimal", "(1)", "(2)", kNoNumbers, true},
      {"Decimal", "99999999999.", "100000000000.", kNoNumbers, true},
      {"LowerAlpha", "a.", "b.", kNoNumbers, true},
      {"UpperAlpha", "A.", "B.", kNoNumbers, true},
      {"", "a.", "b.", kNoNumbers, true},
      {"", "-", "-", kNoNumbers, true},
      {"Square", "#", "#", R"(\levelnfc23)", true},
  };
  for (const auto& [numbering, first, second, definition, inText] : cases) {
    SCOPED_TRACE(testing::Message() << numbering << " " << first << " " << second);
    pdf_ = TaggedPdf();
    const std::string rtf = Rtf({List(numbering, {Item(first, "one"), Item(second, "two")})});
    const RtfDocument read(rtf);
    EXPECT_THAT(rtf, HasSubstr(definition));
    if (inText) {
      EXPECT_THAT(read.Texts(), ElementsAre(std::string(first) + " one", std::string(second) + " two"));
      // With \ls at 0 the item is outside the list; inside it, a reader would show a second label
      // beside the spelled one.
      EXPECT_EQ(read.RunOf("two")["ls"], 0);
    } else {
      EXPECT_THAT(read.Texts(), ElementsAre("one", "two"));
      EXPECT_EQ(read.RunOf("two")["ls"], 1);
    }
  }
}

TEST_F(Lists, GivesEachTopLevelListItsOwnOverrideAndEndsIt) {
  const std::string rtf =
      Rtf({List("Disc", {Item("o", "one")}), pdf_.Line("P", "between"), List("", {Item("1.", "two")})});
  const RtfDocument read(rtf);
  EXPECT_EQ(CountOf(rtf, "{\\listoverride\\listid"), 2);
  EXPECT_EQ(read.RunOf("one")["ls"], 1);
  EXPECT_EQ(read.RunOf("between")["ls"], 0);
  EXPECT_EQ(read.RunOf("two")["ls"], 2);
}

TEST_F(Lists, KeepsNestedItemsAtTheirLevels) {
  Element first = Item("1.", "first");
  Element inner = Item("1.", "inner");
  // Built from the inside out, since With returns a changed copy: a kid added later would not
  // reach an element already placed in its parent.
  inner = With(inner, List("Decimal", {Item("1.", "deepest")}));
  first = With(first, List("Decimal", {inner, Item("2.", "inner again")}));
  Element second = Item("2.", "second");
  second = With(second, List("Decimal", {Item("1.", "shared")}));
  const std::string rtf = Rtf({List("Decimal", {first, second})});

  std::vector<std::pair<std::string, int>> levels;
  for (const RtfParagraph& paragraph : RtfDocument(rtf).paragraphs) {
    if (!paragraph.Text().empty() && paragraph.runs.front()["ls"] == 1) {
      levels.emplace_back(paragraph.Text(), paragraph.runs.front()["ilvl"]);
    }
  }
  using testing::Pair;
  EXPECT_THAT(levels, ElementsAre(Pair("first", 0), Pair("inner", 1), Pair("deepest", 2), Pair("inner again", 1),
                                  Pair("second", 0), Pair("shared", 1)));
  // Four lists but three levels: the list with shared uses the same level as the one with inner.
  EXPECT_EQ(CountOf(rtf, "{\\listlevel"), 3);
  EXPECT_THAT(rtf, HasSubstr(R"(\'02\'02.;})")) << "A level shows its own number.";
  EXPECT_THAT(rtf.substr(rtf.find("first")), Not(HasSubstr("\\pard\\par\\"))) << "An item ends only once.";
}

TEST_F(Lists, KeepsTheLabelsOfANestedListThatItsLevelWouldMiscount) {
  Element first = Item("a.", "first");
  first = With(first, List("Decimal", {Item("1.", "counted")}));
  Element second = Item("b.", "second");
  second = With(second, List("Decimal", {Item("1.", "spelled")}));
  // The labels a. and b. stay text, so the list does not count these items. Nothing then restarts
  // the level below them, and the second nested list would go on with 2 where the document says 1.
  // That label is therefore spelled out.
  EXPECT_THAT(RtfDocument(Rtf({List("", {first, second})})).Texts(),
              ElementsAre("a. first", "counted", "b. second", "1. spelled"));
}

TEST_F(Lists, StopsAtTheEighthLevel) {
  Elements items;
  for (int depth = 0; depth < 11; ++depth) items.push_back(Item("o", "depth " + std::to_string(depth)));
  Element list = List("Disc", {items.back()});
  // The innermost list is made first, and each step wraps it in the item one level further out.
  for (auto item = items.rbegin() + 1; item != items.rend(); ++item) list = List("Disc", {With(*item, list)});
  const std::string rtf = Rtf({list});
  EXPECT_EQ(CountOf(rtf, "{\\listlevel"), 9);
  // Depth 10 is held at the last of the nine levels, 8, as nothing defines a deeper one.
  EXPECT_EQ(RtfDocument(rtf).RunOf("depth 10")["ilvl"], 8);
}

TEST_F(Lists, DeclaresOneListHoweverManyAreNestedInIt) {
  pdf_.Font("/F1 1");
  Elements items;
  for (int i = 0; i < 260; ++i) items.push_back(Group("LI", {List("Circle", {pdf_.Inline("LI", "x")})}));
  const std::string rtf = Rtf({List("Disc", items)});
  // The backslash that ends the pattern keeps \listlevel and \listoverride from being counted.
  EXPECT_EQ(CountOf(rtf, "{\\list\\"), 1);
  EXPECT_EQ(CountOf(rtf, "{\\listlevel"), 2);
}

TEST_F(Lists, SelectsTheItemAfterOneOfSeveralParagraphs) {
  for (const bool retained : {false, true}) {
    if (retained) KeepPageLayout();
    pdf_ = TaggedPdf();
    const Element first =
        Group("LI", {pdf_.Line("Lbl", "1. "), Group("LBody", {pdf_.Inline("P", "one"), pdf_.Line("P", "more")})});
    const RtfDocument read(Rtf({List("Decimal", {first, Item("2.", "two")})}));
    EXPECT_THAT(read.Texts(), ElementsAre("one", "more", "two"));
    EXPECT_EQ(read.RunOf("one")["ls"], 1);
    // The second paragraph of an item must not show a label again, so it leaves the list, and the
    // item after it has to select the list anew.
    EXPECT_EQ(read.RunOf("more")["ls"], 0);
    EXPECT_EQ(read.RunOf("two")["ls"], 1);
    if (retained) {
      // 1440 twips are 72 points. The second item is two lines below the first, and 800 twips make
      // 20 points a line.
      EXPECT_NEAR(read.RunOf("one")["posx"], 1440, 20);
      EXPECT_NEAR(read.RunOf("two")["posy"] - read.RunOf("one")["posy"], 800, 20);
    }
  }
}

TEST_F(Lists, JoinsAnItemThatOnlyContinuesTheOneBefore) {
  // The middle item has no label, so its text goes on in the paragraph before.
  const Element list = List("Disc", {Item("o", "cut "), Group("LI", {pdf_.Line("LBody", "off")}), Item("o", "next")});
  EXPECT_THAT(RtfDocument(Rtf({list})).Texts(), ElementsAre("cut off", "next"));
}

TEST_F(Lists, WritesItemsOutsideAListAsParagraphs) {
  const std::string rtf = Rtf({pdf_.Line("P", "before"), Item("1.", "one"), Item("2.", "two"), pdf_.Line("P", "after"),
                               List("Disc", {Item("o", "listed")})});
  const RtfDocument read(rtf);
  EXPECT_THAT(read.Texts(), ElementsAre("before", "1. one", "2. two", "after", "listed"));
  EXPECT_EQ(read.RunOf("two")["ls"], 0);
  // The only tagged list gets override 2, so the loose items before it use up a number although
  // they are written as plain paragraphs.
  EXPECT_EQ(read.RunOf("listed")["ls"], 2);
}

TEST_F(Lists, KeepsTheTabsOfTheTextAfterAList) {
  // Each node gives this same text, whatever was drawn. The tab is dropped in the item but kept in
  // the paragraph behind it, so the dropping has to end with the list.
  ReplaceEntry<TrelliNodeGetText>([](TrelliNode) { return KSTextFromPDText("left\tright"); });
  EXPECT_THAT(RtfDocument(Rtf({List("Disc", {Item("o", "item")}), pdf_.Line("P", "after")})).Texts(),
              ElementsAre("leftright", "left\tright"));
}

TEST_F(Lists, StaysInsideItsCell) {
  KeepPageLayout();
  const Element cell = Group("TD", {List("", {Item("a.", "one"), Item("b.", "two")})});
  const RtfRun run = RtfDocument(Rtf({Group("Table", {Group("TR", {cell})})})).RunOf("two");
  EXPECT_EQ(run["intbl"], 1);
  // Even with the page's layout kept, the item has no frame of its own inside a cell.
  EXPECT_EQ(run["absw"], 0);
}

/// A list nested three deep, lists that count in other ways, and one that only its labels tell, drawn as a writer
/// indents them. `indent` states the indent of a body in points, as the tags give it.
class ListsRead : public Lists {
 protected:
  Element At(int depth, const std::string& label, const std::string& text) {
    constexpr double kMargin = 72;
    constexpr double kStep = 24;
    const double x = kMargin + kStep * depth;
    // Records the first word only. Calls have to come in reading order, because items are recorded
    // and moved down the page in the order of the calls.
    shown_.push_back({label, text.substr(0, text.find(' ')), depth});
    baseline_ -= 20;
    // At depth 2 the label is at 72 + 48 = 120 and the body at 144, so the indent, counted from
    // the margin, is 72 points.
    return Group("LI", {pdf_.At(x, baseline_, "Lbl", label + " "),
                        pdf_.At(x + kStep, baseline_, "LBody", text, indent_(x + kStep - kMargin))});
  }

  Elements Document() {
    Element one = At(0, "1.", "one thing");
    // The items are drawn in reading order first and nested afterwards, since each call of At
    // lowers the baseline.
    const Element apple = At(1, "a.", "apple tree");
    Element berry = At(1, "b.", "berry bush");
    const Element ivy = At(2, "i.", "ivy leaf");
    const Element ink = At(2, "ii.", "ink spot");
    const Element cherry = At(1, "c.", "cherry pit");
    const Element two = At(0, "2.", "two things");
    baseline_ -= 20;
    const Element north = At(0, "I.", "north part");
    const Element south = At(0, "II.", "south part");
    baseline_ -= 20;
    const Element alpha = At(0, "A.", "alpha mark");
    Element beta = At(0, "B.", "beta mark");
    const Element dot = At(1, "-", "dotted line");
    // berry has to be complete before it is copied into the list of one.
    berry = With(berry, List("LowerRoman", {ivy, ink}));
    one = With(one, List("LowerAlpha", {apple, berry, cherry}));
    beta = With(beta, List("", {dot}));
    return {List("Decimal", {one, two}), List("UpperRoman", {north, south}), List("", {alpha, beta})};
  }

  std::function<std::string(double)> indent_ = [](double) { return std::string(); };
  std::vector<ShownItem> shown_;
  double baseline_ = 740;
};

TEST_F(ListsRead, BothReadersShowEachLabelOnceAndNestedItemsFurtherIn) {
  struct Case {
    const char* name;
    std::function<std::string(double)> indent;
  };
  const auto stated = [](double unit) {
    // unit is a number of points. With 50 it makes 1000 twips, and an indent of 24 points is
    // stated as 0.48.
    return [unit](double points) { return Attributes("Layout", "/StartIndent " + std::to_string(points / unit)); };
  };
  const Case cases[] = {
      {"no indents", [](double) { return std::string(); }},
      {"indents in points", stated(1)},
      {"indents in thousands of twips", stated(50)},
  };
  for (const auto& [name, indent] : cases) {
    SCOPED_TRACE(name);
    pdf_ = TaggedPdf();
    // Document appends to shown_ and goes on from baseline_, so both start over; otherwise the
    // items of the case before would be expected again.
    shown_.clear();
    baseline_ = 740;
    indent_ = indent;
    const std::string rtf = folder().Write(std::string(name) + ".rtf", Rtf(Document()));
    {
      SCOPED_TRACE("LibreOffice");
      ExpectListDrawn(OfficeConvert(folder(), rtf, "pdf"), shown_);
    }
    {
      SCOPED_TRACE("AbiWord");
      ExpectListDrawn(AbiWordConvert(folder(), rtf, "pdf"), shown_);
    }
  }
}

TEST_F(Lists, BeginsAListOnItsOwnPage) {
  const Element before = pdf_.Line("P", "before");
  pdf_.NewPage();
  // Only the list's item begins a page: the paragraph after it is on the same page and must not
  // begin another.
  EXPECT_EQ(CountOf(Rtf({before, List("Disc", {Item("o", "one")}), pdf_.Line("P", "after")}), "\\pagebb"), 1);
}

}  // namespace
