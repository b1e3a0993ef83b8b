#include "host/siblings/tagwright/lists.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "host/pdf/content/characters.h"
#include "host/pdf/content/text_flow.h"
#include "host/siblings/tagwright/group_tree.h"
#include "host/siblings/tagwright/lines.h"
#include "host/siblings/tagwright/page_numbers.h"
#include "host/siblings/tagwright/point_index.h"

namespace host::tagwright {
namespace {

// In ems.
/// Items of one level stand this close to each other, and a level further in stands further off.
constexpr double kLevelLeeway = 0.5;
/// Beyond this, a number is a table's first column.
constexpr double kWidestLabelGap = 3;
constexpr double kNarrowestCellGap = 2.5;
/// Wider than a blank: a label that a tab sets off.
constexpr double kTabGap = 0.5;
constexpr size_t kLongestLabel = 8;
/// A mark drawn as a label is no larger than the text that it stands before, and about as high as it is wide.
constexpr double kLargestMark = 0.8;
constexpr double kMostMarkAspect = 2;
/// Where a mark stands on the line of its item, above the baseline, as a bullet does between it and the x-height.
constexpr double kMarkLowest = -0.1;
constexpr double kMarkHighest = 0.8;

/// The bullets that a drawn label shows, by its shape.
constexpr char16_t kDisc = u'\u2022';
constexpr char16_t kRing = u'\u25E6';
constexpr char16_t kSquare = u'\u25AA';

/// The characters of a glyph that tell nothing of what it shows, as those of a font without Unicode do. Such a glyph
/// alone before the text of a line is a mark.
constexpr std::pair<char16_t, char16_t> kMeaninglessCharacters[] = {
    {0x0000, 0x001F}, {0x007F, 0x009F}, {0xE000, 0xF8FF}, {0xFFFD, 0xFFFD}};

/// The glyphs `first` to `end` of a block's, which stand on one line.
struct BlockLine {
  size_t first = 0;
  size_t end = 0;
  double left = 0;
};

/// A line that begins with a label.
struct LineLabel {
  Label label;
  size_t end = 0;  ///< In the block's glyphs: where the text after the label begins.
  double left = 0;
  double textLeft = 0;
  double gap = 0;  ///< Between the label and the text.
  double size = 0;
  std::optional<uint32_t> drawing;  ///< A label that is drawn, not set in type.
  /// A drawn label's room on its line: from its left to the item's text, and from the baseline to its top.
  Rect room;
  std::optional<uint32_t> mark;  ///< A glyph whose characters tell nothing, that stands for `label.bullet`.
  /// How far the item's text moves where it goes on in the next column; the items after it stand there too.
  double columnShift = 0;

  double Leeway() const { return kLevelLeeway * size; }
  bool IsSiblingOf(double otherLeft, double otherTextLeft) const {
    return std::abs(left - otherLeft) <= Leeway() || std::abs(textLeft - otherTextLeft) <= Leeway();
  }
};

std::vector<BlockLine> LinesOf(const PageContent& content, const Block& block) {
  std::vector<BlockLine> lines;
  const Glyph* previous = nullptr;
  for (size_t index = 0; index < block.glyphs.size(); ++index) {
    const Glyph& glyph = content.glyphs[block.glyphs[index]];
    const bool breaks = previous == nullptr || glyph.start < previous->start ||
                        GapBetween(content.PlaceOf(*previous), content.PlaceOf(glyph)) == Gap::kLine;
    if (breaks) lines.push_back({.first = index, .left = glyph.start});
    lines.back().end = index + 1;
    if (!content.IsBlank(glyph)) lines.back().left = std::min(lines.back().left, glyph.start);
    previous = &glyph;
  }
  return lines;
}

bool IsMeaningless(std::u16string_view text) {
  return std::ranges::all_of(text, [](char16_t character) {
    return std::ranges::any_of(kMeaninglessCharacters, [&](const auto& range) {
      return character >= range.first && character <= range.second;
    });
  });
}

/// The small shapes and pictures that may be drawn as the labels of a list's items, as a browser draws them: those
/// that no figure holds.
class DrawnMarks {
 public:
  DrawnMarks(const PageContent& content, const std::vector<Block>& blocks)
      : content_(content), index_(CentresOf(content, blocks)) {}

