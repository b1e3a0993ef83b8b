// What the two readings of tables and of ruby share.
#include "reflow/engine/context/context_rec.h"

// The offset is that of the sequence's tag, not of the token being read, so going back reads the
// whole sequence again.
CursorMark ContextRec::MarkCursor() const {
  return {sequence.start, tokens.CreateDuplicateGraphicsStateQ(), tokens.TextParams()};
}

void ContextRec::RestoreCursor(const CursorMark& mark) {
  tokens.Restream(mark.offset);
  tokens.ReplaceGraphicsStateQ(mark.graphicsStates);
  tokens.SetTextParams(mark.textParams);
}

void ContextRec::FinishReflowingMCID() {
  reloc.ClearActiveLink();
  if (table_.state == PassState::kScanning) NoteScannedContent();
  if (table_.cell != nullptr && table_.cell->IsLastInCell(sequence.mcid)) LeaveCell();
}

Reading ContextRec::FinishTableOrRubyProcessing() {
  // A ruby can stand inside a table, so it must finish its own second reading before the table's
  // scan may end.
  if (FinishRubyProcessing() == Reading::kWentBack) return Reading::kWentBack;
  if (table_.state == PassState::kScanning) {
    GuardTable([&] { SwitchFromScanningTableToReflowing(); });
    // True of both outcomes: a switch that succeeds and one that is abandoned each put the cursor
    // back at the table's start.
    return Reading::kWentBack;
  }
  if (table_.state == PassState::kNone) return Reading::kGoesOn;
  return GuardTable([&] { FinishReflowingTable(); });
}
