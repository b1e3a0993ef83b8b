// The two readings of a table: a scan that measures its cells, and a reflow that fills them.
#include "reflow/content/errors/debug_note.h"
#include "reflow/content/errors/error_families.h"
#include "reflow/content/geometry/fixed_rect.h"
#include "reflow/content/text/number_text.h"
#include "reflow/engine/context/context_rec.h"
#include "reflow/engine/layout/paragraphs.h"

namespace {

/// What a piece of no width counts for in its cell.
constexpr KSFixed kEmptyPieceWidth = 10 * kFixedOne;

}  // namespace

bool ContextRec::IsSameTable(MoxObj element) const { return table_.table && MoxObjEqual(element, table_.element); }

int32_t ContextRec::GetTableMCID() const {
  return table_.table && table_.table->IsMCIDInTable(sequence.mcid, page.dict) ? sequence.mcid : kNoMCID;
}

// The paragraph and drop cap are finished before the start is saved, so giving up the table does
// not touch them. The start is saved before the parse, so a parse that raises can still go back.
// The state changes last.
void ContextRec::StartScanningTable(MoxObj element, int32_t textObjectStart) {
  Para_Close(*this);
  reloc.MoveToDropCapBottom(kDropCapGap);
  SaveTableStartInfo(textObjectStart);
  table_.table = TableRec::ParseTable(element, roleMap, classMap, structure.PageParents());
  table_.element = element;
  table_.state = PassState::kScanning;
}

void ContextRec::SaveTableStartInfo(int32_t textObjectStart) {
  // Only a text object opened ahead of the table's first tag counts; PatchInCellBorders then draws
  // before it. Otherwise -1 is stored.
  const bool isOpen = tokens.GraphicsState().inTextObject && textObjectStart < sequence.start;
  table_.start = {.cursor = MarkCursor(),
                  .textObjectStart = isOpen ? textObjectStart : -1,
                  .reloc = reloc.GetMark(),
                  .patchCount = output_->PatchCount(),
                  .figureCount = placedIllustrations.Count(),
                  .releasedClipCount = movedClips.ReleaseCount()};
}

// Serves both the end of the scan and a failure. The counts cut the lists back to their length at
// the start, so what the table added is dropped. It reads table_.start, so table_ may be cleared
// only afterwards.
void ContextRec::RestoreTableStartInfo() {
  const TableStart& start = table_.start.value();
  RestoreCursor(start.cursor);
  reloc.GoBackTo(start.reloc);
  output_->DropPatchesAfter(start.patchCount);
  placedIllustrations.Truncate(start.figureCount);
  movedClips.DropReleasesAfter(start.releasedClipCount);
  ClearRecentPara();
}

void ContextRec::AbandonTable(KSErrorCode error) {
  if (!table_.start) miRaise(error);  // It came from the content before the table.
  DebugKVAlertNoteForErrorCode(error);
  // Without this the table would be started again when its tag is read once more.
  pageInfo.SetDontReflowTables(true);
  RestoreTableStartInfo();
  table_ = {};
}

void ContextRec::NoteScannedContent() {
  // A sequence may hold nothing but a cell's shading, painted long before its text.
  if (reloc.afterLastToken <= sequence.start) return;
  // Only noted here. The raise waits for SwitchFromScanningTableToReflowing, which runs under
  // GuardTable and so gives up the whole table.
  if (GetTableMCID() == kNoMCID) table_.hasStrayContent = true;
  // EnterCell later admits only sequences that were given an order here.
  table_.table->SetContentOrder(sequence.mcid, page.dict);
  AccumulateWidthInfo(reloc.flow.word.inkWidth);
}

void ContextRec::AccumulateWidthInfo(WideFixed width) {
  if (table_.state != PassState::kScanning) return;
  TableCellRec* cell = table_.table->GetCellByMCIDAndPage(sequence.mcid, page.dict);
  // What the paragraph's indents take from the column. With a column of 200 and 170 available, a
  // word of 50 counts as 80.
  const WideFixed indents = RectWidth(reloc.column) - reloc.GetAvailableWidth(reloc.flow.paragraph.style);
  if (cell != nullptr) cell->AccumulateWidth(width + indents);
}