  /// The mark that stands before `glyph`, the first of a line, on that line and no further off than a label.
  std::optional<uint32_t> Before(const Glyph& glyph) const {
    const TextRun& run = content_.RunOf(glyph);
    const double size = run.style.size;
    if (marks_.empty() || size <= 0 || run.direction.x < 1 - 1e-6) return std::nullopt;
    const double reach = (kWidestLabelGap + kLargestMark) * size;
    const Rect around{glyph.start - reach, glyph.baseline + kMarkLowest * size, glyph.start,
                      glyph.baseline + kMarkHighest * size};
    std::optional<uint32_t> found;
    for (const uint32_t at : index_.Within(around)) {
      const Rect& box = content_.drawings[marks_[at]].box;
      if (box.x1 > glyph.start || std::max(box.Width(), box.Height()) > kLargestMark * size) continue;
      if (!found || box.x0 > content_.drawings[*found].box.x0) found = marks_[at];
    }
    return found;
  }

  /// The bullet that a mark shows: a disc, a ring or a square.
  char16_t BulletOf(uint32_t mark) const {
    const Drawing& drawing = content_.drawings[mark];
    if (drawing.rectilinear) return kSquare;
    return drawing.kind == Drawing::Kind::kPath && !drawing.filled ? kRing : kDisc;
  }

