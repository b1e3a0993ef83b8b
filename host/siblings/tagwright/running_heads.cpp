#include "host/siblings/tagwright/running_heads.h"

#include <algorithm>
#include <cmath>

#include "host/runtime/errors.h"

namespace host::tagwright {

bool RunsOn(const MarginLine& line, const MarginLine& other) {
  const double leeway = 0.5 * std::max(line.size, other.size);
  const auto alike = [&](const Rect& a, const Rect& b) {
    return std::abs(a.x0 - b.x0) <= leeway && std::abs(a.y0 - b.y0) <= leeway && std::abs(a.x1 - b.x1) <= leeway &&
           std::abs(a.y1 - b.y1) <= leeway;
  };
  if (line.top != other.top || line.text.text != other.text.text ||
      line.text.numbers.size() != other.text.numbers.size() || std::abs(line.baseline - other.baseline) > leeway ||
      line.onContent || other.onContent || (line.top && (line.largerThanText || other.largerThanText)) ||
      line.ground.has_value() != other.ground.has_value() || (line.ground && !alike(*line.ground, *other.ground))) {
    return false;
  }
  size_t stepping = 0;
  for (size_t index = 0; index < line.text.numbers.size(); ++index) {
    const std::u16string& number = line.text.numbers[index];
    const std::u16string& theirs = other.text.numbers[index];
    if (number == theirs) continue;
    const std::optional<long> value = PageNumberOf(number);
    const std::optional<long> theirValue = PageNumberOf(theirs);
    if (!value || !theirValue || *theirValue - *value != other.pagesOn || ++stepping > 1) return false;
  }
  return true;
}

std::vector<MarginLine> MarginLineBook::Around(int32_t page, const Reader& read) {
  // Verso and recto pages may have heads of their own.
  constexpr int32_t kReach = 2;
  std::vector<MarginLine> around;
  for (int32_t other = page - kReach; other <= page + kReach; ++other) {
    if (other == page || other < 0 || other >= pageCount_) continue;
    auto found = lines_.find(other);
    if (found == lines_.end()) {
      // A page that cannot be read tells nothing about the others; its own tagging fails.
      std::vector<MarginLine> lines;
      Try([&] { lines = read(other); });
      found = lines_.emplace(other, std::move(lines)).first;
    }
    for (MarginLine line : found->second) {
      line.pagesOn = other - page;
      around.push_back(std::move(line));
    }
  }
  return around;
}

}  // namespace host::tagwright
