#include "host/siblings/trelli/block_lines.h"

#include <algorithm>
#include <utility>

namespace host::trelli {

void AddLines(TextBlock& block, const Passage& passage, int32_t page, const std::vector<Node*>& leaves, size_t erased,
              Node* before, Gap gap) {
  std::vector<RunLine>& lines = block.lines;
  for (const PassageLine& measure : passage.lines) {
    const bool isFirst = &measure == &passage.lines.front();
    if (isFirst && gap != Gap::kLine && !lines.empty()) {
      PassageLine& last = lines.back().measure;
      if (measure.place.size > last.place.size) last.place = measure.place;
      if (gap == Gap::kNone && last.firstWordEnd == last.end) last.firstWordEnd = std::max(last.end, measure.end);
      last.end = std::max(last.end, measure.end);
      continue;
    }
    RunLine& line =
        lines.emplace_back(RunLine{.measure = measure, .page = page, .opener = isFirst ? leaves[0] : nullptr});
    line.followsBlock = std::exchange(block.blockDue, false);
    if (!measure.isMeasured || measure.piece >= leaves.size()) {
      line.measure.isMeasured = false;
      continue;
    }
    line.leaf = leaves[measure.piece];
    line.offset = measure.piece == 0 ? measure.offset - std::min(measure.offset, erased) : measure.offset;
    line.before = measure.piece > 0 ? leaves[measure.piece - 1] : before;
  }
}

}  // namespace host::trelli
