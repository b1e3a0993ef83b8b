// How the producer of a document breaks its lines.
#pragma once

#include "host/pdf/document.h"

namespace host::tagwright {

/// How the producer of a document breaks its lines: it may break any word, adding a hyphen, or breaks a line only
/// after a hyphen that a word has of its own.
enum class WordBreaking { kAnyWord, kAtOwnHyphens };

/// That of `document`. A web browser, whose user agent names the document's creator, breaks a line after a word's own
/// hyphen and hyphenates no word on its own; any other producer may.
WordBreaking WordBreakingOf(Document& document);

}  // namespace host::tagwright
