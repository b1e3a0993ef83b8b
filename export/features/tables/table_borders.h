// The border and padding of a table's row or cell, edge by edge.
#pragma once

#include <optional>
#include <string_view>

#include "export/features/tables/border_mgr.h"
#include "foundation/holders.h"

class RTFBaseLSE;
class RTFContext;

/// In the order top, bottom, left, right.
inline constexpr std::array<const char*, 4> BorderEdgeKeys = {"BeforeEdge", "AfterEdge", "StartEdge", "EndEdge"};

/// The beginnings of the control words, which differ between rows and cells.
struct BorderWords {
  std::string_view border;
  std::string_view padding;
  /// The ends of the padding words, edge by edge. Word processors read the top and the left padding of a cell each
  /// under the other's word, but not those of a row.
  std::string_view paddingEdges;
};
inline constexpr BorderWords kRowBorderWords{"\\trbrdr", "\\trpadd", "tblr"};
inline constexpr BorderWords kCellBorderWords{"\\clbrdr", "\\clpad", "lbtr"};

/// Four cabinets with a value for each of the `BorderEdgeKeys`. Without them there is no border.
class TableBorders {
 public:
  TableBorders() = default;
  TableBorders(const TableBorders& other);
  TableBorders& operator=(const TableBorders&) = delete;

  /// Reads the element's attributes, or else its ancestors', and adds their colours to the colour table.
  void BuildBorderProps(const RTFBaseLSE& element, RTFContext& ctx);

  miString EmitBorder(const BorderWords& words) const;
  /// The lines for a workbook; nothing when no edge has a thickness.
  std::optional<SBorderStyle::Lines> WorkbookLines() const;

 private:
  static ScopedCab GetBorderStyleCab(const RTFBaseLSE& element);
  static ScopedCab GetBorderThicknessCab(const RTFBaseLSE& element);
  static ScopedCab GetBorderColorCab(const RTFBaseLSE& element, RTFContext& ctx);
  static ScopedCab GetCellPaddingCab(const RTFBaseLSE& element);

  miString EmitBorderThickness(const char* edge) const;
  miString EmitBorderColor(const char* edge) const;
  static void SetBorderLineStyle(KSAtom value, SBorderLine& line);

  ScopedCab styles_;       ///< Atoms.
  ScopedCab thicknesses_;  ///< Twips.
  ScopedCab colors_;       ///< Indexes into the colour table, or -1.
  ScopedCab paddings_;     ///< Twips.
};
