/*
 * Walks a structure tree and drives one element per node through `Enter`, the kids, then `Exit`,
 * once for each pass. Elements are created on first meeting, owned by the walker and attached to
 * their nodes, so a later pass finds the same ones with the marks that an earlier pass left. RTF
 * runs descend through the whole tree or, after the lead elements are captured, down a single line
 * to a chosen node. Workbook runs search for tables and write only those. The shared context
 * carries the pass, page and rotation to the elements.
 */
#include "export/core/structure/walker.h"

#include "export/core/run/status_monitor.h"
#include "export/core/structure/element_factory.h"
#include "export/core/structure/paragraph_spans.h"
#include "export/features/columns/page_mgr.h"
#include "export/features/pages/page_rotation.h"
#include "export/features/pages/rects.h"
#include "foundation/atoms.h"
#include "foundation/errors/guard.h"
#include "foundation/smart_page.h"
#include "sdk/pd_model.h"

namespace {

/// Some producers map their type "Table" to a paragraph.
bool IsTableMappedToParagraph(TrelliNode node) {
  return HasStandardType(node, P_K) && TrelliNodeGetType(node) == Table_K;
}

KSAtom ElementType(TrelliNode node) { return IsTableMappedToParagraph(node) ? Table_K : NodeType(node); }

bool IsTable(TrelliNode node) { return HasType(node, {Table_K, T_K}) || IsTableMappedToParagraph(node); }

// Looks at direct kids only, and only for tables mapped to a paragraph; a nested table of standard
// type Table does not count.
bool TableContainsTable(TrelliNode table) {
  for (TrelliNode kid : Kids(table)) {
    if (IsTableMappedToParagraph(kid)) return true;
  }
  return false;
}

/// A figure is written with its caption when that is one of just two kids.
bool HasFigureCaption(TrelliNode figure) {
  const Kids kids(figure);
  return kids.size() == 2 && (HasStandardType(kids[0], Caption_K) || HasStandardType(kids[1], Caption_K));
}

/// Holds no page when the node lies on none.
CSmartPDPage AcquirePageOf(TrelliNode node, PDDoc doc) {
  const int32_t number = NodePageNumber(node);
  return doc != nullptr && number >= 0 ? CSmartPDPage(doc, number) : CSmartPDPage();
}

}  // namespace

void RTFDomWalker::WalkDocStructure(Pass pass) {
  ctx_.columnBlock.sectionWritten = false;
  WalkPageStructure(pass);
}

void RTFDomWalker::WalkTextSelectStructure(Pass pass) {
  ctx_.croppedCopy = pass == Pass::kWriting && BeCopyCroppedPage();
  Walk(pass);
}

void RTFDomWalker::WalkPageStructure(Pass pass) {
  ctx_.croppedCopy = false;
  Walk(pass);
}

void RTFDomWalker::Walk(Pass pass) {
  ctx_.collecting = pass == Pass::kCollecting;
  ctx_.walker = this;
  if (root_ == nullptr) return;
  if (ctx_.spreadsheet) return WalkDomNodeSpreadsheet(root_, 0);

  CheckRotation();
  if (ctx_.collecting) CheckFirstSect();
  // With a chosen node that was left out, `lead_` is null and nothing is written, rather than the
  // whole tree.
  if (chosen_ == nullptr) {
    WalkDomNode(root_, 0);
  } else if (lead_ != nullptr) {
    WalkLeadElement(*lead_, 0);
  }
}

void RTFDomWalker::CheckRotation() {
  const CSmartPDPage page = AcquirePageOf(root_, ctx_.doc);
  const int32_t angle = page != nullptr ? PDPageGetRotate(page) : 0;
  ctx_.rotation.rotated = angle == 90 || angle == 270;
  // A page turned by 180 degrees counts as unrotated, with angle 0; only 90 and 270 are kept.
  ctx_.rotation.angle = ctx_.rotation.rotated ? angle : 0;
  if (ctx_.rotation.rotated && !ctx_.collecting) CheckTextOrientation(root_, ctx_);
}