 private:
  std::vector<Point> CentresOf(const PageContent& content, const std::vector<Block>& blocks) {
    std::vector<bool> inFigure(content.drawings.size());
    for (const Block& block : blocks) {
      for (const uint32_t drawing : block.drawings) inFigure[drawing] = true;
    }
    std::vector<Point> centres;
    for (uint32_t index = 0; index < content.drawings.size(); ++index) {
      const Drawing& drawing = content.drawings[index];
      const Rect& box = drawing.box;
      const double longer = std::max(box.Width(), box.Height());
      const double shorter = std::min(box.Width(), box.Height());
      // A frame is no mark, but a ring is.
      const bool isShape = drawing.kind == Drawing::Kind::kImage ||
                           (drawing.kind == Drawing::Kind::kPath && (drawing.filled || !drawing.rectilinear));
      if (inFigure[index] || drawing.white || !isShape || shorter <= 0 || longer > kMostMarkAspect * shorter) continue;
      centres.push_back({(box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2});
      marks_.push_back(index);
    }
    return centres;
  }

  const PageContent& content_;
  std::vector<uint32_t> marks_;  ///< The drawings that may be marks, in the order of `index_`'s points.
  PointIndex index_;
};

/// The label that `line` of `block` begins with, with text right of it that is set as running text: one in type, or
/// one of the `marks` that stands before its first glyph.
std::optional<LineLabel> LabelOf(const PageContent& content, const DrawnMarks& marks, const Block& block,
                                 const BlockLine& line) {
  const auto glyphAt = [&](size_t index) -> const Glyph& { return content.glyphs[block.glyphs[index]]; };
  size_t at = line.first;
  while (at < line.end && content.IsBlank(glyphAt(at))) ++at;
  if (at == line.end) return std::nullopt;
  LineLabel found{.left = glyphAt(at).start, .size = content.RunOf(glyphAt(at)).style.size};
  if (const std::optional<uint32_t> drawing = marks.Before(glyphAt(at))) {
    const Rect& box = content.drawings[*drawing].box;
    found.label = Label{.bullet = marks.BulletOf(*drawing)};
    found.drawing = drawing;
    found.end = at;
    found.left = box.x0;
    found.textLeft = glyphAt(at).start;
    found.gap = found.textLeft - box.x1;
    found.room = {box.x0, std::min(box.y0, glyphAt(at).baseline), found.textLeft, box.y1};
    return found;
  }
  const size_t tokenStart = at;
  std::u16string token;
  const Glyph* last = nullptr;
  for (; at < line.end && !content.IsBlank(glyphAt(at)); ++at) {
    if (last != nullptr && GapBetween(content.PlaceOf(*last), content.PlaceOf(glyphAt(at))) != Gap::kNone) break;
    token += content.TextOf(glyphAt(at));
    if (token.size() > kLongestLabel) return std::nullopt;
    last = &glyphAt(at);
  }
  const size_t tokenEnd = at;
  while (at < line.end && content.IsBlank(glyphAt(at))) ++at;
  std::optional<Label> label = ReadLabel(token);
  if (!label && tokenEnd == tokenStart + 1 && IsMeaningless(token)) {
    label = Label{.bullet = kDisc};
    found.mark = block.glyphs[tokenStart];
  }
  if (!label || at == line.end || found.size <= 0) return std::nullopt;
  found.label = *label;
  found.end = at;
  found.textLeft = glyphAt(at).start;
  found.gap = found.textLeft - last->end;
  if (found.gap > kWidestLabelGap * found.size) return std::nullopt;
  // Text with gaps as wide as a table's is no item's.
  for (size_t index = at + 1; index < line.end; ++index) {
    if (glyphAt(index).start - glyphAt(index - 1).end > kNarrowestCellGap * found.size) return std::nullopt;
  }
  return found;
}

bool IsAllCode(const PageContent& content, const Block& block) {
  return std::ranges::all_of(block.glyphs, [&](uint32_t glyph) { return IsCode(content, content.glyphs[glyph]); });
}

/// An entry of a table of contents, whose number is that of its section.
bool EndsInPageReference(const PageContent& content, const Block& block, const BlockLine& line) {
  std::u16string text;
  for (size_t index = line.first; index < line.end; ++index)
    text += content.TextOf(content.glyphs[block.glyphs[index]]);
  return EndsInLeadersAndPageNumber(Trimmed(text));
}

/// The label of a block that is a list item: its further lines stand where its text begins, or where its label does,
/// as those of numbered clauses do.
std::optional<LineLabel> ItemLabelOf(const PageContent& content, const DrawnMarks& marks, const Block& block) {
  if (block.isFigure || block.bare || block.glyphs.empty()) return std::nullopt;
  const std::vector<BlockLine> lines = LinesOf(content, block);
  std::optional<LineLabel> found = LabelOf(content, marks, block, lines[0]);
  if (!found || (found->label.bullet == 0 && IsAllCode(content, block))) return std::nullopt;
  // Lines that go on at the top of the next column stand where the first of them does.
  std::optional<double> columnLeft;
  for (size_t index = 1; index < lines.size(); ++index) {
    const BlockLine& line = lines[index];
    const Glyph& start = content.glyphs[block.glyphs[line.first]];
    const Glyph& before = content.glyphs[block.glyphs[lines[index - 1].first]];
    if (start.baseline > before.baseline + found->size) {
      columnLeft = line.left;
      found->columnShift = line.left - found->textLeft;
    }
    const bool isHung = columnLeft ? std::abs(line.left - *columnLeft) <= found->Leeway()
                                   : std::abs(line.left - found->textLeft) <= found->Leeway() ||
                                         std::abs(line.left - found->left) <= found->Leeway();
    if (!isHung) return std::nullopt;
  }
  if (EndsInPageReference(content, block, lines.back())) return std::nullopt;
  return found;
}

/// Whether `next` stands higher than `previous` ends, as at the top of the next column: the items of a list there
/// are set apart from those before.
bool BeginsColumn(const PageContent& content, const Block& previous, const Block& next) {
  if (previous.glyphs.empty() || next.glyphs.empty()) return false;
  const Glyph& end = content.glyphs[previous.glyphs.back()];
  const Glyph& start = content.glyphs[next.glyphs.front()];
  return start.baseline > end.baseline + content.RunOf(end).style.size;
}

Block PieceOf(const Block& block, size_t first, size_t end) {
  const bool isFirst = first == 0;
  const bool isLast = end == block.glyphs.size();
  Block piece{.glyphs = {block.glyphs.begin() + static_cast<ptrdiff_t>(first),
                         block.glyphs.begin() + static_cast<ptrdiff_t>(end)},
              .size = block.size,
              .spaceBefore = isFirst ? block.spaceBefore : 0,
              .textIndent = isFirst ? block.textIndent : 0,
              .startsMidSentence = isFirst && block.startsMidSentence,
              .endsMidSentence = isLast && block.endsMidSentence,
              .group = block.group};
  return piece;
}

/// Parts a paragraph that begins with a label where a further line begins another item: one at the place of an
/// earlier label, or one further in or further out that a bullet or a tab sets off.
void PartAtItems(const PageContent& content, const DrawnMarks& marks, std::vector<Block>& blocks) {
  std::vector<Block> parted;
  parted.reserve(blocks.size());
  for (Block& block : blocks) {
    if (block.isFigure || block.bare || block.glyphs.empty()) {
      parted.push_back(std::move(block));
      continue;
    }
    const std::vector<BlockLine> lines = LinesOf(content, block);
    std::vector<LineLabel> labels;
    if (std::optional<LineLabel> first = LabelOf(content, marks, block, lines[0])) labels.push_back(*first);
    size_t pieceStart = 0;
    // Whether the further lines of the latest item, if it has any, all hang at its text.
    bool hangs = true;
    size_t furtherLines = 0;
    for (size_t index = 1; index < lines.size() && !labels.empty(); ++index) {
      const LineLabel& current = labels.back();
      const std::optional<LineLabel> label = LabelOf(content, marks, block, lines[index]);
      const auto goOn = [&] {
        hangs = hangs && std::abs(lines[index].left - current.textLeft) <= current.Leeway();
        ++furtherLines;
      };
      if (!label) {
        goOn();
        continue;
      }
      const bool isSibling = std::ranges::any_of(labels, [&](const LineLabel& earlier) {
        return std::abs(label->left - earlier.left) <= earlier.Leeway() && label->label.SharesFormWith(earlier.label);
      });
      const bool isSetOff = label->label.bullet != 0 || label->gap > kTabGap * label->size;
      const bool isNested = label->left >= current.textLeft - current.Leeway() && isSetOff;
      // The item of a list that holds this one, after the last item of this one has filled its line: a label set off
      // from its text, or one out of an item whose lines hang at its text, as no line of that item stands.
      const bool isOuter = label->left < current.left - current.Leeway() && (isSetOff || (furtherLines > 0 && hangs));
      if (!isSibling && !isNested && !isOuter) {
        goOn();
        continue;
      }
      parted.push_back(PieceOf(block, pieceStart, lines[index].first));
      pieceStart = lines[index].first;
      labels.push_back(*label);
      hangs = true;
      furtherLines = 0;
    }
    if (pieceStart == 0) {
      parted.push_back(std::move(block));
    } else {
      parted.push_back(PieceOf(block, pieceStart, block.glyphs.size()));
    }
  }
  blocks = std::move(parted);
}

/// How the labels of one list count: the reading under which most of them count on from the one before, and then
/// the one that starts lowest, as "i" does among roman numerals.
Counting CountingOf(std::span<const Label* const> labels) {
  const Label& first = *labels[0];
  if (first.bullet != 0) return Counting::kNone;
  const Counting readings[] = {Counting::kDecimal, first.upper ? Counting::kUpperRoman : Counting::kLowerRoman,
                               first.upper ? Counting::kUpperAlpha : Counting::kLowerAlpha};
  Counting best = Counting::kNone;
  std::pair<ptrdiff_t, int32_t> bestScore{-1, 0};
  for (const Counting counting : readings) {
    if (!std::ranges::all_of(labels, [&](const Label* label) { return label->NumberAs(counting).has_value(); }))
      continue;
    ptrdiff_t steps = 0;
    for (size_t index = 1; index < labels.size(); ++index)
      steps += *labels[index]->NumberAs(counting) == *labels[index - 1]->NumberAs(counting) + 1;
    const std::pair<ptrdiff_t, int32_t> score{steps, -*first.NumberAs(counting)};
    if (score > bestScore) std::tie(best, bestScore) = std::pair(counting, score);
  }
  return best;
}

/// The groups of the lists of one run of items, which follow each other in one group, and the LBody of each item
/// among them.
struct RunOfLists {
  Insertion insertion;
  std::vector<std::pair<size_t, int32_t>> bodies;  ///< Each item's block, and the index of its LBody.
};

class ListBuilder {
 public:
  ListBuilder(const Layout& layout, std::span<const std::optional<LineLabel>> labels)
      : layout_(layout), labels_(labels) {}