void ContextRec::AddTableRectangle(const KSFixedRect& rect, int32_t mcid) {
  if (table_.state != PassState::kScanning) return;
  TableCellRec* cell = table_.table->GetCellByMCIDAndPage(mcid, page.dict);
  if (cell == nullptr) return;
  const KSFixed width = rect.left == rect.right ? kEmptyPieceWidth : FixedAbs(RectWidth(rect));
  // Pieces are set side by side, each from the right edge of the cell's extent so far: behind an
  // edge at 40, a piece 25 wide spans 40 to 65. Only its size matters, not its place on the page.
  const KSFixed left = cell->Extent().value_or(KSFixedRect{}).right;
  cell->AddExtent({.left = left, .top = FixedAbs(RectHeight(rect)), .right = FixedAdd(left, width), .bottom = 0});
}

void ContextRec::SwitchFromScanningTableToReflowing() {
  Para_SwitchFrom(*this);
  // Checked before the start is restored and any column is placed, so no position is worked out
  // for a table that will be given up.
  if (table_.hasStrayContent) RAISE_TableError(TableErrors::kInvalidCell);
  table_.state = PassState::kReflowing;
  RestoreTableStartInfo();

  const LayoutStyleRec& style = table_.table->Style();
  // The larger space wins, they are not added: 12 pending and 8 before the table give 12. The
  // pending space is cleared so that it is not used again.
  reloc.MoveTopDown(std::max(std::exchange(reloc.pendingSpace, 0), style.spaceBeforeSum));
  const WideFixed available = reloc.GetAvailableWidth(AdjustStyle(style));
  table_.table->CalculateColumnPositions(available, reloc.column.left, reloc.column.top);
}

bool ContextRec::EnterCell() {
  TableCellRec* cell = table_.table->GetCellByMCIDAndPage(sequence.mcid, page.dict);
  if (cell == nullptr || !table_.table->HasContentOrder(sequence.mcid)) return false;
  // Further sequences of the same cell go on in its column. A new cell first closes the old one,
  // whose end is measured from the column.
  if (cell != table_.cell) {
    LeaveCell();
    reloc.column = TableRec::SetupCell(*cell, reloc.column);
    table_.cell = cell;
  }
  return true;
}

// FinishReflowingMCID calls this after a cell's last sequence, so later calls from EnterCell or
// FinishReflowingTable find no cell and return.
void ContextRec::LeaveCell() {
  if (table_.cell == nullptr) return;
  Para_Close(*this);
  reloc.MoveToDropCapBottom(0);
  // The column's top is where the content ended, which holds only after the paragraph is closed
  // and any drop cap is passed.
  std::exchange(table_.cell, nullptr)->UpdateExtents(reloc.column.top);
}

// The order matters: the last cell reports its extent, the rows are completed from the extents,
// and only then can borders be drawn. The column gets back its width from before the table and
// continues at the table's bottom. The reset comes last, as the steps above read the table and its
// start.
void ContextRec::FinishReflowingTable() {
  LeaveCell();
  table_.table->UpdateUnfinishedRows();
  PatchInCellBorders();
  reloc.pendingSpace = table_.table->Style().spaceAfterSum;
  reloc.column = table_.start.value().reloc.column;
  reloc.MoveTopTo(table_.table->Extent().bottom);
  table_ = {};
}

/// They go ahead of the table's content, and are drawn in default user space.
void ContextRec::PatchInCellBorders() {
  miString drawing;
  table_.table->BuildBackgroundPatchString(drawing);
  // Behind the backgrounds, so that the borders are painted over them.
  table_.table->BuildBorderPatchString(drawing);
  if (drawing.empty()) return;

  const TableStart& start = table_.start.value();
  const gs_s& state = start.cursor.graphicsStates.Top();
  const miString text =
      "\nq 0 J " + FloatMatrixToString(FloatMatrixInvert(FloatThisMatrix(state.ctm))) + " cm " + drawing + " Q\n";
  if (start.textObjectStart >= 0) {
    Patch(start.textObjectStart, 0, text);
  } else {
    // Paths may not be drawn inside a text object, so an open one is ended before the drawing and
    // begun again behind it.
    Patch(start.cursor.offset, 0, state.inTextObject ? " ET" + text + "BT " : text);
  }
}
