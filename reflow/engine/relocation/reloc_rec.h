// The relocation engine: fits the pieces of a page's content into one column, and writes the patches that move them.
#pragma once

#include <optional>
#include <string_view>

#include "foundation/memory/containers.h"
#include "reflow/engine/relocation/inline_flow.h"
#include "reflow/engine/relocation/relox_queue.h"

class ContextRec;

/// What `EnsureRoom` had to do.
enum class Room : int32_t {
  kFits,
  kNewLine,  ///< The word goes to the next line.
  kWordCut,  ///< The word is longer than a line, and was broken before the character.
  kNone,     ///< The character alone is wider than a line.
};

/// A figure at the start of a paragraph, beside which the lines are shorter.
struct DropCap {
  KSFixed width = 0;
  KSFixed indent = 0;
  KSFixed top = 0;
  KSFixed bottom = 0;
};

/// Lives as long as its page context. The content itself stays where it is: operators are inserted around it.
/// Vertical positions are in page space, so they fall as the layout goes on.
class RelocRec {
 public:
  /// How far the engine had come at a moment between two paragraphs.
  struct Mark {
    InlineFlow flow;
    KSFixedRect column;
    KSFixed pendingSpace = 0;
    size_t linkCount = 0;
    size_t annotCount = 0;
  };

  explicit RelocRec(ContextRec* context) : context_(context) {}

  /// Raises when there is none.
  ContextRec& GetContext() const;

  KSFixedRect pageRect;
  KSFixedRect column;  ///< Its top is that of the next line.
  InlineFlow flow;
  std::optional<DropCap> dropCap;
  KSFixed pendingSpace = 0;     ///< Still owed below the last paragraph.
  int32_t afterLastToken = 0;   ///< The offset behind the last content that was laid out.
  bool afterSpaceByte = false;  ///< The last character had the one-byte code 32.
  std::optional<MoxObj> activeLink;

  void ClearActiveLink() { activeLink.reset(); }

  // Records. Each carries the active link and the table's MCID.

  /// Queues text that begins at `start`, at the running x.
  void CreateReloX(int32_t start, const KSFixedMatrix& ctm, const TypesetText& text);
  /// The same record, kept as the start of the word.
  void ReloX_Stuff_Typeset_Text(int32_t start, const KSFixedMatrix& ctm, const TypesetText& text);
  /// Queues a graphic piece of the line, at `x`. It joins the piece before it when that ends at `previousEnd`.
  void CreateReloX_Inline(ReloX_Rec piece, const FigurePlacement& placement, WideFixed x, int32_t previousEnd = 0);
  void CreateReloX_Block(const ReloX_Rec& piece, const FigurePlacement& placement, int32_t previousEnd = 0);
  /// Queues an annotation that stands in the line at `x`, with `reference` on the baseline.
  void CreateReloX_PseudoAnnot(int32_t start, MoxObj annot, KSFixedPoint reference, WideFixed x);
  void CreateReloX_Artifact(ReloX_Rec piece, const ArtifactPlacement& placement);
  /// Drops the records of the open line and block. The artifacts wait on for the end of the page.
  void DiscardQs();

  // Lines

  void Advance(WideFixed width, bool isSpace);
  void AdvanceNoInk(WideFixed width);
  /// Makes room for `width` more of the word, at the content offset `index`.
  Room EnsureRoom(int32_t index, WideFixed width);
  /// Takes the word into the line.
  void IntoThru();
  /// Ends the word, whatever characters stand at either side.
  void ForceWordBreak() { IntoThru(); }
  /// Removes the pending soft hyphen from the content.
  void DropHyphen();
  /// Places the line, whose records start at `index` or before it, and moves the column's top below it.
  void SettleLine(int32_t index, WideFixed available, WideFixed used);
  /// The width of the next line of a paragraph in `style`.
  WideFixed GetAvailableWidth(const LayoutStyleRec& style) const;

