/*
 * Remembers the clips that moved along with a drawing, and blanks their operators once content of
 * another owner comes under them. The graphics state carries the index of the innermost clip and
 * each clip that of the one outside it, so the clips in force form a chain.
 */
#include "reflow/engine/layout/moved_clips.h"

#include "reflow/engine/context/context_rec.h"

namespace {

bool IsSameOwner(const DrawingOwner& a, const DrawingOwner& b) {
  // The sequences of one figure count as one owner; text and artifacts match only by their start.
  return a.sequenceStart == b.sequenceStart || (!MoxIsNull(a.figure) && MoxObjEqual(a.figure, b.figure));
}

}  // namespace

void MovedClips::Add(ContextRec& ctx, const DrawingOwner& owner) {
  gs_s state = ctx.tokens.GraphicsState();
  clips_.push_back(
      {.owner = owner, .start = ctx.tokens.T().start, .end = ctx.tokens.T().end, .outer = state.movedClip});
  state.movedClip = static_cast<int32_t>(clips_.size()) - 1;
  ctx.tokens.SetGS(state);
}

void MovedClips::ReleaseFor(ContextRec& ctx, const DrawingOwner& owner) {
  if (ctx.TableState() == PassState::kScanning) return;
  for (int32_t index = ctx.tokens.GraphicsState().movedClip; index >= 0;) {
    Clip& clip = clips_[static_cast<size_t>(index)];
    if (clip.released || IsSameOwner(clip.owner, owner)) return;
    // The space keeps the tokens on either side of the operator apart.
    ctx.Patch(clip.start, clip.end - clip.start, " ");
    released_.push_back(static_cast<size_t>(index));
    clip.released = true;
    index = clip.outer;
  }
}

void MovedClips::DropReleasesAfter(size_t count) {
  for (; released_.size() > count; released_.pop_back()) clips_[released_.back()].released = false;
}
