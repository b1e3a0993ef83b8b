/*
 * Cuts the content of one marked sequence into pieces that can be moved on their own, each a range
 * of the stream with the matrices at its start and end. Cut reads tokens until the sequence's own
 * EMC or the end of the stream, while the handlers begin a text or path piece and close it on the
 * operator that ends it. A piece is either bracketed by save and restore, or moved with an inverse
 * matrix when state set inside it has to last. If the sequence starts inside a text object, the
 * stream is also patched to end that object and begin it again.
 */
#include "reflow/engine/layout/graphic_pieces.h"

#include <utility>

#include "foundation/util/rounding.h"
#include "reflow/content/errors/error_families.h"
#include "reflow/content/tokens/bdc_scan.h"
#include "reflow/engine/context/context_rec.h"

namespace {

class PieceCutter {
 public:
  PieceCutter(ContextRec& ctx, const DrawingOwner& owner, DrawingKind kind)
      : ctx_(ctx), tokens_(ctx.tokens), owner_(owner), kind_(kind) {}

  // Callable only on an expiring cutter, because it moves the pieces out and leaves the state used
  // up.
  miVector<ReloX_Rec> Cut() &&;

 private:
  void CutOutOfTextObject();
  void OnToken();
  void OnDict();
  void OnOperator();
  void OnMarkedContent();
  void OnPathOperator();
  ReloX_Rec Begin(ReloX_How how, int32_t start) const;
  void End(ReloX_Rec piece, int32_t end);