  /// `goesOn` makes the first list go on with the one that ended the page before. A block without a label belongs to
  /// the item before it.
  RunOfLists Build(size_t first, size_t end, bool goesOn) {
    run_.insertion.parent = layout_.blocks[first].group;
    run_.insertion.at = PlaceFor(first);
    for (size_t block = first; block < end; ++block) {
      if (labels_[block]) {
        Add(block);
      } else {
        run_.bodies.emplace_back(block, levels_.back().body);
      }
    }
    while (!levels_.empty()) Close();
    run_.insertion.groups[0].continuesList = goesOn;
    return std::move(run_);
  }

 private:
  struct Level {
    LineLabel label;
    int32_t list = 0;
    int32_t body = 0;  ///< The LBody of its latest item.
    std::vector<const Label*> labels;
  };

  /// Where the tree takes a list that begins with `block`: after all that comes before it in its group, or at the top.
  int32_t PlaceFor(size_t block) const {
    const int32_t parent = run_.insertion.parent;
    if (parent != kNoGroup) return SubtreeEnd(layout_.groups, parent);
    for (size_t before = block; before-- > 0;) {
      int32_t top = layout_.blocks[before].group;
      if (top == kNoGroup) continue;
      while (layout_.groups[top].parent != kNoGroup) top = layout_.groups[top].parent;
      return SubtreeEnd(layout_.groups, top);
    }
    return 0;
  }

