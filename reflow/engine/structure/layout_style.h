// The layout attributes of one structure element, with those that it takes over from its ancestors.
#pragma once

#include <optional>

#include "foundation/atoms.h"
#include "reflow/engine/structure/class_map.h"
#include "reflow/engine/structure/layout_colors.h"
#include "sdk/types.h"

class AttributeObjects;

enum class Progression : int32_t { kLeftToRight, kRightToLeft, kTopToBottom, kBottomToTop };

/// The attributes that a style hands on to the style of a child. Lengths are in points; `kNoAtom` is no name.
struct InheritedLayoutValues {
  KSFixed lineHeight = 0;
  KSAtom lineHeightName = Normal_K;  ///< `kNoAtom` when `lineHeight` holds.
  KSAtom textDecorationType = kNoAtom;
  KSAtom rubyAlign = Distribute_K;
  KSAtom rubyPosition = Before_K;
  KSFixed startIndent = 0;  ///< Never negative.
  KSFixed endIndent = 0;    ///< Never negative.
  KSFixed textIndent = 0;
  Progression inlineDirection = Progression::kLeftToRight;
  Progression blockDirection = Progression::kTopToBottom;
  KSAtom textAlign = kNoAtom;
  KSAtom inlineAlign = Start_K;
  t_BorderColorRec borderColor;
  t_BorderThicknessRec borderThickness;
};

/// The attributes that hold for one element alone.
struct OwnLayoutValues {
  KSFixed baselineShift = 0;
  KSFixedRect bbox;
  KSFixed spaceBefore = 0;
  KSFixed spaceAfter = 0;
  KSFixed spaceBeforeSum = 0;  ///< With that of the blocks that the element opens.
  KSFixed spaceAfterSum = 0;   ///< With that of the blocks that the element closes.
  KSFixed height = 0;
  KSFixed width = 0;
  KSAtom heightName = Auto_K;  ///< `kNoAtom` when `height` holds.
  KSAtom widthName = Auto_K;   ///< `kNoAtom` when `width` holds.
  KSAtom placement = kNoAtom;
  t_ReflowRGBColorRec backgroundColor;
};

/// Cheap to copy. Reading one raises a `NotMarkedPDFErrors` code for an /A or /C of the wrong type and for
/// right-to-left text; a value of the wrong type is passed over.
class LayoutStyleRec : public InheritedLayoutValues, public OwnLayoutValues {
 public:
  LayoutStyleRec() = default;
  LayoutStyleRec(MoxObj element, const ReflowClassMapRec& classMap);
  /// Starts from what `parent` hands on.
  LayoutStyleRec(MoxObj element, const LayoutStyleRec& parent);

  /// Resets the attributes, but neither the class map nor `stopElement`.
  void Default();
  void SetClassMap(const ReflowClassMapRec& classMap);

  /// Reads the attributes that `element` has, and leaves the others. Inherited ones are not sought at `stopAt` or
  /// above. A style without a class map takes that of the element's tree.
  void Stuff(MoxObj element, MoxObj stopAt = {});
  /// The same, with the class map and the stop element of `parent`.
  void Stuff(MoxObj element, const LayoutStyleRec& parent);

  // The attribute object that has `key`, from /A or else from the classes in /C.
  std::optional<MoxObj> GetLayoutDictThis(MoxObj element, KSAtom key) const;
  std::optional<MoxObj> GetTableDictThis(MoxObj element, KSAtom key) const;
  std::optional<MoxObj> GetLayoutDictThisOrAncestor(MoxObj element, MoxObj stopAt, KSAtom key) const;

  // An element's own spacing.
  std::optional<KSFixed> GetLayoutAttributesAC_SpaceBefore(MoxObj element) const;
  std::optional<KSFixed> GetLayoutAttributesAC_SpaceAfter(MoxObj element) const;

  bool HasNoBBox() const { return bbox == KSFixedRect{}; }
  void NormalizeBBox();
  // A numeric /Width or /Height, else that of the box.
  KSFixed GetWidth() const;
  KSFixed GetHeight() const;
  void InitializeSpaceBeforeAndAfterSums();
  bool IsStandardTextDecoration() const;

  /// Squeezes the indents, so that each stays below its percentage of `columnWidth`.
  void Adjust(KSFixed columnWidth, KSFixed startPercent, KSFixed endPercent);
  /// Leaves a margin below half of `columnWidth` × `fraction`; a larger one nears that product and never reaches it.
  static KSFixed SqueezeMargin(KSFixed columnWidth, KSFixed fraction, KSFixed margin);

  MoxObj stopElement;  ///< Where the search for the inherited attributes of children ends; null for nowhere.

 private:
  void FindClassMap(MoxObj element);
  AttributeObjects AttributesOf(MoxObj element, KSAtom owner) const;

  std::optional<ReflowClassMapRec> classMap_;
};
