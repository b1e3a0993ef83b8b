/*
 * Builds the full tree on first use and cuts smaller trees out of it for pages, while each
 * selection gets a fresh build of its own. The cut trees are copies: content leaves are copied
 * together with their ancestors, and boxes are then fitted again from the bottom up. Page copies
 * live in a pool of their own that goes with the last release; roots and selections stay in the
 * shared pool as long as the document view.
 */
#include "host/siblings/trelli/structure_doc.h"

#include <unordered_map>

#include "host/runtime/atoms.h"
#include "host/siblings/trelli/content_nodes.h"
#include "host/siblings/trelli/line_breaks.h"

namespace host::trelli {
namespace {

using Copies = std::unordered_map<const Node*, Node*>;

/// The copy of `node`, which is made, below that of its parent, when it is missing.
Node& CopyOf(const Node& node, Node& top, Copies& copies) {
  if (node.parent == nullptr) return top;
  // Leaves of one paragraph share a single copy of it, and kids come in the order in which their
  // first leaf is met.
  if (const auto found = copies.find(&node); found != copies.end()) return *found->second;
  Node& parent = CopyOf(*node.parent, top, copies);
  Node& copy = parent.AddKid(node.category, node.type);
  copy.role = node.role;
  copy.object = node.object;
  copy.page = node.page;
  copy.box = node.box;
  copy.attributes = node.attributes;
  copy.textIsReplaced = node.textIsReplaced;
  copy.text = node.text;
  copy.container = node.container;
  copies[&node] = &copy;
  return copy;
}

void FitBranches(Node& node) {
  for (Node* kid : node.kids) FitBranches(*kid);
  // A leaf keeps the box it was copied with.
  if (!node.kids.empty()) node.FitToKids();
}

/// Gives `top` copies of `content` and of all its ancestors.
void CopyBranches(Node& top, const std::vector<Node*>& content) {
  Copies copies;
  for (const Node* leaf : content) CopyOf(*leaf, top, copies);
  FitBranches(top);
}

}  // namespace

StructureDoc::StructureDoc(Document& document)
    : source_(document.Handle()), treeRoot_(document.Catalog().Get("StructTreeRoot")) {}

Node& StructureDoc::Root() {
  if (root_ == nullptr) {
    Node& root = NewRoot();
    contentOfPages_ = BuildTree(root, nullptr);
    // Set last, so that a build that raises is tried again at the next call.
    root_ = &root;
  }
  return *root_;
}

Node& StructureDoc::AcquirePage(int32_t page) {
  // Raises on a bad number before `page` serves as an index below.
  const Page& source = Source().PageAt(page);
  Root();
  AcquiredPage& acquired = pages_[page];
  if (acquired.node == nullptr) {
    Node& node = acquired.pool.New(*this, TrelliCategory::kPage, Atom("Page"));
    node.page = page;
    CopyBranches(node, contentOfPages_[page]);
    if (node.kids.empty()) {
      InferredLines lines;
      AppendBlocks(node, page, InferBlocks(source), &lines);
      KeepLineBreaks(lines.blocks, {}, lines.figures, lines.drawn);
    }
    node.FitToKids();
    acquired.node = &node;
  }
  // Counted once the node is complete, so a failed attempt needs no release.
  ++acquired.acquisitions;
  return *acquired.node;
}

void StructureDoc::ReleasePage(int32_t page) {
  const auto found = pages_.find(page);
  if (found != pages_.end() && --found->second.acquisitions == 0) pages_.erase(found);
}

Node* StructureDoc::SelectionNode(const TextSelection& selection) {
  const std::vector<Node*> content = BuildTree(NewRoot(), &selection)[selection.page->Number()];
  if (content.empty()) return nullptr;
  selection_ = &NewRoot();
  CopyBranches(*selection_, content);
  return selection_;
}

const Attributes* StructureDoc::AttributesOf(Node& node) {
  if (node.category != TrelliCategory::kElement) return nullptr;
  // Attributes already set, such as those the tree builder scaled, are kept rather than read
  // again.
  if (!node.attributes) node.attributes = std::make_shared<Attributes>(ReadAttributes(node.object.Get("A")));
  return node.attributes->empty() ? nullptr : node.attributes.get();
}

const Attributes* StructureDoc::AttributesOfClass(KSAtom name) {
  const Object objects = treeRoot_.Get("ClassMap").Get(name);
  if (objects.IsNull()) return nullptr;
  if (!classes_.contains(name)) classes_[name] = ReadAttributes(objects);
  // Map entries keep their address, so this pointer outlasts later insertions.
  return &classes_[name];
}

Node& StructureDoc::NewRoot() {
  Node& root = pool_.New(*this, TrelliCategory::kRoot, Atom("StructTreeRoot"));
  root.object = treeRoot_;
  root.page = Source().PageCount() > 0 ? 0 : -1;
  return root;
}

}  // namespace host::trelli
