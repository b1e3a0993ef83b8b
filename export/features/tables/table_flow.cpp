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

constexpr int32_t kTwipsPerHalfPoint = 10;

/// In twips, for a font size in half-points. A fifth of the size is the customary leading.
constexpr int64_t LineHeight(int64_t fontSize) { return fontSize * kTwipsPerHalfPoint * 6 / 5; }

constexpr int32_t kBlankLine = LineHeight(kDefaultRunFormat.size);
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

/// The height of text that is set solid in whole lines, by the rule that a character is half an em wide.
int64_t SolidHeight(int64_t emSquares, const SectionLayout& section) {
  const int64_t measure = int64_t{section.pageWidth} - section.marginLeft - section.marginRight;
  return measure > 0 ? LineHeight(emSquares / 2 * kTwipsPerHalfPoint / measure) : 0;
}

/// The box may reach into the bottom margin, but its anchor must stay on the page.
bool FitsOnPage(int64_t top, int32_t height, const SectionLayout& section) {
  if (section.pageHeight <= 0) return true;
  return top <= section.pageHeight - std::min(section.marginBottom, kStandardMargin) &&
         top + height <= section.pageHeight;
}

}  // namespace

FlowPlace TableFlow::Place(TrelliNode table, int32_t height, const RTFContext& ctx) {
  const SectionLayout& section = ctx.section;
  const ReaderState& reader = ctx.server.Reader();
  const TextAbove text = MeasureTextAbove(table, lastTable_, ctx);
  const PageFill before = text.followsTable ? lastFill_ : PageFill();
  const PageFill& fill = reader.SincePageBreak();
  const int64_t blankLines = fill.blankLines - before.blankLines + (reader.ParagraphHasText() ? 0 : 1);

  // In the reader's fonts the text may grow as a table may. It may also shrink as much, and lose all its spacing.
  const int64_t shown = std::min(text.height, text.distance);
  const int64_t solid = std::min(shown, SolidHeight(fill.emSquares - before.emSquares, section));
  const int64_t most = std::max(text.distance, WithRoomToGrow(shown));
  const int64_t least = solid - (WithRoomToGrow(solid) - solid);

  const int64_t top =
      (text.followsTable ? lastBottom_ : section.marginTop) + most + blankLines * kBlankLine + kRoomAboveBox;
  FlowPlace place{.top = ClampPageLength(top), .clearance = ClampPageLength(std::max<int64_t>(height, most - least))};
  if (!FitsOnPage(top, height, section) && (text.followsTable || text.height > 0)) {
    place = {.top = section.marginTop + kBlankLine + kRoomAboveBox, .clearance = height, .onNewPage = true};
  }
  lastTable_ = table;
  // A box ends with an empty paragraph. If the text did not shrink, the clearance may reach beyond that.
  lastBottom_ = place.top + std::max(height + kBlankLine, place.clearance);
  return place;
}

void TableFlow::EndBox(const RTFContext& ctx) {
  lastFill_ = ctx.server.Reader().SincePageBreak();
  // The anchor's paragraph has yet to end, and lies above the box.
  ++lastFill_.blankLines;
}
