// Turns the roles that a document uses into the primitive roles that the engine lays out.
#pragma once

#include "foundation/memory/containers.h"
#include "sdk/types.h"

/// The class of a primitive role. The classes are the engine's own: a section is a block, a row only groups.
enum class ElementType : int32_t { GroupingElement, BlockElement, InlineElement };

/// One document's role map. `kNoAtom` stands for no role.
class ReflowRoleMapRec {
 public:
  using RoleMap = miMap<KSAtom, KSAtom>;
  using PrimitiveRoleMap = miMap<KSAtom, ElementType>;

  ReflowRoleMapRec() = default;
  explicit ReflowRoleMapRec(MoxObj roleMap) { SetRoleMap(roleMap); }

  /// Adds the entries of a /RoleMap dictionary, up to the first whose value is no name.
  void SetRoleMap(MoxObj roleMap);
  /// Replaces the map by that of the private roles in inferred structure.
  void SetTagwrightRoleMap();
  void AddToRoleMapData(KSAtom role, KSAtom mapsTo);

  /// The primitive role that `role` leads to, or `kNoAtom`. An empty map leaves every role as it is.
  KSAtom GetPrimitiveRole(KSAtom role) const;
  /// Whether `element` is a dictionary whose primitive role is `role`.
  bool RoleMapsTo(MoxObj element, KSAtom role) const;

  // These tests do not map: they take what `GetPrimitiveRole` gave.
  static bool IsRolePrimitive(KSAtom role);
  static bool IsRoleBLSE(KSAtom role);
  static bool IsRoleInline(KSAtom role);
  static bool IsRoleRubyLike(KSAtom role);
  static bool IsRoleTableLike(KSAtom role);
  static bool IsRoleIllustrationLike(KSAtom role);
  static bool IsRoleTextLike(KSAtom role);
  static bool IsRoleLink(KSAtom role);

  // The built-in maps are made on first use and shared by all documents.
  static const PrimitiveRoleMap& GetPrimitiveRoleMap();
  static const RoleMap& GetTagwrightRoleMap();
  static void DestroyStaticRoleMaps();

 private:
  static KSBool UpdateRoleMapData(MoxObj key, MoxObj value, void* clientData);

  RoleMap roles_;
};

/// Frees the built-in maps, when the plug-in unloads.
void DestroyRoleMapData();