  void Add(size_t block) {
    LineLabel label = *labels_[block];
    label.left -= shift_;
    label.textLeft -= shift_;
    shift_ += label.columnShift;
    while (!levels_.empty()) {
      const Level& level = levels_.back();
      if (label.IsSiblingOf(level.label.left, level.label.textLeft)) {
        if (label.label.SharesFormWith(level.label.label)) break;
        const int32_t parent = groups()[level.list].parent;
        Close();
        Open(label, parent);
        break;
      }
      if (label.left > level.label.left + level.label.Leeway()) {
        Open(label, level.body);
        break;
      }
      Close();
    }
    if (levels_.empty()) Open(label, kNoGroup);

    Level& level = levels_.back();
    level.labels.push_back(&labels_[block]->label);
    const int32_t item = Append("LI", level.list);
    Append("Lbl", item);
    level.body = Append("LBody", item);
    const double origin = levels_.front().label.left;
    groups()[level.body].startIndent = label.textLeft - origin;
    groups()[level.body].textIndent = label.left - label.textLeft;
    run_.bodies.emplace_back(block, level.body);
  }

  void Open(const LineLabel& label, int32_t parent) {
    const int32_t list = Append("L", parent);
    levels_.push_back({.label = label, .list = list});
  }

  void Close() {
    const Level& level = levels_.back();
    groups()[level.list].listNumbering = ListNumberingOf(level.label.label.bullet, CountingOf(level.labels));
    levels_.pop_back();
  }

  int32_t Append(const char* type, int32_t parent) {
    groups().push_back({.type = type, .parent = parent});
    return static_cast<int32_t>(groups().size()) - 1;
  }

  std::vector<Group>& groups() { return run_.insertion.groups; }

