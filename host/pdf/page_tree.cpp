#include "host/pdf/page_tree.h"

#include "host/pdf/document.h"
#include "host/runtime/errors.h"

namespace host {
namespace {

constexpr int kMaxDepth = 256;

bool IsInnerNode(Object node) {
  const Object type = node.Get("Type");
  return type.IsName("Pages") || (!type.IsName("Page") && node.Get("Kids").IsArray());
}

}  // namespace

PageTree::PageTree(Document& document) {
  std::unordered_set<uint64_t> visited;
  AddKids(document, document.Catalog().Get("Pages"), 0, visited);
}

void PageTree::AddKids(Document& document, Object node, int depth, std::unordered_set<uint64_t>& visited) {
  const Object kids = node.Get("Kids");
  if (!kids.IsArray()) return;
  if (!visited.insert(kids.Id()).second) Fail("The page tree is cyclic.");
  if (depth > kMaxDepth) Fail("The page tree is too deep.");
  for (int32_t i = 0; i < kids.Size(); ++i) {
    Object kid = kids.At(i);
    if (!kid.IsDict()) continue;
    if (IsInnerNode(kid)) {
      AddKids(document, kid, depth + 1, visited);
      continue;
    }
    if (!kid.IsIndirect()) {
      // Other objects can refer only to a page that is indirect.
      kid = document.MakeIndirect(kid);
      kids.PutAt(i, kid);
    }
    numbers_.try_emplace(kid.Id(), Count());
    pages_.emplace_back(document, Count(), kid);
  }
}

Page& PageTree::At(int32_t number) {
  if (number < 0 || number >= Count()) Raise(kErrBadParameter);
  return pages_[static_cast<size_t>(number)];
}

int32_t PageTree::NumberOf(Object dict) const {
  const auto found = numbers_.find(dict.Id());
  return found != numbers_.end() ? found->second : -1;
}

}  // namespace host