  ContextRec& ctx_;
  TokenStuffRec& tokens_;
  // Held by reference, so the owner must outlive the cutter.
  const DrawingOwner& owner_;
  DrawingKind kind_;
  miVector<ReloX_Rec> pieces_;
  // The pieces that have begun. What a text object holds moves with it.
  std::optional<ReloX_Rec> text_;
  std::optional<ReloX_Rec> path_;
  // Nested sequences that are open. It starts at 0 inside the sequence, so a nested BDC and its
  // EMC go to 1 and back, and the sequence's own EMC gives -1, which ends the loop.
  int32_t depth_ = 0;
  bool inClipContent_ = false;
};

miVector<ReloX_Rec> PieceCutter::Cut() && {
  if (tokens_.GraphicsState().inTextObject) CutOutOfTextObject();
  while (depth_ >= 0 && tokens_.NextOrEnd()) OnToken();
  // The text object runs on past the EMC. Its piece ends before the EMC, and a BT is put behind it
  // so that the later ET still has a partner.
  if (text_) {
    text_->graphic.endsText = true;
    End(*text_, tokens_.T().start);
    ctx_.Patch(tokens_.T().end, 0, "\nBT ");
  }
  ctx_.reloc.afterLastToken = tokens_.T().end;
  return std::move(pieces_);
}

/// No matrix can be set inside a text object, so it is ended, and begun again where its text stood.
void PieceCutter::CutOutOfTextObject() {
  ctx_.Patch(owner_.sequenceStart, 0, " ET\n");
  TextResumption resumption{.lineMatrix = tokens_.TextParams().lineMatrix};
  const gs_s& state = tokens_.GraphicsState();
  // The size in text space of one unit of a TJ adjustment. At size 12 and scale 100 it is 0.012,
  // so a pen that has advanced 30 needs -2500, negative because TJ numbers are subtracted.
  const double thousandth = FixedToFloat(state.fontSize) * FixedToFloat(state.horizontalScale) / 100 / 1000;
  const SourcePen& pen = ctx_.reloc.flow.pen;
  // A zero size or scale would divide by zero, and a pen from another run says nothing about this
  // line. The adjustment then keeps its default.
  if (pen.IsInRun(tokens_.TextParams().changeCount) && thousandth != 0) {
    resumption.adjustment = FloatToFixed(-pen.Advanced() / thousandth);
  }
  text_ = Begin(ReloX_How::kInverse, tokens_.T().end);
  text_->graphic.beginsText = resumption;
}

void PieceCutter::OnToken() {
  switch (tokens_.CurrentTokenType()) {
    case TokenKind::kOperator:
      if (!text_ && !path_ && tokens_.CurrentTokenIsPathOp()) {
        // Starts at the operands, so that in "10 20 m" the numbers move together with their
        // operator.
        path_ = Begin(inClipContent_ ? ReloX_How::kInverse : ReloX_How::kSaveRestore, tokens_.OperandsStart());
        tokens_.ConsumePath();
      }
      OnOperator();
      break;
    case TokenKind::kInlineImage:
      // Inside a text piece the image needs no piece of its own, as it moves with the text.
      if (!text_) End(Begin(ReloX_How::kSaveRestore, tokens_.T().start), tokens_.T().end);
      break;
    case TokenKind::kStringStart:
      if (!text_ && kind_ == DrawingKind::kPageArtifact) RAISE_ParseFailure(ParseErrors::kStringOutsideBTET);
      break;
    case TokenKind::kDictStart:
      OnDict();
      break;
    case TokenKind::kArrayStart:
      tokens_.SkipArray();
      break;
    default:
      break;
  }
}

void PieceCutter::OnDict() {
  if (kind_ == DrawingKind::kFigure && !tokens_.PreviousTokenIsName()) RAISE_ParseFailure(ParseErrors::kDictWithoutTag);
  if (kind_ == DrawingKind::kPageArtifact || !tokens_.PreviousTokenIsName("Artifact")) {
    tokens_.SkipDict();
    return;
  }
  const MarkedContentProperties artifact = ScanMarkedContentProperties(tokens_);
  // A DP has no EMC, so it must not change the depth.
  if (!artifact.isBDC) return;
  if (artifact.bbox.left != artifact.bbox.right && IsKeeperArtifact(artifact.type, AttachedSides(artifact.attached))) {
    // The scan has already read past the BDC, so OnMarkedContent will not count this level. A
    // deleted artifact is skipped together with its EMC and needs no count.
    ++depth_;
  } else {
    ctx_.SkipMarkedContentThruEMC_Deleting();
  }
}

void PieceCutter::OnOperator() {
  // Comes first, because this operator may be the one that paints and ends the path.
  if (path_) OnPathOperator();
  const _t_Token& op = tokens_.T();
  if (op.IsOperator("BDC") || op.IsOperator("BMC")) {
    OnMarkedContent();
  } else if (op.IsOperator("EMC")) {
    --depth_;
    inClipContent_ = false;
  } else if (text_) {
    if (op.IsOperator("ET")) End(*std::exchange(text_, std::nullopt), op.end);
  } else if (op.IsOperator("BT")) {
    // Font and other text state outlive the ET, and a Q would take them back, hence the inverse
    // matrix.
    text_ = Begin(ReloX_How::kInverse, op.start);
  } else if (op.IsOperator("Do") || op.IsOperator("sh")) {
    End(Begin(ReloX_How::kSaveRestore, tokens_.OperandsStart()), op.end);
  }
}

void PieceCutter::OnMarkedContent() {
  ++depth_;
  // The tag stands before the operator, or before its property list.
  if (tokens_.Tn(tokens_.CurrentTokenIsOp("BMC") ? 1 : 2).IsName("Clip")) inClipContent_ = true;
}

/// A clip, or a colour that is set before the path is painted, would be lost with a Q.
void PieceCutter::OnPathOperator() {
  if (!path_ || tokens_.CurrentTokenIsPathOp()) return;
  if (tokens_.CurrentTokenIsOp("W") || tokens_.CurrentTokenIsOp("W*")) {
    path_->how = ReloX_How::kInverse;
    ctx_.movedClips.ReleaseFor(ctx_, owner_);
    ctx_.movedClips.Add(ctx_, owner_);
  } else if (tokens_.CurrentTokenIsGSOp()) {
    path_->how = ReloX_How::kInverse;
  } else {
    // A painting operator completes the piece. Any other operator that gets here drops the path
    // without one.
    if (tokens_.CurrentTokenIsPaintOp()) End(*path_, tokens_.T().end);
    path_.reset();
  }
}

ReloX_Rec PieceCutter::Begin(ReloX_How how, int32_t start) const {
  return {.how = how, .start = start, .matrix = tokens_.GraphicsState().ctm};
}

void PieceCutter::End(ReloX_Rec piece, int32_t end) {
  ctx_.movedClips.ReleaseFor(ctx_, owner_);
  piece.end = end;
  // A cm inside the piece makes this differ from the matrix noted by Begin, so both ends are kept.
  piece.graphic.endMatrix = tokens_.GraphicsState().ctm;
  pieces_.push_back(piece);
}

}  // namespace

miVector<ReloX_Rec> ParseIllustrationElements(ContextRec& ctx, const DrawingOwner& owner, DrawingKind kind) {
  return PieceCutter(ctx, owner, kind).Cut();
}
