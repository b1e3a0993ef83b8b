// Where a page's body stands, and so where its margins lie.
#pragma once

#include <span>

#include "reflow/engine/context/source_page.h"

/// The box within which the document's body may stand on the page: the page box within its outer bands, and as far
/// beyond as the tagged content of the page and of the pages around it (`bodiesAround`) reaches. A short page's body
/// ends early, but the empty part below it is no margin; and where the pages around set their body lower, or wider, so
/// may this one. Beyond the box lie the margins, where a folio, a running head or a stamp along the edge stand.
SourceBounds BodyBand(const SourcePage& page, std::span<const SourceBounds> bodiesAround);
