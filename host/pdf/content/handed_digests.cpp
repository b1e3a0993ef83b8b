/*
 * Holds digests of page content between the one who wrote the content and the next to read it. The
 * store is attached to the document and keyed by page number; both handing over and taking first
 * empty it if the document was edited since the last call.
 */
#include "host/pdf/content/handed_digests.h"

#include <cstdint>
#include <unordered_map>
#include <utility>

#include "host/pdf/content/interpreter.h"

namespace host {
namespace {

/// Those of a document's pages that have not been taken, since its latest edit.
class HandedDigests {
 public:
  explicit HandedDigests(const Document& document) : document_(document) {}

  void Add(const Page& page, HandedDigest handed) {
    Forget();
    byPage_.insert_or_assign(page.Number(), Handed{handed.contents.Id(), std::move(handed.digest)});
  }

  std::optional<SequenceDigest> Take(const Page& page) {
    Forget();
    const auto found = byPage_.find(page.Number());
    if (found == byPage_.end()) return std::nullopt;
    // The entry is erased before the content is compared, so a digest that no longer fits is
    // dropped too.
    Handed handed = std::move(found->second);
    byPage_.erase(found);
    // It stands for that content alone.
    if (handed.contents != page.Dict().Get("Contents").Id()) return std::nullopt;
    return std::move(handed.digest);
  }

 private:
  struct Handed {
    uint64_t contents = 0;
    SequenceDigest digest;
  };

  void Forget() {
    // `exchange` stores the current count and yields the former one, so one comparison finds an
    // edit and catches up with it.
    if (std::exchange(editCount_, document_.EditCount()) != document_.EditCount()) byPage_.clear();
  }

  const Document& document_;
  uint64_t editCount_ = 0;
  std::unordered_map<int32_t, Handed> byPage_;
};

}  // namespace

void HandOverDigest(const Page& page, HandedDigest handed) {
  // The bounds are read first, since `handed` is moved from next.
  KnowContentBounds(page, handed.bounds);
  page.Owner().Attachment<HandedDigests>().Add(page, std::move(handed));
}

std::optional<SequenceDigest> TakeHandedDigest(const Page& page) {
  return page.Owner().Attachment<HandedDigests>().Take(page);
}

}  // namespace host
