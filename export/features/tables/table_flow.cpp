#include "export/features/tables/table_flow.h"

#include <algorithm>

#include "export/core/properties/page_layout.h"
#include "export/core/properties/units.h"
#include "export/core/run/context.h"
#include "export/core/structure/node.h"
#include "export/features/pages/page_number.h"
#include "export/features/pages/page_rotation.h"
#include "export/features/pages/rects.h"

namespace {

/// An empty paragraph in twips: the default font size, which is in half-points, and a fifth of it for leading.
constexpr int32_t kBlankLine = kDefaultRunFormat.size * 10 * 6 / 5;
/// A line for the anchor's paragraph, and one for a last line that wraps in the reader.
constexpr int32_t kRoomAboveBox = 2 * kBlankLine;

/// What stands between a table and the table before it, or else the start of its page. Lengths are in twips.
struct TextAbove {
  int64_t distance = 0;  ///< As the page shows it.
  int64_t height = 0;    ///< Of its blocks alone, without the space between them.
  bool followsTable = false;
};

bool IsWithin(TrelliNode node, TrelliNode ancestor) {
  for (int depth = 0; node != nullptr && node != ancestor; node = TrelliNodeGetParent(node))
    CheckStructureDepth(++depth);
  return node != nullptr;
}

TextAbove MeasureTextAbove(TrelliNode table, TrelliNode lastTable, const RTFContext& ctx) {
  const int32_t page = GetPageNumberUtil(table);
  const auto depthOf = [&ctx](TrelliNode node) { return KSFixedToTwips(BoxFromPageTop(NodeBox(node), ctx).bottom); };
  const auto heightOf = [&](TrelliNode node) {
    return PageLengthBetween(0, UprightSize(NodeBox(node), table, ctx).height);
  };
  TextAbove text;
  int depth = 0;
  for (TrelliNode inner = table; inner != nullptr; inner = TrelliNodeGetParent(inner)) {
    CheckStructureDepth(++depth);
    for (TrelliNode node = inner; (node = TrelliNodeGetPreviousSibling(node)) != nullptr;) {
      if (IsWithin(lastTable, node) && OnSamePage(lastTable, table)) {
        text.followsTable = true;
        text.distance = std::max<int64_t>(depthOf(table) - depthOf(lastTable) - heightOf(lastTable), 0);
        if (node != lastTable) text.height = text.distance;
        return text;
      }
      const int32_t nodePage = GetPageNumberUtil(node);
      if (nodePage >= 0 && nodePage != page) return text;
      if (const KSFixedRect box = NodeBox(node); nodePage < 0 || !IsBBoxValid(&box)) continue;
      text.distance = std::max<int64_t>(text.distance, depthOf(table) - depthOf(node));
      text.height += heightOf(node);
    }
  }
  return text;
}

}  // namespace

FlowPlace TableFlow::Place(TrelliNode table, int32_t height, const RTFContext& ctx) {
  const ReaderState& reader = ctx.server.Reader();
  const TextAbove text = MeasureTextAbove(table, lastTable_, ctx);
  const int64_t start = text.followsTable ? lastBottom_ : ctx.section.marginTop;
  const int32_t blankLines =
      reader.BlankLines() - (text.followsTable ? blankLinesSeen_ : 0) + (reader.ParagraphHasText() ? 0 : 1);
  const int64_t textHeight = std::min(text.height, text.distance);

  // In the reader's fonts the text may grow, by as much as is allowed for a table. It may also lose its spacing.
  const int64_t most = std::max(text.distance, WithRoomToGrow(textHeight));
  const int64_t least = textHeight - (WithRoomToGrow(textHeight) - textHeight);
  const int64_t top = start + most + int64_t{blankLines} * kBlankLine + kRoomAboveBox;
  FlowPlace place{.top = ClampPageLength(top), .clearance = ClampPageLength(std::max<int64_t>(height, most - least))};

  const int32_t paperHeight = ctx.section.pageHeight;
  const int32_t lastLine = paperHeight - std::min(ctx.section.marginBottom, kStandardMargin);
  // The box may reach into the bottom margin, but its anchor must stay on the page.
  const bool fits = paperHeight <= 0 || (top <= lastLine && top + height <= paperHeight);
  if (!fits && (text.followsTable || text.height > 0)) {
    place = {.top = ctx.section.marginTop + kBlankLine + kRoomAboveBox, .clearance = height, .onNewPage = true};
  }
  lastTable_ = table;
  // A box ends with an empty paragraph.
  lastBottom_ = place.top + std::max(height + kBlankLine, place.clearance);
  return place;
}

void TableFlow::EndBox(const RTFContext& ctx) {
  // The anchor's paragraph has yet to end, and lies above the box.
  blankLinesSeen_ = ctx.server.Reader().BlankLines() + 1;
}
