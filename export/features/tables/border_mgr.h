// The cell borders of a workbook, each kept once as a named style.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "foundation/memory/containers.h"

/// One edge of a cell.
struct SBorderLine {
  /// `kNone` also stands for the styles that a workbook has no line for.
  enum class Style { kNone = 0, kSolid = 1, kDashed = 2, kDouble = 3, kGroove = 4 };

  Style style = Style::kNone;
  int32_t weight = 0;  ///< 1 to 3, or 0 for an edge without a line.
  int32_t color = 0;   ///< An index into the colour table.

  bool operator==(const SBorderLine&) const = default;
};

struct SBorderStyle {
  /// Top, bottom, left and right.
  using Lines = std::array<SBorderLine, 4>;

  void AddNdxToVec(int32_t cell) { cells.push_back(cell); }

  Lines lines;
  miVector<int32_t> cells;  ///< The numbers of the cells that have this border, ascending.
};

class TableBorderMgr : public CmiAlloc {
 public:
  /// The style at position k is named "s" and this number plus k.
  static constexpr int32_t kFirstStyleNumber = 62;

  void Init();
  /// The cells must come in ascending order.
  void AddBorderStyle(const SBorderStyle::Lines& lines, int32_t cell);

  int32_t GetNumberBorderStyle() const { return static_cast<int32_t>(styles_.size()); }
  /// Null when there is no such style.
  const SBorderStyle* GetBorderStyle(int32_t position) const;

  /// The position of the cell's style, if it has one. A style is dropped once its last cell has asked.
  std::optional<int32_t> TakeStyleOf(int32_t cell);
  /// Drops a style from the search of `TakeStyleOf`. Every style keeps its position.
  void PopFront(int32_t position);

 private:
  miVector<SBorderStyle> styles_;
  /// The positions of the styles that are not dropped.
  miVector<int32_t> searched_;
};
