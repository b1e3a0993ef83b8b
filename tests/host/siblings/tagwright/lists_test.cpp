/*
 * Draws small PDFs from text and shapes at fixed coordinates, has them tagged, and compares the
 * structure tree that results with strings that spell it out. Tag does the whole round from page
 * content to one outline for each top-level block, and it leaves the tagged document in the
 * fixture, where Numberings and the attribute checks read it afterwards. Another call of Tag
 * points the fixture at another document, so whatever concerns one document has to be checked
 * before the next is tagged. The reading of single labels is tested by itself, without a PDF.
 */
#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

#include "host/runtime/atoms.h"
#include "host/siblings/tagwright/list_labels.h"
#include "sdk/tectra.h"
#include "tests/host/siblings/structure_test.h"

namespace host {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

/// A label and its text, drawn apart as a tab parts them.
std::string Item(double x, double y, const std::string& label, const std::string& text) {
  // The strings hold no blank between label and text, yet the outlines expect one, as in "Lbl(1.
  // )": it comes from the gap alone. The 18 points also fix where an item's text begins, so a
  // label at 72 has its text at 90, and that is where nested labels and further lines are drawn
  // below.
  return ShownText(x, y, label) + ShownText(x + 18, y, text);
}

// Shares the tagging round among the tests that need a whole document. Expected outlines nest as
// the tree does: a list within an item appears inside that item's LBody.
class ListsTest : public StructureTest {
 protected:
  /// The document's blocks once it is tagged, each as an outline.
  std::vector<std::string> Tag(const std::vector<std::string>& pages, const std::string& entries = "") {
    // The same entries go to each page, which is how some tests give their pages a font with an
    // encoding of its own.
    PdfBuilder pdf;
    for (const std::string& page : pages) pdf.AddPage(page, entries);
    document_ = &OpenPdf(pdf);
    const TectraOptions options{.flags = kTectraFlagsDocument};
    // An EXPECT and not an ASSERT, since gtest's fatal assertions work only in functions that
    // return void. After a failure the outlines are still gathered, so the comparison in the test
    // reports as well.
    EXPECT_TRUE(TectraTagDocument(document_->Handle(), &options));
    std::vector<std::string> outlines;
    for (TrelliNode block : BlocksOf(*document_)) outlines.push_back(Outline(block));
    return outlines;
  }

  /// The ListNumbering of each list of the document, in order.
  std::vector<std::string> Numberings() {
    // Walks the tree depth first and notes a list before it goes into its kids, so an outer list's
    // numbering comes before those of the lists nested in it.
    std::vector<std::string> numberings;
    // The lambda takes itself as an argument because it has no name to call within its own body.
    // The written return type is needed too: a deduced one would not be known yet at the recursive
    // call.
    const auto visit = [&](const auto& self, TrelliNode node) -> void {
      if (TrelliNodeGetType(node) == Atom("L"))
        numberings.emplace_back(AttributeOf(node, "ListNumbering", "List").AsName());
      // Goes down through nodes of whatever type, as nested lists stand beneath LI and LBody and
      // not directly beneath the outer L.
      for (TrelliNode kid : KidsOf(node)) self(self, kid);
    };
    visit(visit, RootOf(*document_));
    return numberings;
  }