// Only a first kid of standard type P clears the flag; a root without kids sets it, because the
// type test is false for null.
void RTFDomWalker::CheckFirstSect() { ctx_.pageLayoutWritten = !HasStandardType(TrelliNodeGetFirstKid(root_), P_K); }

bool RTFDomWalker::BeCopyCroppedPage() const {
  const CSmartPDPage page = AcquirePageOf(root_, ctx_.doc);
  if (page == nullptr) return false;
  KSFixedRect content;
  KSFixedRect crop;
  PDPageGetBBox(page, &content);
  PDPageGetCropBox(page, &crop);
  // Holds only when the crop box starts away from the origin, since only then do user space and
  // the cropped page differ in their lower left corner.
  return IsBBoxValid(&content) && IsBBoxValid(&crop) && (crop.left != 0 || crop.bottom != 0);
}

void RTFDomWalker::WalkDomNode(TrelliNode node, int depth) {
  CheckStructureDepth(depth);
  const Kids kids(node);
  for (TrelliNode kid : kids) {
    if (RTFBaseLSE* element = GetRtfElemForDomNode(kid, kids.size())) WalkElement(*element, depth);
  }
}

// Follows `leadChild` from the topmost ancestor down, entering each element without visiting its
// other kids. The last one has no `leadChild` and is walked in full.
void RTFDomWalker::WalkLeadElement(RTFBaseLSE& element, int depth) {
  if (element.leadChild == nullptr) return WalkElement(element, depth);
  Arrive(NodePageNumber(chosen_));
  if (element.Enter(ctx_)) WalkLeadElement(*element.leadChild, depth + 1);
  element.Exit(ctx_);
}

// `Exit` follows even when `Enter` returns false, which only keeps the walk from the kids. The
// kids' elements are created after `Enter`, so when a kid marks its parent to be skipped, the
// parent's `Enter` first sees that mark in a later pass.
void RTFDomWalker::WalkElement(RTFBaseLSE& element, int depth) {
  TrelliNode node = element.Node();
  if (element.Class() == RTFLSEClass::kFigure && !ctx_.IsTextSelection()) DoFigureCaption(node, depth + 1);

  const int32_t page = element.GetPageNumber();
  const bool followsColumns = ctx_.IsFlowing() && !ctx_.collecting;
  Arrive(page);
  // The collecting pass hands the page manager the nodes; the writing pass instead brackets each
  // element with `EnterNode` and `LeaveNode`.
  if (ctx_.IsFlowing() && ctx_.collecting) ctx_.pageMgr->CollectDomNodes(node);
  if (followsColumns) ctx_.pageMgr->EnterNode(node, page, ctx_);
  if (element.Enter(ctx_)) WalkDomNode(node, depth + 1);
  element.Exit(ctx_);
  if (followsColumns) ctx_.pageMgr->LeaveNode(node, ctx_);
}

void RTFDomWalker::DoFigureCaption(TrelliNode figure, int depth) {
  if (!HasFigureCaption(figure)) return;
  for (TrelliNode kid : Kids(figure)) {
    if (!HasStandardType(kid, Caption_K)) continue;
    // A caption of bare text needs its own paragraph, or it would run on from the one before.
    if (IsParagraphOrHeading(TrelliNodeGetFirstKid(kid))) {
      WalkDomNode(kid, depth + 1);
    } else if (RTFBaseLSE* caption = GetRtfElemForDomNode(kid)) {
      WalkElement(*caption, depth);
    }
  }
}

void RTFDomWalker::WalkDomNodeSpreadsheet(TrelliNode node, int depth) {
  CheckStructureDepth(depth);
  for (TrelliNode kid : Kids(node)) {
    if (IsTable(kid)) WalkTableDomNodeSpreadsheet(kid, /*insideCell=*/false, depth + 1);
    // Searches the table itself as well, which is how a table nested in one of its cells is found
    // and written after it.
    WalkDomNodeSpreadsheet(kid, depth + 1);
  }
}

