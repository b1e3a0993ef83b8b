// Finding the columns of a page, and the order in which it is read.
#pragma once

#include <vector>

#include "host/siblings/tagwright/fragments.h"

namespace host::tagwright {

/// A part of a page that has one column, in reading order. Never empty.
using Region = std::vector<Fragment>;

/// From the top line down, and each line in the direction in which it is read.
void SortByLines(std::vector<Fragment>& fragments);

/// The regions of fragments that run in one direction, in reading order. A table is read row by row.
std::vector<Region> OrderForReading(std::vector<Fragment> fragments);

}  // namespace host::tagwright
