/*
 * Lays out the characters of one shown string in the reflowed lines, or just measures them for a
 * ruby. Two positions run side by side: the pen in `flow` follows the text as its source places
 * it, while `reloc` gathers the words and lines of the new layout. Both entry points bring the
 * font up to date, then read characters until none is left. Flow and sequence state outlive the
 * string, so a word can run on from one string into the next.
 */
#include "reflow/engine/text/show_string.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "foundation/util/rounding.h"
#include "reflow/content/errors/error_families.h"
#include "reflow/content/geometry/fixed_math.h"
#include "reflow/content/text/characters.h"
#include "reflow/content/text/number_text.h"
#include "reflow/engine/context/context_rec.h"
#include "reflow/engine/layout/paragraphs.h"
#include "reflow/engine/text/shown_chars.h"

namespace {

// In thousandths of the em, for a font whose descriptor gives no stem width or one that rounds to
// zero.
constexpr double kUsualStemWidth = 70;

bool IsParenthesis(const StringByte& byte) { return byte.value == '(' || byte.value == ')'; }

// The change count identifies the run: BeginString compares it with the pen's to see whether the
// string simply continues where the last one ended.
SourcePlace PlaceOfString(const ContextRec& ctx, const TextScale& scale) {
  const s_textparams_cxdsew& params = ctx.tokens.TextParams();
  return {
      .run = params.changeCount,
      .toPage = FloatMatrixConcat(FloatThisMatrix(ctx.tokens.GraphicsState().ctm), FloatThisMatrix(params.textMatrix)),
      .fontSize = static_cast<float>(scale.FontSize())};
}

/// Keeps two words apart that only their places kept apart. True when it left a space.
bool BridgeWordGap(ContextRec& ctx, const TextScale& scale, const SourcePlace& place, const ShownChar& next) {
  // This needs the pen where the previous text left it, so it must come before MoveTo.
  if (next.vertical || !ctx.reloc.flow.pen.LeavesWordGap(place, next.unit, ctx.sequence.firstCharPending)) return false;
  ctx.reloc.AdvanceNoInk(SpaceWidth(ctx, scale));
  ctx.reloc.flow.pen.Lift();
  return true;
}

// Lives for one string. It must be built while the cursor is still on the opening token, because
// the start and the kind of string are read from there, and after the font update, because the
// scale is taken from the current font.
class StringLayout {
 public:
  StringLayout(ContextRec& ctx, const StringOperand& operand, std::u16string_view& actualText);

  void Run();

 private:
  void LayOut(ShownChar shown);
  void Rewrite(const ShownChar& shown) const;
  void NoteInk(const ShownChar& shown) const;
  bool BeginString(const ShownChar& first);
  bool BreaksBefore(CClass charClass);
  void EndWord() const;
  void HoldSoftHyphen(const ShownChar& shown) const;
  void TakeRoom(const ShownChar& shown, bool atBreak) const;
  void Advance(const ShownChar& shown) const;
  TypesetText Typeset(const ShownChar& shown, OpenString openString) const;
  TextDecoration DecorationOf(const ShownChar& shown) const;

