#include "host/siblings/tagwright/running_heads.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <ranges>

#include "host/runtime/errors.h"

namespace host::tagwright {

namespace {

/// How far two lines may stand apart and still stand alike: half of the larger size.
double LeewayOf(const MarginLine& line, const MarginLine& other) { return 0.5 * std::max(line.size, other.size); }

/// Whether `other` stands where `line` does, at the same edge of its page.
bool StandsAt(const MarginLine& line, const MarginLine& other) {
  return line.top == other.top && std::abs(line.baseline - other.baseline) <= LeewayOf(line, other);
}

/// Whether `other` carries one of the numbers of `line` as it steps with the page, whatever it reads besides.
bool CarriesNumberOf(const MarginLine& line, const MarginLine& other) {
  return std::ranges::any_of(line.text.numbers, [&](const std::u16string& number) {
    const std::optional<long> value = PageNumberOf(number);
    return value && std::ranges::any_of(other.text.numbers, [&](const std::u16string& theirs) {
             const std::optional<long> theirValue = PageNumberOf(theirs);
             return theirValue && *theirValue - *value == other.pagesOn;
           });
  });
}

}  // namespace

bool RunsOn(const MarginLine& line, const MarginLine& other) {
  const double leeway = LeewayOf(line, other);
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

bool RunsOver(const MarginLine& line, std::span<const MarginLine> nearby) {
  const auto runs = [&](const MarginLine& other) { return RunsOn(line, other); };
  const auto found = std::ranges::find_if(nearby, runs);
  if (found == nearby.end()) return false;
  if (line.text.text == found->text.text && line.text.numbers == found->text.numbers) return true;
  // Each page around, by how many pages on it is: whether it agrees where the line stands, or says otherwise there.
  std::map<int32_t, bool> agrees;
  for (const MarginLine& other : nearby) {
    if (!StandsAt(line, other)) continue;
    bool& agreeing = agrees.try_emplace(other.pagesOn, false).first->second;
    agreeing = agreeing || RunsOn(line, other) || CarriesNumberOf(line, other);
  }
  const auto agreeing = std::ranges::count(agrees | std::views::values, true);
  return 2 * agreeing > static_cast<std::ptrdiff_t>(agrees.size());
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
