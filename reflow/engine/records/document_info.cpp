/*
 * Serves the requests to reflow or restore the pages of one document, and holds what they share. A
 * reflow finds or makes the page's record, gives it a fresh client number and lets it lay out the
 * page; an undo walks all records that still hold changes. `busy_` turns away requests that the
 * host makes from inside another. The structure tree of an untagged document is set aside before
 * the first layout, and goes back once no page holds changes. An error raised by a layout ends
 * here, as a debug note and a page that is refused from then on.
 */
#include "reflow/engine/records/document_info.h"

#include <algorithm>

#include "foundation/atoms.h"
#include "foundation/smart_page.h"
#include "reflow/content/errors/debug_note.h"
#include "reflow/content/fonts/fonted_text.h"
#include "reflow/content/geometry/fixed_math.h"
#include "reflow/content/objects/mox_access.h"
#include "reflow/engine/entry/host_procedures.h"
#include "reflow/engine/layout/tagged_text_bounds.h"
#include "reflow/engine/records/activity.h"
#include "reflow/engine/records/views.h"
#include "reflow/engine/structure/mark_info.h"
#include "reflow/engine/undo/modified_flag.h"
#include "reflow/engine/undo/saved_entries.h"
#include "sdk/kest_view_ui.h"

namespace {

constexpr KSFixed kMinimumWidth = IntToFixed(3);
constexpr KSFixed kMargin = IntToFixed(16);
constexpr KSFixed kMaxIndentPercent = IntToFixed(10);

constexpr ReflowTemplate_vcfdew kTemplate{
    .margins = {kMargin, kMargin, kMargin, kMargin}, .topArtifactGap = IntToFixed(10), .artifactGap = IntToFixed(10)};

MoxObj CatalogOf(PDDoc doc) { return MoxDocGetRoot(PDDocGetMoxDoc(doc)); }

}  // namespace

void DocumentInfoRec::FontContextDeleter::operator()(_t_FTData* context) const { FontedTextDocFinish(doc, context); }

DocumentInfoRec::DocumentInfoRec(PDDoc doc)
    : doc_(doc),
      control_{.clientID = FLOW_Application_K,
               .clientNumber = 1,
               .width = kDefaultReflowWidth,
               .reflowTemplate = &kTemplate,
               .startMarginPercent = kMaxIndentPercent,
               .endMarginPercent = kMaxIndentPercent,
               .intercharFlags = GetLetterspaceFlags(doc)} {
  _t_FTData* fontContext = nullptr;
  FontedTextDocInit(doc, &fontContext);
  if (fontContext == nullptr) miThrowOutOfMemory();
  // The deleter carries the document because `FontedTextDocFinish` needs both. From here on the
  // context is released even if reading the maps below raises.
  fontContext_ = {fontContext, FontContextDeleter{doc}};

  if (IsTaggedPDF(doc)) {
    const MoxObj root = MoxDictGet(CatalogOf(doc), StructTreeRoot_K);
    roleMap_.SetRoleMap(MoxDictGet(root, RoleMap_K));
    classMap_.SetClassMap(MoxDictGet(root, ClassMap_K));
  } else {
    // Without tags there are no maps to read from the catalog, so the class map stays as it was
    // constructed.
    roleMap_.SetTagwrightRoleMap();
  }
}

DocumentInfoRec::~DocumentInfoRec() {
  // No error may leave a destructor. The members are still whole at this point, so the undo can
  // use the page records.
  miIgnoreErrors([&] { UnreflowThisDoc(); });
}

PageInfoRec* DocumentInfoRec::GetPageInfoByPageNumber(int32_t number) {
  // A lookup must not add a record, as `SafeGetPageInfo` does through `operator[]`.
  const auto found = pages_.find(number);
  return found != pages_.end() ? &found->second : nullptr;
}

PageInfoRec* DocumentInfoRec::GetPageInfo(PDPage page) { return GetPageInfoByPageNumber(PDPageGetNumber(page)); }

PageInfoRec& DocumentInfoRec::SafeGetPageInfo(PDPage page) { return pages_[PDPageGetNumber(page)]; }

bool DocumentInfoRec::IsPageNumberReflowed(int32_t number) {
  const PageInfoRec* info = GetPageInfoByPageNumber(number);
  return info != nullptr && info->IsReflowed();
}

bool DocumentInfoRec::IsReflowed() const {
  // A page record asks for undo from before its layout starts until an undo has gone through, so a
  // page whose undo failed counts here too.
  return std::ranges::any_of(pages_, [](const auto& page) { return page.second.NeedsUndo(); });
}

bool DocumentInfoRec::ReflowThisPage(PDPage page, KSFixed width, KSFixed zoom) {
  PageInfoRec& info = SafeGetPageInfo(page);
  // Clamping comes before the comparison, so that the same small request matches the width
  // recorded last time. A width of 0 becomes 3, and the page record's default for 0 does not
  // apply.
  width = std::max(width, kMinimumWidth);
  if (busy_ || !info.PageNeedsReflow(width, zoom)) return false;
  TakeNextClientNumber(page);
  control_.width = width;
  if (tempUnreflowed_) return false;

  // These three last until the function returns, so they also cover putting the structure tree
  // back after a failure.
  const ScopedFlag busy(busy_);
  const InReflowScope inReflow;
  const ModifiedFlagKeeper modifiedFlag(doc_);
  bool reflowed = false;
  const KSErrorCode error = miTry([&] {
    SaveStructTreeRoot();
    // The neighbours are read only if the layout calls back for them. `reflowed` stays false when
    // this raises.
    reflowed = info.ReflowPage(page, roleMap_, classMap_, &control_, fontContext_.get(),
                               [this, number = PDPageGetNumber(page)] { return BodiesAround(number); });
  });
  if (reflowed) {
    info.SetIsReflowed(width, zoom);
    // Only a width that worked is kept, for `TempUnreflowRestore`.
    lastWidth_ = width;
    return true;
  }
  // Other pages may still stand on inferred structure. If page 3 is reflowed and page 5 fails, the
  // original tree stays aside until page 3 is undone.
  if (structRootSaved_ && !IsReflowed()) RestoreStructTreeRoot();
  // A page can also come back unreflowed without an error, for instance after its view went to a
  // lower zoom. It is not refused here.
  if (error != 0) {
    info.SetDontReflowThisPage(true);
    DebugKVAlertNoteForErrorCode(error);
  }
  return false;
}

