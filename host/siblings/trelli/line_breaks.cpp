#include "host/siblings/trelli/line_breaks.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "host/pdf/content/characters.h"
#include "host/siblings/trelli/paragraph_gaps.h"

namespace host::trelli {
namespace {

/// A blank takes a quarter of an em at the least, in the type that it is set in.
constexpr double kLeastBlank = 0.25;

/// Only lines that run from left to right are measured against each other.
bool IsUpright(const RunLine& line) {
  return line.measure.isMeasured && SameDirection(line.measure.place.direction, {1, 0});
}

/// The lines of blocks and of browser boxes on each page, by where they begin, with the farthest that any of them
/// reaches from there on to the left.
class Reaches {
 public:
  Reaches(const std::deque<TextBlock>& blocks, const std::unordered_set<const Node*>& boxes) {
    for (const TextBlock& block : blocks) {
      const Node* box = boxes.contains(block.node->parent) ? block.node->parent : nullptr;
      for (const RunLine& line : block.lines) {
        if (!IsUpright(line)) continue;
        lines_[{block.node, line.page, false}].emplace_back(line.measure.start, line.measure.end);
        if (box != nullptr) lines_[{box, line.page, true}].emplace_back(line.measure.start, line.measure.end);
      }
    }
    for (auto& [owner, lines] : lines_) {
      std::ranges::sort(lines);
      for (size_t line = 1; line < lines.size(); ++line)
        lines[line].second = std::max(lines[line].second, lines[line - 1].second);
    }
  }

  /// How far those lines of the block `owner`, or of the box, on `page` reach that begin before `start`; `end`
  /// itself when none reaches farther.
  double Of(const Node* owner, bool isBox, int32_t page, double start, double end) const {
    const auto found = lines_.find({owner, page, isBox});
    if (found == lines_.end()) return end;
    const std::vector<std::pair<double, double>>& lines = found->second;
    const auto after = std::ranges::lower_bound(lines, start, {}, &std::pair<double, double>::first);
    return after == lines.begin() ? end : std::max(end, std::prev(after)->second);
  }

 private:
  std::map<std::tuple<const Node*, int32_t, bool>, std::vector<std::pair<double, double>>> lines_;
};

/// The unit `back` places before the text of `line`, 1 being the last; 0 where the text at hand has none.
char16_t UnitBefore(const RunLine& line, size_t back = 1) {
  const std::u16string& text = line.offset > 0 ? line.leaf->text : line.before != nullptr ? line.before->text : u"";
  const size_t end = line.offset > 0 ? std::min(line.offset, text.size()) : text.size();
  return end < back ? 0 : text[end - back];
}

/// Whether the text before `line` ends where a line may end: in a blank, or in a mark after which a line breaks
/// without one, such as a slash or a dash, or in text that goes without blanks. After a hyphen that follows a letter
/// or a digit, or a word whose soft hyphen went with the end of the line, the word goes on; a hyphen after a mark, as
/// in "-*-" or "--", ends one.
bool MayEndBefore(const RunLine& line) {
  const char16_t before = UnitBefore(line);
  const std::u16string& text = line.leaf->text;
  const char16_t first = line.offset < text.size() ? text[line.offset] : 0;
  if (before == 0 || before == kSoftHyphen) return false;
  if (IsHyphen(before)) {
    const char16_t mark = UnitBefore(line, 2);
    return mark != 0 && !IsLetter(mark) && !IsDigit(mark);
  }
  if (IsSpace(before) || IsUnspaced(before) || IsUnspaced(first)) return true;
  return !IsLetter(before);
}

/// Whether `next` is the line after `line`: below it, or at the top of the next page.
bool FollowsOn(const RunLine& line, const RunLine& next) {
  if (next.page == line.page) return next.measure.place.baseline < line.measure.place.baseline;
  return next.page == line.page + 1;
}

bool IsBroken(const RunLine& line, const RunLine& next, double reach) {
  if (next.followsBlock || next.leaf == nullptr || !IsUpright(line) || !IsUpright(next)) return false;
  if (!FollowsOn(line, next) || !MayEndBefore(next)) return false;
  const double blank = kLeastBlank * std::max(line.measure.place.size, next.measure.place.size);
  const double word = next.measure.firstWordEnd - next.measure.start;
  return line.measure.end + blank + word <= reach;
}

/// A line feed in place of the blanks between the line's text and the text before, but for those that indent it.
void BreakBefore(const RunLine& line) {
  std::u16string& text = line.leaf->text;
  const size_t offset = std::min(line.offset, text.size());
  const size_t blanks = offset == 0 ? 0 : offset - (text.find_last_not_of(u' ', offset - 1) + 1);
  const size_t cut = offset - blanks;
  if (cut == 0 && line.before != nullptr) {
    std::u16string& before = line.before->text;
    before.erase(before.find_last_not_of(u' ') + 1);
  }
  text.replace(cut, blanks - std::min(blanks, line.measure.indent), 1, u'\n');
}

/// For each page, where the leftmost line of `block` on it begins.
std::map<int32_t, double> LeftEdgesOf(const TextBlock& block) {
  std::map<int32_t, double> edges;
  for (const RunLine& line : block.lines) {
    if (!IsUpright(line)) continue;
    const auto [edge, isNew] = edges.try_emplace(line.page, line.measure.start);
    if (!isNew) edge->second = std::min(edge->second, line.measure.start);
  }
  return edges;
}

/// The room that `line` had: as far as the lines of its block reach, and in a browser's box as far as its column
/// reaches. The column is measured by the lines that begin where the block begins or further left: one set further
/// in, as a listing often is, may run out past the column's edge.
double RoomOf(const TextBlock& block, const RunLine& line, const std::map<int32_t, double>& leftEdges,
              const Reaches& reaches) {
  constexpr double kSameEdge = 0.5;
  const double end = line.measure.end;
  const double own = reaches.Of(block.node, false, line.page, end, end);
  const double left = std::min(end, leftEdges.at(line.page) + kSameEdge);
  return std::max(own, reaches.Of(block.node->parent, true, line.page, left, end));
}

void KeepBreaksOf(TextBlock& block, const Reaches& reaches) {
  const std::map<int32_t, double> leftEdges = LeftEdgesOf(block);
  std::vector<const RunLine*> breaks;
  for (size_t at = 1; at < block.lines.size(); ++at) {
    const RunLine& line = block.lines[at - 1];
    RunLine& next = block.lines[at];
    if (!IsUpright(line)) continue;
    const double reach = RoomOf(block, line, leftEdges, reaches);
    if (!IsBroken(line, next, reach)) continue;
    next.isBroken = true;
    breaks.push_back(&next);
  }
  // From the end, so that a line feed moves no text that a line before it still points into. A line that begins a
  // made-up paragraph of its own needs none.
  for (auto line = breaks.rbegin(); line != breaks.rend(); ++line) {
    Node* opener = (*line)->opener;
    if (!block.isMadeUp || opener == nullptr || !MayBeginParagraphAt(*block.node, opener)) BreakBefore(**line);
  }
}

}  // namespace

void KeepLineBreaks(std::deque<TextBlock>& blocks, const std::unordered_set<const Node*>& browserBoxes) {
  const Reaches reaches(blocks, browserBoxes);
  for (TextBlock& block : blocks) KeepBreaksOf(block, reaches);
}

}  // namespace host::trelli