  const Layout& layout_;
  std::span<const std::optional<LineLabel>> labels_;
  RunOfLists run_;
  std::vector<Level> levels_;
  double shift_ = 0;  ///< Of the column that the items stand in now, from that of the first.
};

/// Each item's label and its text become blocks of their own, within its Lbl and its LBody. A glyph that stands for
/// a bullet reads as one.
void PartLabels(PageContent& content, Layout& layout, std::span<const std::optional<LineLabel>> labels) {
  std::vector<Block> parted;
  parted.reserve(layout.blocks.size());
  for (size_t index = 0; index < layout.blocks.size(); ++index) {
    Block& block = layout.blocks[index];
    const bool isItem =
        labels[index] && block.group != kNoGroup && std::string_view(layout.groups[block.group].type) == "LBody";
    if (!isItem) {
      parted.push_back(std::move(block));
      continue;
    }
    const LineLabel& found = *labels[index];
    Block label = PieceOf(block, 0, found.end);
    label.group = block.group - 1;
    label.bare = true;
    if (found.mark) content.SetText(content.glyphs[*found.mark], std::u16string(1, found.label.bullet));
    if (found.drawing) {
      label.isFigure = true;
      label.drawings = {*found.drawing};
      label.box = found.room;
      label.shows = found.label.bullet;
    }
    parted.push_back(std::move(label));
    Block body = PieceOf(block, labels[index]->end, block.glyphs.size());
    body.bare = true;
    parted.push_back(std::move(body));
  }
  layout.blocks = std::move(parted);
}

/// Whether the page begins with the rest of the text of the item that `before` ends with: a paragraph that goes on
/// with its sentence, each line of it where the item's text stands. Marks it so.
bool EndsItemBefore(const PageContent& content, Layout& layout, std::span<const std::optional<LineLabel>> labels,
                    const std::optional<ListTail>& before) {
  if (!before || !before->itemGoesOn || labels.empty() || labels[0]) return false;
  Block& rest = layout.blocks[0];
  if (rest.isFigure || rest.bare || rest.glyphs.empty() || rest.group != kNoGroup || !rest.startsMidSentence)
    return false;
  const double leeway = kLevelLeeway * before->size;
  for (const BlockLine& line : LinesOf(content, rest)) {
    if (std::abs(line.left - before->itemTextLeft) > leeway) return false;
  }
  rest.endsItem = true;
  return true;
}

/// Whether the block `at` may go on with the run of items that begins with the block `first`: in the same group, and
/// not at the top of the next column.
bool InRun(const PageContent& content, const Layout& layout, size_t first, size_t at) {
  return layout.blocks[at].group == layout.blocks[first].group &&
         !BeginsColumn(content, layout.blocks[at - 1], layout.blocks[at]);
}

/// The next item of a run from the block `at` on, after `item`: that block, or one after blocks that stand in as far as
/// the text of `item`, as a block of code or a further paragraph within an item does.
std::optional<size_t> NextItem(const PageContent& content, const Layout& layout,
                               std::span<const std::optional<LineLabel>> labels, size_t at, const LineLabel& item) {
  for (size_t block = at; block < labels.size(); ++block) {
    if (labels[block]) return block;
    const Block& held = layout.blocks[block];
    if (block > at && !InRun(content, layout, at, block)) return std::nullopt;
    if (held.isFigure || held.bare || held.glyphs.empty()) return std::nullopt;
    const std::vector<BlockLine> lines = LinesOf(content, held);
    const double left = std::ranges::min(lines, {}, &BlockLine::left).left;
    if (std::abs(left - item.textLeft) > item.Leeway()) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

std::optional<ListTail> FindLists(PageContent& content, Layout& layout, const std::optional<ListTail>& before) {
  const DrawnMarks marks(content, layout.blocks);
  PartAtItems(content, marks, layout.blocks);
  std::vector<std::optional<LineLabel>> labels;
  labels.reserve(layout.blocks.size());
  for (const Block& block : layout.blocks) labels.push_back(ItemLabelOf(content, marks, block));

  const size_t listStart = EndsItemBefore(content, layout, labels, before) ? 1 : 0;
  std::vector<RunOfLists> runs;
  for (size_t first = listStart; first < labels.size();) {
    if (!labels[first]) {
      ++first;
      continue;
    }
    size_t end = first + 1;
    size_t items = 1;
    for (size_t item = first; end < labels.size() && InRun(content, layout, first, end); ++items) {
      const std::optional<size_t> next = NextItem(content, layout, labels, end, *labels[item]);
      if (!next) break;
      item = *next;
      end = item + 1;
    }
    const LineLabel& label = *labels[first];
    const bool goesOn = first == listStart && layout.blocks[first].group == kNoGroup && before &&
                        label.IsSiblingOf(before->labelLeft, before->textLeft) &&
                        label.label.SharesFormWith(before->label);
    if (items > 1 || goesOn) runs.push_back(ListBuilder(layout, labels).Build(first, end, goesOn));
    first = end;
  }
  std::vector<Insertion> insertions;
  insertions.reserve(runs.size());
  for (RunOfLists& run : runs) insertions.push_back(std::move(run.insertion));
  const std::vector<int32_t> firsts = InsertGroups(layout, insertions);
  for (size_t index = 0; index < runs.size(); ++index) {
    for (const auto& [block, body] : runs[index].bodies) layout.blocks[block].group = firsts[index] + body;
  }

  std::optional<ListTail> tail;
  if (!labels.empty() && labels.back() && layout.blocks.back().group != kNoGroup) {
    // The level of the list that holds the last item, at the top of the page's tree.
    int32_t list = layout.blocks.back().group;
    while (layout.groups[list].parent != kNoGroup) list = layout.groups[list].parent;
    const auto top = static_cast<size_t>(std::ranges::find_if(layout.blocks,
                                                              [&](const Block& block) {
                                                                int32_t group = block.group;
                                                                while (group > list)
                                                                  group = layout.groups[group].parent;
                                                                return group == list;
                                                              }) -
                                         layout.blocks.begin());
    if (std::string_view(layout.groups[list].type) == "L" && labels[top]) {
      const LineLabel& first = *labels[top];
      // The last item's text as it stands in the column where the list began, as the list's first item does: the
      // next page goes on in its first column.
      double shift = 0;
      for (size_t block = top; block + 1 < labels.size(); ++block) {
        if (labels[block]) shift += labels[block]->columnShift;
      }
      tail = ListTail{.label = first.label,
                      .labelLeft = first.left,
                      .textLeft = first.textLeft,
                      .size = first.size,
                      .itemGoesOn = layout.blocks.back().endsMidSentence,
                      .itemTextLeft = labels.back()->textLeft - shift};
    }
  }
  PartLabels(content, layout, labels);
  return tail;
}

}  // namespace host::tagwright
