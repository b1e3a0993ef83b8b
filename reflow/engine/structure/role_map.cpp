#include "reflow/engine/structure/role_map.h"

#include <algorithm>
#include <optional>

#include "foundation/atoms.h"
#include "reflow/content/objects/mox_access.h"
#include "reflow/engine/structure/ls_element.h"

namespace {

std::optional<ReflowRoleMapRec::PrimitiveRoleMap> gPrimitiveRoleMap;
std::optional<ReflowRoleMapRec::RoleMap> gTagwrightRoleMap;

ReflowRoleMapRec::PrimitiveRoleMap InitializePrimitiveRoleMap() {
  ReflowRoleMapRec::PrimitiveRoleMap types;
  const auto add = [&](ElementType type, std::initializer_list<KSAtom> roles) {
    for (const KSAtom role : roles) types.emplace(role, type);
  };
  add(ElementType::GroupingElement, {NonStruct_K, Private_K, TR_K, THead_K, TBody_K, TFoot_K});
  add(ElementType::BlockElement,
      {Art_K,   BlockQuote_K, Caption_K, Document_K, Div_K,  H_K,    H1_K,    H2_K, H3_K, H4_K,  H5_K,  H6_K,
       Index_K, L_K,          LI_K,      P_K,        Part_K, Sect_K, Table_K, TD_K, TH_K, TOC_K, TOCI_K});
  add(ElementType::InlineElement,
      {Annot_K, BibEntry_K,  Code_K, Figure_K, Form_K, Formula_K, Lbl_K,  LBody_K,   Link_K, Note_K,
       Quote_K, Reference_K, Ruby_K, RB_K,     RP_K,   RT_K,      Span_K, Warichu_K, WP_K,   WT_K});
  return types;
}

ReflowRoleMapRec::RoleMap InitializeTagwrightRoleMap() {
  ReflowRoleMapRec::RoleMap map;
  const auto add = [&](KSAtom primitive, std::initializer_list<KSAtom> roles) {
    for (const KSAtom role : roles) map.emplace(role, primitive);
  };
  add(Span_K, {ArtifactSpan_K, ClipSpan_K, DirectEntrySpan_K, ExtraCharSpan_K, HyphenSpan_K, NullSpan_K,
               ParagraphSpan_K, StyleSpan_K});
  add(Lbl_K, {LI_Label_K, TOCI_Label_K});
  add(LBody_K, {LI_Title_K});
  add(NonStruct_K, {TOCI_Leader_K});
  add(Reference_K, {TOCI_Page_K, TOCI_Title_K});
  return map;
}

std::optional<ElementType> TypeOfRole(KSAtom role) {
  const auto& types = ReflowRoleMapRec::GetPrimitiveRoleMap();
  const auto found = types.find(role);
  return found == types.end() ? std::nullopt : std::optional(found->second);
}

bool IsAmong(KSAtom role, std::initializer_list<KSAtom> family) { return std::ranges::count(family, role) > 0; }

}  // namespace

void ReflowRoleMapRec::SetRoleMap(MoxObj roleMap) {
  if (MoxIsDict(roleMap)) MoxObjEnum(roleMap, &UpdateRoleMapData, this);
}

KSBool ReflowRoleMapRec::UpdateRoleMapData(MoxObj key, MoxObj value, void* clientData) {
  const std::optional<KSAtom> role = MoxAsName(key);
  const std::optional<KSAtom> mapsTo = MoxAsName(value);
  if (!role || !mapsTo) return false;
  static_cast<ReflowRoleMapRec*>(clientData)->AddToRoleMapData(*role, *mapsTo);
  return true;
}

void ReflowRoleMapRec::SetTagwrightRoleMap() { roles_ = GetTagwrightRoleMap(); }

void ReflowRoleMapRec::AddToRoleMapData(KSAtom role, KSAtom mapsTo) { roles_[role] = mapsTo; }

KSAtom ReflowRoleMapRec::GetPrimitiveRole(KSAtom role) const {
  if (roles_.empty()) return role;
  // A chain that is longer than the map has a cycle.
  for (size_t steps = 0; steps <= roles_.size(); ++steps) {
    if (IsRolePrimitive(role)) return role;
    const auto found = roles_.find(role);
    if (found == roles_.end()) break;
    role = found->second;
  }
  return kNoAtom;
}

bool ReflowRoleMapRec::RoleMapsTo(MoxObj element, KSAtom role) const {
  return MoxIsDict(element) && GetPrimitiveRole(LSElement_GetSubtype(element)) == role;
}

bool ReflowRoleMapRec::IsRolePrimitive(KSAtom role) { return TypeOfRole(role).has_value(); }

bool ReflowRoleMapRec::IsRoleBLSE(KSAtom role) { return TypeOfRole(role) == ElementType::BlockElement; }

bool ReflowRoleMapRec::IsRoleInline(KSAtom role) { return TypeOfRole(role) == ElementType::InlineElement; }

bool ReflowRoleMapRec::IsRoleRubyLike(KSAtom role) { return IsAmong(role, {Ruby_K, RB_K, RP_K, RT_K}); }

bool ReflowRoleMapRec::IsRoleTableLike(KSAtom role) {
  return IsAmong(role, {Table_K, TBody_K, TFoot_K, THead_K, TR_K, TH_K, TD_K});
}

bool ReflowRoleMapRec::IsRoleIllustrationLike(KSAtom role) { return IsAmong(role, {Form_K, Formula_K, Figure_K}); }

bool ReflowRoleMapRec::IsRoleTextLike(KSAtom role) {
  return IsRoleRubyLike(role) ||
         IsAmong(role, {Character_K, Quote_K, Code_K, Span_K, Caption_K, Note_K, TOCI_K, TH_K, Index_K});
}

bool ReflowRoleMapRec::IsRoleLink(KSAtom role) { return role == Link_K; }

const ReflowRoleMapRec::PrimitiveRoleMap& ReflowRoleMapRec::GetPrimitiveRoleMap() {
  if (!gPrimitiveRoleMap) gPrimitiveRoleMap = InitializePrimitiveRoleMap();
  return *gPrimitiveRoleMap;
}

const ReflowRoleMapRec::RoleMap& ReflowRoleMapRec::GetTagwrightRoleMap() {
  if (!gTagwrightRoleMap) gTagwrightRoleMap = InitializeTagwrightRoleMap();
  return *gTagwrightRoleMap;
}

void ReflowRoleMapRec::DestroyStaticRoleMaps() {
  gPrimitiveRoleMap.reset();
  gTagwrightRoleMap.reset();
}

void DestroyRoleMapData() { ReflowRoleMapRec::DestroyStaticRoleMaps(); }
