// Joining a drawing's frame and the figures within it into one figure.
#pragma once

#include <cstdint>
#include <vector>

#include "host/siblings/tagwright/page_layout.h"

namespace host::tagwright {

/// An outline around the page that holds lettering is a drawing's frame: with the figures within it, it makes one
/// figure, which shows them as the page does, and so only once. `frames` are such outlines and `lettering` tells, by
/// drawing, those that letter the page. The largest frames go first, and a frame within one that went before holds
/// nothing that that one did not, so a page of many frames costs about their number times that of its lettered
/// figures.
void JoinFramedDrawings(const PageContent& content, std::vector<uint32_t> frames, const std::vector<bool>& lettering,
                        std::vector<Block>& figures);

}  // namespace host::tagwright
