#include "export/features/tables/border_mgr.h"

#include <algorithm>

void TableBorderMgr::Init() {
  styles_.clear();
  searched_.clear();
}

void TableBorderMgr::AddBorderStyle(const SBorderStyle::Lines& lines, int32_t cell) {
  const auto same = [&lines](const SBorderStyle& style) { return style.lines == lines; };
  if (const auto kept = std::find_if(styles_.begin(), styles_.end(), same); kept != styles_.end()) {
    kept->AddNdxToVec(cell);
    return;
  }
  styles_.push_back({lines, {cell}});
  searched_.push_back(GetNumberBorderStyle() - 1);
}

const SBorderStyle* TableBorderMgr::GetBorderStyle(int32_t position) const {
  return position >= 0 && position < GetNumberBorderStyle() ? &styles_[static_cast<size_t>(position)] : nullptr;
}

std::optional<int32_t> TableBorderMgr::TakeStyleOf(int32_t cell) {
  for (const int32_t position : searched_) {
    const miVector<int32_t>& cells = styles_[static_cast<size_t>(position)].cells;
    if (!std::binary_search(cells.begin(), cells.end(), cell)) continue;
    if (cell == cells.back()) PopFront(position);
    return position;
  }
  return std::nullopt;
}

void TableBorderMgr::PopFront(int32_t position) { std::erase(searched_, position); }
