// The pages of a document, in order. Private to this folder.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "host/pdf/page.h"

namespace host {

/// Read once, since nothing here adds, moves or removes a page.
class PageTree {
 public:
  /// Raises when the tree is cyclic or absurdly deep.
  explicit PageTree(Document& document);

  int32_t Count() const { return static_cast<int32_t>(pages_.size()); }
  Page& At(int32_t number);
  int32_t NumberOf(Object dict) const;

 private:
  void AddKids(Document& document, Object node, int depth, std::unordered_set<uint64_t>& visited);

  std::vector<Page> pages_;
  std::unordered_map<uint64_t, int32_t> numbers_;
};

}  // namespace host
