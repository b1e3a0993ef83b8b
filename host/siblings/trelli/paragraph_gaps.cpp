#include "host/siblings/trelli/paragraph_gaps.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "host/runtime/atoms.h"

namespace host::trelli {
namespace {

/// Between two paragraphs the lines stand further apart than their leading by a margin or a blank line: a quarter of
/// the leading at the least. Lines within a paragraph keep closer to it: a raised glyph or an inline picture may
/// make one of them a little taller, but no more.
constexpr double kParagraphGap = 1.25;

/// The distance from the baseline of `line` down to that of `next`, in sizes of their type. None when the next line
/// stands on another page, runs in another direction, or goes on higher up, as in the next column.
std::optional<double> StepBetween(const RunLine& line, const RunLine& next) {
  const GlyphPlace& place = line.measure.place;
  const GlyphPlace& nextPlace = next.measure.place;
  if (line.page != next.page || !SameDirection(place.direction, nextPlace.direction)) return std::nullopt;
  const double distance = place.baseline - nextPlace.baseline;
  const double size = std::max(place.size, nextPlace.size);
  if (distance <= 0 || size <= 0) return std::nullopt;
  return distance / size;
}

/// Lines of running text stand at least the size of their type apart; what is closer is a piece set higher or lower.
constexpr double kLeastLeading = 1;

/// The step down to line `line` when it may be a leading.
std::optional<double> LeadingStep(const std::vector<RunLine>& lines, size_t line) {
  if (line == 0 || line >= lines.size()) return std::nullopt;
  const std::optional<double> step = StepBetween(lines[line - 1], lines[line]);
  return step && *step >= kLeastLeading ? step : std::nullopt;
}

/// The least step between the lines of `block`, if it has one.
std::optional<double> LeastStep(const TextBlock& block) {
  std::optional<double> least;
  for (size_t line = 1; line < block.lines.size(); ++line) {
    if (const std::optional<double> step = LeadingStep(block.lines, line))
      least = std::min(least.value_or(*step), *step);
  }
  return least;
}

/// For each parent, the least step between lines of its made-up paragraphs: the leading of those that have no
/// second line.
std::unordered_map<const Node*, double> LeadingsOf(const std::deque<TextBlock>& blocks) {
  std::unordered_map<const Node*, double> leadings;
  for (const TextBlock& block : blocks) {
    if (!block.isMadeUp) continue;
    double& leading = leadings.try_emplace(block.node->parent, std::numeric_limits<double>::infinity()).first->second;
    if (const std::optional<double> step = LeastStep(block)) leading = std::min(leading, *step);
  }
  return leadings;
}

/// The leading of the lines on either side of the step down to `line`: the closer of the steps right before and
/// right after it, unless those are gaps too, and otherwise the least of the block. Lines set closer elsewhere under
/// the same parent, such as a caption's, have no say.
double LeadingAround(const std::vector<RunLine>& lines, size_t line, double blockLeading) {
  double leading = std::numeric_limits<double>::infinity();
  for (const std::optional<double> step : {LeadingStep(lines, line - 1), LeadingStep(lines, line + 1)}) {
    if (step && *step <= kParagraphGap * blockLeading) leading = std::min(leading, *step);
  }
  return std::isinf(leading) ? blockLeading : leading;
}

/// The openers of the lines that begin a paragraph of their own.
std::vector<Node*> OpenersOf(const TextBlock& block, double parentLeading) {
  const double blockLeading = LeastStep(block).value_or(parentLeading);
  std::vector<Node*> openers;
  const std::vector<RunLine>& lines = block.lines;
  for (size_t line = 1; line < lines.size(); ++line) {
    const RunLine& next = lines[line];
    if (next.opener == nullptr) continue;
    const std::optional<double> step = StepBetween(lines[line - 1], next);
    if (next.isBroken || (step && *step > kParagraphGap * LeadingAround(lines, line, blockLeading)))
      openers.push_back(next.opener);
  }
  return openers;
}

/// The kid of `paragraph` that `node` stands in.
Node* KidHolding(const Node& paragraph, Node* node) {
  while (node != nullptr && node->parent != &paragraph) node = node->parent;
  return node;
}

/// The first node at or below `node` that holds text, if any.
const Node* FirstTextIn(const Node& node) {
  if (!node.text.empty()) return &node;
  for (const Node* kid : node.kids) {
    if (const Node* text = FirstTextIn(*kid)) return text;
  }
  return nullptr;
}

/// The last node at or below `node` that holds text, if any.
Node* LastTextIn(Node& node) {
  for (auto kid = node.kids.rbegin(); kid != node.kids.rend(); ++kid) {
    if (Node* text = LastTextIn(**kid)) return text;
  }
  return node.text.empty() ? nullptr : &node;
}

/// Whether `leaf` holds the first text of `kid`.
bool BeginsTextOf(const Node& kid, const Node* leaf) { return FirstTextIn(kid) == leaf; }

Node& NewLike(const Node& node) {
  Node& made = node.pool->New(*node.doc, node.category, node.type);
  made.role = node.role;
  made.attributes = node.attributes;
  made.page = node.page;
  return made;
}

}  // namespace

bool MayBeginParagraphAt(Node& paragraph, Node* opener) {
  Node* kid = KidHolding(paragraph, opener);
  return kid != nullptr && (kid->type == Atom("AutoSpan") || BeginsTextOf(*kid, opener));
}

namespace {

/// Takes the kids of a paragraph into pieces, a new one at each opener. A made-up span is split at an opener right
/// inside it; another kid only where an opener begins its text, so that a link stays whole.
class Splitter {
 public:
  Splitter(Node& paragraph, const std::vector<Node*>& openers) : paragraph_(paragraph), openers_(openers) {
    for (Node* opener : openers_) {
      const Node* kid = KidHolding(paragraph_, opener);
      holders_.push_back(kid == nullptr ? 0 : kid->index);
    }
  }

