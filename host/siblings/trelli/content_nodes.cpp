#include "host/siblings/trelli/content_nodes.h"

#include <memory>
#include <span>
#include <utility>

#include "host/runtime/atoms.h"
#include "host/siblings/trelli/structure_doc.h"

namespace host::trelli {
namespace {

Node& AppendLeaf(Node& parent, int32_t page) {
  static const KSAtom kType = Atom("PdfMC");
  Node& leaf = parent.AddKid(TrelliCategory::kMarkedContent, kType);
  leaf.page = page;
  return leaf;
}

/// Whether text at `next` goes on in another column: wholly to the right of `span`, and above its last line.
bool BeginsNextColumn(const Node& span, const Rect& next) {
  const std::optional<Rect>& line = span.kids.back()->box;
  return span.box && line && next.x0 > span.box->x1 && next.y0 > line->y1 + next.Height();
}

bool StatesBackground(Node& node) {
  const Attributes* attributes = StructureDoc::AttributesOf(node);
  if (attributes != nullptr && Find(*attributes, Atom("BackgroundColor"), kNoAtom) != nullptr) return true;
  return node.parent != nullptr && StatesBackground(*node.parent);
}

/// What is merely drawn behind text is no part of the tree, so text that needs a dark ground becomes black.
TextStyle Legible(TextStyle style, Node& parent) {
  if (IsPale(style.color) && !StatesBackground(parent)) style.color = 0;
  return style;
}

/// The span that `parent` ends in when it has the style, page and column of `piece`, or else a new one.
Node& SpanFor(Node& parent, int32_t page, const TextPiece& piece) {
  static const KSAtom kType = Atom("AutoSpan");
  static const KSAtom kStandardType = Atom("Span");
  const std::shared_ptr<const Attributes> attributes = parent.doc->Styles().Of(Legible(piece.style, parent));
  Node* last = parent.kids.empty() ? nullptr : parent.kids.back();
  const bool isAlike = last != nullptr && last->type == kType && last->attributes == attributes && last->page == page;
  if (isAlike && !last->kids.empty() && !BeginsNextColumn(*last, piece.box)) return *last;

  Node& span = parent.AddKid(TrelliCategory::kElement, kType);
  span.role.standardType = kStandardType;
  span.attributes = attributes;
  span.page = page;
  return span;
}

/// How many of the kids stand in the page and column of the first.
size_t CountInFirstPlace(const Node& paragraph) {
  std::optional<Rect> before;
  for (const Node* kid : paragraph.kids) {
    if (!kid->box) continue;
    if (before && (kid->page != paragraph.page || IsInNextColumn(*before, *kid->box))) return kid->index;
    Extend(before, *kid->box);
  }
  return paragraph.kids.size();
}

void AppendParagraphSpan(Node& paragraph, std::span<Node* const> runs) {
  Node& span = paragraph.AddKid(TrelliCategory::kElement, Atom("ParagraphSpan"));
  span.role.standardType = Atom("Span");
  for (Node* run : runs) span.Adopt(*run);
  span.FitToKids();
}

bool IsInFigure(const Node& node) {
  return node.role.kind == RoleKind::kFigure || (node.parent != nullptr && IsInFigure(*node.parent));
}

/// What a table's model reads of a cell that tag inference found: its spans and the cells that it heads.
std::shared_ptr<const Attributes> CellAttributes(const tagwright::Group& group) {
  Attributes attributes;
  const KSAtom table = Atom("Table");
  if (group.rowSpan > 1) attributes.push_back({Atom("RowSpan"), table, Object::Integer(group.rowSpan)});
  if (group.colSpan > 1) attributes.push_back({Atom("ColSpan"), table, Object::Integer(group.colSpan)});
  if (group.scope != nullptr) attributes.push_back({Atom("Scope"), table, Object::Name(group.scope)});
  return attributes.empty() ? nullptr : std::make_shared<const Attributes>(std::move(attributes));
}

}  // namespace

std::vector<Node*> AppendContent(Node& parent, int32_t page, const Content& content) {
  // Outside a figure, what is drawn with text is its underline or its background.
  if (!content.drawings.empty() && (content.passage.pieces.empty() || IsInFigure(parent))) {
    Node& leaf = AppendLeaf(parent, page);
    leaf.container = std::make_shared<ContentElement>(ContentElement{.tag = parent.type});
    for (const Drawing& drawing : content.drawings) {
      leaf.container->kids.push_back(ContentElement::Of(drawing));
      Extend(leaf.box, drawing.box);
    }
  }

  std::vector<Node*> leaves;
  for (const TextPiece& piece : content.passage.pieces) {
    Node& span = SpanFor(parent, page, piece);
    Node& leaf = AppendLeaf(span, page);
    // Without the spare room that the text grew with, but for a blank.
    leaf.text.reserve(piece.text.size() + 1);
    leaf.text = piece.text;
    leaf.box = piece.box;
    Extend(span.box, piece.box);
    leaves.push_back(&leaf);
  }
  return leaves;
}

void GroupRunsByPlace(Node& paragraph) {
  if (paragraph.kids.size() <= 2) return;
  const size_t count = CountInFirstPlace(paragraph);
  if (count == paragraph.kids.size()) return;
  const std::vector<Node*> runs = std::exchange(paragraph.kids, {});
  AppendParagraphSpan(paragraph, std::span(runs).first(count));
  AppendParagraphSpan(paragraph, std::span(runs).subspan(count));
}

Node& AppendBlock(Node& parent, int32_t page, bool isFigure) {
  const KSAtom type = Atom(isFigure ? "Figure" : "P");
  Node& block = parent.AddKid(TrelliCategory::kElement, type);
  block.role = {type, isFigure ? RoleKind::kFigure : RoleKind::kBlock};
  block.page = page;
  return block;
}

void AppendBlocks(Node& parent, int32_t page, const InferredPage& inferred, InferredLines* lines) {
  if (lines != nullptr && !inferred.rulesAndBoxes.empty()) {
    std::vector<Rect>& drawn = lines->drawn[page];
    drawn.insert(drawn.end(), inferred.rulesAndBoxes.begin(), inferred.rulesAndBoxes.end());
  }
  // The groups' nodes are made in their order, so that one that holds nothing still stands in its place.
  std::vector<Node*> groups;
  RoleMap roles{Object()};
  const auto groupNode = [&](int32_t index) -> Node& {
    while (std::ssize(groups) <= index) {
      const tagwright::Group& group = inferred.groups[groups.size()];
      Node& holder = group.parent == tagwright::kNoGroup ? parent : *groups[group.parent];
      Node& node = holder.AddKid(TrelliCategory::kElement, Atom(group.type));
      node.role = roles.RoleOf(node.type);
      node.page = page;
      node.attributes = CellAttributes(group);
      groups.push_back(&node);
    }
    return index == tagwright::kNoGroup ? parent : *groups[index];
  };
  const InferredBlock* label = nullptr;  ///< The bare block before, with the last of its leaves.
  Node* labelEnd = nullptr;
  Node* paragraph = nullptr;  ///< The block's node that the next may run on in, with the last of its leaves.
  Node* paragraphEnd = nullptr;
  for (const InferredBlock& block : inferred.blocks) {
    if (block.bare) {
      paragraph = nullptr;
      const std::vector<Node*> leaves = AppendContent(groupNode(block.group), page, block.content);
      if (leaves.empty()) continue;
      // A label and the text of its item stand apart, as a tab parts them on the page.
      if (label != nullptr && inferred.groups[label->group].parent == inferred.groups[block.group].parent) {
        PrepareToJoin(labelEnd->text, leaves[0]->text,
                      GapBetween(label->content.passage.last, block.content.passage.first));
      }
      label = &block;
      labelEnd = leaves.back();
      continue;
    }
    label = nullptr;
    if (block.runsOn && paragraph != nullptr) {
      // Text around a form field's value: the blanks that part them on the page are no part of either.
      const std::vector<Node*> leaves = AppendContent(*paragraph, page, block.content);
      if (leaves.empty()) continue;
      if (paragraphEnd != nullptr) PrepareToJoin(paragraphEnd->text, leaves[0]->text, Gap::kWide);
      paragraphEnd = leaves.back();
      paragraph->FitToKids();
      continue;
    }
    Node& node = AppendBlock(groupNode(block.group), page, block.isFigure);
    const std::vector<Node*> leaves = AppendContent(node, page, block.content);
    node.FitToKids();
    paragraph = &node;
    paragraphEnd = leaves.empty() ? nullptr : leaves.back();
    if (lines == nullptr) continue;
    if (block.isFigure) {
      lines->figures.push_back(&node);
    } else if (!leaves.empty() && !block.content.passage.lines.empty()) {
      AddLines(lines->blocks.emplace_back(TextBlock{.node = &node}), block.content.passage, page, leaves, 0, nullptr,
               Gap::kLine);
    }
  }
  groupNode(static_cast<int32_t>(inferred.groups.size()) - 1);
  for (auto group = groups.rbegin(); group != groups.rend(); ++group) (*group)->FitToKids();
}

}  // namespace host::trelli
