// What a table has, measured on a table as found among text: the evidence on which it is kept as a table or left as
// text, the same for every producer.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/siblings/tagwright/tables.h"

namespace host::tagwright {

/// What a cell holds, read from its words.
enum class CellKind {
  kNumber,  ///< A number alone, with its signs and stops: a count, an amount, a year.
  kCode,    ///< One word that mixes letters with digits or signs, or capitals after its first letter: a code, a key.
  kName,    ///< One word of letters alone, or a proper name of several words.
  kPhrase,  ///< Two words or more.
};
inline constexpr size_t kCellKinds = 4;

/// How the body cells of one column read.
struct ColumnMeasures {
  size_t filled = 0;
  std::array<size_t, kCellKinds> kinds{};
  /// It is the first to hold text, and three quarters of its cells, three or more, begin with numbers that rise down
  /// its rows, as the labels of a list, lettered ones included, the numbers of lines and the years of a chronicle do,
  /// or with numbers that rise by about one a row and start again, as those of the lines of listings one after another
  /// do; or it is the last, and each of its cells, three or more, is a number in brackets that rises, as the numbers
  /// of equations do.
  bool counts = false;
  /// Its cells are the pages on which the things that its rows name stand, as the entries of contents end in: they
  /// say where a row's text is found, not what it measures (`LocatesItsRows`); or they are the entries that leaders
  /// lead to such pages in the next column; or, in the first column, pages alone that run on from an entry above.
  bool locates = false;
  /// Most of its lines, its head's included, are too long for a name or a number, as a phrase's are.
  bool mostlyLong = false;
  /// Its lines, three or more and mostly long, fill three quarters of its width, as descriptions, running text and
  /// code set in columns do: text that relates nothing to the rest of its row without a head that says what it is.
  bool fills = false;
  /// Its cells are lines of a program, set in columns as a listing aligns its comments, its values or the ends of its
  /// lines, or as a grammar its signs (`ColumnsOfCode`); or strokes of a drawing made of characters, as a plot's or a
  /// tree's of directories (`ColumnsDrawnInCharacters`). Neither holds values, and neither relates anything to the
  /// rest of its row, under a head or not.
  bool code = false;
  bool drawn = false;
  /// Most of its long lines that end in no stop go on in lowercase on the row below, as the sentences of running text
  /// do from line to line.
  bool runsOn = false;
  /// It is the last of two columns that hold text, and most of its cells hold more words than the terms beside them,
  /// two or more, as descriptions, the choices of a question and the values of a form's fields do
  /// (`MeasureDescriptions`); where no rule parts their rows or columns, they tell of their terms as lines that fill a
  /// column do.
  bool describes = false;

  /// Whether at least three quarters of its cells, three or more, are of one kind, as a table's column holds values
  /// alike; which kind that is.
  bool IsOfOneKind() const;
  CellKind Kind() const;
};

/// The evidence for and against a table found among text, from its cells and the rules drawn about them.
struct TableMeasures {
  std::vector<ColumnMeasures> columns;
  bool headed = false;       ///< Its first row is set as a head: in bold or in capitals over rows that are not.
  bool ruledHead = false;    ///< A level rule sets its head off from its body.
  bool ruledWithin = false;  ///< A rule inside it runs along most of its width or height, as one between cells does.
  bool framed = false;       ///< A box drawn around it.
  bool inOrder = false;      ///< Its body's cells run in the order of their initials, down its columns or across.
  bool listsNames = false;   ///< Its cells are names set alike, each once, as a list set in columns to save room holds.
  /// A line of a cell ends in a word that a hyphen breaks and that the cell holds no more of, as the lines of running
  /// text set in columns break words from row to row; a label that wraps goes on with its word in its own cell.
  bool breaksWords = false;
  /// Its first column's names, in fixed pitch, end before the edge at which the running text above and below it
  /// begins, and its other columns reach past that edge: the names of what code defines, in the margin beside the text
  /// that tells of them. The finder fills it, from the page's lines around the table.
  bool namesInMargin = false;
  /// Its first rows repeat the head of the table that the page before ends in, as the part of a table that goes on
  /// over a page break does: the finder tells it, from the page before.
  bool repeatsHead = false;

