// Ruby: a short annotation above a run of base text. A scan measures both, and a second reading lays them out.
#pragma once

#include <array>
#include <memory>

#include "foundation/memory/containers.h"
#include "reflow/engine/relocation/relox_rec.h"
#include "reflow/engine/structure/role_map.h"

/// One kid of a ruby: its base, its annotation or a parenthesis.
class RubyComponentRec : public CmiAlloc {
 public:
  RubyComponentRec(MoxObj element, KSAtom componentRole);

  /// In the order of the structure. `kNoMCID` outside the range.
  int32_t GetMCID(int32_t index) const;
  int32_t GetNumOfMCIDs() const { return static_cast<int32_t>(mcids_.size()); }

  KSAtom role = kNoAtom;
  KSAtom rubyAlign = kNoAtom;
  KSFixed width = 0;  ///< Of all its sequences together.
  KSFixed height = 0;
  KSFixed lineHeight = 0;
  KSFixed baselineShift = 0;
  KSFixedRect reflowArea;
  int32_t contentOrder = 0;  ///< Of its first sequence among those of the ruby, from 1.

 private:
  void CollectMCIDs(MoxObj element, int depth, int32_t& kidsLeft);

  miVector<int32_t> mcids_;
};

class RubyRec : public CmiAlloc {
 public:
  /// Raises a `RubyErrors` code for a malformed ruby. The result has a base and an annotation.
  static std::unique_ptr<RubyRec> ParseStructTreeAndCreateRuby(MoxObj element, const ReflowRoleMapRec& roleMap);

  explicit RubyRec(MoxObj element) : element_(element) {}

  bool IsSameRuby(MoxObj element) const;
  /// Null when no component has the sequence.
  RubyComponentRec* GetRubyComponentByMCID(int32_t mcid) const;
  std::optional<KSFixedRect> GetRubyReflowAreaByMCID(int32_t mcid) const;
  bool IsRubyAnnot(int32_t mcid) const { return GetRubyComponentByMCID(mcid) == annotation_.get(); }
  bool IsFirstRubyAnnot(int32_t mcid) const { return IsFirstOf(*annotation_, mcid); }
  bool IsFirstRubyBase(int32_t mcid) const { return IsFirstOf(*base_, mcid); }

  /// Adds the measures of one scanned sequence.
  void SetDimensionForMCID(int32_t mcid, KSFixed width, KSFixed height, KSFixed lineHeight);
  bool IsRubyAnnotContentFirst() const { return annotation_->contentOrder < base_->contentOrder; }

  /// Places the ruby in `area`, on a line that has `available` room of which `x` is taken. True when it does not fit
  /// there and begins the next line.
  bool CalculateRubyPositions(KSFixedRect area, WideFixed available, WideFixed x);
  KSFixed GetRubyAnnotHeight() const { return annotation_->height; }
  KSFixed GetRubyAnnotBaselineShift() const { return annotation_->baselineShift; }

 private:
  void ParseKidArrayAndCreateRubyComponents(MoxObj kids, const ReflowRoleMapRec& roleMap);
  std::unique_ptr<RubyComponentRec>& SlotFor(KSAtom role);
  bool IsFirstOf(const RubyComponentRec& component, int32_t mcid) const;
  KSFixedRect CalculateRubyAnnotArea(const KSFixedRect& area, WideFixed x) const;

  MoxObj element_;
  std::unique_ptr<RubyComponentRec> base_;
  std::unique_ptr<RubyComponentRec> annotation_;
  std::array<std::unique_ptr<RubyComponentRec>, 2> parentheses_;
  miMap<int32_t, RubyComponentRec*> componentsByMCID_;
  int32_t measuredCount_ = 0;
};
