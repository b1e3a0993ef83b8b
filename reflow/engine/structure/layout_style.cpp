/*
 * Resolves the layout attributes of a structure element into a style. Own values come from the
 * element and its classes; inherited ones also from its ancestors below a stop element, on top of
 * what the style already holds, which for a style constructed from a parent is the parent's
 * inherited values. The class map is looked up at the root of the tree or taken from the parent,
 * and Stuff puts it in place before it gathers attributes. Adjust then shrinks the indents to suit
 * a column.
 */
#include "reflow/engine/structure/layout_style.h"

#include <algorithm>
#include <string_view>

#include "foundation/text/characters.h"
#include "reflow/content/errors/error_families.h"
#include "reflow/content/geometry/fixed_rect.h"
#include "reflow/content/objects/mox_access.h"
#include "reflow/content/objects/struct_elem.h"
#include "reflow/engine/structure/attribute_objects.h"
#include "reflow/engine/structure/ls_element.h"
#include "sdk/kest_support.h"

namespace {

// A missing value or one of another type leaves the length as it was, which is how defaults and a
// parent's values last.
void ReadLength(MoxObj value, KSFixed& length) { length = MoxAsFixed(value).value_or(length); }

void ReadName(MoxObj value, KSAtom& name) { name = MoxAsName(value).value_or(name); }

void ReadIndent(MoxObj value, KSFixed& indent) { indent = std::max(MoxAsFixed(value).value_or(indent), 0); }

void ReadNameOrLength(MoxObj value, KSAtom& name, KSFixed& length) {
  // Name and length exclude each other: a line height of 14 clears an earlier name, and a name
  // sets the length to 0. Any other value leaves both alone.
  if (!MoxAsName(value) && !MoxAsFixed(value)) return;
  name = MoxAsName(value).value_or(kNoAtom);
  length = MoxAsFixed(value).value_or(0);
}

void ReadBBox(MoxObj attributes, KSFixedRect& bbox) {
  const std::optional<KSFixedRect> box = MoxDictGetBBox(attributes, BBox_K);
  if (!box) return;
  bbox = *box;
  if (bbox == KSFixedRect{}) bbox.right = 1;  // An empty box still counts as one.
}

/// A form field without a box of its own takes that of its widget, in whole points.
void TakeWidgetRect(MoxObj element, OwnLayoutValues& values) {
  const MoxObj rect = MoxDictGet(StructElem(element).Obj().object(), Rect_K);
  const auto edge = [&](int32_t index) { return IntToFixed(MoxIntegerValue(MoxArrayGet(rect, index))); };
  values.bbox = {.left = edge(0), .top = edge(3), .right = edge(2), .bottom = edge(1)};
  values.placement = Inline_K;
}

void ReadOwnValues(MoxObj element, const AttributeObjects& own, LayoutStyleRec& style) {
  ReadNameOrLength(own.ValueOf(Height_K), style.heightName, style.height);
  ReadNameOrLength(own.ValueOf(Width_K), style.widthName, style.width);
  ReadLength(own.ValueOf(BaselineShift_K), style.baselineShift);
  ReadName(own.ValueOf(TextDecorationType_K), style.textDecorationType);
  ReadLength(own.ValueOf(SpaceAfter_K), style.spaceAfter);
  ReadLength(own.ValueOf(SpaceBefore_K), style.spaceBefore);
  ReadName(own.ValueOf(Placement_K), style.placement);
  if (const std::optional<MoxObj> dict = own.DictWith(BackgroundColor_K)) {
    style.backgroundColor = MoxDictGetRGBColor(*dict, BackgroundColor_K);
  }
  if (const std::optional<MoxObj> dict = own.DictWith(BBox_K)) {
    ReadBBox(*dict, style.bbox);
  } else if (LSElement_GetSubtype(element) == Form_K) {
    // Comes after /Placement has been read, so Inline replaces it.
    TakeWidgetRect(element, style);
  }
}

/// A mode such as "TbRl" names the inline progression, then the block progression, in either case.
void ReadWritingMode(KSAtom name, InheritedLayoutValues& values) {
  miString mode(std::string_view(KSAtomGetString(name)).substr(0, 4));
  std::ranges::transform(mode, mode.begin(), ToASCIILower);
  // Tested after the lower-casing, so RlTb raises however it is written.
  if (mode == "rltb") RAISE_NotMarkedPDF(NotMarkedPDFErrors::kRightToLeft);
  // Index 2 is read below; a shorter name leaves both directions unchanged.
  if (mode.size() < 3) return;

  // In "tbrl" the t makes the inline direction run down, and the r at index 2 makes the blocks go
  // from right to left.
  if (mode[0] == 't' || mode[0] == 'b') {
    values.inlineDirection = mode[0] == 't' ? Progression::kTopToBottom : Progression::kBottomToTop;
    values.blockDirection = mode[2] == 'l' ? Progression::kLeftToRight : Progression::kRightToLeft;
  } else {
    values.inlineDirection = mode[0] == 'r' ? Progression::kRightToLeft : Progression::kLeftToRight;
    values.blockDirection = mode[2] == 'b' ? Progression::kBottomToTop : Progression::kTopToBottom;
  }
}

void ReadInheritedValues(const AttributeObjects& all, InheritedLayoutValues& values) {
  ReadNameOrLength(all.ValueOf(LineHeight_K), values.lineHeightName, values.lineHeight);
  ReadName(all.ValueOf(RubyAlign_K), values.rubyAlign);
  ReadName(all.ValueOf(RubyPosition_K), values.rubyPosition);
  ReadIndent(all.ValueOf(StartIndent_K), values.startIndent);
  ReadIndent(all.ValueOf(EndIndent_K), values.endIndent);
  ReadName(all.ValueOf(TextAlign_K), values.textAlign);
  ReadLength(all.ValueOf(TextIndent_K), values.textIndent);
  ReadName(all.ValueOf(InlineAlign_K), values.inlineAlign);
  if (const std::optional<MoxObj> dict = all.DictWith(BorderColor_K)) {
    values.borderColor = MoxDictGetBorderColor(*dict, BorderColor_K);
  }
  if (const std::optional<MoxObj> dict = all.DictWith(BorderThickness_K)) {
    values.borderThickness = MoxDictGetBorderThickness(*dict, BorderThickness_K);
  }
  if (const std::optional<KSAtom> mode = MoxAsName(all.ValueOf(WritingMode_K))) ReadWritingMode(*mode, values);
}

}  // namespace

