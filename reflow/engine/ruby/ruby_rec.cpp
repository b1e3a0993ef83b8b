/*
 * Reads a ruby element into a base, an annotation and up to two parentheses, and lays out the
 * first two. Parsing maps marked-content ids to their components, and later calls that take an id
 * find the component through that map. Measuring has to come before CalculateRubyPositions, which
 * works from the summed widths and greatest heights and leaves areas and a baseline shift in the
 * components for the getters to return.
 */
#include "reflow/engine/ruby/ruby_rec.h"

#include <algorithm>

#include "foundation/atoms.h"
#include "reflow/content/errors/error_families.h"
#include "reflow/content/geometry/fixed_math.h"
#include "reflow/content/objects/mox_access.h"
#include "reflow/engine/structure/layout_style.h"
#include "reflow/engine/structure/ls_element.h"

namespace {

// A structure that refers to itself, or to one element many times over, ends at these.
constexpr int kMaxDepth = 50;
constexpr int32_t kMaxKids = 2'000;

}  // namespace

RubyComponentRec::RubyComponentRec(MoxObj element, KSAtom componentRole) : role(componentRole) {
  // One budget for the whole walk, passed by reference, so that kids at different depths count
  // against the same 2,000.
  int32_t kidsLeft = kMaxKids;
  CollectMCIDs(element, 0, kidsLeft);
  LayoutStyleRec style;
  style.Stuff(element);
  rubyAlign = style.rubyAlign;
}

void RubyComponentRec::CollectMCIDs(MoxObj element, int depth, int32_t& kidsLeft) {
  const MoxObj kids = MoxDictGet(element, K_K);
  const bool isArray = MoxIsArray(kids);
  const int32_t count = isArray ? MoxArrayLength(kids) : 1;
  if (depth > kMaxDepth || count > kidsLeft) RAISE_RubyError(RubyErrors::kGeneral);
  kidsLeft -= count;
  for (int32_t index = 0; index < count; ++index) {
    const MoxObj kid = isArray ? MoxArrayGet(kids, index) : kids;
    if (const std::optional<int32_t> mcid = MoxAsInt(kid)) {
      mcids_.push_back(*mcid);
    } else if (MoxIsDict(kid)) {
      CollectMCIDs(kid, depth + 1, kidsLeft);
    } else {
      RAISE_RubyError(RubyErrors::kBadKidType);
    }
  }
}

int32_t RubyComponentRec::GetMCID(int32_t index) const {
  return index >= 0 && index < GetNumOfMCIDs() ? mcids_[static_cast<size_t>(index)] : kNoMCID;
}

std::unique_ptr<RubyRec> RubyRec::ParseStructTreeAndCreateRuby(MoxObj element, const ReflowRoleMapRec& roleMap) {
  if (MoxIsNull(element)) RAISE_RubyError(RubyErrors::kNullObject);
  if (!MoxIsDict(element)) RAISE_RubyError(RubyErrors::kNotDict);
  if (!roleMap.RoleMapsTo(element, Ruby_K)) RAISE_RubyError(RubyErrors::kNotRuby);
  const std::optional<MoxObj> kids = MoxDictGetArray(element, K_K);
  if (!kids) RAISE_RubyError(RubyErrors::kBadKidType);

  auto ruby = std::make_unique<RubyRec>(element);
  ruby->ParseKidArrayAndCreateRubyComponents(*kids, roleMap);
  // The positioning methods dereference both without a test, so a ruby that lacks either never
  // leaves here.
  if (!ruby->base_ || !ruby->annotation_) RAISE_RubyError(RubyErrors::kMissingElement);
  return ruby;
}

void RubyRec::ParseKidArrayAndCreateRubyComponents(MoxObj kids, const ReflowRoleMapRec& roleMap) {
  const int32_t count = MoxArrayLength(kids);
  if (count == 0) RAISE_RubyError(RubyErrors::kEmptyKids);
  for (int32_t index = 0; index < count; ++index) {
    const MoxObj kid = MoxArrayGet(kids, index);
    if (!MoxIsDict(kid)) RAISE_RubyError(RubyErrors::kBadKidType);
    const KSAtom role = roleMap.GetPrimitiveRole(LSElement_GetSubtype(kid));
    std::unique_ptr<RubyComponentRec>& component = SlotFor(role);
    // A third parenthesis ends here too, as SlotFor then hands back the filled second slot.
    if (component) RAISE_RubyError(RubyErrors::kDuplicateElement);
    component = std::make_unique<RubyComponentRec>(kid, role);
    for (int32_t item = 0; item < component->GetNumOfMCIDs(); ++item) {
      // An id that is listed in two components goes to the later one. The plain pointers stay
      // valid because this ruby owns the components and does not replace them.
      if (const int32_t mcid = component->GetMCID(item); mcid != kNoMCID) componentsByMCID_[mcid] = component.get();
    }
  }
}

