// Where a table's text box goes among flowing text.
#pragma once

#include <cstdint>

#include "export/core/writer/reader_state.h"
#include "export/features/pages/node_position.h"

/// A height with what the reader's own fonts may add to it.
constexpr int64_t WithRoomToGrow(int64_t height) { return height + height / 5; }

/// In twips.
struct FlowPlace {
  int32_t top = 0;  ///< From the top of the page.
  /// The space after the paragraph that anchors the box. It reaches the box even if the text above has come out short,
  /// so that no later text slips in ahead of the table.
  int32_t clearance = 0;
  bool onNewPage = false;  ///< The page has no room left for it.
};

/// The box is anchored to the page while the text flows, so it has to be put where the text above it will end. That is
/// reckoned from the last place that is certain: the top margin, or the box before it.
class TableFlow {
 public:
  /// For a top-level table that is `height` twips high, when all that precedes it is written.
  FlowPlace Place(TrelliNode table, int32_t height, const RTFContext& ctx);
  /// To be called when its box is written.
  void EndBox(const RTFContext& ctx);

 private:
  TrelliNode lastTable_ = nullptr;
  int32_t lastBottom_ = 0;
  PageFill lastFill_;  ///< The page up to the end of that box.
};
