// What the elements of a table have in common, and the groups of its rows.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "export/core/elements/base.h"
#include "export/features/tables/table_borders.h"

/// The collecting pass builds a model of each table, from which the writing pass makes RTF or a worksheet.
class RTFTableLSE : public RTFBaseLSE {
 public:
  RTFLSEClass Class() const override { return RTFLSEClass::kTableLSE; }

  /// 0 in a top-level table, 2 in a table inside that, then 3 and so on.
  int32_t Level() const { return level_; }
  void SetLevel(int32_t level) { level_ = level; }
  bool IsNested() const { return level_ != 0; }
  /// What makes a paragraph one of a table at this level.
  miString InTableProperties() const;

 protected:
  RTFTableLSE() = default;
  /// Takes the level, the borders and the background of `other`, but not its node.
  RTFTableLSE(const RTFTableLSE& other)
      // NOLINTNEXTLINE(readability-redundant-member-init): the compiler asks a copy constructor for it.
      : RTFBaseLSE(), borders_(other.borders_), backgroundColor_(other.backgroundColor_), level_(other.level_) {}

  /// Reads the borders, and the background that the element has or takes from an ancestor of one of `types`.
  void ReadDecoration(RTFContext& ctx, std::initializer_list<KSAtom> types);
  /// A length in points, or 0 when it is absent.
  KSFixed LengthAttribute(KSAtom name) const;

  TableBorders borders_;
  std::optional<int32_t> backgroundColor_;
  /// The RTF definition of a row or cell, once it is built.
  miString definition_;

 private:
  int32_t level_ = 0;
};

/// A group of rows only lets its rows through.
template <RTFLSEClass kCode>
class RTFTableRowGroup : public RTFTableLSE {
 public:
  static constexpr RTFLSEClass kClass = kCode;

  RTFLSEClass Class() const override { return kClass; }
};

using RTFTableHead = RTFTableRowGroup<RTFLSEClass::kTableHead>;
using RTFTableBody = RTFTableRowGroup<RTFLSEClass::kTableBody>;
using RTFTableFoot = RTFTableRowGroup<RTFLSEClass::kTableFoot>;