LayoutStyleRec::LayoutStyleRec(MoxObj element, const ReflowClassMapRec& classMap) : classMap_(classMap) {
  Stuff(element);
}

LayoutStyleRec::LayoutStyleRec(MoxObj element, const LayoutStyleRec& parent) : InheritedLayoutValues(parent) {
  Stuff(element, parent);
}

void LayoutStyleRec::Default() {
  // The class map is in neither part and is kept.
  InheritedLayoutValues::operator=({});
  OwnLayoutValues::operator=({});
}

void LayoutStyleRec::SetClassMap(const ReflowClassMapRec& classMap) { classMap_ = classMap; }

void LayoutStyleRec::FindClassMap(MoxObj element) {
  for (const MoxObj ancestor : LSElement_MeAndAncestors(element)) {
    if (MoxDictGetName(ancestor, Type_K) == KSAtom{StructTreeRoot_K}) {
      // If /ClassMap is no dictionary the map is empty but present, so a later Stuff does not
      // climb again.
      classMap_.emplace(MoxDictGet(ancestor, ClassMap_K));
      return;
    }
  }
  RAISE_NotMarkedPDF(NotMarkedPDFErrors::kBadParent);
}

AttributeObjects LayoutStyleRec::AttributesOf(MoxObj element, KSAtom owner) const {
  // The result points at this style's own class map, so it must not outlive the style or a
  // replacement of that map.
  AttributeObjects attributes(owner, classMap_ ? &*classMap_ : nullptr);
  attributes.AddFrom(element);
  return attributes;
}

void LayoutStyleRec::Stuff(MoxObj element, MoxObj stopAt) {
  if (!classMap_) FindClassMap(element);
  AttributeObjects attributes = AttributesOf(element, Layout_K);
  // Read before the ancestors join the list; after that, an ancestor's height or box would pass
  // for the element's own.
  ReadOwnValues(element, attributes, *this);
  NormalizeBBox();
  InitializeSpaceBeforeAndAfterSums();
  attributes.AddFromAncestors(element, stopAt);
  ReadInheritedValues(attributes, *this);
}

