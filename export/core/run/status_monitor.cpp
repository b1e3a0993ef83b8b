/*
 * Moves the host's progress bar through a run and stops the run on a cancel. `Begin` sets the
 * length, `UpdatePage` advances the bar and then checks for a cancel, and `End` or the destructor
 * takes it away.
 */
#include "export/core/run/status_monitor.h"

#include <utility>

#include "export/core/run/context.h"
#include "foundation/errors/guard.h"
#include "sdk/kest_view.h"

RTFStatusMon::~RTFStatusMon() {
  if (shown_) miIgnoreErrors([&] { procs_.End(); });
}

void RTFStatusMon::Begin(int32_t pageCount) {
  pageCount_ = pageCount;
  if (pageCount <= 1 || procs_.Progress().begin == nullptr || procs_.Progress().setDuration == nullptr) return;
  procs_.Begin(twoPasses_ ? 2 * pageCount : pageCount);
  shown_ = true;
  if (showTexts_) SetText(CKSText(IDS_CHECKING_STRUCTURE));
}

void RTFStatusMon::UpdatePage(const RTFContext& ctx, int32_t page) {
  if (procs_.Progress().setValue == nullptr || !procs_.CanCancel() || page < 0) return;
  Advance(page, ctx.collecting);
  procs_.CheckCancel();
  if (KVDoc view = KVDocFromPDDoc(ctx.doc); view != nullptr && KVDocIsClosing(view)) miRaise(kErrCancelled);
}

void RTFStatusMon::Advance(int32_t page, bool collecting) {
  // In a bar over both passes, writing starts where collecting ended: with 5 pages, page 2 is step
  // 2 at first and step 7 of 10 later.
  const int32_t step = twoPasses_ && !collecting ? pageCount_ + page : page;
  const int32_t duration = twoPasses_ ? 2 * pageCount_ : pageCount_;
  if (duration < 2 || step < counter_ || step >= duration) return;

  counter_ = step + 1;
  procs_.SetValue(counter_);
  if (showTexts_ && !twoPasses_) {
    SetText(PageProgressText(collecting ? IDS_CHECKING_TAGS_ON : IDS_SAVING_PAGE, counter_, pageCount_));
  }
}

void RTFStatusMon::End() {
  if (shown_ && showTexts_) SetText(CKSText(IDS_FINISHED_SAVING));
  // The flag is cleared first, so that the destructor does not end the bar again if the host
  // raises.
  if (std::exchange(shown_, false)) procs_.End();
}

void RTFStatusMon::SetText(const CKSText& text) {
  if (text.isEmpty()) return;
  text_ = text;
  procs_.SetText(text_);
}
