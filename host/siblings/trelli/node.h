// The nodes of a structure document.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/pdf/content/content_element.h"
#include "host/siblings/trelli/attributes.h"
#include "host/siblings/trelli/roles.h"
#include "sdk/trelli.h"

namespace host::trelli {

class NodePool;
class StructureDoc;

struct ClientData {
  KSAtom key = kNoAtom;
  void* data = nullptr;
  void (*destroy)(void* data) = nullptr;
};

/// What `TrelliNode` points to. So do the handles of its list of kids, its marked content and, for a page, the page.
struct Node {
  StructureDoc* doc = nullptr;
  NodePool* pool = nullptr;
  TrelliCategory category = TrelliCategory::kElement;
  KSAtom type = kNoAtom;
  Role role;
  Object object;  ///< An element's dictionary, or what an object reference refers to.
  int32_t page = -1;
  std::optional<Rect> box;                       ///< Of the content on `page`.
  std::shared_ptr<const Attributes> attributes;  ///< An element's are read on first use.
  bool textIsReplaced = false;                   ///< The content below the element has its /ActualText for text.

  // Of marked content.
  std::u16string text;
  std::shared_ptr<ContentElement> container;

  Node* parent = nullptr;
  size_t index = 0;  ///< Among its parent's kids.
  std::vector<Node*> kids;
  std::vector<ClientData> clientData;

  bool IsContent() const { return category == TrelliCategory::kMarkedContent; }
  /// A new last kid.
  Node& AddKid(TrelliCategory kidCategory, KSAtom kidType);
  /// Makes a node that its parent has let go the last kid.
  void Adopt(Node& kid);
  /// Takes its page from the first kid that has content, and its box from the kids on that page. A table is as
  /// wide as all of its rows, and a paragraph has the box of its first column.
  void FitToKids();
};

/// Owns nodes that end together, and ends their client data with them.
class NodePool {
 public:
  NodePool() = default;
  NodePool(const NodePool&) = delete;
  NodePool& operator=(const NodePool&) = delete;
  ~NodePool();

  Node& New(StructureDoc& doc, TrelliCategory category, KSAtom type);

 private:
  std::deque<Node> nodes_;
};

/// Whether `next` lies wholly above and to the right of what is `before` it.
inline bool IsInNextColumn(const Rect& before, const Rect& next) { return next.x0 > before.x1 && next.y0 > before.y1; }

/// The marked content at and below `top`, in reading order.
std::vector<Node*> ContentBelow(Node& top);

/// The text at and below `node`, with a line feed between blocks.
std::u16string TextOf(const Node& node);
/// The same with a line feed after the last block too, U+FFFC for each figure, and no soft hyphens.
std::u16string PageTextOf(const Node& page);

}  // namespace host::trelli
