#include "host/pdf/content/text_flow.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "host/pdf/content/characters.h"
#include "host/pdf/content/font_face.h"
#include "host/pdf/content/logical_order.h"

namespace host {
namespace {

/// A line may break after these without a space.
bool EndsInJoiner(std::u16string_view text) {
  constexpr std::u16string_view kJoiners = u"/\u2013\u2014";
  const bool isJoiner = IsHyphen(text.back()) || kJoiners.find(text.back()) != kJoiners.npos;
  return isJoiner && (text.size() == 1 || !IsSpace(text[text.size() - 2]));
}

GlyphPlace WidenedToLine(GlyphPlace place, const PageContent& content, std::span<const uint32_t> glyphs) {
  for (const uint32_t index : glyphs) {
    const GlyphPlace other = content.PlaceOf(content.glyphs[index]);
    if (GapBetween(place, other) == Gap::kLine) continue;
    place.start = std::min(place.start, other.start);
    place.end = std::max(place.end, other.end);
  }
  return place;
}

/// A line's blank is the narrowest that it shows, or else the narrowest gap between words where none is shown. A gap
/// that is wide is no blank but a tab or a column's edge.
void TakeNarrower(double& blank, double other) {
  if (other > 0) blank = blank > 0 ? std::min(blank, other) : other;
}

/// Takes a glyph that shows something, whose text goes at `offset` in the piece `piece`, into the measure of its line.
/// The line's first word goes on while no blank or gap comes between its glyphs.
void Measure(Passage& passage, const GlyphPlace& place, const TextStyle& style, Gap gap, bool wordGoesOn, size_t piece,
             size_t offset) {
  PassageLine& line = passage.lines.back();
  const bool isFixedPitch = style.face != nullptr && style.face->familyClass == FamilyClass::kMonospace;
  if (!line.isMeasured) {
    line = {.place = line.place,
            .start = place.start,
            .end = place.end,
            .firstWordEnd = place.end,
            .isMeasured = true,
            .piece = piece,
            .offset = offset,
            .indent = line.indent,
            .isFixedPitch = isFixedPitch,
            .isBold = style.bold,
            .leastSize = place.size,
            .beginsBold = style.bold};
    return;
  }
  // Until the first word ends, it reaches as far as the line.
  if (wordGoesOn && line.firstWordEnd == line.end) line.firstWordEnd = std::max(line.end, place.end);
  if (gap == Gap::kNarrow) TakeNarrower(line.blank, place.start - line.end);
  line.end = std::max(line.end, place.end);
  line.isFixedPitch = line.isFixedPitch && isFixedPitch;
  line.isBold = line.isBold && style.bold;
  line.leastSize = std::min(line.leastSize, place.size);
}

/// Adds a glyph, which stands at `place`, to the passage. A blank has no style of its own, and no part in a box.
/// `pieceStyle` is a style known to equal that of the last piece, which spares comparing it again for each glyph of a
/// run.
void Append(Passage& passage, const PageContent& content, const Glyph& glyph, const GlyphPlace& place, Gap gap,
            const TextStyle*& pieceStyle) {
  const std::u16string_view text = content.TextOf(glyph);
  const TextStyle& style = content.RunOf(glyph).style;
  std::vector<TextPiece>& pieces = passage.pieces;

  passage.last = place;
  if (pieces.empty() && text.empty()) return;
  const bool blank = content.IsBlank(glyph);
  if (pieces.empty() || gap == Gap::kLine) {
    passage.lines.push_back({.place = place});
  } else if (!blank && place.size > passage.lines.back().place.size) {
    passage.lines.back().place = place;
  }

  // A blank that is shown measures itself; where none is, the gap stands for one.
  const bool followsShownBlank = !pieces.empty() && pieces.back().text.ends_with(u' ');
  bool precededByBlank = followsShownBlank;
  if (pieces.empty()) {
    passage.first = place;
  } else if (gap != Gap::kNone && !glyph.absorbed) {
    if (gap == Gap::kLine && blank && followsShownBlank) return;
    PrepareToJoin(pieces.back().text, text.empty() ? u"\uFFFD" : text, gap);
    precededByBlank = pieces.back().text.ends_with(u' ');
  }

  const bool shows = !text.empty() && !blank;
  const bool opensPiece = pieces.empty() || (shows && &style != pieceStyle && style != pieces.back().style);
  if (opensPiece || shows) pieceStyle = &style;
  const Rect box = opensPiece || !blank ? content.BoxOf(glyph) : Rect{};
  if (opensPiece) pieces.push_back({.text = {}, .style = style, .box = box});
  PassageLine& line = passage.lines.back();
  if (blank && !line.isMeasured) ++line.indent;
  if (blank && line.isMeasured) TakeNarrower(line.blank, place.end - place.start);
  if (shows) {
    const bool wordGoesOn = gap == Gap::kNone && !precededByBlank;
    Measure(passage, place, style, followsShownBlank ? Gap::kNone : gap, wordGoesOn, pieces.size() - 1,
            pieces.back().text.size());
  }
  std::u16string& pieceText = pieces.back().text;
  if (text.size() == 1) {
    pieceText.push_back(text[0]);
  } else {
    pieceText.append(text);
  }
  if (!blank) pieces.back().box = Union(pieces.back().box, box);
}

/// Keeps the places where lines begin.
void DropEmptyPieces(Passage& passage) {
  std::vector<size_t> kept(passage.pieces.size());
  size_t count = 0;
  for (size_t piece = 0; piece < passage.pieces.size(); ++piece) {
    kept[piece] = count;
    if (passage.pieces[piece].text.empty()) continue;
    if (count != piece) passage.pieces[count] = std::move(passage.pieces[piece]);
    ++count;
  }
  passage.pieces.resize(count);
  for (PassageLine& line : passage.lines) {
    if (line.isMeasured) line.piece = kept[line.piece];
  }
}

}  // namespace

bool NeedsBlank(std::u16string_view before, std::u16string_view after, Gap gap) {
  if (gap == Gap::kNone || before.empty() || after.empty() || IsSpace(before.back()) || IsSpace(after[0])) return false;
  if (gap == Gap::kWide) return true;
  if (IsUnspaced(before.back()) || IsUnspaced(after[0])) return false;
  return gap == Gap::kNarrow || !EndsInJoiner(before);
}

void PrepareToJoin(std::u16string& before, std::u16string_view after, Gap gap) {
  // A browser keeps the soft hyphen, and draws a hyphen behind it.
  const bool shownTwice = before.size() > 1 && before[before.size() - 2] == kSoftHyphen && IsHyphen(before.back());
  if (gap == Gap::kLine && shownTwice) before.pop_back();
  if (gap == Gap::kLine && before.ends_with(kSoftHyphen)) {
    before.pop_back();
  } else if (NeedsBlank(before, after, gap)) {
    before += u' ';
  }
}

Passage ReadPassage(const PageContent& content, std::span<const uint32_t> glyphs) {
  Passage passage;
  const TextStyle* pieceStyle = nullptr;
  if (HasRightToLeftText(content, glyphs)) {
    const std::vector<OrderedGlyph> ordered = InLogicalOrder(content, glyphs);
    for (const auto& [index, gap] : ordered) {
      const Glyph& glyph = content.glyphs[index];
      Append(passage, content, glyph, content.PlaceOf(glyph), gap, pieceStyle);
    }
    // Such a passage need not begin or end at its edge, where its neighbours touch it.
    passage.first = WidenedToLine(passage.first, content, glyphs);
    passage.last = WidenedToLine(passage.last, content, glyphs);
    for (PassageLine& line : passage.lines) line.isMeasured = false;
  } else {
    for (const uint32_t index : glyphs) {
      const Glyph& glyph = content.glyphs[index];
      const GlyphPlace place = content.PlaceOf(glyph);
      Append(passage, content, glyph, place, GapBetween(passage.last, place), pieceStyle);
    }
  }
  DropEmptyPieces(passage);
  return passage;
}

}  // namespace host
