#include "export/features/tables/table_borders.h"

#include <algorithm>
#include <utility>

#include "export/core/elements/base.h"
#include "export/core/header/color_table.h"
#include "export/core/properties/units.h"
#include "export/core/writer/markup.h"
#include "export/features/tables/table_props.h"
#include "foundation/atoms.h"
#include "sdk/mox.h"

namespace {

constexpr int32_t kNoColor = -1;
constexpr int32_t kUnitIsTwips = 3;
constexpr int32_t kTwipsPerWeight = 22;
constexpr int32_t kHeaviestWeight = 3;
/// An edge whose style the tags leave open. RTF reads it as a border that is not specified, which is not the same as
/// none: a reader may draw its own.
constexpr std::string_view kUnstatedBorder = "\\brdrnil";
/// The ends of the control words for the `BorderEdgeKeys`.
constexpr std::string_view kEdgeLetters = "tblr";

std::optional<BorderDict> FindBorder(const RTFBaseLSE& element, KSAtom name, KSAtom owner) {
  if (std::optional<BorderDict> own = element.Props().GetPropAsBorderDict(name)) return own;
  return RTFPropList::GetInheritedPropAsBorderDict(element.Node(), name, owner);
}

/// For the attributes that have a form of their own in tables.
std::optional<BorderDict> FindTableBorder(const RTFBaseLSE& element, KSAtom tableName, KSAtom layoutName) {
  if (std::optional<BorderDict> border = FindBorder(element, tableName, Table_K)) return border;
  return FindBorder(element, layoutName, Layout_K);
}

template <typename Convert>
ScopedCab IntegerCab(const std::optional<BorderDict>& border, int32_t absent, Convert convert) {
  ScopedCab cab(KSCabNew());
  for (size_t edge = 0; edge < BorderEdgeKeys.size(); ++edge) {
    KSCabPutInt(cab.get(), BorderEdgeKeys[edge], border ? convert((*border)[edge]) : absent);
  }
  return cab;
}

KSAtom StyleName(MoxObj value, KSAtom otherwise) {
  switch (MoxObjGetType(value)) {
    case MoxType::kName:
      return MoxNameValue(value);
    case MoxType::kString:
      return CKSText(value).getKSAtom();
    default:
      return otherwise;
  }
}

ScopedCab CopyOf(const ScopedCab& cab) { return ScopedCab(cab ? KSCabDup(cab.get()) : nullptr); }

}  // namespace

TableBorders::TableBorders(const TableBorders& other)
    : styles_(CopyOf(other.styles_)),
      thicknesses_(CopyOf(other.thicknesses_)),
      colors_(CopyOf(other.colors_)),
      paddings_(CopyOf(other.paddings_)) {}

void TableBorders::BuildBorderProps(const RTFBaseLSE& element, RTFContext& ctx) {
  styles_ = GetBorderStyleCab(element);
  thicknesses_ = GetBorderThicknessCab(element);
  colors_ = GetBorderColorCab(element, ctx);
  paddings_ = GetCellPaddingCab(element);
}

ScopedCab TableBorders::GetBorderStyleCab(const RTFBaseLSE& element) {
  const std::optional<BorderDict> border = FindTableBorder(element, TBorderStyle_K, BorderStyle_K);
  ScopedCab cab(KSCabNew());
  // Without a style, the edges hold none, so that the reader's own rules apply.
  if (!border) return cab;
  KSAtom style = Default_K;
  for (size_t edge = 0; edge < BorderEdgeKeys.size(); ++edge) {
    // An edge without a style of its own has that of the edge before it.
    style = StyleName((*border)[edge], style);
    KSCabPutAtom(cab.get(), BorderEdgeKeys[edge], style);
  }
  return cab;
}

ScopedCab TableBorders::GetBorderThicknessCab(const RTFBaseLSE& element) {
  return IntegerCab(FindBorder(element, BorderThickness_K, Layout_K), 0, MoxObjToTwips);
}

ScopedCab TableBorders::GetBorderColorCab(const RTFBaseLSE& element, RTFContext& ctx) {
  return IntegerCab(FindBorder(element, BorderColor_K, Layout_K), kNoColor, [&ctx](MoxObj color) {
    return MoxObjGetType(color) == MoxType::kArray ? ctx.colorMgr->FindOrAddColor(RTFColor(color)) : kNoColor;
  });
}

ScopedCab TableBorders::GetCellPaddingCab(const RTFBaseLSE& element) {
  return IntegerCab(FindTableBorder(element, TPadding_K, Padding_K), 0, MoxObjToTwips);
}

miString TableBorders::EmitBorder(const BorderWords& words) const {
  miString out;
  for (size_t i = 0; i < BorderEdgeKeys.size(); ++i) {
    const char* edge = BorderEdgeKeys[i];
    const char letter = kEdgeLetters[i];
    const KSAtom style = KSCabGetAtom(styles_.get(), edge, kNoAtom);
    AppendMarkup(out, words.border, letter,
                 style != kNoAtom ? GetTableProp_Name(TBorderStyle_K, style) : kUnstatedBorder);
    if (const int32_t padding = KSCabGetInt(paddings_.get(), edge, 0); padding > 0) {
      const char side = words.paddingEdges[i];
      AppendMarkup(out, words.padding, 'f', side, kUnitIsTwips, words.padding, side, padding);
    }
    AppendMarkup(out, EmitBorderThickness(edge), EmitBorderColor(edge));
  }
  return out;
}

miString TableBorders::EmitBorderThickness(const char* edge) const {
  const int32_t thickness = KSCabGetInt(thicknesses_.get(), edge, 0);
  return thickness > 0 ? Markup("\\brdrw", thickness) : miString();
}

miString TableBorders::EmitBorderColor(const char* edge) const {
  const int32_t color = KSCabGetInt(colors_.get(), edge, kNoColor);
  return color != kNoColor ? Markup("\\brdrcf", color) : miString();
}

std::optional<SBorderStyle::Lines> TableBorders::WorkbookLines() const {
  SBorderStyle::Lines lines;
  for (size_t i = 0; i < BorderEdgeKeys.size(); ++i) {
    const char* edge = BorderEdgeKeys[i];
    const int32_t thickness = KSCabGetInt(thicknesses_.get(), edge, 0);
    if (thickness <= 0) continue;
    SetBorderLineStyle(KSCabGetAtom(styles_.get(), edge, None_K), lines[i]);
    lines[i].weight = std::clamp(thickness / kTwipsPerWeight, 1, kHeaviestWeight);
    lines[i].color = std::max(KSCabGetInt(colors_.get(), edge, kNoColor), 0);
  }
  constexpr SBorderStyle::Lines kNoLines{};
  return lines != kNoLines ? std::optional(lines) : std::nullopt;
}

void TableBorders::SetBorderLineStyle(KSAtom value, SBorderLine& line) {
  using enum SBorderLine::Style;
  const std::pair<KSAtom, SBorderLine::Style> styles[] = {
      {Solid_K, kSolid}, {Dashed_K, kDashed}, {Double_K, kDouble}, {Groove_K, kGroove}};
  line.style = kNone;
  for (const auto& [name, style] : styles) {
    if (name == value) line.style = style;
  }
}
