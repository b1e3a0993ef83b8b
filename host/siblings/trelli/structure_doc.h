// One client's view of a document's logical structure.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "host/runtime/live_handles.h"
#include "host/siblings/trelli/node.h"
#include "host/siblings/trelli/tree_builder.h"

namespace host::trelli {

inline HandleCount gStructureDocCount("structure documents");

/// What `TrelliDoc` and `TrelliClassMap` point to. It owns its nodes, which show the document as it was when they were
/// first asked for.
class StructureDoc {
 public:
  explicit StructureDoc(Document& document);

  /// Raises once the document is closed.
  Document& Source() const { return Document::From(source_); }
  Object TreeRoot() const { return treeRoot_; }

  Node& Root();
  /// The tree cut down to one page; without tags, what can be inferred of it. Raises on a bad number.
  Node& AcquirePage(int32_t page);
  /// The page's nodes end with its last acquisition.
  void ReleasePage(int32_t page);
  /// The tree cut down to the selected text; null when none of it has tags.
  Node* SelectionNode(const TextSelection& selection);
  bool IsSelection(const Node& node) const { return &node == selection_; }

  /// Null when an element has none.
  static const Attributes* AttributesOf(Node& node);
  /// Null for an unknown class.
  const Attributes* AttributesOfClass(KSAtom name);

  StyleAttributes& Styles() { return styles_; }

 private:
  struct AcquiredPage {
    NodePool pool;
    Node* node = nullptr;
    size_t acquisitions = 0;
  };

  Node& NewRoot();

  PDDoc source_;
  Object treeRoot_;
  StyleAttributes styles_;
  NodePool pool_;
  Node* root_ = nullptr;
  Node* selection_ = nullptr;
  ContentOfPages contentOfPages_;
  std::map<int32_t, AcquiredPage> pages_;
  std::map<KSAtom, Attributes> classes_;
  Counted<gStructureDocCount> counted_;
};

}  // namespace host::trelli