  // Null until Tag has run, and Numberings dereferences it without a check, so Tag has to come
  // first in each test.
  Document* document_ = nullptr;
};

TEST(ListLabels, ReadTheWaysThatItemsAreCounted) {
  // An empty optional means that the token cannot be read in that way of counting. More than one
  // may be set, as a lone letter can be both a letter and a numeral.
  struct Case {
    std::u16string token;
    std::optional<int32_t> decimal;
    std::optional<int32_t> alpha;
    std::optional<int32_t> roman;
  };
  // "(c)" is the third letter and also the numeral 100, and "i)" is the ninth letter and also 1,
  // so both readings are kept. "b." is no numeral and "iv." is no single letter, so each has one
  // reading.
  const Case cases[] = {
      {u"1.", 1, {}, {}},   {u"12)", 12, {}, {}}, {u"(3)", 3, {}, {}},   {u"b.", {}, 2, {}},
      {u"(c)", {}, 3, 100}, {u"iv.", {}, {}, 4},  {u"XII.", {}, {}, 12}, {u"i)", {}, 9, 1},
  };
  for (const auto& [token, decimal, alpha, roman] : cases) {
    const std::optional<tagwright::Label> label = tagwright::ReadLabel(token);
    // Ends the test where no label is read, because the lines below dereference it. The token's
    // length stands in for its text in the message, as a char stream has no way to print UTF-16
    // strings.
    ASSERT_TRUE(label) << token.size();
    EXPECT_EQ(label->decimal, decimal);
    EXPECT_EQ(label->alpha, alpha);
    EXPECT_EQ(label->roman, roman);
  }
  // Years, amounts, words and abbreviations; a numeral as it is never written; the end of a reference's number, or of
  // an interval, that a line breaks.
  for (const std::u16string token :
       {u"2024", u"1994.", u"1.5", u"mix.", u"e.g.", u"(a.", u"iiii.", u"No.", u"ab)", u"1]", u"[2]"})
    EXPECT_FALSE(tagwright::ReadLabel(token)) << token.size();
  EXPECT_EQ(tagwright::ReadLabel(u"\u2022")->bullet, u'\u2022');
  // Both count 1, but a dot closes the one and a parenthesis the other, so they cannot belong to
  // one list.
  EXPECT_FALSE(tagwright::ReadLabel(u"1.")->SharesFormWith(*tagwright::ReadLabel(u"1)")));
  // A lone "i" can be read as a letter as well as a numeral, which lets it share a form with "a.".
  EXPECT_TRUE(tagwright::ReadLabel(u"i.")->SharesFormWith(*tagwright::ReadLabel(u"a.")));
}

TEST_F(ListsTest, NestsTheItemsOfAListAsThePageSetsThemIn) {
  // Each deeper label stands 18 points further right, at 72, 90 and 108, just where the text of
  // the item around it begins. After the numerals "c." returns to 90 and "2." to 72, so both inner
  // lists have to be closed and the outer ones taken up again.
  const std::string page = ShownText(72, 720, "Before the list.") + Item(72, 700, "1.", "one") +
                           Item(90, 686, "a.", "apple") + Item(90, 672, "b.", "berry") + Item(108, 658, "i.", "ivy") +
                           Item(108, 644, "ii.", "ink") + Item(90, 630, "c.", "cherry") + Item(72, 616, "2.", "two") +
                           ShownText(72, 590, "After it.");
  EXPECT_THAT(
      Tag({page}),
      ElementsAre("P(Before the list.)",
                  "L(LI(Lbl(1. )LBody(oneL(LI(Lbl(a. )LBody(apple))LI(Lbl(b. )LBody(berryL(LI(Lbl(i. )LBody(ivy))"
                  "LI(Lbl(ii. )LBody(ink)))))LI(Lbl(c. )LBody(cherry)))))LI(Lbl(2. )LBody(two)))",
                  "P(After it.)"));
  // Outermost first, as Numberings walks the tree. "c." does not disturb the letters, though by
  // itself it could also be the numeral 100, and "i." begins numerals here since "ii." follows it.
  EXPECT_THAT(Numberings(), ElementsAre("Decimal", "LowerAlpha", "LowerRoman"));
}

TEST_F(ListsTest, HangsTheFurtherLinesOfAnItemAtItsTextAndPartsItemsThatRunTogether) {
  // Lines as long as the measure, so that only the labels part them.
  const std::string words = "vudu beke nuvidave gutate nipa vido beteki teto sitadesa leta vadipuvo relubutu";
  const std::string more = "and then some more";
  // Bullets in one text object; each further line where the text after the bullet and its blank begins.
  const std::string bullets = "BT /F1 10 Tf 72 700 Td (\\225 " + words + ") Tj 6.28 -12 Td (" + more +
                              ") Tj -6.28 -12 Td (\\225 " + words + ") Tj 6.28 -12 Td (" + more + ") Tj ET\n";
  // A different mark at the same edge: the stars have to form a list of their own and not go on
  // with the bullets.
  const std::string stars = ShownText(72, 640, "* " + words) + ShownText(72, 628, "* " + words);
  // A further line joins its item's text after a blank, while the next label opens a new item
  // although the line before it is full.
  EXPECT_THAT(Tag({bullets + stars},
                  "/Resources << /Font << /F1 << /Subtype /Type1 /BaseFont /Helvetica "
                  "/Encoding /WinAnsiEncoding >> >> >>"),
              ElementsAre("L(LI(Lbl(\u2022 )LBody(" + words + " " + more + "))LI(Lbl(\u2022 )LBody(" + words + " " +
                              more + ")))",
                          "L(LI(Lbl(* )LBody(" + words + "))LI(Lbl(* )LBody(" + words + ")))"));
  // The list marked with stars still takes its place in the result, with an empty name for its
  // numbering.
  EXPECT_THAT(Numberings(), ElementsAre("Disc", ""));
}

TEST_F(ListsTest, GoesOnWithTheListThatEndsThePageBefore) {
  // Stands below the item on the second and the third page, so that on the second page text comes
  // between "5." and the end of the page.
  const std::string foot = ShownText(72, 600, "Text after the list.");
  // "5." at the head of the second page follows "4." at the foot of the first, and the two pages
  // share one list. Before "6." the foot text has already ended that list, and a single numbered
  // line makes no list by itself, so it stays a paragraph.
  EXPECT_THAT(Tag({ShownText(72, 720, "Before.") + Item(72, 700, "3.", "three") + Item(72, 686, "4.", "four"),
                   Item(72, 700, "5.", "five") + foot, Item(72, 700, "6.", "six") + foot}),
              ElementsAre("P(Before.)", "L(LI(Lbl(3. )LBody(three))LI(Lbl(4. )LBody(four))LI(Lbl(5. )LBody(five)))",
                          "P(Text after the list.)", "P(6. six)", "P(Text after the list.)"));
}

TEST_F(ListsTest, TakesTheRestOfAnItemThatAPageBreakSplitsBackIntoIt) {
  // A line as long as the measure, which ends within its sentence.
  const std::string words = "vudu beke nuvidave gutate nipa vido beteki teto sitadesa leta vadipuvo relubutu over";
  // The paragraph's line shows how wide the measure is. Both it and the first item end with a full
  // stop, so that only the second item is left open at the foot of the page.
  const std::string first = ShownText(72, 720, words + " gutate.") + Item(72, 700, "1.", "one.");
  const std::string foot = ShownText(72, 600, "Text after the list.");
  // The second page begins at 90, where the item's text stood on the first page, and in lower
  // case. Both are needed for the line to go back into the item, after which "3." carries the list
  // on.
  EXPECT_THAT(Tag({first + Item(72, 686, "2.", words),
                   ShownText(90, 700, "onto the next page.") + Item(72, 686, "3.", "three.") + foot}),
              ElementsAre("P(" + words + " gutate.)",
                          "L(LI(Lbl(1. )LBody(one.))LI(Lbl(2. )LBody(" + words +
                              " onto the next page.))LI(Lbl(3. )LBody(three.)))",
                          "P(Text after the list.)"));
  // Where the item's text stands from its list's labels, and where its label stands from its text.
  const std::vector<TrelliNode> items = KidsOf(BlocksOf(*document_).at(1));
  const TrelliNode body = KidsOf(items.at(1)).at(1);
  // The text begins at 90 and the labels at 72, which gives 18. The first line's indent of -18
  // takes it back from the text to the label. These are read before the loop below has another
  // document tagged.
  EXPECT_EQ(AttributeOf(body, "StartIndent", "Layout").AsNumber(), 18);
  EXPECT_EQ(AttributeOf(body, "TextIndent", "Layout").AsNumber(), -18);
  // Text at the top of the page that stands elsewhere, or begins a sentence, is none of the item's.
  for (const std::string& rest : {ShownText(72, 700, "onto the next page."), ShownText(90, 700, "Onto the next.")}) {
    const std::vector<std::string> blocks = Tag({first + Item(72, 686, "2.", words), rest + foot});
    EXPECT_THAT(blocks, testing::Contains(testing::StartsWith("P(")));
    // The opening paragraph, the list, the text in question and the foot. Had the item taken the
    // text in, there would be three.
    EXPECT_EQ(blocks.size(), 4U);
  }
}

TEST_F(ListsTest, KeepsTheItemsOfEachColumnApart) {
  // A list at the foot of the left column, and one at the head of the right column, which stands further right.
  std::string page = ShownText(150, 730, "A title that runs across both of the columns", "/F2 16");
  for (int line = 0; line < 5; ++line) {
    const std::string words =
        " column holds line " + std::to_string(line) + " of its running text" + (line == 4 ? ":" : "");
    // The right column's text begins 24 points lower, which leaves room for its list at 700 and
    // 688. It then ends at 640 and 628, the very baselines of the left column's list, so reading
    // straight across the page would mix items with running text.
    page += ShownText(72, 700 - 12.0 * line, "One" + words) + ShownText(320, 676 - 12.0 * line, "Two" + words);
  }
  // The numbers run on from 2 to 3 across the columns, so counting alone would join the lists. Two
  // lists are expected all the same.
  page += ShownText(72, 640, "1. one") + ShownText(72, 628, "2. two") + ShownText(320, 700, "3. three") +
          ShownText(320, 688, "4. four") + ShownText(72, 60, "Foot");
  const std::vector<std::string> blocks = Tag({page});
  EXPECT_THAT(blocks, testing::Contains("L(LI(Lbl(1. )LBody(one))LI(Lbl(2. )LBody(two)))"));
  EXPECT_THAT(blocks, testing::Contains("L(LI(Lbl(3. )LBody(three))LI(Lbl(4. )LBody(four)))"));
}

TEST_F(ListsTest, FindsListsWhoseLabelsAParenthesisClosesOrEncloses) {
  const struct {
    std::string first;
    std::string second;
    const char* numbering;
  } cases[] = {{"1)", "2)", "Decimal"}, {"a)", "b)", "LowerAlpha"}, {"(i)", "(ii)", "LowerRoman"}};
  // As a PDF string holds them.
  const auto escaped = [](const std::string& label) {
    // An unmatched parenthesis would end or upset a PDF string, so "1)" is written as "1\)". A
    // pair such as "(i)" is balanced and may stand as it is. The label is taken to end in its
    // parenthesis, since the last character is what gets replaced.
    return label.front() == '(' ? label : label.substr(0, label.size() - 1) + "\\)";
  };
  for (const auto& [first, second, numbering] : cases) {
    SCOPED_TRACE(first);
    EXPECT_THAT(Tag({ShownText(72, 720, "Before the list.") + Item(72, 700, escaped(first), "one") +
                     Item(72, 686, escaped(second), "two") + ShownText(72, 660, "After it.")}),
                ElementsAre("P(Before the list.)",
                            std::string("L(LI(Lbl(") + first + " )LBody(one))LI(Lbl(" + second + " )LBody(two)))",
                            "P(After it.)"));
    // Has to stay inside the loop, as it reads the document that this round's Tag left behind.
    EXPECT_THAT(Numberings(), ElementsAre(numbering));
  }
}

TEST_F(ListsTest, PartsTheLastItemOfANestedListThatFillsItsLineFromTheNextItemOutside) {
  // The nested item's line reaches the measure and ends within its sentence, as the running text's lines do.
  const std::string words = "vudu beke nuvidave gutate nipa vido beteki teto sitadesa leta vadipuvo relubutu";
  // The opening line has one word more than the nested item's, because that item's text begins 36
  // points further right, at 108 instead of 72. Both lines thus end near the same right edge.
  const std::string page = ShownText(72, 740, words + " nuvida") + ShownText(72, 728, "and so on to its end.") +
                           Item(72, 700, "1.", "one") + Item(90, 686, "\\225", words) + Item(72, 672, "2.", "two") +
                           ShownText(72, 640, "After it.");
  // "2." has to open an item of the outer list. Taken as the next line of an unfinished sentence,
  // it would end up in the text of the nested bullet.
  EXPECT_THAT(
      Tag({page},
          "/Resources << /Font << /F1 << /Subtype /Type1 /BaseFont /Helvetica "
          "/Encoding /WinAnsiEncoding >> >> >>"),
      testing::Contains("L(LI(Lbl(1. )LBody(oneL(LI(Lbl(\u2022 )LBody(" + words + ")))))LI(Lbl(2. )LBody(two)))"));
}

TEST_F(ListsTest, ReadsTheShapesDrawnBeforeItemsAsTheirBullets) {
  // A disc, a ring and a small square, each before the first line of an item, three levels deep.
  const auto disc = [](double x, double y, const char* paint) {
    const std::string around = " " + std::to_string(x) + " " + std::to_string(y);
    return "q " + std::to_string(x - 2.5) + " " + std::to_string(y) + " m " + std::to_string(x - 2.5) + " " +
           std::to_string(y + 1.4) + " " + std::to_string(x - 1.4) + " " + std::to_string(y + 2.5) + around + " c " +
           std::to_string(x + 1.4) + " " + std::to_string(y + 2.5) + " " + std::to_string(x + 2.5) + " " +
           std::to_string(y + 1.4) + " " + std::to_string(x + 2.5) + " " + std::to_string(y) + " c " +
           std::to_string(x + 2.5) + " " + std::to_string(y - 1.4) + " " + std::to_string(x + 1.4) + " " +
           std::to_string(y - 2.5) + " " + std::to_string(x) + " " + std::to_string(y - 2.5) + " c " +
           std::to_string(x - 1.4) + " " + std::to_string(y - 2.5) + " " + std::to_string(x - 2.5) + " " +
           std::to_string(y - 1.4) + " " + std::to_string(x - 2.5) + " " + std::to_string(y) + " c h " + paint + " Q\n";
  };
  const auto square = [](double x, double y) {
    // The re operator takes the lower left corner and then width and height, so going back by 2
    // centres the square of 4 points on the position given.
    return "q " + std::to_string(x - 2) + " " + std::to_string(y - 2) + " 4 4 re f Q\n";
  };
  std::string page = ShownText(72, 720, "Before the lists.");
  const struct {
    double x;
    const char* text;
    int level;
  } items[] = {{0, "gauges", 0}, {0, "maps", 0},     {18, "posted", 1}, {18, "kept", 1},
               {36, "bound", 2}, {36, "shelved", 2}, {0, "walks", 0}};
  double y = 700;
  for (const auto& [indent, text, level] : items) {
    const double x = 80 + indent;
    // The shape's centre lies 4 points above the baseline, beside the letters, and 10 points
    // before the text. With each level 18 points further in, the bullets stand at 80, 98 and 116
    // and the texts at 90, 108 and 126.
    page += (level == 0   ? disc(x, y + 4, "f")
             : level == 1 ? disc(x, y + 4, "S")
                          : square(x, y + 4)) +
            ShownText(x + 10, y, text);
    y -= 14;
  }
  page += ShownText(72, y - 20, "After the lists.");
  EXPECT_THAT(
      Tag({page}),
      ElementsAre("P(Before the lists.)",
                  "L(LI(Lbl(Span(Figure(#)))LBody(gauges))LI(Lbl(Span(Figure(#)))LBody(mapsL(LI(Lbl(Span(Figure(#)))"
                  "LBody(posted))"
                  "LI(Lbl(Span(Figure(#)))LBody(keptL(LI(Lbl(Span(Figure(#)))LBody(bound))LI(Lbl(Span(Figure(#)))"
                  "LBody(shelved))))))))LI(Lbl(Span(Figure(#)))LBody(walks)))",
                  "P(After the lists.)"));
  // A filled shape, a stroked one and a square each give a numbering of their own, one for each of
  // the three levels.
  EXPECT_THAT(Numberings(), ElementsAre("Disc", "Circle", "Square"));
}

TEST_F(ListsTest, KeepsWhatStandsAtTheTextOfAnItemWithinIt) {
  // A block of code between two items, set in as far as their text.
  const std::string page = ShownText(72, 720, "Build it in three steps.") + Item(72, 700, "1.", "Fetch the source:") +
                           ShownText(90, 684, "git clone example", "/F5 10") +
                           ShownText(90, 672, "cd example", "/F5 10") + Item(72, 652, "2.", "Configure it.") +
                           Item(72, 638, "3.", "Build it.") + ShownText(72, 610, "Then run it.");
  EXPECT_THAT(Tag({page}), ElementsAre("P(Build it in three steps.)",
                                       "L(LI(Lbl(1. )LBody(Fetch the source:P(git clone example)P(cd example)))"
                                       "LI(Lbl(2. )LBody(Configure it.))LI(Lbl(3. )LBody(Build it.)))",
                                       "P(Then run it.)"));
  // A figure between the items ends the list before it.
  const std::string figure = "q 0.2 0.4 0.8 rg 90 560 120 80 re f Q\n";
  // Tag gives outlines of top-level blocks, so one that begins with "Figure(" shows that the
  // figure stands outside any list. Inside an item it would be buried in an outline that begins
  // with "L(".
  EXPECT_THAT(Tag({ShownText(72, 720, "Build it in two steps.") + Item(72, 700, "1.", "Fetch the source.") +
                   Item(72, 686, "2.", "Look at the picture:") + figure + Item(72, 540, "3.", "Build it.") +
                   Item(72, 526, "4.", "Run it.")}),
              testing::Contains(testing::StartsWith("Figure(")));
}

TEST_F(ListsTest, KeepsTheRestOfAnItemThatGoesOnInTheNextColumnWithin) {
  const std::string words = "vudu beke nuvidave gutate nipa vido";
  std::string page = ShownText(150, 730, "A title that runs across both of the columns", "/F2 16");
  for (int line = 0; line < 4; ++line)
    page += ShownText(72, 700 - 12.0 * line, "The left column holds line " + std::to_string(line) + " of its text.");
  // The second item already has a further line at 90 and ends without a full stop at the foot of
  // the left column, so its text is still open there.
  page += Item(72, 640, "1.", "one thing.") + Item(72, 626, "2.", words) + ShownText(90, 614, words);
  // The item goes on at the top of the right column, and the list after it.
  page += ShownText(338, 700, "and the end of the second.") + Item(320, 686, "3.", "three things.") +
          Item(320, 672, "4.", "four things.") + ShownText(320, 640, "The right column holds the rest of the text.") +
          ShownText(72, 60, "Foot");
  // One list across both columns, unlike the test of columns above: the rest of the second item
  // links them, and "3." and "4." follow it.
  EXPECT_THAT(Tag({page}), testing::Contains("L(LI(Lbl(1. )LBody(one thing.))LI(Lbl(2. )LBody(" + words + " " + words +
                                             " and the end of the second.))LI(Lbl(3. )LBody(three things.))"
                                             "LI(Lbl(4. )LBody(four things.)))"));
}

TEST_F(ListsTest, TakesNoOtherNumberedTextForAList) {
  // Near misses, each with something that a list also has. A year is no label, a heading has no
  // second item, and code is numbered line by line. In the clause and the recipe, numbers fall at
  // the start of lines by chance within a sentence that runs on. The table has a third column at
  // 300, and the line that hangs at 150 is far from where its item's text begins.
  const struct {
    const char* name;
    std::string page;
  } cases[] = {
      {"sentences that start with a number",
       ShownText(72, 700, "2024 was a dry year, and the river ran low.") + ShownText(72, 680, "1999 was a wet one.")},
      {"a heading and its text", ShownText(72, 700, "1. Introduction", "/F2 14") + ShownText(72, 680, "The text.")},
      {"numbered lines of code", ShownText(72, 700, "1. x = 1", "/F5 10") + ShownText(72, 688, "2. y = 2", "/F5 10")},
      {"a clause number within running text",
       ShownText(72, 700, "The tenant keeps the garden in order as it is set out in clause") +
           ShownText(72, 688, "2. of the lease, and he mows the lawn whenever the grass") +
           ShownText(72, 676, "3. inches high or more, which the lease says too.")},
      {"rows of a table without rules", ShownText(72, 700, "1.") + ShownText(100, 700, "apples") +
                                            ShownText(300, 700, "3.50") + ShownText(72, 686, "2.") +
                                            ShownText(100, 686, "pears") + ShownText(300, 686, "4.10")},
      {"lines that hang from a label but not where its text begins", ShownText(72, 700, "1. The first line") +
                                                                         ShownText(150, 686, "stands far off") +
                                                                         ShownText(72, 672, "2. The second")},
      {"a sentence that counts its steps, which its lines happen to begin",
       ShownText(72, 740, "The lines of this paragraph are all as long as each other, for they fill the measure") +
           ShownText(72, 728, "1. mix the flour and the salt in a bowl and stir them well with a spoon, then") +
           ShownText(72, 716, "2. add the water a little at a time and knead the dough until it is smooth, and") +
           ShownText(72, 704, "the bread is ready for the oven once it has risen overnight in a warm room.")},
  };
  for (const auto& [name, page] : cases) {
    SCOPED_TRACE(name);
    // Searches the whole outline and not just its start, so a list nested inside some other block
    // fails the test as well.
    for (const std::string& outline : Tag({page})) EXPECT_THAT(outline, Not(HasSubstr("L(")));
  }
}

}  // namespace
}  // namespace host
