/*
 * Walks a page's content without changing it, and unites the bounds of the text shown inside
 * tagged sequences. A stack of the open sequences tells whether a text operator counts, and
 * ShownTextBounds measures its strings. An error on the way gives no bounds, except a lack of
 * memory, which is raised again.
 */
#include "reflow/engine/layout/tagged_text_bounds.h"

#include <vector>

#include "foundation/atoms.h"
#include "foundation/errors/guard.h"
#include "foundation/smart_page.h"
#include "reflow/content/objects/mox_access.h"
#include "reflow/content/streams/page_content.h"
#include "reflow/content/tokens/bdc_scan.h"
#include "reflow/content/tokens/operators.h"
#include "reflow/content/tokens/token_cursor.h"
#include "reflow/engine/fonts/page_fonts.h"
#include "reflow/engine/layout/shown_text_bounds.h"
#include "sdk/pd_model.h"

namespace {

/// The marked sequences that are open, and how many of them are tagged.
class OpenSequences {
 public:
  void Open(bool tagged) {
    sequences_.push_back(tagged);
    if (tagged) ++tagged_;
  }
  void Close() {
    // An EMC without an open sequence is ignored, so the count cannot fall below zero.
    if (sequences_.empty()) return;
    if (sequences_.back()) --tagged_;
    sequences_.pop_back();
  }
  // An untagged sequence inside a tagged one still counts, as it does not lower the number.
  bool InTagged() const { return tagged_ > 0; }

 private:
  std::vector<bool> sequences_;
  size_t tagged_ = 0;
};

SourceBounds ReadPage(PDDoc doc, int32_t number, _t_FTData* fontContext) {
  const CSmartPDPage page(doc, number);
  TokenStuffRec tokens;
  tokens.CreateTokenizer(PageIStreamOpen(page), page);
  PageFonts fonts(doc, fontContext);
  // A page may take its resources from a parent in the page tree.
  fonts.CreateNewFontResource(MoxPageGetInherited(PDPageGetMoxObj(page), Resources_K));
  ShownTextBounds shown;
  OpenSequences sequences;
  SourceBounds tagged;
  while (tokens.NextOrEnd()) {
    if (tokens.CurrentTokenType() == TokenKind::kDictStart) {
      if (!tokens.PreviousTokenIsName()) {
        tokens.SkipDict();
        continue;
      }
      // It reads on through the operator.
      const MarkedContentProperties properties = ScanMarkedContentProperties(tokens);
      // The scan has consumed the BDC, so the branch below does not open the sequence a second
      // time.
      if (properties.isBDC) sequences.Open(properties.mcid >= 0);
    } else if (tokens.CurrentTokenIsOp("BMC") || tokens.CurrentTokenIsOp("BDC")) {
      // A BDC gets here when no dictionary stands before it, as when its properties are given by
      // name. Such a sequence counts as untagged.
      sequences.Open(false);
    } else if (tokens.CurrentTokenIsOp("EMC")) {
      sequences.Close();
    } else if (sequences.InTagged() && tokens.CurrentTokenIsOp() && OperatorShowsText(tokens.CurrentTokenAsString()) &&
               tokens.OperandStringBytes() > 0) {
      if (const std::optional<SourceBounds> text = shown.Of(tokens, fonts)) {
        // Two opposite corners are enough, because the bounds are already upright on the page.
        tagged.Add(text->left, text->bottom);
        tagged.Add(text->right, text->top);
      }
    }
  }
  return tagged;
}

}  // namespace

std::optional<SourceBounds> ReadTaggedTextBounds(PDDoc doc, int32_t number, _t_FTData* fontContext) {
  SourceBounds tagged;
  // The assignment happens only when the whole page was read; after an error `tagged` is still
  // empty, with nothing of a partial reading in it.
  const KSErrorCode error = miTry([&] { tagged = ReadPage(doc, number, fontContext); });
  // Without memory nothing can be judged, and a page that tells nothing would let its neighbour lose more.
  if (error == kErrNoMemory) miRaise(error);
  if (error != 0 || tagged.IsEmpty()) return std::nullopt;
  return tagged;
}
