/*
 * Lays out a page in three steps: it sets up the column, walks the tokens, then settles what is
 * pending and writes the content, boxes and annotations. In the walk, a dictionary after a name
 * leads to the structure layout when it belongs to a BDC with an MCID, and to the artifact
 * handling otherwise. Painting that the walk itself meets is patched out. The handlers may read on
 * through their sequence, or report that the cursor went back, in which case the loop simply reads
 * from there.
 */
#include "reflow/engine/layout/page_loop.h"

#include <algorithm>
#include <string_view>

#include "foundation/atoms.h"
#include "reflow/content/errors/error_families.h"
#include "reflow/content/tokens/bdc_scan.h"
#include "reflow/engine/annots/decoration_annots.h"
#include "reflow/engine/annots/neighbour_annots.h"
#include "reflow/engine/context/context_rec.h"
#include "reflow/engine/layout/artifacts.h"
#include "reflow/engine/layout/driver.h"
#include "reflow/engine/layout/paragraphs.h"
#include "reflow/engine/layout/unmarked_content.h"

namespace {

class PageLoop {
 public:
  explicit PageLoop(ContextRec& ctx) : ctx_(ctx), tokens_(ctx.tokens), annots_(ctx) {}

  void Run() {
    // The end of the tokens is not final while a table or ruby sends the reading back. The checks
    // after the loop therefore wait until it no longer does.
    do {
      while (tokens_.NextOrEnd()) HandleToken();
    } while (ctx_.FinishTableOrRubyProcessing() == Reading::kWentBack);
    ctx_.pageInfo.SetBody(ctx_.page.tagged);
    unmarked_.RefuseLoss(ctx_);
  }

 private:
  void HandleToken() {
    if (tokens_.CurrentTokenIsName("ReversedChars")) RAISE_NotMarkedPDF(NotMarkedPDFErrors::kRightToLeft);
    if (tokens_.CurrentTokenType() == TokenKind::kDictStart) {
      HandleDictionary();
    } else if (IsUnmarkedPainting()) {
      unmarked_.NoteRemoved(ctx_);
      // The patch starts at the operands; left behind, they would be taken for those of the next
      // operator.
      ctx_.Patch(tokens_.OperandsStart(), tokens_.CurrentTokenLastIndexPlusOne() - tokens_.OperandsStart(), "");
    } else if (tokens_.CurrentTokenIsOp("BMC") || tokens_.CurrentTokenIsOp("BDC") || tokens_.CurrentTokenIsOp("EMC")) {
      unmarked_.NoteMarkedContentOperator(ctx_);
    }
  }

  // Works by exclusion: an operator that neither changes the graphics state nor stands in the list
  // counts as painting, as Tj and f do.
  bool IsUnmarkedPainting() const {
    constexpr std::string_view kKept[] = {"BT", "ET", "MP", "BMC", "BDC", "EMC"};
    if (tokens_.CurrentTokenType() == TokenKind::kInlineImage) return true;
    return tokens_.CurrentTokenIsOp() && !tokens_.CurrentTokenIsGSOp() &&
           std::ranges::find(kKept, tokens_.CurrentTokenAsString()) == std::end(kKept);
  }

  void HandleDictionary() {
    // A dictionary without a name before it opens no marked content, and is passed over whole so
    // that its entries are not read as tokens of the page.
    if (!tokens_.PreviousTokenIsName()) {
      tokens_.SkipDict();
      return;
    }
    // Copied before the scan, which moves the cursor on through the operator.
    const _t_Token tag = tokens_.PreviousToken(1);
    const MarkedContentProperties properties = ScanMarkedContentProperties(tokens_);
    if (properties.tagSuspect == Ordering_K) RAISE_NotMarkedPDF(NotMarkedPDFErrors::kSuspectOrder);
    // An MCID without a BDC opens no sequence that could be laid out.
    const bool isTagged = properties.mcid >= 0 && properties.isBDC;
    const Reading reading =
        isTagged
            ? HandleRealContent(properties.mcid, tag.start)
            : ProcessArtifact(ctx_, tag.Name(), {properties.type, properties.bbox, AttachedSides(properties.attached)},
                              properties.isBDC, tag.start);
    // The loop reads on through a sequence that was neither laid out nor deleted, up to its EMC.
    if (reading == Reading::kGoesOn && tokens_.CurrentTokenIsOp("BDC")) {
      unmarked_.EnterLeftSequence(isTagged || tag.IsName("Artifact"));
    }
  }

  Reading HandleRealContent(int32_t mcid, int32_t start) {
    ctx_.sequence = {.mcid = mcid};
    const LSKidRec leaf = ctx_.structure.GetLeafKid(mcid);
    // The gap below the top artifacts comes before the first real content that follows them. The
    // flag belongs to the whole walk, so a second reading does not add it again.
    if (ctx_.artifacts.sawTopArtifact && !topMoved_) {
      ctx_.reloc.MoveTopDown(ctx_.reflowTemplate.topArtifactGap);
      topMoved_ = true;
    }
    annots_.ProcessAnyAnnotsBeforeThisMCID(leaf);
    // When the reading goes back, the sequence will be met again. It is not yet noted as
    // processed, and the annotations after it have to wait.
    if (Process_LSE_MCID(ctx_, leaf, start, tokens_.TextParams().objectStart) == Reading::kWentBack) {
      return Reading::kWentBack;
    }
    annots_.SetLastProcessedMCID(mcid);
    ctx_.artifacts.sawNonArtifact = true;
    ctx_.artifacts.inArtifacts = false;
    annots_.ProcessAnyAnnotsAfterThisMCID(leaf);
    return Reading::kGoesOn;
  }

  ContextRec& ctx_;
  TokenStuffRec& tokens_;
  NeighbourAnnots annots_;
  UnmarkedContent unmarked_;
  bool topMoved_ = false;
};

void BeginPage(ContextRec& ctx) {
  RelocRec& reloc = ctx.reloc;
  // The new width comes from the control, while top and bottom are those of the crop box. The
  // final box is only known in FinishPage.
  reloc.pageRect = {0, ctx.page.cropBox.top, ctx.control.width, ctx.page.cropBox.bottom};
  reloc.column = RelocRec::TweakRectMargins(reloc.pageRect, ctx.control.width, ctx.reflowTemplate.margins);
  SetupArtifactData(ctx);
}

void FinishPage(ContextRec& ctx) {
  // The last line and a drop cap that reaches below it are settled before the new box is asked
  // for, and the artifacts and decorations are then placed by that box.
  Para_Close(ctx);
  ctx.reloc.MoveToDropCapBottom(0);
  // A table or ruby may have caught the error, but the page is too narrow all the same.
  if (ctx.pageTooNarrow) RAISE_LimitError(LimitErrors::kPageTooNarrow);

  const KSFixedRect box = ctx.ReflowedBox(ctx.page.cropBox);
  ctx.reloc.SettleArtifacts(box);
  ctx.reloc.MoveAnnots();
  HandleDecorationAnnots(ctx.page.page, ctx.page.cropBox, box);
  ctx.SetPageContent();
  ctx.reloc.HandleLinkAndTextMarkupAnnots(ctx.page.page);
}

}  // namespace

void LayOutPage(ContextRec& ctx) {
  BeginPage(ctx);
  PageLoop(ctx).Run();
  FinishPage(ctx);
}
