/*
 * Builds the node tree of a structure document and reads its text back out. A pool owns the nodes,
 * while parents and kids hold plain pointers to each other, so a tree must not outlive its pool.
 * Text is gathered depth first in the order of the kids, with line ends put in between blocks as
 * the walk goes.
 */
#include "host/siblings/trelli/node.h"

#include <algorithm>

#include "host/pdf/content/characters.h"
#include "host/runtime/atoms.h"
#include "host/runtime/errors.h"

namespace host::trelli {
namespace {

constexpr char16_t kObjectReplacement = u'\uFFFC';

void CollectContent(Node& node, std::vector<Node*>& content) {
  if (node.IsContent()) content.push_back(&node);
  for (Node* kid : node.kids) CollectContent(*kid, content);
}

void EndLine(std::u16string& text) {
  // In text of blanks alone nothing is found, and npos + 1 wraps to 0, so all of it is erased.
  text.erase(text.find_last_not_of(u' ') + 1);
  if (!text.empty() && text.back() != u'\n' && text.back() != kObjectReplacement) text += u'\n';
}

void AppendText(const Node& node, bool markFigures, std::u16string& text) {
  if (markFigures && node.role.kind == RoleKind::kFigure) text += kObjectReplacement;
  text += node.text;
  bool afterBlock = false;
  for (const Node* kid : node.kids) {
    const bool block = kid->role.kind == RoleKind::kBlock;
    // Text that comes after a block starts a new line even if it is no block itself.
    if (afterBlock || (block && !FollowsLabel(node.role, kid->index))) EndLine(text);
    AppendText(*kid, markFigures, text);
    afterBlock = block;
  }
}

}  // namespace

NodePool::~NodePool() {
  for (const Node& node : nodes_) {
    for (const ClientData& entry : node.clientData) {
      // An exception that left a destructor would end the process, so each callback runs inside
      // Try.
      if (entry.destroy != nullptr && entry.data != nullptr) Try([&] { entry.destroy(entry.data); });
    }
  }
}

Node& NodePool::New(StructureDoc& doc, TrelliCategory category, KSAtom type) {
  // Growing a deque at its end leaves references to its elements valid, so pointers to earlier
  // nodes hold.
  return nodes_.emplace_back(Node{.doc = &doc, .pool = this, .category = category, .type = type});
}

Node& Node::AddKid(TrelliCategory kidCategory, KSAtom kidType) {
  Node& kid = pool->New(*doc, kidCategory, kidType);
  Adopt(kid);
  return kid;
}

void Node::Adopt(Node& kid) {
  kid.parent = this;
  kid.index = kids.size();
  kids.push_back(&kid);
}

void Node::FitToKids() {
  // A link's annotation often reaches beyond its text, so it counts only where there is nothing else.
  const auto hasContent = [](const Node* kid) { return kid->box && kid->category != TrelliCategory::kObjectReference; };
  const bool anyContent = std::ranges::any_of(kids, hasContent);
  // Where no kid has a box, the box stays empty and the page keeps its former value.
  box.reset();
  for (const Node* kid : kids) {
    if (anyContent ? !hasContent(kid) : !kid->box) continue;
    if (!box) page = kid->page;
    if (kid->page == page) {
      // With a box that ends at x1 = 290, y1 = 300, a kid from x0 = 310, y0 = 600 starts the next
      // column and ends the loop.
      if (box && role.standardType == Atom("P") && IsInNextColumn(*box, *kid->box)) break;
      Extend(box, *kid->box);
    } else if (role.standardType == Atom("Table")) {
      // Rows on later pages widen the table but leave its height alone, as their y belongs to
      // another page. The box is set by now, because the first kid counted gave the page.
      Extend(box, {kid->box->x0, box->y0, kid->box->x1, box->y1});
    }
  }
}

std::vector<Node*> ContentBelow(Node& top) {
  std::vector<Node*> content;
  CollectContent(top, content);
  return content;
}

std::u16string TextOf(const Node& node) {
  std::u16string text;
  AppendText(node, false, text);
  return text;
}

std::u16string PageTextOf(const Node& page) {
  std::u16string text;
  AppendText(page, true, text);
  // A line that the page before breaks begins with a line feed, which the end of that page stands for here.
  text.erase(0, text.find_first_not_of(u'\n'));
  EndLine(text);
  std::erase(text, kSoftHyphen);
  return text;
}

}  // namespace host::trelli