  /// A head, rules, or columns that each hold values of one kind: of numbers that count no rows and locate none; of
  /// more than one kind, as a table's rows relate things of different kinds; or of one kind in no order, as a list set
  /// in columns to save room runs in its order; names set alike, each once, are such a list in any order. Text set in
  /// columns that has none of these is no table. A frame around entries and the pages that locate them boxes a list, as
  /// contents set apart are boxed; rules between its rows or columns make cells of them. A column whose lines fill it,
  /// as descriptions, a listing's lines or leaders do, is a table's only under a head that says what it holds: without
  /// one, rules and values beside it set terms apart from what tells of them, or number the lines of a text. So is a
  /// column that describes the terms beside it where no rule parts them into cells. A column of code's lines or of a
  /// drawing's strokes is no table's under any head: what stands beside it is its comments, its values or its margin,
  /// as beside a program's lines, or more of the drawing. Whatever it has, text whose lines read as running text's is
  /// none (`ReadsAsRunningText`): a head or rules about it do not make cells of sentences set in columns.
  bool HasHead() const { return headed || ruledHead || repeatsHead; }
  bool RelatesValues() const;
  bool Locates() const;
  bool Describes() const;
  bool ListsCodeOrDrawing() const;
  /// A line of a cell breaks a word that the cell does not go on with; a column's long lines fill it and run on from
  /// row to row; long lines fill every column, and none holds short ones; or names stand in the margin beside the
  /// running text that its other columns reach into. A table's cells hold their words whole, and its columns hold
  /// values or short lines side by side, not the lines of a paragraph.
  bool ReadsAsRunningText() const;
  bool HasWhatTablesShare() const {
    return !ListsCodeOrDrawing() && !ReadsAsRunningText() &&
           (HasHead() || (!Describes() && (ruledWithin || (framed && !Locates()) || RelatesValues())));
  }

  /// The measures as a note tells them: "head no, rules no, columns: name, phrase*", a star for a column of no one
  /// kind, and what of running text it has, as "breaks words"; without the rules where they are not read yet.
  std::string Summary(bool rulesRead = true) const;
};

/// The kind of the text of a cell, from its words.
CellKind KindOf(std::u16string_view words);

/// Whether the cells, by row and column, read across the rows or down the columns, run in the order of their first
/// words or of any of their later ones, as a list set in columns to save room does; the things that a table's rows
/// relate run in no such order. Only words run in the order of their letters: signs and numbers run in none. A cell
/// that runs on to the next line leaves a row of one cell under it, before the last row.
bool RunsInOrder(std::vector<std::vector<std::u16string>> grid);

/// Whether `next` labels the group after the one that `first` labels, as a section's number does: their numbers are
/// alike but for the last, which is one more, as "3.6." is after "3.5.".
bool LabelsNextGroup(std::u16string_view first, std::u16string_view next);

/// Whether the text of a cell says on which page something stands: it ends in leaders and the number of a page, is
/// words or a number that end in the pages they refer to, after a comma or not, pages that run on after a comma, or
/// such a number alone. A number that begins with a zero is a code.
bool IsLocator(std::u16string_view cell);

/// Whether the column of the grid, by row and column, holds the pages that its rows refer to, as the entries of
/// contents and of an index end in them: three quarters of its cells, three or more, are locators (`IsLocator`). A page
/// alone that leaders lead to may stand in any order, as an index's do, and so may one after an entry that ends in a
/// dot where the grid has `leaders` elsewhere, since leaders that find little room shrink to a dot or two; the others
/// never fall down the rows, as those of contents, and more than half of them follow a title, a name or a phrase: a key
/// or a code before a number, as a table of codes sets it, is none. A number that falls is a value.
bool LocatesItsRows(const std::vector<std::vector<std::u16string>>& grid, size_t column, bool leaders);

/// Whether a cell of the grid ends in leaders, with a page after them or not, as the `leaders` that
/// `LocatesItsRows` is told of.
bool HoldsLeaders(const std::vector<std::vector<std::u16string>>& grid);

/// The words of a cell's text, each after one blank.
std::u16string WordsOfCell(const PageContent& content, std::span<const Fragment> cell);

/// Whether a rule inside the table runs along most of its width or height, as those that part the rows and columns of
/// a table do, drawn whole or in pieces that meet, as cells that each draw their own edges draw it; rules above and
/// below it and a box around the text of one cell, as a note's in a margin, are none. Text whose rules part it into
/// cells is a table.
bool IsRuledWithin(const PageContent& content, const FoundTable& table);

/// Measures the table among the page's text: its rows below `table.headerRows` are its body. A rule sets off the head
/// where `headRuledOff` says so. What stands around the table, `namesInMargin`, is left to the finder.
TableMeasures MeasuresOf(const PageContent& content, const FoundTable& table, bool headRuledOff);

}  // namespace host::tagwright