  // The vertical position. A move raises when the page grows taller than 16.16 can tell.

  void MoveTopDown(WideFixed distance) { MoveTopTo(column.top - distance); }
  void MoveTopTo(WideFixed y);
  bool IsBesideDropCap() const { return dropCap && column.top >= dropCap->bottom; }
  /// Ends the drop cap. When the column's top is still beside it, it moves to `gap` below it.
  void MoveToDropCapBottom(KSFixed gap);
  void MoveToDropCapTop();
  /// `rect` without the left, top and right `margins`, each at most a tenth of `width`.
  static KSFixedRect TweakRectMargins(KSFixedRect rect, KSFixed width, const KSFixedRect& margins);

  // Ruby

  /// Asks for room above the line that is being filled.
  void SetSpaceForRubyAnnot(KSFixed height) { rubySpace_ = std::max(rubySpace_, height); }
  /// Asks for room above the line after it.
  void SetPendingSpaceForRubyAnnot(KSFixed height) { pendingRubySpace_ = std::max(pendingRubySpace_, height); }
  /// Sets the line aside for text that begins `x` from its start, and is never broken.
  void SaveOldInlineRelocValues(WideFixed x);
  void RestoreOldInlineRelocValues();

  // Settling

  /// Places the records of the block queue at `target`.
  void Process_BlockQ(int32_t lastOffset, KSFixedPoint target);
  /// Fits the artifacts that span the page into `area`. Returns it, normalised.
  KSFixedRect SettleArtifacts(const KSFixedRect& area);
  /// Notes a new rectangle for an annotation that is laid out with the content.
  void PlaceAnnot(MoxObj annot, const KSFixedRect& rect) { annots_.push_back({annot, rect}); }
  /// At the end of the page: gives those annotations their rectangles.
  void MoveAnnots() const;
  /// At the end of the page: gives links and text markup the rectangles of their text.
  void HandleLinkAndTextMarkupAnnots(PDPage page) const;

  Mark GetMark() const;
  /// Forgets all that was laid out since `mark`, but for the patches.
  void GoBackTo(const Mark& mark);

 private:
  /// Both the line's graphics and the block's.
  void QueueGraphic(ReloX_Q& queue, const ReloX_Rec& piece, const FigurePlacement& placement, int32_t previousEnd);

  struct AnnotRect {
    MoxObj annot;
    KSFixedRect rect;
  };

  /// Where a settled line stands.
  struct LinePlace {
    WideFixed start = 0;
    WideFixed available = 0;
    WideFixed used = 0;
    KSFixed baseline = 0;
  };

  struct SavedInlineValues {
    InlineFlow flow;
    KSFixedRect column;
  };

  ReloX_Rec GetFreeReloX(ReloX_Rec record) const;
  void PastIntoThru();
  WideFixed LineStart(WideFixed slack) const;
  void Process_TypesetQ(int32_t lastOffset, const LinePlace& place);
  void SettlePiece(const ReloX_Rec& record, const LinePlace& place, KSFixed x, KSFixed end);
  void PlaceInlineAnnot(const ReloX_Rec& record, const LinePlace& place, KSFixed x);
  void ProcessLinkAroundBlockFigure(const ReloX_Rec& record, KSFixedPoint target);
  void Process_ArtifactQ(const KSFixedRect& area);
  void PatchGraphic(const ReloX_Rec& record, const floatmatrix_s& move) const;

  ContextRec* context_ = nullptr;
  ReloX_Q typesetQ_;
  ReloX_Q blockQ_;
  ReloX_Q artifactQ_;
  KSFixed rubySpace_ = 0;
  KSFixed pendingRubySpace_ = 0;
  std::optional<SavedInlineValues> saved_;
  // Nothing reaches an annotation before the page ends, so a table can be taken back.
  miVector<AnnotRect> links_;
  miVector<AnnotRect> annots_;
};
