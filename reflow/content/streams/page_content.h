// A page's content as an input stream, and an input stream as a page's content.
#pragma once

#include <memory>

#include "reflow/content/streams/istream.h"
#include "sdk/types.h"

/// The decoded /Contents, with a line feed between the streams of an array; empty when there are none. They are
/// decoded once, here, so going back for a second pass costs nothing. Raises when they are too long to rewrite.
std::unique_ptr<_t_istream> PageIStreamOpen(PDPage page);
/// The same for a stream, or an array of streams, that is not the page's own.
std::unique_ptr<_t_istream> ContentsIStreamOpen(MoxObj contents);

/// Puts a new stream object with all bytes of `stream` under the page's /Contents. Raises on failure, and the entry is
/// then as it was.
void PDPage_IStreamToPageContent(PDPage page, _t_istream& stream);
