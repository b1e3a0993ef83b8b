// Builds the model of a table from its structure elements.
#include <algorithm>

#include "foundation/atoms.h"
#include "reflow/content/errors/error_families.h"
#include "reflow/content/objects/mox_access.h"
#include "reflow/engine/tables/row_window.h"
#include "reflow/engine/tables/table_rec.h"

namespace {

// A structure that refers to itself, or to one element many times over, ends at these.
constexpr int kMaxDepth = 100;
// Spent by the whole parse, nested tables included, so that an element referred to many times over
// is paid for each time.
constexpr int32_t kMaxKids = 500'000;

/// Of a table and all the tables nested in it together.
constexpr int32_t kMaxGridPositions = 1 << 20;

// Tests whether there is an integer, not its value, so sequence 0 counts as marked content.
bool IsMarkedContent(MoxObj kid) { return MoxAsInt(kid) || MoxDictGetName(kid, Type_K) == KSAtom{MCR_K}; }

// Descends through the structure with one set of limits and one row window for the outer table and
// those nested in it. The `Create` methods consume kids from the front of a shared span, so what
// one leaves is what the next one sees.
class TableParser {
 public:
  TableParser(const ReflowRoleMapRec& roleMap, const ReflowClassMapRec& classMap, MoxObj pageParents)
      : roleMap_(roleMap), classMap_(classMap), window_(pageParents) {}

  std::unique_ptr<TableRec> ParseTable(MoxObj element, int depth);

 private:
  /// The kids that are still to be parsed.
  using Kids = std::span<const MoxObj>;

  // Passed by value, so a limit that a row group sets on `rowsEnd` ends with that group.
  struct Parent {
    TableRec& table;
    int depth = 0;
    int32_t rowsEnd = INT32_MAX;  ///< No cell reaches this row.
  };

  bool ObjIs(MoxObj object, KSAtom role) const { return roleMap_.RoleMapsTo(object, role); }
  bool KidIs(Kids kids, KSAtom role) const { return !kids.empty() && ObjIs(kids.front(), role); }
  bool IsCell(MoxObj object) const { return ObjIs(object, TD_K) || ObjIs(object, TH_K); }

  // Moves the caller's span forward. The span must not be empty, which a successful `KidIs`
  // ensures.
  static MoxObj Take(Kids& kids) {
    const MoxObj first = kids.front();
    kids = kids.subspan(1);
    return first;
  }

  miVector<MoxObj> KidsOf(MoxObj array);
  static miVector<MoxObj> ElementsAmong(Kids kids);
  void AllocateAndParseTableKArray(Parent parent, MoxObj array);
  bool CreateOptionalCaption(Parent parent, Kids& kids);
  void CreateTRs(Parent parent, Kids& kids);
  void CreateRowGroups(Parent parent, Kids& kids);
  bool CreateTBody(Parent parent, Kids& kids);
  void CreateRowGroup(Parent parent, MoxObj group);
  void AllocateAndParseTR(Parent parent, MoxObj element);
  void ParseTD(Parent parent, TableRowRec& row, MoxObj element);
  void ParseCaption(Parent parent, MoxObj element);
  void ParseCaptionKid(TableRowRec& row, MoxObj element, int depth);
  void AddCell(TableRowRec& row, std::unique_ptr<TableCellRec> cell, MoxObj element, int depth);
  bool CollectMCIDs(TableCellRec& cell, MoxObj element, int depth);
  bool CollectKid(TableCellRec& cell, MoxObj kid, MoxObj page, int depth);

