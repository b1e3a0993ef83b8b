/*
 * Checks the judgements that tell a real table from text that merely lines up in columns: the kind
 * of a cell, what the columns hold, whether they point to pages, whether rules run inside, and
 * whether the words are in order. Most tests fill in the measures by hand instead of drawing a
 * page, so that one trait can change while the rest stay as they are. The verdict comes from
 * HasWhatTablesShare, and the same columns are often judged again with a head, a frame or rules
 * added to show which evidence outweighs which.
 */
#include "host/siblings/tagwright/table_measures.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace host::tagwright {
namespace {

// Signs, units, blanks between digits and ranges still leave a number, but a word of another sort
// makes a phrase, as in "5 of the 10" against "5 to 10". A name may hold a small word, as "Mira
// van Dorn" does, while "bzip archive" is a phrase.
TEST(TableMeasures, TellTheKindOfACellFromItsWords) {
  struct Case {
    std::u16string words;
    CellKind kind;
  };
  const Case cases[] = {
      {u"1 234,5", CellKind::kNumber},
      {u"(12.5 %)", CellKind::kNumber},
      {u"\u2212 7", CellKind::kNumber},
      {u"< 5", CellKind::kNumber},
      {u"5 to 10", CellKind::kNumber},
      {u"7 Options 9", CellKind::kPhrase},
      {u"#FF0000", CellKind::kCode},
      {u"v3.18", CellKind::kCode},
      {u"AR", CellKind::kCode},
      {u"Name:", CellKind::kCode},
      {u"recursive", CellKind::kName},
      {u"Harbour New Serif", CellKind::kName},
      {u"Mira van Dorn", CellKind::kName},
      {u"bzip archive", CellKind::kPhrase},
      {u"5 of the 10", CellKind::kPhrase},
      {u"an object to be tested", CellKind::kPhrase},
  };
  // The cast to narrow characters serves the failure message alone, where signs beyond ASCII may
  // come out garbled. The comparison uses the full UTF-16 text.
  for (const auto& [words, kind] : cases) EXPECT_EQ(KindOf(words), kind) << std::string(words.begin(), words.end());
}

TEST(TableMeasures, FindWhatTablesShareInTheirColumns) {
  // Makes a column in which `alike` of the `filled` cells are of one kind and the rest are
  // phrases. `alike` must not exceed `filled`, as the difference is unsigned and would wrap.
  const auto column = [](CellKind kind, size_t filled, size_t alike) {
    ColumnMeasures measures{.filled = filled};
    measures.kinds[static_cast<size_t>(kind)] = alike;
    // Adds instead of assigning because the kind may itself be the phrase: with 4 filled and 4
    // alike, assigning would replace the 4 just stored with 0.
    measures.kinds[static_cast<size_t>(CellKind::kPhrase)] += filled - alike;
    return measures;
  };
  const ColumnMeasures numbers = column(CellKind::kNumber, 4, 4);
  // The same numbers, marked as counting up. They then pass for the labels of lines and show
  // nothing beside phrases, but they still make a table beside another column of values.
  ColumnMeasures counting = numbers;
  counting.counts = true;
  // Three names of four are enough for a column of names, as the case beside codes shows. The
  // mixed column further down has two of four and counts as no one kind.
  const ColumnMeasures names = column(CellKind::kName, 4, 3);
  const ColumnMeasures codes = column(CellKind::kCode, 4, 4);
  const ColumnMeasures phrases = column(CellKind::kPhrase, 4, 4);
  const ColumnMeasures mixed = column(CellKind::kName, 4, 2);
  struct Case {
    const char* what;
    std::vector<ColumnMeasures> columns;
    bool inOrder;
    bool shared;
    bool listsNames = false;
  };
  // Two columns of names can pass for a table, but not when they run in order or are marked as a
  // list of names: then it is one list set in several columns. The last two cases differ from the
  // earlier ones only in that mark.
  const Case cases[] = {
      {"numbers beside phrases", {phrases, numbers}, false, true},
      {"names beside codes", {names, codes}, false, true},
      {"names beside names in no order", {names, names}, false, true},
      {"names listed in order down the columns", {names, names}, true, false},
      {"terms beside descriptions", {names, phrases}, false, false},
      {"labels that count before their lines", {counting, phrases}, false, false},
      {"labels that count before values", {counting, numbers}, false, true},
      {"columns of no one kind", {mixed, mixed}, false, false},
      {"names set alike, each once, in no order", {names, names}, false, false, true},
      {"commands set alike, each once, in no order", {codes, codes}, false, false, true},
  };
  // Numbers that locate pages point to a table of contents. A frame around it does not change
  // that, but rules inside do, whereas plain numbers in a frame are accepted.
  ColumnMeasures pages = numbers;
  pages.locates = true;
  EXPECT_FALSE((TableMeasures{.columns = {phrases, pages}}).HasWhatTablesShare()) << "contents";
  EXPECT_FALSE((TableMeasures{.columns = {phrases, pages}, .framed = true}).HasWhatTablesShare()) << "boxed contents";
  EXPECT_TRUE((TableMeasures{.columns = {phrases, pages}, .ruledWithin = true}).HasWhatTablesShare());
  EXPECT_TRUE((TableMeasures{.columns = {phrases, numbers}, .framed = true}).HasWhatTablesShare());
  for (const Case& test : cases) {
    const TableMeasures measures{.columns = test.columns, .inOrder = test.inOrder, .listsNames = test.listsNames};
    EXPECT_EQ(measures.HasWhatTablesShare(), test.shared) << test.what;
    // Each set of columns is judged again without its order or list mark, once with a head and
    // once with rules within. Either is enough here, even for the sets that fail by themselves.
    EXPECT_TRUE((TableMeasures{.columns = test.columns, .headed = true}).HasWhatTablesShare()) << test.what;
    EXPECT_TRUE((TableMeasures{.columns = test.columns, .ruledWithin = true}).HasWhatTablesShare()) << test.what;
  }
}

TEST(TableMeasures, FindAColumnThatItsLinesFillATablesOnlyUnderAHead) {
  const auto column = [](CellKind kind, bool fills) {
    // A column that its lines fill has mostly long cells too, so both marks are set together. All
    // 4 cells are of the kind given, which leaves the filling as the only doubt.
    ColumnMeasures measures{.filled = 4, .mostlyLong = fills, .fills = fills};
    measures.kinds[static_cast<size_t>(kind)] = 4;
    return measures;
  };
  const ColumnMeasures terms = column(CellKind::kName, false);
  const ColumnMeasures numbers = column(CellKind::kNumber, false);
  const ColumnMeasures descriptions = column(CellKind::kPhrase, true);
  const ColumnMeasures listing = column(CellKind::kCode, true);
  const ColumnMeasures leaders = column(CellKind::kNumber, true);
  struct Case {
    const char* what;
    TableMeasures measures;
    bool shared;
  };
  // Here rules within and a frame no longer suffice, though they did for the columns above:
  // running text beside terms may be ruled too. Only a head, in bold or set off by a rule, makes
  // these a table. The last case has rules but no filled column, and it passes.
  const Case cases[] = {
      {"terms beside descriptions, ruled", {.columns = {terms, descriptions}, .ruledWithin = true}, false},
      {"terms beside descriptions, framed", {.columns = {terms, descriptions}, .framed = true}, false},
      {"values beside descriptions", {.columns = {numbers, terms, descriptions}}, false},
      {"lines of a listing beside their numbers", {.columns = {numbers, listing}}, false},
      {"leaders that fill their column to a number", {.columns = {terms, leaders}, .ruledWithin = true}, false},
      {"descriptions under a head in bold", {.columns = {terms, descriptions}, .headed = true}, true},
      {"descriptions under a head that a rule sets off", {.columns = {terms, descriptions}, .ruledHead = true}, true},
      {"values beside short phrases, ruled",
       {.columns = {numbers, column(CellKind::kPhrase, false)}, .ruledWithin = true},
       true},
  };
  for (const Case& test : cases) EXPECT_EQ(test.measures.HasWhatTablesShare(), test.shared) << test.what;
}

TEST(TableMeasures, FindNoTableInTheLinesOfCodeOrTheStrokesOfADrawingUnderAnyHead) {
  ColumnMeasures numbers{.filled = 4};
  numbers.kinds[static_cast<size_t>(CellKind::kNumber)] = 4;
  ColumnMeasures ends = numbers;
  // Overwrites all four counts at once, which also clears the 4 numbers copied from the other
  // column. The second place is that of codes, as the summaries below confirm.
  ends.kinds = {0, 4, 0, 0};
  ColumnMeasures listing = ends;
  listing.code = true;
  ColumnMeasures strokes = ends;
  strokes.drawn = true;
  struct Case {
    const char* what;
    TableMeasures measures;
    bool shared;
    const char* summary;
  };
  // The first case shows that values beside codes are a table when ruled. Marking the codes as a
  // listing or as drawn strokes then rules it out, even with the heads that settled the matter in
  // the test before.
  const Case cases[] = {
      {"values beside codes, ruled", {.columns = {numbers, ends}, .ruledWithin = true}, true, "number, code"},
      {"values beside the ends of code's lines, under a head in bold",
       {.columns = {numbers, listing}, .headed = true},
       false,
       "number, code listing"},
      {"values beside a drawing's strokes, framed under a ruled head",
       {.columns = {numbers, strokes}, .ruledHead = true, .framed = true},
       false,
       "number, code drawing"},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(test.measures.HasWhatTablesShare(), test.shared) << test.what;
    // Only the end is compared, where the kinds stand in the order of the columns, each followed
    // by its mark if it has one.
    EXPECT_THAT(test.measures.Summary(), testing::EndsWith(test.summary)) << test.what;
  }
}

TEST(TableMeasures, TellPagesThatLocateTheirRowsFromValues) {
  using Grid = std::vector<std::vector<std::u16string>>;
  struct Case {
    const char* what;
    Grid grid;
    bool locates;
  };
  // Without leaders the pages must not fall: 1, 4, 4 is accepted, but 1200, 450, 90 is taken for
  // amounts. With leaders the order no longer matters, so 72, 12, 8 is accepted. Rising numbers
  // are not enough either, as the keys before 30, 31, 32 and the codes with a leading zero show,
  // and two rows are too few to tell.
  const Case cases[] = {
      {"pages after titles", {{u"1 Introduction", u"1"}, {u"2 Usage", u"4"}, {u"3 Options", u"4"}}, true},
      {"pages after leaders", {{u"Usage", u". . . . 3"}, {u"Options", u". . . 7"}, {u"Index", u". . 12"}}, true},
      {"entries that end in leaders and pages",
       {{u"", u"Usage . . . . 3"}, {u"", u"Options . . . . . 7"}, {u"", u"Index . . . . 2"}},
       true},
      {"entries that end in their pages, one wrapped",
       {{u"", u"7 Warnings 7"}, {u"", u"8 The driver"}, {u"", u"file 8"}, {u"", u"9 Code 9"}, {u"", u"9.1 Options 9"}},
       true},
      {"pages in no order after leaders",
       {{u"\\dtlfoo . . . . .", u"72"}, {u"\\dtlbar . . . . .", u"12"}, {u"\\dtlbaz . . . . .", u"8"}},
       true},
      {"pages in no order after a dot where leaders found little room",
       {{u"General: Listing renamed. . . . 1", u"59"}, {u"Indent: Default changed. .", u"29"}, {u"Finale.", u"51"}},
       true},
      {"amounts after names that end in a dot",
       {{u"Acme Inc.", u"1200"}, {u"Wex Ltd.", u"450"}, {u"Orb Co.", u"90"}},
       false},
      {"an index's pages that run on", {{u"", u"1447,"}, {u"", u"1452,"}, {u"", u"1457,"}}, true},
      {"an index's numbers and their pages", {{u"", u"2, 5"}, {u"", u"10, 5"}, {u"", u"16, 5"}}, true},
      {"amounts that fall", {{u"Rent", u"1200"}, {u"Food", u"450"}, {u"Fuel", u"90"}}, false},
      {"codes with a leading zero", {{u"Personal", u"07024"}, {u"Personal", u"07026"}, {u"Mobile", u"07106"}}, false},
      {"keys before numbers", {{u"KEY_A", u"30"}, {u"KEY_B", u"31"}, {u"KEY_C", u"32"}}, false},
      {"numbers with decimals", {{u"alpha", u"1.5"}, {u"beta", u"2.5"}, {u"gamma", u"3.5"}}, false},
      {"two pages are too few", {{u"Usage", u"3"}, {u"Options", u"7"}}, false},
  };
  // Column 1 is the one judged in each grid, which is why entries that hold both title and page
  // stand there with an empty cell before them.
  for (const Case& test : cases)
    EXPECT_EQ(LocatesItsRows(test.grid, 1, HoldsLeaders(test.grid)), test.locates) << test.what;
}

TEST(TableMeasures, FindARuleWithinATableWholeOrInPiecesThatMeet) {
  // A table from x 100 to 400 and from y 100 to 200; each rule is 0.5 points thick.
  const auto level = [](double x0, double x1, double y) { return Rect{x0, y - 0.25, x1, y + 0.25}; };
  const auto upright = [](double x, double y0, double y1) { return Rect{x - 0.25, y0, x + 0.25, y1}; };
  struct Case {
    const char* what;
    std::vector<Rect> rules;
    bool within;
  };
  // Pieces count as one rule when they meet on nearly the same line: a step of 0.4 in height is
  // let pass, but halves at 130 and 170 are not joined. The short pieces cover only 180 of the 300
  // points, with gaps of 80 and 40 between them. Rules at 100 and 200 lie on the table's own edges
  // and so are not within it.
  const Case cases[] = {
      {"one rule across", {level(100, 400, 150)}, true},
      {"a row's edges drawn cell by cell", {level(100, 200, 150), level(200, 300, 150), level(300, 400, 150)}, true},
      {"a column's edges drawn cell by cell", {upright(250, 100, 150), upright(250, 150, 200)}, true},
      {"pieces a little apart in height", {level(100, 260, 150), level(260, 400, 150.4)}, true},
      {"short pieces far apart", {level(100, 160, 150), level(240, 300, 150), level(340, 400, 150)}, false},
      {"pieces on lines of their own", {level(100, 250, 130), level(250, 400, 170)}, false},
      {"rules above and below", {level(100, 400, 100), level(100, 400, 200)}, false},
  };
  for (const Case& test : cases) {
    PageContent content;
    FoundTable table{.box = {100, 100, 400, 200}};
    for (const Rect& rule : test.rules) {
      // The table refers to drawings by their index in the page's content, so the index is taken
      // before the push, while the size still equals the place that the rule is about to get.
      table.drawings.push_back(static_cast<uint32_t>(content.drawings.size()));
      content.drawings.push_back({.box = rule, .rectilinear = true});
    }
    EXPECT_EQ(IsRuledWithin(content, table), test.within) << test.what;
  }
}

TEST(TableMeasures, ReadAListInTheOrderOfItsWordsDownOrAcross) {
  using Grid = std::vector<std::vector<std::u16string>>;
  // In order down the columns: aghem, akan, albanian, then bosnian, breton, british. Read across,
  // aghem, bosnian, akan would break it.
  EXPECT_TRUE(RunsInOrder(Grid{{u"aghem", u"bosnian"}, {u"akan", u"breton"}, {u"albanian", u"british"}}));
  // In order across the rows, and by the last word of each name: Nalvek, O'Berry, Ohm, Ohmsen.
  // Neither the first names nor a reading down the columns would give an order.
  EXPECT_TRUE(RunsInOrder(Grid{{u"Ada Nalvek", u"Tom O'Berry"}, {u"Pim Ohm", u"Kiri T. Ohmsen"}}));
  // Each row pairs related names, but article, report, book falls at its third word, and across
  // the rows scrarticle comes before report.
  EXPECT_FALSE(RunsInOrder(Grid{{u"article", u"scrarticle"}, {u"report", u"scrreport"}, {u"book", u"scrbook"}}));
  // The code points do rise across the rows, so comparing bare character values would wrongly find
  // an order here.
  EXPECT_FALSE(RunsInOrder(Grid{{u"\u2A00", u"\u2A01"}, {u"\u2A02", u"\u2A03"}})) << "signs run in no order of letters";
}

}  // namespace
}  // namespace host::tagwright
