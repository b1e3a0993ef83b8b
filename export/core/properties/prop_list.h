// The structure attributes of one element or class, and the RTF that follows from them.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "foundation/memory/containers.h"
#include "sdk/trelli.h"

class RTFBaseLSE;
class RTFContext;
struct RunFormat;

/// A border attribute's value for each edge, in the order before, after, start, end.
using BorderDict = std::array<MoxObj, 4>;

/// The references to the styles of an element's classes.
struct StyleReference {
  miString text;       ///< Empty without a class.
  int32_t index = -1;  ///< Of the last one, in the style sheet.
};

struct IndentOptions {
  bool widenByHeight = false;   ///< Leaves a single line room, so that it cannot wrap.
  bool keepTextIndent = false;  ///< Also for a node far to the right.
  bool startFromList = false;   ///< The level of the paragraph's list gives its start and first-line indents.
};

/// Holds one value for each attribute name, whatever its owner.
class RTFPropList {
 public:
  RTFPropList() = default;
  /// The attributes of the node's classes and then its own; a later one replaces an earlier one. Only a structure
  /// element has any.
  explicit RTFPropList(TrelliNode node);

  /// `attributes` may be null.
  void AddAttributes(TrelliAttrList attributes);
  void SetPropAsMoxObj(KSAtom name, MoxObj value);

  // The list's own values. Each comment tells what an absent attribute gives.

  std::optional<MoxObj> GetPropAsMoxObj(KSAtom name) const;
  /// 0.
  int32_t GetPropAsInt(KSAtom name) const;
  /// `kNoAtom`.
  KSAtom GetPropAsName(KSAtom name) const;
  /// `kFixedMin`.
  KSFixed GetPropAsFixed(KSAtom name) const;
  /// 0.
  int32_t GetPropAsTwips(KSAtom name) const;
  /// "StartIndent" with its sign, or 0.
  int32_t GetStartIndentInTwips() const;
  int32_t GetIndentLength() const { return GetStartIndentInTwips(); }
  /// "BBox", normalised by `KSFixedRectNormalize`.
  std::optional<KSFixedRect> GetBBox() const;
  std::optional<BorderDict> GetPropAsBorderDict(KSAtom name) const;
  /// No value is held as an array or a text of its own.
  static bool IsPropValArray(KSAtom) { return false; }
  static KSText GetPropAsText(KSAtom) { return nullptr; }

  // Values that a node inherits. The null object stands for none.

  /// From the nearest ancestor that has it. The node itself is not asked.
  static MoxObj GetInheritedPropAsMoxObj(TrelliNode node, KSAtom name, KSAtom owner);
  /// From this list, or else from the nearest ancestor of one of the standard `types` that has it.
  MoxObj GetInheritedPropAsMoxObj(TrelliNode node, std::initializer_list<KSAtom> types, KSAtom name,
                                  KSAtom owner) const;
  /// From the node or an ancestor; `kNoAtom` unless it is a name.
  static KSAtom GetInheritedPropAsName(TrelliNode node, KSAtom name, KSAtom owner);
  /// From the node or an ancestor; 0 unless it is an integer.
  static int32_t GetInheritedPropAsInt(TrelliNode node, KSAtom name, KSAtom owner);
  /// From an ancestor.
  static std::optional<BorderDict> GetInheritedPropAsBorderDict(TrelliNode node, KSAtom name, KSAtom owner);

  /// For a paragraph or heading whose two kids are a comment and something else: the other kid. Otherwise null.
  static TrelliNode ContainsAnnots(TrelliNode node);
  /// Whether the node could be twice as wide without meeting its next sibling.
  static bool CanEnlargeWidth(TrelliNode node);

  /// These keep an integer's sign, and round a real up a little.
  static int32_t GetIntValueInTwips(MoxObj number);
  static int32_t GetIntValueInHalfPoints(MoxObj number);
  static int32_t FixedToIntValInTwips(KSFixed points);
  static int32_t FixedToIntValInHalfPoints(KSFixed points);

  // The emitters return control words for their caller to write.

  /// Decoration, writing direction and line spacing.
  miString GetElementProperty(const RTFContext& ctx) const;
  /// The size and margins of the page that `element` lies on, which also become those of the context's section.
  static miString GetPageLayoutProperty(RTFContext& ctx, const RTFBaseLSE& element);
  /// Spacing, indents and alignment.
  miString GetIndentProperty(TrelliNode node, IndentOptions options = {}) const;
  /// The same, after the node's frame, if it gets one.
  miString GetIndentProperty(TrelliNode node, IndentOptions options, RTFContext& ctx) const;
  /// The section break that is due when the current block of columns begins at `node`.
  static miString GetSectionProperty(TrelliNode node, RTFContext& ctx);
  /// The page break that is due at `node`.
  static miString GetPageBreakProperty(TrelliNode node, RTFContext& ctx);
  miString GetColumnProperty() const;
  /// These two add the styles that are new to the style sheet. A new character style takes the font, size and colour
  /// of `run`, unless that is null.
  static StyleReference GetParaStyle(TrelliNode node, RTFContext& ctx);
  static StyleReference GetCharStyle(TrelliNode node, RTFContext& ctx, const RunFormat* run = nullptr);
  /// The element's own character formatting, as far as it is not in effect. Adds its colour and font to their tables.
  static miString SpanEntryWrappers(TrelliNode element, RTFContext& ctx);

  /// Lets the element's frame grow to the right, where there is room.
  bool widen = false;

 private:
  miMap<KSAtom, MoxObj> values_;
};

/// The paragraph's alignment word for a TextAlign value, such as "\\qc" for Center; empty for none.
std::string_view AlignmentWord(KSAtom alignment);

/// The value of one of the element's own attributes, if it has it.
std::optional<MoxObj> FindAttribute(TrelliNode element, KSAtom name, KSAtom owner);