  const ReflowRoleMapRec& roleMap_;
  const ReflowClassMapRec& classMap_;
  RowWindow window_;
  int32_t kidsLeft_ = kMaxKids;
  int32_t gridPositionsLeft_ = kMaxGridPositions;
};

miVector<MoxObj> TableParser::KidsOf(MoxObj array) {
  const int32_t count = MoxArrayLength(array);
  // Checked before the space is reserved, so an array that is too long costs no memory.
  if (count > kidsLeft_) RAISE_TableError(TableErrors::kGeneral);
  kidsLeft_ -= count;
  miVector<MoxObj> kids;
  kids.reserve(static_cast<size_t>(count));
  for (int32_t index = 0; index < count; ++index) kids.push_back(MoxArrayGet(array, index));
  return kids;
}

/// The marked content of a table, row group or row itself is its ruling and shading, which has no place in the grid.
miVector<MoxObj> TableParser::ElementsAmong(Kids kids) {
  miVector<MoxObj> elements(kids.begin(), kids.end());
  std::erase_if(elements, IsMarkedContent);
  return elements;
}

std::unique_ptr<TableRec> TableParser::ParseTable(MoxObj element, int depth) {
  if (MoxIsNull(element)) RAISE_TableError(TableErrors::kNullObject);
  if (!MoxIsDict(element)) RAISE_TableError(TableErrors::kNotDict);
  if (!ObjIs(element, Table_K)) RAISE_TableError(TableErrors::kNotTable);

  auto table = std::make_unique<TableRec>(element, classMap_);
  // The depth carries on from the surrounding cell, so tables within tables reach the limit as
  // well.
  const Parent parent{*table, depth + 1};
  const MoxObj kids = MoxDictGet(element, K_K);
  if (MoxIsArray(kids)) {
    AllocateAndParseTableKArray(parent, kids);
  } else if (ObjIs(kids, TR_K)) {
    AllocateAndParseTR(parent, kids);
  } else if (ObjIs(kids, TBody_K)) {
    CreateRowGroup(parent, kids);
  } else {
    RAISE_TableError(MoxIsDict(kids) ? TableErrors::kKidDictNotRow : TableErrors::kBadKid);
  }
  // Needs the finished rows. Nested tables were validated while their cells were read and have
  // already taken their share of the positions.
  table->ValidateTable(gridPositionsLeft_);
  return table;
}

void TableParser::AllocateAndParseTableKArray(Parent parent, MoxObj array) {
  if (MoxArrayLength(array) == 0) RAISE_TableError(TableErrors::kEmptyKids);
  // The window points into the temporary array, and `ElementsAmong` copies what it needs before
  // that array goes.
  const miVector<MoxObj> elements = ElementsAmong(window_.Of(KidsOf(array)));
  // A view of `elements`, which therefore has to live as long as the kids are being consumed.
  Kids kids = elements;
  const bool captioned = CreateOptionalCaption(parent, kids);
  // The first kid after a caption decides whether the table consists of rows or of row groups.
  // When nothing is left, the second branch raises the error.
  if (KidIs(kids, TR_K)) {
    CreateTRs(parent, kids);
  } else {
    CreateRowGroups(parent, kids);
  }
  // The right operand matters only if a caption was found here, so one caption may stand before or
  // after the rows, but not on both sides.
  if (CreateOptionalCaption(parent, kids) && captioned) RAISE_TableError(TableErrors::kTwoCaptions);
}

bool TableParser::CreateOptionalCaption(Parent parent, Kids& kids) {
  if (!KidIs(kids, Caption_K)) return false;
  ParseCaption(parent, Take(kids));
  return true;
}

void TableParser::CreateTRs(Parent parent, Kids& kids) {
  while (KidIs(kids, TR_K)) AllocateAndParseTR(parent, Take(kids));
  // Whatever stopped the loop has to be a caption, which the caller can still take.
  if (!kids.empty() && !KidIs(kids, Caption_K)) RAISE_TableError(TableErrors::kKidElementNotRow);
}

void TableParser::CreateRowGroups(Parent parent, Kids& kids) {
  if (KidIs(kids, THead_K)) {
    CreateRowGroup(parent, Take(kids));
  } else if (!KidIs(kids, TBody_K)) {
    RAISE_TableError(TableErrors::kKidElementNotRow);
  }
  // A foot may come before or after the bodies. For THead, TFoot, TBody this call finds none and
  // the one after the foot does. The rows enter the grid in the order in which they are read.
  const bool hasBody = CreateTBody(parent, kids);
  if (KidIs(kids, TFoot_K)) CreateRowGroup(parent, Take(kids));
  if (!hasBody && !CreateTBody(parent, kids)) RAISE_TableError(TableErrors::kNoBody);
}

bool TableParser::CreateTBody(Parent parent, Kids& kids) {
  const size_t before = kids.size();
  while (KidIs(kids, TBody_K)) CreateRowGroup(parent, Take(kids));
  // True if at least one body was taken.
  return kids.size() < before;
}

void TableParser::CreateRowGroup(Parent parent, MoxObj group) {
  const MoxObj kids = MoxDictGet(group, K_K);
  if (MoxIsArray(kids)) {
    // Kept in a variable because `window` points into it and is still measured after the
    // filtering.
    const miVector<MoxObj> all = KidsOf(kids);
    const Kids window = window_.Of(all);
    const miVector<MoxObj> elements = ElementsAmong(window);
    Kids rows = elements;
    // A cell must not span the rows that were left out, into the next group.
    if (window.size() < all.size()) parent.rowsEnd = static_cast<int32_t>(parent.table.Rows().size() + rows.size());
    CreateTRs(parent, rows);
  } else if (ObjIs(kids, TR_K)) {
    // A group with a single row may hold it directly instead of in an array.
    AllocateAndParseTR(parent, kids);
  } else {
    RAISE_TableError(MoxIsDict(kids) ? TableErrors::kKidDictNotRow : TableErrors::kBadKid);
  }
}

void TableParser::AllocateAndParseTR(Parent parent, MoxObj element) {
  // The row joins the table before its cells are read, because their row spans are limited by its
  // index.
  TableRowRec& row = parent.table.AddRow(TableRowType::kRow);
  const MoxObj kids = MoxDictGet(element, K_K);
  if (MoxIsArray(kids)) {
    if (MoxArrayLength(kids) == 0) RAISE_TableError(TableErrors::kEmptyKids);
    for (const MoxObj kid : ElementsAmong(KidsOf(kids))) {
      // Tells a wrong kind of element from a kid that is no element at all.
      if (!IsCell(kid)) RAISE_TableError(MoxIsDict(kid) ? TableErrors::kRowKidNotCell : TableErrors::kBadRowKids);
      ParseTD(parent, row, kid);
    }
  } else if (IsCell(kids)) {
    ParseTD(parent, row, kids);
  } else if (!MoxIsNull(kids)) {
    // A row without kids is kept as an empty row, whereas an empty array was refused above.
    RAISE_TableError(MoxIsDict(kids) ? TableErrors::kRowKidDictNotCell : TableErrors::kBadRowKid);
  }
}

void TableParser::ParseTD(Parent parent, TableRowRec& row, MoxObj element) {
  const auto span = [&](KSAtom key) {
    const std::optional<MoxObj> attributes = row.Table().Style().GetTableDictThis(element, key);
    // A span that is missing or is no integer counts as one. Zero and negative values pass here
    // and are refused by `ValidateCells`.
    return attributes ? MoxDictGetInt(*attributes, key).value_or(1) : 1;
  };
  // If 10 rows were there before and 60 are read, `rowsEnd` is 70, and a cell in row 68 that asks
  // for five rows gets two.
  const int32_t rowSpan = std::min(span(RowSpan_K), parent.rowsEnd - row.Index());
  AddCell(row, std::make_unique<TableCellRec>(row, element, span(ColSpan_K), rowSpan), element, parent.depth);
}

void TableParser::ParseCaption(Parent parent, MoxObj element) {
  TableRowRec& row = parent.table.AddRow(TableRowType::kCaption);
  const MoxObj kids = MoxDictGet(element, K_K);
  if (MoxIsArray(kids)) {
    if (MoxArrayLength(kids) == 0) RAISE_TableError(TableErrors::kEmptyKids);
    // The kids are not filtered as those of a row are, so a bare integer among them raises an
    // error.
    for (const MoxObj kid : KidsOf(kids)) {
      if (!MoxIsDict(kid)) RAISE_TableError(TableErrors::kCaptionKidNotDict);
      ParseCaptionKid(row, kid, parent.depth);
    }
  } else if (MoxIsDict(kids)) {
    ParseCaptionKid(row, kids, parent.depth);
  } else if (!MoxIsNull(kids)) {
    RAISE_TableError(TableErrors::kBadCaptionRowKid);
  }
}

void TableParser::ParseCaptionKid(TableRowRec& row, MoxObj element, int depth) {
  // With several kids, the spaces of the last one hold for the table.
  row.Table().SetCaptionSpaces(LayoutStyleRec(element, classMap_));
  AddCell(row, std::make_unique<TableCellRec>(row, element, 1, 1), element, depth);
}

/// The row goes without a cell whose content cannot be told.
void TableParser::AddCell(TableRowRec& row, std::unique_ptr<TableCellRec> cell, MoxObj element, int depth) {
  // Passes the element itself as a kid, so that a cell and a caption's marked content take the
  // same path. No page is given, because an element names its own.
  if (CollectKid(*cell, element, MoxObj{}, depth)) row.AddCell(std::move(cell));
}

// Gathers the content below `element` into the cell, calling `CollectKid` in turn for deeper
// elements. The result is false if some element's kids are of a kind that cannot be read.
bool TableParser::CollectMCIDs(TableCellRec& cell, MoxObj element, int depth) {
  // The depth ends a structure that contains itself, and the count ends one that is wide rather
  // than deep.
  if (depth > kMaxDepth || --kidsLeft_ < 0) RAISE_TableError(TableErrors::kGeneral);
  if (ObjIs(element, Table_K)) {
    // A cell holds one nested table. The content of a second one is passed over, and the cell is
    // still kept.
    if (cell.NestedTable() == nullptr) cell.SetNestedTable(ParseTable(element, depth));
    return true;
  }
  const MoxObj kids = MoxDictGet(element, K_K);
  // Taken from this element alone, not from the elements around it.
  const MoxObj page = MoxDictGet(element, Pg_K);
  switch (MoxObjGetType(kids)) {
    case MoxType::kNull:
      return true;
    case MoxType::kInteger:
    case MoxType::kDict:
      return CollectKid(cell, kids, page, depth + 1);
    case MoxType::kArray: {
      bool collected = true;
      // The call stands before `&& collected`, so the remaining kids are still gathered after one
      // has failed.
      for (const MoxObj kid : KidsOf(kids)) collected = CollectKid(cell, kid, page, depth + 1) && collected;
      return collected;
    }
    default:
      return false;
  }
}

/// `page` is that of the kid's element.
bool TableParser::CollectKid(TableCellRec& cell, MoxObj kid, MoxObj page, int depth) {
  // The integer test has to come first, because `IsMarkedContent` accepts integers too and the
  // next branch reads a dictionary.
  if (const std::optional<int32_t> mcid = MoxAsInt(kid)) {
    cell.AddMCIDAndMoxPage(*mcid, page);
  } else if (IsMarkedContent(kid)) {
    // A page named in the reference itself goes before that of the element. A missing number
    // becomes `kNoMCID`, which the cell does not store.
    cell.AddMCIDAndMoxPage(MoxDictGetInt(kid, MCID_K).value_or(kNoMCID), MoxDictGetDict(kid, Pg_K).value_or(page));
  } else if (MoxIsDict(kid)) {
    return CollectMCIDs(cell, kid, depth);
  }
  // A kid of another kind, such as null, is skipped without costing the row its cell.
  return true;
}

}  // namespace

std::unique_ptr<TableRec> TableRec::ParseTable(MoxObj table, const ReflowRoleMapRec& roleMap,
                                               const ReflowClassMapRec& classMap, MoxObj pageParents) {
  // The parser lives for this one call, so each outermost table starts with full limits and a
  // fresh row window.
  return TableParser(roleMap, classMap, pageParents).ParseTable(table, 0);
}
