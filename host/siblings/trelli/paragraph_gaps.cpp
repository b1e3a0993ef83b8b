#include "host/siblings/trelli/paragraph_gaps.h"

#include <algorithm>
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
  if (line.page != next.page || !SameDirection(line.place.direction, next.place.direction)) return std::nullopt;
  const double distance = line.place.baseline - next.place.baseline;
  const double size = std::max(line.place.size, next.place.size);
  if (distance <= 0 || size <= 0) return std::nullopt;
  return distance / size;
}

/// For each parent, the least step between lines of its paragraphs: the leading that its text is set on. Lines of
/// running text stand at least the size of their type apart; what is closer is a piece set higher or lower.
std::unordered_map<const Node*, double> LeadingsOf(const std::deque<MadeUpParagraph>& paragraphs) {
  constexpr double kLeastLeading = 1;
  std::unordered_map<const Node*, double> leadings;
  for (const MadeUpParagraph& paragraph : paragraphs) {
    double& leading =
        leadings.try_emplace(paragraph.node->parent, std::numeric_limits<double>::infinity()).first->second;
    for (size_t line = 1; line < paragraph.lines.size(); ++line) {
      const std::optional<double> step = StepBetween(paragraph.lines[line - 1], paragraph.lines[line]);
      if (step && *step >= kLeastLeading) leading = std::min(leading, *step);
    }
  }
  return leadings;
}

/// The openers of the lines that begin a paragraph of their own.
std::vector<Node*> OpenersAfterGaps(const MadeUpParagraph& paragraph, double leading) {
  std::vector<Node*> openers;
  for (size_t line = 1; line < paragraph.lines.size(); ++line) {
    const RunLine& next = paragraph.lines[line];
    const std::optional<double> step = StepBetween(paragraph.lines[line - 1], next);
    if (next.opener != nullptr && step && *step > kParagraphGap * leading) openers.push_back(next.opener);
  }
  return openers;
}

/// The kid of `paragraph` that `node` stands in.
Node* KidHolding(const Node& paragraph, Node* node) {
  while (node != nullptr && node->parent != &paragraph) node = node->parent;
  return node;
}

/// Whether `leaf` holds the first text of `kid`.
bool BeginsTextOf(Node& kid, const Node* leaf) {
  for (const Node* content : ContentBelow(kid)) {
    if (!content->text.empty()) return content == leaf;
  }
  return false;
}

Node& NewLike(const Node& node) {
  Node& made = node.pool->New(*node.doc, node.category, node.type);
  made.role = node.role;
  made.attributes = node.attributes;
  made.page = node.page;
  return made;
}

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

  void Begin() {
    if (!pieces_.back()->kids.empty()) pieces_.push_back(&NewLike(paragraph_));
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

void AddLines(MadeUpParagraph& paragraph, const Passage& passage, int32_t page, Node& leaf, bool goesOnLine) {
  std::vector<RunLine>& lines = paragraph.lines;
  for (const GlyphPlace& place : passage.lines) {
    const bool isFirst = &place == &passage.lines.front();
    if (isFirst && goesOnLine && !lines.empty()) {
      if (place.size > lines.back().place.size) lines.back().place = place;
    } else {
      lines.push_back({.place = place, .page = page, .opener = isFirst ? &leaf : nullptr});
    }
  }
}

void SplitAtParagraphGaps(const std::deque<MadeUpParagraph>& paragraphs) {
  const std::unordered_map<const Node*, double> leadings = LeadingsOf(paragraphs);
  std::unordered_map<const Node*, std::vector<Node*>> piecesOf;
  std::vector<Node*> parents;
  for (const MadeUpParagraph& paragraph : paragraphs) {
    const std::vector<Node*> openers = OpenersAfterGaps(paragraph, leadings.at(paragraph.node->parent));
    if (openers.empty()) continue;
    piecesOf[paragraph.node] = Splitter(*paragraph.node, openers).Pieces();
    parents.push_back(paragraph.node->parent);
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
