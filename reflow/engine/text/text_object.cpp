/*
 * Walks the tokens of a marked-content sequence up to its closing EMC, either to lay it out or to
 * measure it for a ruby. In a layout, strings go to Reflow_ShowString, while operators that would
 * place, space or draw are patched out of the stream. Both walks count nested sequences, so the
 * EMC that takes the count below zero is the sequence's own. A layout switches spacing and font at
 * the start and back at the end, because the content behind the sequence still relies on the
 * source's values.
 */
#include "reflow/engine/text/text_object.h"

#include <algorithm>
#include <array>
#include <utility>

#include "reflow/content/errors/error_families.h"
#include "reflow/content/geometry/fixed_math.h"
#include "reflow/content/text/number_text.h"
#include "reflow/content/text/pdf_syntax.h"
#include "reflow/content/tokens/bdc_scan.h"
#include "reflow/engine/context/context_rec.h"
#include "reflow/engine/layout/paragraphs.h"
#include "reflow/engine/text/show_string.h"

namespace {

/// Reads a TJ array behind its "[". `show` gets each string, and the offset at which the numbers before it begin.
template <typename Show>
void ForEachStringOfArray(ContextRec& ctx, const Show& show) {
  TokenStuffRec& tokens = ctx.tokens;
  int32_t numbersStart = tokens.T().end;
  KSFixed adjustment = 0;
  while (tokens.NextOrEnd() && tokens.CurrentTokenType() != TokenKind::kArrayEnd) {
    if (tokens.CurrentTokenIsNumber()) {
      adjustment = FixedAdd(adjustment, tokens.CurrentTokenAsFixed());
    } else if (tokens.CurrentTokenType() == TokenKind::kStringStart) {
      // In `[(A) 20 -50 (B)]`, A gets 0, and B gets the sum -30 with the offset behind A. Whether
      // a space byte came last decides which setting keeps or drops the sum.
      StringOperand operand{.inArray = true};
      const bool stays =
          ctx.IntercharFlags(ctx.reloc.afterSpaceByte ? kKeepAdjustmentAfterSpace : kKeepAdjustmentAfterOther);
      (stays ? operand.adjustment : operand.droppedAdjustment) = std::exchange(adjustment, 0);
      show(operand, numbersStart);
      // `show` must have read the string to its end, as the next numbers are taken to begin behind
      // the cursor.
      numbersStart = tokens.T().end;
    } else {
      tokens.SkipArrayUsingToken();
      return;
    }
  }
  // Numbers behind the last string stay, so the next one must be placed anew.
  if (adjustment != 0) ctx.reloc.flow.needsRecord = true;
}

/// Skips the marked content that was just opened, when it is not for the layout: it stays as it is.
bool SkipForeignContent(ContextRec& ctx) {
  // After a skip the cursor has passed the EMC that belongs to the opening, so the caller must not
  // count that opening.
  TokenStuffRec& tokens = ctx.tokens;
  if (tokens.CurrentTokenIsOp("BMC")) {
    if (!tokens.PreviousTokenIsName("Artifact")) return false;
  } else {
    // In `/OC /M1 BDC`, M1 is a key of /Properties in the page's resources. Visible content is
    // entered like any other sequence.
    if (!tokens.Tn(2).IsName("OC") || !tokens.PreviousTokenIsName()) return false;
    const MoxObj properties = MoxDictGet(ctx.page.resources, Properties_K);
    const MoxObj membership = MoxDictGet(properties, KSAtomFromString(tokens.Tn(1).Name()));
    if (PDOCIsVisible(membership, PDDocGetOCContext(ctx.page.doc))) return false;
  }
  tokens.SkipMarkedContentThruEMC();
  ctx.reloc.flow.needsRecord = true;
  return true;
}

// `inText_` starts from the graphics state at the cursor, since a sequence may begin inside a text
// object, and then follows each BT and ET.
class TextObjectWalker {
 public:
  TextObjectWalker(ContextRec& ctx, std::u16string_view actualText)
      : ctx_(ctx), tokens_(ctx.tokens), actualText_(actualText), inText_(ctx.tokens.GraphicsState().inTextObject) {}

  void Run();

 private:
  void OnToken();
  void OnString();
  void OnDict();
  void OnOperator();
  bool OnMarkedContent();
  void OnTextObjectEdge(bool begins);
  bool IsReplacedByLayout() const;
  void SetSpacing(bool asInSource) const;
  void SelectFont(bool twin) const;
  void Insert(std::string_view text) const { ctx_.Patch(tokens_.T().end, 0, text); }
  void Replace(int32_t start, std::string_view text) const { ctx_.Patch(start, tokens_.T().end - start, text); }