void RTFDomWalker::WalkTableDomNodeSpreadsheet(TrelliNode node, bool insideCell, int depth) {
  CheckStructureDepth(depth);
  RTFBaseLSE* element = GetRtfElemForDomNodeSpreadsheet(node, insideCell);
  if (element == nullptr) return;

  Arrive(element->GetPageNumber());
  if (element->Enter(ctx_)) {
    // Once set, this stays true for everything below the cell, so deeper rows and cells become
    // paragraphs.
    const bool kidsInsideCell = insideCell || HasType(node, {TD_K, TH_K});
    for (TrelliNode kid : Kids(node)) {
      // A nested table gets its own worksheet, after this one.
      if (!IsTable(kid)) WalkTableDomNodeSpreadsheet(kid, kidsInsideCell, depth + 1);
    }
  }
  element->Exit(ctx_);
}

void RTFDomWalker::Arrive(int32_t page) {
  if (page < 0) return;
  if (ctx_.statusMon != nullptr) ctx_.statusMon->UpdatePage(ctx_, page);
  PageState& state = ctx_.server.page;
  state.current = page;
  // Only the first known page is recorded here; later arrivals leave `lastBreak` alone.
  if (state.lastBreak == PageState::kNoPageYet) state.lastBreak = page;
}

void RTFDomWalker::CaptureLeadElements() {
  if (TrelliNodeGetName(root_) == StructTreeRoot_K) return;
  chosen_ = root_;
  lead_ = GetRtfElemForDomNode(chosen_);
  // Climbs to the top and links elements on the way. From a Span in a P in a Sect, `lead_` moves
  // from Span to P to Sect, and each `leadChild` points one step down. An ancestor without an
  // element is bypassed, so the chain stays joined.
  for (int depth = 0; TrelliNode parent = TrelliNodeGetParent(root_); ++depth) {
    CheckStructureDepth(depth);
    root_ = parent;
    if (RTFBaseLSE* element = lead_ != nullptr ? GetRtfElemForDomNode(parent) : nullptr) {
      element->leadChild = std::exchange(lead_, element);
    }
  }
}

RTFBaseLSE* RTFDomWalker::GetRtfElemForDomNode(TrelliNode node, int32_t siblingCount) {
  if (RTFBaseLSE* known = ElementOf(node)) return known;

  // The choice is made once, when the element is created. Flowing output never splits a paragraph
  // or list into frames.
  const ParagraphSpanKind kind = ctx_.IsFlowing() ? ParagraphSpanKind::kNone : ChooseParagraphSpan(node, siblingCount);
  const KSAtom type = kind != ParagraphSpanKind::kNone ? ParagraphSpan_K : ElementType(node);
  RTFBaseLSE* element = Adopt(node, CreateRTFElement(type, TrelliNodeGetCategory(node)));
  if (element == nullptr) return nullptr;
  element->paragraphSpan = kind == ParagraphSpanKind::kFormatted;
  element->skipOutput = type == Table_K && TableContainsTable(node);
  return element;
}

RTFBaseLSE* RTFDomWalker::GetRtfElemForDomNodeSpreadsheet(TrelliNode node, bool insideCell) {
  if (RTFBaseLSE* known = ElementOf(node)) return known;
  return Adopt(node, CreateSpreadsheetElement(ElementType(node), TrelliNodeGetCategory(node), insideCell));
}

RTFBaseLSE* RTFDomWalker::Adopt(TrelliNode node, std::unique_ptr<RTFBaseLSE> element) {
  if (element == nullptr) return nullptr;
  element->SetDomNode(node);
  // The list owns the element through a pointer, so the raw pointer stored on the node stays valid
  // when the list grows.
  RTFBaseLSE* adopted = elements_.emplace_back(std::move(element)).get();
  SetElementOf(node, adopted);
  return adopted;
}

void RTFDomWalker::DestroyDomNode() noexcept {
  miIgnoreErrors([&] {
    // Nodes are detached before the elements are deleted, or the tree would keep dangling
    // pointers.
    for (const auto& element : elements_) SetElementOf(element->Node(), nullptr);
  });
  elements_.clear();
  lead_ = nullptr;
  // Another walker may have taken over the context since, and its entry must stay.
  if (ctx_.walker == this) ctx_.walker = nullptr;
}
