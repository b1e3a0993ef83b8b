// Telling a page's figures from its rules, frames and backgrounds.
#pragma once

#include <vector>

#include "host/siblings/tagwright/fragments.h"

namespace host::tagwright {

/// The figures among the drawings but those that `ofTables` tells, by drawing, to draw tables. The labels of a diagram
/// move from `text` into its figure.
std::vector<Block> FindFigures(const PageContent& content, const Rect& visible, Scope scope,
                               std::vector<Fragment>& text, const std::vector<bool>& ofTables);

}  // namespace host::tagwright
