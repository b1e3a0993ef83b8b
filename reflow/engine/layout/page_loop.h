// The walk over a page's content that lays it out anew.
#pragma once

class ContextRec;

/// Hands each marked sequence to the layout, removes what is painted outside them, and gives the page its new content,
/// boxes and annotation rectangles. After an error the page must be undone.
void LayOutPage(ContextRec& ctx);
