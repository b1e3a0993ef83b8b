// The two readings of a ruby: a scan that measures its base and annotation, and a reflow that places them.
#include "reflow/engine/context/context_rec.h"
#include "reflow/engine/layout/paragraphs.h"

// One failure is remembered. The failed ruby is refused for each of its sequences, until a
// question about another element clears the note.
bool ContextRec::CanReflowThisRuby(MoxObj element) {
  if (ruby_.failed && MoxObjEqual(*ruby_.failed, element)) return false;
  ruby_.failed.reset();
  return true;
}

bool ContextRec::IsSameRuby(MoxObj element) const { return ruby_.ruby && ruby_.ruby->IsSameRuby(element); }

bool ContextRec::IsFirstRubyAnnot() const { return ruby_.ruby && ruby_.ruby->IsFirstRubyAnnot(sequence.mcid); }

bool ContextRec::IsFirstRubyBase() const { return ruby_.ruby && ruby_.ruby->IsFirstRubyBase(sequence.mcid); }

void ContextRec::ParseStructTreeAndCreateRuby(MoxObj element) {
  // Marked before the parse, which may raise: ReflowRubyAsInlineText then has a place to go back
  // to.
  ruby_.start = MarkCursor();
  ruby_.ruby = RubyRec::ParseStructTreeAndCreateRuby(element, roleMap);
  ruby_.state = PassState::kScanning;
}

void ContextRec::ReflowRubyAsInlineText(MoxObj element) {
  RestoreCursor(ruby_.start);
  ruby_ = {};
  // Has to follow the reset, which would clear it.
  ruby_.failed = element;
}

void ContextRec::SetRubyDimension(KSFixed width, KSFixed height, KSFixed lineHeight) {
  if (ruby_.ruby) ruby_.ruby->SetDimensionForMCID(sequence.mcid, width, height, lineHeight);
}

void ContextRec::SwitchFromScanningRubyToReflowing() {
  ruby_.state = PassState::kReflowing;
  RestoreCursor(ruby_.start);
  const InlineFlow& flow = reloc.flow;
  const WideFixed available = reloc.GetAvailableWidth(flow.paragraph.style);
  // The last argument is what already stands on the line ahead of the ruby, finished words and the
  // open one. If the ruby wraps, the annotation's height is kept pending instead of being set for
  // the present line.
  const bool wraps = ruby_.ruby->CalculateRubyPositions(reloc.column, available, flow.line.width + flow.word.width);
  if (wraps) {
    reloc.SetPendingSpaceForRubyAnnot(ruby_.ruby->GetRubyAnnotHeight());
  } else {
    reloc.SetSpaceForRubyAnnot(ruby_.ruby->GetRubyAnnotHeight());
  }
}

// For the sequences base, annotation, annotation, base, the column is swapped at the second, left
// alone at the third and put back at the fourth.
void ContextRec::EnterRubyComponent() {
  if (!ruby_.ruby->IsRubyAnnot(sequence.mcid)) {
    RestoreRubyAnnotStartInfo();
  } else if (!ruby_.annotActive) {
    const KSFixedRect area = ruby_.ruby->GetRubyReflowAreaByMCID(sequence.mcid).value_or(reloc.column);
    // Saves the base's values before the column is overwritten. An area at 130 in a column at 100
    // gives an offset of 30.
    reloc.SaveOldInlineRelocValues(WideFixed{area.left} - reloc.column.left);
    reloc.column = area;
    ruby_.annotActive = true;
  }
}

void ContextRec::RestoreRubyAnnotStartInfo() {
  // Clearing the flag makes a second call harmless, as when a ruby ends behind a base sequence.
  if (std::exchange(ruby_.annotActive, false)) reloc.RestoreOldInlineRelocValues();
}

void ContextRec::FinishReflowingRuby() {
  RestoreRubyAnnotStartInfo();
  // Comes after the restore, so that the lines are settled with the base's values and not the
  // annotation's.
  if (ruby_.endsLine) Settle_AllLines(reloc);
  ruby_ = {};
}

// Takes effect twice for a ruby: once to end the scan and go back, once to end the reflow. Without
// an open ruby it does nothing.
Reading ContextRec::FinishRubyProcessing() {
  if (ruby_.state == PassState::kScanning) {
    SwitchFromScanningRubyToReflowing();
    return Reading::kWentBack;
  }
  if (ruby_.state == PassState::kReflowing) FinishReflowingRuby();
  return Reading::kGoesOn;
}