  ContextRec& ctx_;
  RelocRec& reloc_;
  InlineFlow& flow_;
  const gs_s& state_;
  const StringOperand& operand_;
  std::u16string_view& actualText_;
  const TextScale scale_;
  const int32_t start_;
  const OpenString kind_;
  const KSFixed lineHeight_;
  const KSFixed baselineShift_;
  const KSAtom decoration_;
  const bool toUnicode_;
  const bool inRuby_;
  bool atStart_ = true;
};

StringLayout::StringLayout(ContextRec& ctx, const StringOperand& operand, std::u16string_view& actualText)
    : ctx_(ctx),
      reloc_(ctx.reloc),
      flow_(ctx.reloc.flow),
      state_(ctx.tokens.GraphicsState()),
      operand_(operand),
      actualText_(actualText),
      scale_(ctx),
      start_(ctx.tokens.T().start),
      kind_(ctx.tokens.CurrentTokenIs("<") ? OpenString::kHex : OpenString::kLiteral),
      lineHeight_(ctx.Calculate_5406_LineHeight_Of_Fragment()),
      baselineShift_(ctx.Calculate_5406_BaselineShift()),
      decoration_(ctx.inlineStyles.UnderlineAtom()),
      toUnicode_(ctx.fonts.NeedToChangeEncodingToUnicode(state_.fontName)),
      inRuby_(ctx.RubyState() == PassState::kReflowing) {}

void StringLayout::Run() {
  // A TJ number moves against the writing direction, hence the minus: -250 at a font size of 12
  // with no stretch gives a space of 3. The dropped adjustment is left out here and moves the pen
  // alone.
  reloc_.AdvanceNoInk(scale_.Width(-FixedToFloat(operand_.adjustment)));
  while (const std::optional<ShownChar> shown = ShowString_NextChar(ctx_, scale_)) LayOut(*shown);
}

void StringLayout::LayOut(ShownChar shown) {
  // Units of the actual text steer the layout, but the content must keep showing the string's own
  // character, so Rewrite gets this copy. The class for line breaking also comes from the string's
  // own unit. When the actual text runs out, the remaining characters keep their own units.
  const ShownChar original = shown;
  const CClass charClass = shown.unit == u' ' ? CClass::kSpace : CharClassFromUCS(shown.unit);
  if (!actualText_.empty()) {
    shown.unit = actualText_.front();
    actualText_.remove_prefix(1);
  }

  // Must come before the test of `needsRecord`, which BeginString may set.
  const bool afterGap = atStart_ && BeginString(shown);
  if (std::exchange(flow_.needsRecord, false)) {
    // The first character's record goes in front of the opening token, where no string is open
    // yet; a later one falls inside the string and has to know its kind.
    reloc_.CreateReloX(atStart_ ? start_ : shown.Start(), state_.ctm,
                       Typeset(shown, atStart_ ? OpenString::kNone : kind_));
  }
  // Within a string a glyph begins where the one before it ended, as high and as low, and that place is noted.
  if (std::exchange(atStart_, false)) NoteInk(shown);
  // The pen moves by the source's advance, with its character and word spacing, and not by the
  // width used in the new layout.
  flow_.pen.Advance(shown.sourceAdvance);
  NoteInk(shown);
  flow_.pen.Show(shown.unit);

  // BreaksBefore stands first because it also updates the sequence state; after a true `afterGap`
  // it would be skipped.
  const bool atBreak = BreaksBefore(charClass) || afterGap;
  if (atBreak) EndWord();
  if (shown.unit == kSoftHyphen) {
    HoldSoftHyphen(shown);
  } else {
    Rewrite(original);
    TakeRoom(shown, atBreak);
    Advance(shown);
  }
  reloc_.afterLastToken = shown.End();
  if (Unicode_IsNewline(shown.unit)) Settle_AllLines(reloc_);
}

/// The character's place on the page as it was, at its start or its end, is part of what the tags cover.
void StringLayout::NoteInk(const ShownChar& shown) const {
  // Glyphs that a matrix mirrors stand upright against the text space's own upright.
  const float up = scale_.IsMirrored() ? -1 : 1;
  // Heights count from the baseline: an ascent of 9 and a descent of 2 become 9 and -2, or -9 and
  // 2 when mirrored.
  const auto ends = flow_.pen.Positions({up * FixedToFloat(shown.ascent), up * -FixedToFloat(shown.descent)});
  if (!ends) return;
  for (const FloatPoint& at : *ends) ctx_.page.tagged.Add(at.h, at.v);
}

/// True when it left a space before the string.
bool StringLayout::BeginString(const ShownChar& first) {
  ctx_.movedClips.ReleaseFor(ctx_, {.sequenceStart = ctx_.sequence.start});
  bool afterGap = false;
  if (!flow_.pen.IsInRun(ctx_.tokens.TextParams().changeCount)) {
    const SourcePlace place = PlaceOfString(ctx_, scale_);
    afterGap = !inRuby_ && BridgeWordGap(ctx_, scale_, place, first);
    flow_.pen.MoveTo(place);
    flow_.needsRecord = true;
  }
  if (std::exchange(flow_.mirrored, scale_.IsMirrored()) != scale_.IsMirrored()) flow_.needsRecord = true;
  // The pen follows the source, so both adjustments count: with -100 kept and -200 dropped it
  // moves by 300 thousandths, while Run gave the new layout 100.
  const double adjustment = FixedToFloat(operand_.adjustment) + FixedToFloat(operand_.droppedAdjustment);
  flow_.pen.Advance(static_cast<float>(scale_.TextWidth(-adjustment)));
  return afterGap;
}

// With a Unicode encoding all bytes of the character are replaced by two: U+00E9 becomes 00E9 in a
// hex string and \000\351 in a literal one. The octal form leaves no bare parenthesis or backslash
// to escape.
void StringLayout::Rewrite(const ShownChar& shown) const {
  if (toUnicode_) {
    const unsigned unit = shown.unit;
    miString code;
    if (kind_ == OpenString::kHex) {
      mirSprintf(code, "%04X", unit);
    } else {
      mirSprintf(code, "\\%03o\\%03o", unit >> 8U, unit & 0xFFU);
    }
    ctx_.Patch(shown.Start(), shown.End() - shown.Start(), code);
  } else if (kind_ == OpenString::kLiteral) {
    // Bare parentheses come in pairs, and a line may end between the two.
    for (const StringByte& byte : shown.Bytes()) {
      if (IsParenthesis(byte)) ctx_.Patch(byte.start, byte.end - byte.start, byte.value == '(' ? "\\(" : "\\)");
    }
  }
}

/// A sequence begins a word. A ruby is not broken.
bool StringLayout::BreaksBefore(CClass charClass) {
  // Both exchanges are made whatever the answer, so the next character, perhaps in another string,
  // finds the state up to date.
  const CClass previous = std::exchange(ctx_.sequence.previousCharClass, charClass);
  if (std::exchange(ctx_.sequence.firstCharPending, false)) {
    return !inRuby_ || ctx_.IsFirstRubyBase() || ctx_.IsFirstRubyAnnot();
  }
  return !inRuby_ && previous != CClass::kNone && IsBreakOpportunity(previous, charClass);
}

void StringLayout::EndWord() const {
  ctx_.AccumulateWidthInfo(flow_.word.inkWidth);
  reloc_.IntoThru();
}

void StringLayout::HoldSoftHyphen(const ShownChar& shown) const {
  reloc_.EnsureRoom(shown.Start(), shown.width);
  EndWord();
  // Drops the hyphen held before. After the assignment below it would drop the new one.
  reloc_.DropHyphen();
  flow_.hyphen = {shown.Start(), shown.End(), shown.width};
  // One that would have to be rewritten to be shown never is.
  if (toUnicode_ || (kind_ == OpenString::kLiteral && std::ranges::any_of(shown.Bytes(), IsParenthesis))) {
    reloc_.DropHyphen();
  }
}

void StringLayout::TakeRoom(const ShownChar& shown, bool atBreak) const {
  // White space never asks for room, so a space at the end of a line does not start a new one.
  const Room room = Unicode_IsSpace(shown.unit) ? Room::kFits : reloc_.EnsureRoom(shown.Start(), shown.width);
  // Inside a ruby no break is allowed, so a word that would be cut or finds no room ends the
  // attempt. The flag is set before the raise, which does not return here.
  if (inRuby_ && !atBreak && (room == Room::kWordCut || room == Room::kNone)) {
    ctx_.pageTooNarrow = true;
    RAISE_LimitError(LimitErrors::kPageTooNarrow);
  }
  if (!flow_.wordStart) reloc_.ReloX_Stuff_Typeset_Text(shown.Start(), state_.ctm, Typeset(shown, kind_));
}

void StringLayout::Advance(const ShownChar& shown) const {
  // On a hanging first line a tab leads to the start indent.
  const Paragraph& paragraph = flow_.paragraph;
  // With an indent of -36, a line of 10 and a word of 6, the tab covers 20. Once the text is past
  // the indent this is not positive, and the tab takes its own width.
  const WideFixed toIndent = -WideFixed{paragraph.style.textIndent} - flow_.line.width - flow_.word.width;
  if (shown.unit == u'\t' && paragraph.onFirstLine && paragraph.style.textIndent < 0 && toIndent > 0) {
    reloc_.AdvanceNoInk(toIndent);
    // The glyph's own advance no longer matches the distance, so the next character gets a new
    // record.
    flow_.needsRecord = true;
  } else {
    reloc_.Advance(shown.width, Unicode_IsSpace(shown.unit));
  }
  const WideFixed ascent = WideFixed{baselineShift_} + shown.ascent;
  // A shift makes the line higher only if the text outgrows it: with a line height of 12 and a
  // shift of 4, an ascent of 9 reaches 13 and gives 16, while one of 7 reaches 11 and leaves 12.
  const WideFixed height = WideFixed{lineHeight_} + (ascent > lineHeight_ ? baselineShift_ : 0);
  flow_.word.AccumulateHeight(height, ascent, WideFixed{shown.descent} - baselineShift_);
}

TypesetText StringLayout::Typeset(const ShownChar& shown, OpenString openString) const {
  return {.openString = openString,
          .inArray = operand_.inArray,
          .rubyAnnot = ctx_.IsRubyAnnotActive(),
          .mirrored = scale_.IsMirrored(),
          .scale = scale_.MatrixScale(),
          .rise = baselineShift_,
          .decoration = DecorationOf(shown)};
}

/// It is as thick as the font's stems.
TextDecoration StringLayout::DecorationOf(const ShownChar& shown) const {
  if (decoration_ == kNoAtom) return {};
  const MoxObj descriptor = MoxDictGet(ctx_.fonts.FontDict(), FontDescriptor_K);
  const double stem = std::round(MoxDictGetFloat(descriptor, StemV_K).value_or(0));
  // An underline lies a fifth of the font size below the baseline, so 2 below at size 10. The
  // other two kinds go by the ascent, and all move with the baseline shift.
  KSFixed offset = FloatToFixed(-scale_.FontSize() / 5);
  if (decoration_ == LineThrough_K) offset = shown.ascent / 4;
  if (decoration_ == Overline_K) offset = shown.ascent;
  return {.thickness = scale_.Height(stem == 0 ? kUsualStemWidth : stem), .offset = FixedAdd(baselineShift_, offset)};
}

}  // namespace