  ContextRec& ctx_;
  TokenStuffRec& tokens_;
  std::u16string_view actualText_;
  bool inText_ = false;
  // Sequences open inside this one; -1 once its own EMC is read.
  int32_t depth_ = 0;
};

void TextObjectWalker::Run() {
  if (inText_) SetSpacing(false);
  SelectFont(true);
  ctx_.reloc.flow.needsRecord = true;
  while (depth_ >= 0 && tokens_.NextOrEnd()) OnToken();
  // `inText_` is asked again, as the walk may have passed a BT or ET. The source's values go in
  // behind the closing EMC.
  if (inText_) SetSpacing(true);
  SelectFont(false);
}

void TextObjectWalker::OnToken() {
  switch (tokens_.CurrentTokenType()) {
    case TokenKind::kOperator:
      OnOperator();
      break;
    case TokenKind::kStringStart:
      OnString();
      break;
    case TokenKind::kArrayStart:
      ForEachStringOfArray(ctx_, [&](const StringOperand& operand, int32_t numbersStart) {
        // Comes before Reflow_ShowString, while the cursor is still on the string's start. Numbers
        // that cancel out, such as 20 and -20, stay in the stream, as they move nothing.
        if (operand.droppedAdjustment != 0) ctx_.Patch(numbersStart, tokens_.T().start - numbersStart, "");
        Reflow_ShowString(ctx_, operand, actualText_);
      });
      break;
    case TokenKind::kDictStart:
      OnDict();
      break;
    case TokenKind::kInlineImage:
      Replace(tokens_.T().start, " ");
      break;
    case TokenKind::kString:
      RAISE_LogicError(LogicErrors::kGotFullString);
    default:
      break;
  }
}

void TextObjectWalker::OnString() {
  // Only the double quote takes numbers before its string: the word spacing and the character spacing.
  if (tokens_.Tn(1).IsNumber() && tokens_.Tn(2).IsNumber()) {
    // `2 1 (Hi) "` turns into `1 Tc (Hi) Tj` when the character spacing is kept, else into `(Hi)
    // Tj`. The numbers are handled here because the operator is read only after the string;
    // OnOperator then replaces the quote.
    const _t_Token& wordSpacing = tokens_.Tn(2);
    const _t_Token& charSpacing = tokens_.Tn(1);
    const bool keepsCharSpacing = ctx_.IntercharFlags(kKeepCharSpacing);
    ctx_.Patch(wordSpacing.start, (keepsCharSpacing ? wordSpacing.end : charSpacing.end) - wordSpacing.start, "");
    if (keepsCharSpacing) ctx_.Patch(charSpacing.end, 0, " Tc ");
  }
  Reflow_ShowString(ctx_, {}, actualText_);
}

void TextObjectWalker::OnDict() {
  // The name is the tag of the marked content. Behind any tag but Artifact the dictionary is
  // skipped, so that its operator reaches OnMarkedContent next.
  if (!tokens_.PreviousTokenIsName()) RAISE_ParseFailure(ParseErrors::kDictWithoutTag);
  if (!tokens_.PreviousTokenIsName("Artifact")) {
    tokens_.SkipDict();
    return;
  }
  const MarkedContentProperties artifact = ScanMarkedContentProperties(tokens_);
  if (!artifact.isBDC) return;
  if (IsKeeperArtifact(artifact.type, AttachedSides(artifact.attached))) {
    // The scan has already read the BDC, so OnMarkedContent will not count it, yet it will count
    // down at the EMC.
    ++depth_;
  } else {
    // The deletion takes the EMC along, so the depth stays as it was.
    ctx_.SkipMarkedContentThruEMC_Deleting();
    if (inText_) SetSpacing(false);
  }
}

void TextObjectWalker::OnOperator() {
  const _t_Token& op = tokens_.T();
  // OnMarkedContent may move the cursor on to a later EMC. It returns true then, so `op` is not
  // read again.
  if (op.IsOperator("Tj") || op.IsOperator("TJ") || OnMarkedContent()) return;
  if (op.IsOperator("BT") || op.IsOperator("ET")) {
    OnTextObjectEdge(op.IsOperator("BT"));
  } else if (op.IsOperator("'") || op.IsOperator("\"")) {
    // Both operators also move to the next line, which is now left to the layout.
    Replace(op.start, " Tj ");
  } else if (op.IsOperator("Tf")) {
    const std::string_view prefix = ctx_.fonts.TwinPrefix(tokens_.GraphicsState().fontName);
    // In `/F1 12 Tf` the name is two tokens back, and the prefix goes in behind its slash.
    if (!prefix.empty() && tokens_.Tn(2).kind == TokenKind::kName) ctx_.Patch(tokens_.Tn(2).start + 1, 0, prefix);
  } else if (IsReplacedByLayout()) {
    // The operands go with their operator, and the space keeps the tokens on either side apart.
    Replace(tokens_.OperandsStart(), " ");
  }
}

/// False for any other operator.
bool TextObjectWalker::OnMarkedContent() {
  const _t_Token& op = tokens_.T();
  if (op.IsOperator("EMC")) {
    --depth_;
  } else if (op.IsOperator("BDC") || op.IsOperator("BMC")) {
    if (!SkipForeignContent(ctx_)) ++depth_;
  } else if (op.IsOperator("MP")) {
    if (tokens_.PreviousTokenIsName("BR")) Settle_AllLines(ctx_.reloc);
    if (tokens_.PreviousTokenIsName("WB")) ctx_.reloc.ForceWordBreak();
  } else {
    return false;
  }
  return true;
}

void TextObjectWalker::OnTextObjectEdge(bool begins) {
  // The exchange returns the old state: a BT inside a text object and an ET outside one both
  // raise.
  if (std::exchange(inText_, begins) == begins) RAISE_ParseFailure(ParseErrors::kIllegalBTET);
  SetSpacing(!begins);
}

bool TextObjectWalker::IsReplacedByLayout() const {
  constexpr std::array<std::string_view, 5> kPlacing{"Td", "TD", "Tm", "Tw", "Ts"};
  const std::string_view op = tokens_.CurrentTokenAsString();
  // Outside a text object a Tw stays in the stream, and SetSpacing cancels it behind the next BT.
  // Painting and path operators go in either case.
  if (inText_ && std::ranges::find(kPlacing, op) != kPlacing.end()) return true;
  if (inText_ && op == "Tc") return !ctx_.IntercharFlags(kKeepCharSpacing);
  return tokens_.CurrentTokenIsPaintOp() || tokens_.CurrentTokenIsPathOp() || op == "Do" || op == "sh";
}

/// Reflowed text has no spacing, and what follows it, such as the text of a figure, has that of the source.
void TextObjectWalker::SetSpacing(bool asInSource) const {
  const auto set = [&](KSFixed spacing, std::string_view op) {
    // A word spacing of 2 puts in ` 0 Tw ` on the way in, and 2 with the same operator on the way
    // out. A spacing of zero needs neither.
    if (spacing != 0) Insert((asInSource ? FixedToString(spacing) : miString(" 0 ")).append(op));
  };
  const gs_s& state = tokens_.GraphicsState();
  set(state.wordSpacing, "Tw ");
  if (!ctx_.IntercharFlags(kKeepCharSpacing)) set(state.charSpacing, "Tc ");
}

/// A vertical font may have been chosen before the sequence, and may be used behind it.
void TextObjectWalker::SelectFont(bool twin) const {
  const gs_s& state = tokens_.GraphicsState();
  const std::string_view prefix = ctx_.fonts.TwinPrefix(state.fontName);
  if (prefix.empty()) return;
  // Without the prefix, the same name and size choose the source's font again.
  Insert(miString(" /").append(twin ? prefix : "") + EscapedName(state.fontName) + FixedToString(state.fontSize) +
         "Tf ");
}

}  // namespace