std::unique_ptr<RubyComponentRec>& RubyRec::SlotFor(KSAtom role) {
  if (role == RB_K) return base_;
  if (role == RT_K) return annotation_;
  if (role != RP_K) RAISE_RubyError(RubyErrors::kBadKidRole);
  return parentheses_[0] ? parentheses_[1] : parentheses_[0];
}

bool RubyRec::IsSameRuby(MoxObj element) const { return MoxObjEqual(element, element_); }

RubyComponentRec* RubyRec::GetRubyComponentByMCID(int32_t mcid) const {
  const auto found = componentsByMCID_.find(mcid);
  return found == componentsByMCID_.end() ? nullptr : found->second;
}

std::optional<KSFixedRect> RubyRec::GetRubyReflowAreaByMCID(int32_t mcid) const {
  const RubyComponentRec* component = GetRubyComponentByMCID(mcid);
  return component == nullptr ? std::nullopt : std::optional(component->reflowArea);
}

bool RubyRec::IsFirstOf(const RubyComponentRec& component, int32_t mcid) const {
  // Both tests are needed: the id may head this component's list and yet be mapped to a later one.
  return GetRubyComponentByMCID(mcid) == &component && component.GetMCID(0) == mcid;
}

void RubyRec::SetDimensionForMCID(int32_t mcid, KSFixed width, KSFixed height, KSFixed lineHeight) {
  RubyComponentRec* component = GetRubyComponentByMCID(mcid);
  if (component == nullptr) return;
  // Sequences add up side by side: 10 by 8 and 15 by 12 give 25 by 12. Measuring one twice would
  // count its width twice.
  component->width = FixedAdd(component->width, width);
  component->height = std::max(component->height, height);
  component->lineHeight = std::max(component->lineHeight, lineHeight);
  ++measuredCount_;
  // 0 means not met yet, so the number of the first sequence is kept.
  if (component->contentOrder == 0) component->contentOrder = measuredCount_;
}

bool RubyRec::CalculateRubyPositions(KSFixedRect area, WideFixed available, WideFixed x) {
  KSFixed shift = base_->height;
  // At x 80 with 100 available, a base 20 wide still fits and one of 21 wraps. The annotation's
  // width is not considered.
  const bool wraps = x + base_->width > available;
  if (wraps) {
    // With base height 10, line height 12 and annotation height 5 the drop is 17, and an
    // annotation read first gets a shift of 10 - 17 = -7.
    const KSFixed drop = FixedAdd(base_->lineHeight, annotation_->height);
    area.top = FixedSub(area.top, drop);
    // An annotation that comes before its base is settled with the line that the base leaves.
    if (IsRubyAnnotContentFirst()) shift = FixedSub(shift, drop);
    x = 0;
  }
  base_->reflowArea = area;
  annotation_->reflowArea = CalculateRubyAnnotArea(area, x);
  annotation_->baselineShift = shift;
  return wraps;
}

KSFixedRect RubyRec::CalculateRubyAnnotArea(const KSFixedRect& area, WideFixed x) const {
  // Negative when the annotation is the wider: a base of 40 and an annotation of 60 give -20, and
  // centring starts the annotation 10 before the base.
  const WideFixed slack = WideFixed{base_->width} - annotation_->width;
  WideFixed left = area.left + x;
  if (annotation_->rubyAlign == End_K) {
    left += slack;
  } else if (annotation_->rubyAlign != Start_K) {
    left += slack / 2;
  }
  return {.left = SaturateFixed(left),
          .top = FixedAdd(area.top, annotation_->height),
          .right = SaturateFixed(left + annotation_->width),
          .bottom = area.bottom};
}