  std::vector<Node*> Pieces() {
    pieces_ = {&paragraph_};
    const std::vector<Node*> kids = std::exchange(paragraph_.kids, {});
    for (size_t at = 0; at < kids.size(); ++at) {
      Node& kid = *kids[at];
      if (kid.type == Atom("AutoSpan")) {
        TakeSpan(kid);
      } else {
        if (HoldsNext(at) && BeginsTextOf(kid, openers_[next_])) Begin();
        pieces_.back()->Adopt(kid);
      }
      // An opener that is not where the paragraph may be split is passed over.
      while (HoldsNext(at)) ++next_;
    }
    for (Node* piece : pieces_) piece->FitToKids();
    return pieces_;
  }

 private:
  bool HoldsNext(size_t kid) const { return next_ < openers_.size() && holders_[next_] <= kid; }

  /// The paragraph before ends in no blank.
  void Begin() {
    if (pieces_.back()->kids.empty()) return;
    if (Node* last = LastTextIn(*pieces_.back())) last->text.erase(last->text.find_last_not_of(u' ') + 1);
    pieces_.push_back(&NewLike(paragraph_));
  }

  void TakeSpan(Node& span) {
    Node* part = &span;
    for (Node* leaf : std::exchange(span.kids, {})) {
      if (next_ < openers_.size() && openers_[next_] == leaf) {
        if (!part->kids.empty()) {
          part->FitToKids();
          pieces_.back()->Adopt(*part);
          part = &NewLike(span);
        }
        Begin();
        ++next_;
      }
      part->Adopt(*leaf);
    }
    part->FitToKids();
    pieces_.back()->Adopt(*part);
  }

  Node& paragraph_;
  const std::vector<Node*>& openers_;
  std::vector<size_t> holders_;  ///< For each opener, the kid that holds it.
  std::vector<Node*> pieces_;
  size_t next_ = 0;  ///< The first opener that is still to come.
};

}  // namespace

void SplitAtParagraphGaps(const std::deque<TextBlock>& blocks) {
  const std::unordered_map<const Node*, double> leadings = LeadingsOf(blocks);
  std::unordered_map<const Node*, std::vector<Node*>> piecesOf;
  std::vector<Node*> parents;
  for (const TextBlock& block : blocks) {
    if (!block.isMadeUp) continue;
    const std::vector<Node*> openers = OpenersOf(block, leadings.at(block.node->parent));
    if (openers.empty()) continue;
    piecesOf[block.node] = Splitter(*block.node, openers).Pieces();
    parents.push_back(block.node->parent);
  }

  std::unordered_set<const Node*> done;
  for (Node* parent : parents) {
    if (!done.insert(parent).second) continue;
    for (Node* kid : std::exchange(parent->kids, {})) {
      const auto pieces = piecesOf.find(kid);
      if (pieces == piecesOf.end()) {
        parent->Adopt(*kid);
      } else {
        for (Node* piece : pieces->second) parent->Adopt(*piece);
      }
    }
  }
}

}  // namespace host::trelli
