#include "host/siblings/tagwright/page_layout.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "host/siblings/tagwright/figures.h"
#include "host/siblings/tagwright/fragments.h"
#include "host/siblings/tagwright/furniture.h"
#include "host/siblings/tagwright/lists.h"
#include "host/siblings/tagwright/paragraphs.h"
#include "host/siblings/tagwright/reading_order.h"
#include "host/siblings/tagwright/tables.h"

namespace host::tagwright {
namespace {

/// The text that runs in one direction.
struct Flow {
  Point direction{1, 0};
  std::vector<Fragment> fragments;
  size_t glyphCount = 0;
};

/// The flow with the most text comes first, and there is always one.
std::vector<Flow> FlowsOf(const PageContent& content, const std::vector<Fragment>& fragments) {
  constexpr long kDirections = 36;
  std::map<long, Flow> byAngle;
  for (const Fragment& fragment : fragments) {
    const Point direction = content.RunOf(content.glyphs[fragment.firstGlyph]).direction;
    const double turns = std::atan2(direction.y, direction.x) / (2 * std::numbers::pi);
    // Sectors are ten degrees wide, centred on multiples of ten. Adding 36 before the remainder
    // keeps the key from being negative: a quarter turn clockwise gives -9, then 27, and half
    // turns of either sign both give 18.
    Flow& flow = byAngle[(std::lround(turns * kDirections) + kDirections) % kDirections];
    flow.direction = direction;
    flow.fragments.push_back(fragment);
    flow.glyphCount += fragment.endGlyph - fragment.firstGlyph;
  }

  std::vector<Flow> flows;
  flows.reserve(byAngle.size());
  for (auto& [angle, flow] : byAngle) flows.push_back(std::move(flow));
  // Flows with equally many glyphs stay in order of angle, as the map gave them.
  std::ranges::stable_sort(flows, std::greater(), &Flow::glyphCount);
  // A page without text still needs a flow with the default direction, since figures and tables
  // are placed in `flows[0]`.
  if (flows.empty()) flows.emplace_back();
  return flows;
}

}  // namespace

bool Continues(const Block& previous, const Block& next) {
  // Groups are not compared here, because the item's body that `previous` belongs to stands in
  // one.
  if (next.endsItem) return previous.endsMidSentence;
  return previous.group == kNoGroup && next.group == kNoGroup && previous.endsMidSentence && next.startsMidSentence &&
         SameSize(previous.size, next.size);
}

Layout AnalyzePage(PageContent& content, const Rect& visible, Scope scope, Furnishing* furnishing,
                   const std::optional<ListTail>& listBefore, WordBreaking breaking,
                   const std::optional<TableHead>& tableBefore) {
  return AnalyzePage(content, FindFragments(content, visible, scope), visible, scope, furnishing, listBefore, breaking,
                     tableBefore);
}

Layout AnalyzePage(PageContent& content, std::vector<Fragment> fragments, const Rect& visible, Scope scope,
                   Furnishing* furnishing, const std::optional<ListTail>& listBefore, WordBreaking breaking,
                   const std::optional<TableHead>& tableBefore) {
  // Read before furniture is taken, from the full fragments, as `AnalyzeInDocument` does for
  // neighbouring pages.
  if (furnishing != nullptr) furnishing->margins = MarginLinesOf(content, fragments, visible);
  // A table's text, a header row repeated at the top of a page too, is no furniture.
  const Tables tables = FindTables(content, visible, scope, fragments, tableBefore);
  if (furnishing != nullptr)
    furnishing->furniture = TakeFurniture(content, fragments, visible, furnishing->nearby, tables.taken);
  const std::vector<Block> figures = FindFigures(content, visible, scope, fragments, tables.drawings);
  std::vector<Flow> flows = FlowsOf(content, fragments);
  // Figures and tables are read among the text that runs the page's main way, each where its box stands.
  const auto place = [&](const Rect& userBox, Fragment fragment) {
    const Rect box = ToTextSpace(flows[0].direction).Apply(userBox);
    fragment.box = box;
    fragment.baseline = box.y0;
    fragment.size = kFigureEm;
    flows[0].fragments.push_back(fragment);
  };
  for (const Block& figure : figures) place(figure.box, {.figure = &figure});
  for (const FoundTable& table : tables.found) place(table.box, {.table = &table});

  Layout layout;
  for (Flow& flow : flows) AppendBlocks(content, OrderForReading(std::move(flow.fragments)), layout, breaking);
  layout.listTail = FindLists(content, layout, listBefore);
  layout.tableTail = tables.tail;
  return layout;
}

}  // namespace host::tagwright
