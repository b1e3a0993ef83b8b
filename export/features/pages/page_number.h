// The page that a structure node lies on.
#pragma once

#include "export/core/structure/node.h"

/// From 0. Negative when the node has no page, or when the host fails to tell.
inline int32_t GetPageNumberUtil(TrelliNode node) { return NodePageNumber(node); }

inline bool OnSamePage(TrelliNode a, TrelliNode b) { return GetPageNumberUtil(a) == GetPageNumberUtil(b); }
