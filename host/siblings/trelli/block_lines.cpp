#include "host/siblings/trelli/block_lines.h"

#include <algorithm>
#include <utility>

namespace host::trelli {
namespace {

/// A line that shows only blanks so far, as where a listing's indent and its text come in sequences of their own.
bool IsOnlyBlanks(const PassageLine& line) { return !line.isMeasured && line.indent > 0 && line.end == line.start; }

void TakeNarrower(double& blank, double other) {
  if (other > 0) blank = blank > 0 ? std::min(blank, other) : other;
}

/// Takes into the measure of `line` the rest of it, with which a passage of its own goes on after `gap`.
void GoOn(PassageLine& line, const PassageLine& rest, Gap gap) {
  if (rest.place.size > line.place.size) line.place = rest.place;
  if (rest.isMeasured) {
    const bool wordGoesOn = gap == Gap::kNone && line.firstWordEnd == line.end;
    if (wordGoesOn) line.firstWordEnd = std::max(line.end, rest.firstWordEnd);
    TakeNarrower(line.blank, rest.blank);
    line.isFixedPitch = line.isFixedPitch && rest.isFixedPitch;
    line.isBold = line.isBold && rest.isBold;
    line.leastSize = std::min(line.leastSize, rest.leastSize);
  }
  line.end = std::max(line.end, rest.end);
}

/// Where the text of `line` begins among `leaves`.
void Locate(RunLine& line, const std::vector<Node*>& leaves, size_t erased, Node* before) {
  const PassageLine& measure = line.measure;
  line.leaf = leaves[measure.piece];
  line.offset = measure.piece == 0 ? measure.offset - std::min(measure.offset, erased) : measure.offset;
  line.before = measure.piece > 0 ? leaves[measure.piece - 1] : before;
}

}  // namespace

void AddLines(TextBlock& block, const Passage& passage, int32_t page, const std::vector<Node*>& leaves, size_t erased,
              Node* before, Gap gap) {
  std::vector<RunLine>& lines = block.lines;
  for (const PassageLine& measure : passage.lines) {
    const bool isFirst = &measure == &passage.lines.front();
    if (isFirst && gap != Gap::kLine && !lines.empty() && IsOnlyBlanks(lines.back().measure) && measure.isMeasured &&
        measure.piece < leaves.size()) {
      // Its text begins here, after the blanks that indent it.
      RunLine& line = lines.back();
      line.indentBefore = line.measure.indent;
      line.measure = measure;
      Locate(line, leaves, erased, before);
      continue;
    }
    if (isFirst && gap != Gap::kLine && !lines.empty()) {
      GoOn(lines.back().measure, measure, gap);
      continue;
    }
    RunLine& line =
        lines.emplace_back(RunLine{.measure = measure, .page = page, .opener = isFirst ? leaves[0] : nullptr});
    line.followsBlock = std::exchange(block.blockDue, false);
    if (!measure.isMeasured || measure.piece >= leaves.size()) {
      line.measure.isMeasured = false;
      continue;
    }
    Locate(line, leaves, erased, before);
  }
}

}  // namespace host::trelli