void Reflow_TextObject(ContextRec& ctx, std::u16string_view actualText) { TextObjectWalker(ctx, actualText).Run(); }

void Measure_TextObject(ContextRec& ctx) {
  StringMeasures total;
  KSFixed lineHeight = 0;
  const auto measure = [&](const StringOperand& operand, int32_t /*numbersStart*/) {
    const StringMeasures string = Measure_ShowString(ctx, operand);
    lineHeight =
        std::max(lineHeight, FixedAdd(ctx.Calculate_5406_LineHeight_Of_Fragment(), ctx.Calculate_5406_BaselineShift()));
    // The ink sizes need the totals from before this string, so they are set first; only the last
    // string counts by its ink. Widths of 10 (ink 9) and 20 (ink 18) give an ink width of 28 and a
    // width of 30.
    total.inkWidth = FixedAdd(total.width, string.inkWidth);
    total.inkHeight = std::max(total.height, string.inkHeight);
    total.width = FixedAdd(total.width, string.width);
    total.height = std::max(total.height, string.height);
  };

  TokenStuffRec& tokens = ctx.tokens;
  for (int32_t depth = 0; depth >= 0 && tokens.NextOrEnd();) {
    if (tokens.CurrentTokenType() == TokenKind::kStringStart) {
      measure({}, 0);
    } else if (tokens.CurrentTokenType() == TokenKind::kArrayStart) {
      ForEachStringOfArray(ctx, measure);
    } else if (tokens.CurrentTokenType() == TokenKind::kDictStart) {
      // Only the dictionary is passed over; the BDC behind it still has to be counted.
      tokens.SkipDict();
    } else if (tokens.CurrentTokenIsOp("BDC") || tokens.CurrentTokenIsOp("BMC")) {
      if (!SkipForeignContent(ctx)) ++depth;
    } else if (tokens.CurrentTokenIsOp("EMC")) {
      --depth;
    }
  }
  ctx.SetRubyDimension(total.inkWidth, total.inkHeight, lineHeight);
}
