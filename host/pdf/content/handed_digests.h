// Digests of pages whose content was written anew by a reader of the content before, handed to the pages' next reader,
// so that it need not interpret the new content again.
#pragma once

#include <optional>

#include "host/pdf/content/sequence_digest.h"
#include "host/pdf/document.h"

namespace host {

/// What `contents` draws, digested by the one who wrote it.
struct HandedDigest {
  Object contents;
  SequenceDigest digest;
  Rect bounds;  ///< As `ContentBounds` gives them.
};

/// Once `handed.contents` is the page's content: it holds for the page's next reader until the document is edited
/// again, and the page's content bounds are known from it as long.
void HandOverDigest(const Page& page, HandedDigest handed);
/// What was handed over for the page as it is now, which is taken; nothing after an edit, or when none was.
std::optional<SequenceDigest> TakeHandedDigest(const Page& page);

}  // namespace host