std::vector<SourceBounds> DocumentInfoRec::BodiesAround(int32_t number) {
  // Verso and recto pages may set their bodies apart.
  constexpr int32_t kReach = 2;
  std::vector<SourceBounds> bodies;
  // Page numbers start at 0 and the range is cut at both ends. In a document of ten pages, page 0
  // looks at 1 and 2, and page 9 at 7 and 8.
  const int32_t last = std::min(number + kReach, PDDocGetNumPages(doc_) - 1);
  for (int32_t other = std::max(number - kReach, 0); other <= last; ++other) {
    if (other == number) continue;
    const PageInfoRec* info = GetPageInfoByPageNumber(other);
    if (info != nullptr && info->Body()) {
      bodies.push_back(*info->Body());
      continue;
    }
    // A page that tells nothing keeps its empty entry, so it is not read again for the next
    // neighbour.
    auto [read, unread] = readBodies_.try_emplace(other);
    if (unread) read->second = ReadTaggedTextBounds(doc_, other, ReadingFontContext());
    if (read->second) bodies.push_back(*read->second);
  }
  return bodies;
}

_t_FTData* DocumentInfoRec::ReadingFontContext() {
  // Made for the first neighbour that has to be read, then kept for the rest.
  if (!readingFontContext_) {
    _t_FTData* context = nullptr;
    FontedTextDocInit(doc_, &context);
    if (context == nullptr) miThrowOutOfMemory();
    readingFontContext_ = {context, FontContextDeleter{doc_}};
  }
  return readingFontContext_.get();
}

/// A page of a file that was saved while reflowed carries a number from an earlier session.
void DocumentInfoRec::TakeNextClientNumber(PDPage page) {
  do {
    // The number runs from 1 to `INT32_MAX` and wraps without overflow: 1 gives 2, and `INT32_MAX`
    // gives 0 + 1 = 1. It must differ from the one on the page, or `UndoLastOrDoNothing` would
    // take the page as already showing this reflow and leave it alone.
    control_.clientNumber = control_.clientNumber % INT32_MAX + 1;
  } while (PageInfoRec::GetClientInfo(page) == ClientInfo{control_.clientID, control_.clientNumber});
}

bool DocumentInfoRec::UnreflowThisDoc() {
  // With no page left to undo, there may still be a tree to put back from an attempt that failed.
  if (busy_ || (!IsReflowed() && !structRootSaved_)) return false;
  const ScopedFlag busy(busy_);
  const ModifiedFlagKeeper modifiedFlag(doc_);
  bool restored = true;
  for (auto& [number, info] : pages_) {
    // One page that fails does not keep the others from being restored.
    if (info.NeedsUndo() && !UnreflowPageNumber(number, info)) restored = false;
  }
  // The tree is restored first in this expression, so that a failed page cannot skip it.
  return RestoreStructTreeRoot() && restored;
}

bool DocumentInfoRec::UnreflowPageNumber(int32_t number, PageInfoRec& info) {
  // `miTry` gives 0 when nothing was raised. An error from the redraw counts as a failure as well.
  return miTry([&] {
           info.UnreflowPage(CSmartPDPage(doc_, number));
           KVDocRedrawPage(doc_, number);
         }) == 0;
}

void DocumentInfoRec::TempUnreflow() {
  if (!IsReflowed()) return;
  KVPageView view = PageViewOf(doc_);
  // Without a view, or with a negative page number from it, the first page is the one to restore.
  restorePageNumber_ = view != nullptr ? std::max(KVPageViewGetPageNum(view), 0) : 0;
  // Set before the undo, so that a request arriving during its redraws is already turned down.
  tempUnreflowed_ = true;
  UnreflowDoc(doc_);
}

void DocumentInfoRec::TempUnreflowRestore() {
  // The flag is cleared first, since `ReflowThisPage` refuses while it is set. Without an earlier
  // `TempUnreflow` nothing happens.
  if (!std::exchange(tempUnreflowed_, false)) return;
  ReflowPageToWidth(CSmartPDPage(doc_, restorePageNumber_), lastWidth_);
  KVDocRedrawPage(doc_, restorePageNumber_);
}

/// Inferred structure takes the place of any tree that an untagged document has.
void DocumentInfoRec::SaveStructTreeRoot() {
  // Saving again for a second page would put the inferred tree in the place of the original.
  if (structRootSaved_ || IsTaggedPDF(doc_)) return;
  const MoxObj catalog = CatalogOf(doc_);
  SaveEntry(catalog, StructTreeRoot_K);
  // Set between saving and discarding: if discarding raises, the restore still knows that there is
  // an entry to put back.
  structRootSaved_ = true;
  DiscardEntry(catalog, StructTreeRoot_K);
}

bool DocumentInfoRec::RestoreStructTreeRoot() {
  if (!structRootSaved_) return true;
  // The flag stays set when the restore raises, so a later call tries again.
  structRootSaved_ = miTry([&] { RestoreEntry(CatalogOf(doc_), StructTreeRoot_K); }) != 0;
  return !structRootSaved_;
}
