// The standard structure types (ISO 32000-1, 14.8.4), and the role map that leads to them.
#pragma once

#include <cstddef>
#include <unordered_map>

#include "host/pdf/object.h"

namespace host::trelli {

/// How an element stands in the flow of text.
enum class RoleKind { kInline, kBlock, kListBody, kFigure, kTransparent };

struct Role {
  KSAtom standardType = kNoAtom;
  RoleKind kind = RoleKind::kInline;
  bool onlyGroups = false;  ///< A block that is no paragraph, so that text right inside it still needs its word gap.
};

/// Whether the kid at `index` stays on the line of a list item's label, even if it is a block.
inline bool FollowsLabel(const Role& parent, size_t index) { return parent.kind == RoleKind::kListBody && index == 0; }

/// Whether elements of this role are there to hold paragraphs and other blocks.
bool GroupsBlocks(const Role& role);

class RoleMap {
 public:
  /// `map` may be null.
  explicit RoleMap(Object map);

  /// Without a standard type when the map leads to none.
  Role RoleOf(KSAtom type);

 private:
  Object map_;
  std::unordered_map<KSAtom, Role> standard_;
  std::unordered_map<KSAtom, Role> known_;
};

}  // namespace host::trelli