void Reflow_ShowString(ContextRec& ctx, const StringOperand& operand, std::u16string_view& actualText) {
  ctx.fonts.MaybeUpdateFontResource(ctx.tokens.GraphicsState().fontName);
  StringLayout(ctx, operand, actualText).Run();
}

// Reads the string's tokens as the reflow does, but patches nothing and leaves the pen unmoved
// unless a word gap is bridged.
StringMeasures Measure_ShowString(ContextRec& ctx, const StringOperand& operand) {
  ctx.fonts.MaybeUpdateFontResource(ctx.tokens.GraphicsState().fontName);
  const TextScale scale(ctx);
  StringMeasures measures;
  measures.width = scale.Width(-FixedToFloat(operand.adjustment));
  while (const std::optional<ShownChar> shown = ShowString_NextChar(ctx, scale)) {
    // The ruby's place depends on the space before it.
    if (ctx.sequence.firstCharPending && ctx.IsFirstRubyBase()) {
      BridgeWordGap(ctx, scale, PlaceOfString(ctx, scale), *shown);
    }
    // Cleared only now, since BridgeWordGap above still reads it.
    ctx.sequence.firstCharPending = false;
    measures.width = FixedAdd(measures.width, shown->width);
    measures.height = std::max(measures.height, FixedAdd(shown->ascent, shown->descent));
    // Inner spaces count as soon as ink follows: widths of 5, 3, 5 and 3, the 3s being spaces,
    // give a width of 16 and an ink width of 13.
    if (!Unicode_IsSpace(shown->unit)) {
      measures.inkWidth = measures.width;
      measures.inkHeight = measures.height;
    }
  }
  return measures;
}
