// Questions about the nodes of a structure tree. Unless stated, a node must not be null.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "foundation/text/ks_text.h"
#include "sdk/trelli.h"

/// The node's standard type, or the type as written when it maps to none.
KSAtom NodeType(TrelliNode node);
/// Whether `NodeType` is one of `types`. False for a null node.
bool HasType(TrelliNode node, std::initializer_list<KSAtom> types);
/// Whether the node's standard type is `type`. False for a null node.
bool HasStandardType(TrelliNode node, KSAtom type);
/// Whether `NodeType` is "P" or "H1" to "H6". False for a null node.
bool IsParagraphOrHeading(TrelliNode node);
bool IsStructureElement(TrelliNode node);
bool IsMarkedContent(TrelliNode node);

/// The bounds of the node's content in user space.
KSFixedRect NodeBox(TrelliNode node);
/// The same, measured from the lower left of the crop box.
KSFixedRect NodeBoxOnPage(TrelliNode node);

/// The node's page, from 0. Negative when it has none, or when the host fails to tell.
int32_t NodePageNumber(TrelliNode node);

/// The characters of a node, read in the way that the `flags` of a `TrelliNodeInfoRec` ask for.
CKSText NodeText(TrelliNode node, uint32_t flags = 0);
/// The flags of the node's `TrelliNodeInfoRec`.
uint32_t NodeFlags(TrelliNode node);

/// Every recursion over the tree passes its depth here, which raises a host error beyond `kMaxStructureDepth`.
void CheckStructureDepth(int depth);
inline constexpr int kMaxStructureDepth = 256;

/// The kids of a node in reading order, as a range: `for (TrelliNode kid : Kids(node))`. A null node has none.
class Kids {
 public:
  class Iterator {
   public:
    Iterator(TrelliNodeList list, int32_t index) : list_(list), index_(index) {}

    TrelliNode operator*() const { return TrelliNodeListGetItem(list_, index_); }
    Iterator& operator++() {
      ++index_;
      return *this;
    }
    bool operator==(const Iterator&) const = default;

   private:
    TrelliNodeList list_;
    int32_t index_;
  };

  explicit Kids(TrelliNode node);

  int32_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  /// Null when `index` is out of range.
  TrelliNode operator[](int32_t index) const;
  Iterator begin() const { return {list_, 0}; }
  Iterator end() const { return {list_, size_}; }

 private:
  TrelliNodeList list_ = nullptr;
  int32_t size_ = 0;
};