void LayoutStyleRec::Stuff(MoxObj element, const LayoutStyleRec& parent) {
  // Shares the parent's table and spares the climb to the root. If the parent has no map, the call
  // below searches for one.
  classMap_ = parent.classMap_;
  Stuff(element, parent.stopElement);
}

std::optional<MoxObj> LayoutStyleRec::GetLayoutDictThis(MoxObj element, KSAtom key) const {
  return AttributesOf(element, Layout_K).DictWith(key);
}

std::optional<MoxObj> LayoutStyleRec::GetTableDictThis(MoxObj element, KSAtom key) const {
  return AttributesOf(element, Table_K).DictWith(key);
}

std::optional<MoxObj> LayoutStyleRec::GetLayoutDictThisOrAncestor(MoxObj element, MoxObj stopAt, KSAtom key) const {
  AttributeObjects attributes = AttributesOf(element, Layout_K);
  attributes.AddFromAncestors(element, stopAt);
  return attributes.DictWith(key);
}

std::optional<KSFixed> LayoutStyleRec::GetLayoutAttributesAC_SpaceBefore(MoxObj element) const {
  return MoxAsFixed(AttributesOf(element, Layout_K).ValueOf(SpaceBefore_K));
}

std::optional<KSFixed> LayoutStyleRec::GetLayoutAttributesAC_SpaceAfter(MoxObj element) const {
  return MoxAsFixed(AttributesOf(element, Layout_K).ValueOf(SpaceAfter_K));
}

void LayoutStyleRec::NormalizeBBox() { bbox = NormalizeFixedRect(bbox); }

KSFixed LayoutStyleRec::GetWidth() const { return widthName == kNoAtom ? width : RectWidth(NormalizeFixedRect(bbox)); }

KSFixed LayoutStyleRec::GetHeight() const {
  return heightName == kNoAtom ? height : RectHeight(NormalizeFixedRect(bbox));
}

void LayoutStyleRec::InitializeSpaceBeforeAndAfterSums() {
  spaceBeforeSum = spaceBefore;
  spaceAfterSum = spaceAfter;
}

bool LayoutStyleRec::IsStandardTextDecoration() const {
  return textDecorationType == Underline_K || textDecorationType == Overline_K || textDecorationType == LineThrough_K;
}

void LayoutStyleRec::Adjust(KSFixed columnWidth, KSFixed startPercent, KSFixed endPercent) {
  // Taken before startIndent is overwritten, since the first line's whole indent is squeezed. In a
  // column of 400 at 50 percent, a start of 200 and a text indent of 100 become 150 and about
  // 16.7, because their sum of 300 squeezes to about 166.7.
  const KSFixed firstLineIndent = FixedAdd(startIndent, textIndent);
  // Dividing a 16.16 percentage by the integer 100 gives a 16.16 fraction: 50.0 becomes 0.5.
  startIndent = SqueezeMargin(columnWidth, startPercent / 100, startIndent);
  endIndent = SqueezeMargin(columnWidth, endPercent / 100, endIndent);
  textIndent = FixedSub(SqueezeMargin(columnWidth, startPercent / 100, firstLineIndent), startIndent);
}

KSFixed LayoutStyleRec::SqueezeMargin(KSFixed columnWidth, KSFixed fraction, KSFixed margin) {
  const KSFixed half = KSFixedMul(columnWidth, fraction) / 2;
  // Below half of the allowed share a margin stays as it is.
  if (half > margin) return margin;
  // There is no room to share out; this also keeps a zero divisor from the division below.
  if (half <= 0) return 0;
  const KSFixed excess = KSFixedDiv(margin - half, half);
  // This equals half / margin: with half 100 and margin 200 it is 0.5, and the result is 150.
  // Larger margins approach twice the half, here 200. A margin of 100 gives 100, so there is no
  // jump where the squeezing begins.
  const KSFixed remaining = KSFixedDiv(kFixedOne, FixedAdd(excess, kFixedOne));
  return half + KSFixedMul(half, kFixedOne - remaining);
}
