#include "host/siblings/tagwright/form_fields.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>

#include "host/siblings/tagwright/group_tree.h"
#include "host/siblings/tagwright/point_index.h"

namespace host::tagwright {
namespace {

// ISO 32000-2, 12.5.3 and 12.7.5.2.
constexpr int32_t kHidden = 1 << 1;
constexpr int32_t kNoView = 1 << 5;
constexpr int32_t kPushButton = 1 << 16;

/// In ems of the text beside it: beyond this a field stands apart from the text of its line, as text in another column
/// does.
constexpr double kWidestGapBeside = 4;

constexpr std::u16string_view kCheckedBox = u"\u2612";
constexpr std::u16string_view kEmptyBox = u"\u2610";

/// A glyph of a paragraph's, by its block and its place among the block's glyphs.
struct Seat {
  size_t block = 0;
  size_t at = 0;
};

/// Where a widget goes: into a block before the glyph `at`, or else before the block `block` as one of its own.
struct Placing {
  size_t widget = 0;
  Seat seat;
  bool withText = false;
  int32_t group = kNoGroup;  ///< One of its own: the cell that holds it.
};

/// The innermost cell whose box holds the centre of `box`, or none.
int32_t CellOf(const std::vector<Group>& groups, const Rect& box) {
  const Point centre{(box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2};
  int32_t found = kNoGroup;
  for (int32_t index = 0; index < std::ssize(groups); ++index) {
    const Group& group = groups[index];
    const std::string_view type = group.type;
    if ((type != "TD" && type != "TH") || !group.box) continue;
    const Rect& cell = *group.box;
    if (centre.x >= cell.x0 && centre.x <= cell.x1 && centre.y >= cell.y0 && centre.y <= cell.y1) found = index;
  }
  return found;
}

/// The cell that holds the group, or none.
int32_t EnclosingCell(const std::vector<Group>& groups, int32_t group) {
  for (; group != kNoGroup; group = groups[group].parent) {
    const std::string_view type = groups[group].type;
    if (type == "TD" || type == "TH") return group;
  }
  return kNoGroup;
}

class Placer {
 public:
  Placer(const PageContent& content, const std::vector<FieldWidget>& widgets, const Layout& layout)
      : content_(content), widgets_(widgets), layout_(layout), index_(IndexGlyphs()), boxes_(BoxesOfBlocks()) {}

  std::vector<Placing> Place() const {
    std::vector<Placing> placings;
    placings.reserve(widgets_.size());
    for (size_t widget = 0; widget < widgets_.size(); ++widget) placings.push_back(PlacingOf(widget));
    // Widgets of their own before one block come in the order of the page, from the top.
    std::ranges::stable_sort(placings, [&](const Placing& a, const Placing& b) {
      const Rect& first = widgets_[a.widget].box;
      const Rect& second = widgets_[b.widget].box;
      return std::tuple(a.seat.block, a.withText, a.seat.at, -first.y1, first.x0) <
             std::tuple(b.seat.block, b.withText, b.seat.at, -second.y1, second.x0);
    });
    return placings;
  }

 private:
  PointIndex IndexGlyphs() {
    std::vector<Point> centres;
    for (size_t block = 0; block < layout_.blocks.size(); ++block) {
      const Block& text = layout_.blocks[block];
      if (text.isFigure || !text.widget.IsNull()) continue;
      for (size_t at = 0; at < text.glyphs.size(); ++at) {
        const Glyph& glyph = content_.glyphs[text.glyphs[at]];
        if (content_.IsBlank(glyph)) continue;
        const Rect box = content_.BoxOf(glyph);
        centres.push_back({(box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2});
        seats_.push_back({block, at});
      }
    }
    return PointIndex(std::move(centres));
  }

  Placing PlacingOf(size_t widget) const {
    const Rect& box = widgets_[widget].box;
    const int32_t cell = CellOf(layout_.groups, box);
    if (const std::optional<Seat> seat = SeatBeside(box, cell)) return {widget, *seat, true};
    return {widget, {BlockBefore(box, cell), 0}, false, cell};
  }

  /// The place in the text of its line, in its cell or in none, that the widget stands at: after the text left of it,
  /// or else before the text right of it.
  std::optional<Seat> SeatBeside(const Rect& box, int32_t cell) const {
    constexpr double kFar = std::numeric_limits<double>::max();
    const double centre = (box.x0 + box.x1) / 2;
    std::optional<std::pair<double, Seat>> left;
    std::optional<std::pair<double, Seat>> right;
    for (const uint32_t found : index_.Within({-kFar, box.y0, kFar, box.y1})) {
      const Seat& seat = seats_[found];
      const Block& block = layout_.blocks[seat.block];
      if (EnclosingCell(layout_.groups, block.group) != cell) continue;
      const Glyph& glyph = content_.glyphs[block.glyphs[seat.at]];
      const Rect glyphBox = content_.BoxOf(glyph);
      const double widest = kWidestGapBeside * content_.RunOf(glyph).style.size;
      if (glyphBox.x1 <= centre && box.x0 - glyphBox.x1 <= widest && (!left || glyphBox.x1 > left->first))
        left = {glyphBox.x1, {seat.block, seat.at + 1}};
      if (glyphBox.x0 >= centre && glyphBox.x0 - box.x1 <= widest && (!right || glyphBox.x0 < right->first))
        right = {glyphBox.x0, seat};
    }
    if (left) return left->second;
    if (right) return right->second;
    return std::nullopt;
  }

  /// The block that a widget with no text beside it comes before: in its cell, after what the cell holds; elsewhere,
  /// the first that stands below it and across it, but before any group that this block stands in.
  size_t BlockBefore(const Rect& box, int32_t cell) const {
    const std::vector<Block>& blocks = layout_.blocks;
    if (cell != kNoGroup) {
      int32_t table = cell;
      while (layout_.groups[table].parent != kNoGroup) table = layout_.groups[table].parent;
      const int32_t tableEnd = SubtreeEnd(layout_.groups, table);
      std::optional<size_t> after;
      for (size_t block = 0; block < blocks.size(); ++block) {
        const int32_t group = blocks[block].group;
        if (group >= table && group <= cell) after = block + 1;
        if (!after && group > cell && group < tableEnd) return block;
      }
      return after.value_or(blocks.size());
    }
    for (size_t block = 0; block < blocks.size(); ++block) {
      const std::optional<Rect>& shown = boxes_[block];
      if (!shown || shown->y1 > box.y0 || shown->x1 < box.x0 || shown->x0 > box.x1) continue;
      size_t at = block;
      while (at > 0 && blocks[at].group != kNoGroup && TopOf(blocks[at - 1].group) == TopOf(blocks[at].group)) --at;
      return at;
    }
    return blocks.size();
  }

  int32_t TopOf(int32_t group) const {
    while (group != kNoGroup && layout_.groups[group].parent != kNoGroup) group = layout_.groups[group].parent;
    return group;
  }

  std::vector<std::optional<Rect>> BoxesOfBlocks() const {
    std::vector<std::optional<Rect>> boxes;
    boxes.reserve(layout_.blocks.size());
    for (const Block& block : layout_.blocks) {
      std::optional<Rect>& box = boxes.emplace_back();
      if (block.isFigure) {
        box = block.box;
        continue;
      }
      for (const uint32_t glyph : block.glyphs) Extend(box, content_.BoxOf(content_.glyphs[glyph]));
    }
    return boxes;
  }

  const PageContent& content_;
  const std::vector<FieldWidget>& widgets_;
  const Layout& layout_;
  std::vector<Seat> seats_;
  PointIndex index_;
  std::vector<std::optional<Rect>> boxes_;  ///< Of the blocks, by block.
};

/// The glyphs `first` to `end` of `block`, which go on in the element of what comes before them unless they `open`
/// it.
Block PieceOf(const Block& block, size_t first, size_t end, bool opens) {
  Block piece = block;
  piece.glyphs.assign(block.glyphs.begin() + static_cast<ptrdiff_t>(first),
                      block.glyphs.begin() + static_cast<ptrdiff_t>(end));
  piece.endsMidSentence = end == block.glyphs.size() && block.endsMidSentence;
  if (opens) return piece;
  piece.spaceBefore = 0;
  piece.textIndent = 0;
  piece.startsMidSentence = false;
  piece.endsItem = false;
  piece.runsOn = !block.bare;
  return piece;
}

/// A widget's block within the text of `block`, which it `opens` or goes on in.
Block WidgetIn(const Block& block, bool opens, Object widget) {
  Block placed{.size = block.size, .group = block.group, .bare = block.bare, .widget = widget};
  if (opens) {
    placed.spaceBefore = block.spaceBefore;
    placed.textIndent = block.textIndent;
    placed.centred = block.centred;
    placed.runsOn = block.runsOn;
  } else {
    placed.runsOn = !block.bare;
  }
  return placed;
}

}  // namespace

std::vector<FieldWidget> FieldWidgetsOf(const Page& page) {
  std::vector<FieldWidget> widgets;
  for (const Object annotation : page.Annotations()) {
    if (!annotation.Get("Subtype").IsName("Widget")) continue;
    const std::optional<Rect> box = annotation.Get("Rect").AsRect();
    if (!box || !box->HasArea() || (annotation.Get("F").AsInteger() & (kHidden | kNoView)) != 0) continue;
    widgets.push_back({annotation, *box});
  }
  return widgets;
}

void PlaceFieldWidgets(const PageContent& content, const std::vector<FieldWidget>& widgets, Layout& layout) {
  if (widgets.empty()) return;
  const std::vector<Placing> placings = Placer(content, widgets, layout).Place();
  std::vector<Block> placed;
  placed.reserve(layout.blocks.size() + 2 * placings.size());
  auto next = placings.begin();
  for (size_t index = 0; index <= layout.blocks.size(); ++index) {
    for (; next != placings.end() && next->seat.block == index && !next->withText; ++next) {
      placed.push_back(
          {.group = next->group, .bare = next->group != kNoGroup, .widget = widgets[next->widget].annotation});
    }
    if (index == layout.blocks.size()) break;
    Block& block = layout.blocks[index];
    size_t pieceStart = 0;
    bool opened = false;
    for (; next != placings.end() && next->seat.block == index; ++next) {
      const size_t at = next->seat.at;
      if (at > pieceStart) placed.push_back(PieceOf(block, pieceStart, at, !opened));
      placed.push_back(WidgetIn(block, !opened && at == 0, widgets[next->widget].annotation));
      opened = true;
      pieceStart = at;
    }
    if (!opened) {
      placed.push_back(std::move(block));
    } else if (pieceStart < block.glyphs.size()) {
      placed.push_back(PieceOf(block, pieceStart, block.glyphs.size(), false));
    }
  }
  layout.blocks = std::move(placed);
  if (layout.blocks.back().group == kNoGroup) layout.listTail.reset();
}

std::u16string ShownValueOf(Object widget) {
  const Object type = widget.GetInherited("FT");
  if (type.IsName("Btn")) {
    if ((widget.GetInherited("Ff").AsInteger() & kPushButton) != 0) return widget.Get("MK").Get("CA").AsText();
    const Object state = widget.Get("AS").IsName() ? widget.Get("AS") : widget.GetInherited("V");
    const bool checked = state.IsName() && !state.IsName("Off");
    return std::u16string(checked ? kCheckedBox : kEmptyBox);
  }
  const Object value = widget.GetInherited("V");
  if (!type.IsName("Ch")) return value.IsString() || value.IsStream() ? value.AsText() : std::u16string();
  // The text that a choice shows for each value that it exports.
  std::map<std::u16string, std::u16string> shown;
  for (const Object option : widget.GetInherited("Opt").Elements()) {
    if (option.IsArray()) shown.emplace(option.At(0).AsText(), option.At(1).AsText());
  }
  std::u16string text;
  for (const Object chosen : value.IsArray() ? value.Elements() : std::vector<Object>{value}) {
    if (!chosen.IsString()) continue;
    const auto found = shown.find(chosen.AsText());
    if (!text.empty()) text += u", ";
    text += found == shown.end() ? chosen.AsText() : found->second;
  }
  return text;
}

}  // namespace host::tagwright
