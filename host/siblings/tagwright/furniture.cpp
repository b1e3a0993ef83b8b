#include "host/siblings/tagwright/furniture.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "host/siblings/tagwright/line_numbers.h"
#include "host/siblings/tagwright/page_lines.h"

namespace host::tagwright {
namespace {

/// Where a folio may not stand: the band of the body text on the page and the pages around it, or with fewer than two
/// pages around to learn from, the page box within its outer bands at the top and the foot.
Band BodyBand(const PageLines& lines, std::span<const MarginLine> nearby, const Rect& visible) {
  // The widest margin of the classical canons of page design, the foot's, is two ninths of the page's height.
  constexpr double kWidestMargin = 2.0 / 9;
  constexpr size_t kFewestPagesToLearnFrom = 2;
  std::optional<Band> body = lines.Body();
  std::vector<int32_t> pages;
  for (const MarginLine& line : nearby) {
    if (std::ranges::find(pages, line.pagesOn) != pages.end()) continue;
    pages.push_back(line.pagesOn);
    body = Band{std::min(body.value_or(line.body).bottom, line.body.bottom),
                std::max(body.value_or(line.body).top, line.body.top)};
  }
  if (pages.size() >= kFewestPagesToLearnFrom) return *body;
  const Rect box = ToTextSpace(lines.Direction().value_or(Point{1, 0})).Apply(visible);
  return {box.y0 + kWidestMargin * box.Height(), box.y1 - kWidestMargin * box.Height()};
}

}  // namespace

std::vector<MarginLine> MarginLinesOf(const PageContent& content, const std::vector<Fragment>& fragments,
                                      const Rect& visible) {
  const PageLines lines(content, fragments, visible);
  std::vector<MarginLine> margins;
  for (size_t line = 0; line < lines.Lines().size(); ++line) {
    if (lines.MayBeInMargin(line)) margins.push_back(lines.Describe(line));
  }
  return margins;
}

std::vector<MarginLine> MarginLinesOf(const Page& page, const PageContent& content) {
  return MarginLinesOf(content, FindFragments(content, page.CropBox(), Scope::kAllContent), page.CropBox());
}

std::vector<Furniture> TakeFurniture(const PageContent& content, std::vector<Fragment>& text, const Rect& visible,
                                     std::span<const MarginLine> nearby, std::span<const Fragment> held) {
  std::vector<Fragment> all = text;
  all.insert(all.end(), held.begin(), held.end());
  const PageLines lines(content, all, visible);
  const Band body = BodyBand(lines, nearby, visible);
  std::vector<std::optional<ArtifactKind>> kinds(all.size());
  // From the edges of the page inwards, as long as they are furniture.
  std::vector<bool> inMargin(lines.Lines().size(), false);
  const auto takeLine = [&](size_t line) {
    const MarginLine margin = lines.Describe(line);
    const bool runs = RunsOver(margin, nearby);
    // Only the outermost line may be told by its place alone.
    const bool outermost = line == 0 || line + 1 == lines.Lines().size();
    const TextLine& own = lines.Lines()[line];
    const bool inMarginBand = margin.top ? own.bottom > body.top : own.top < body.bottom;
    // A folio on its own in the margin stands clear of all that is drawn.
    const bool folio =
        IsNumberAlone(margin.text) && !lines.IsLargerThanText(line) && (runs || (inMarginBand && !margin.ground));
    const bool isHeld = std::ranges::any_of(own.fragments, [&](size_t fragment) { return fragment >= text.size(); });
    if (isHeld || !(runs || folio) || !(lines.StandsApart(line) || (runs && outermost))) return false;
    const ArtifactKind kind = folio        ? ArtifactKind::kPageNumber
                              : margin.top ? ArtifactKind::kHeader
                                           : ArtifactKind::kFooter;
    for (const size_t fragment : lines.Lines()[line].fragments) kinds[fragment] = kind;
    inMargin[line] = true;
    return true;
  };
  for (size_t heads = 0; heads < lines.Heads() && takeLine(heads);) ++heads;
  for (size_t feet = 0; feet < lines.Feet() && takeLine(lines.Lines().size() - 1 - feet);) ++feet;
  for (const size_t fragment : FindLineNumbers(content, all, lines, inMargin)) {
    if (fragment < text.size()) kinds[fragment] = ArtifactKind::kLineNumber;
  }

  std::vector<Furniture> furniture;
  std::vector<Fragment> remaining;
  for (size_t index = 0; index < text.size(); ++index) {
    if (!kinds[index]) {
      remaining.push_back(text[index]);
      continue;
    }
    auto group = std::ranges::find(furniture, *kinds[index], &Furniture::kind);
    if (group == furniture.end()) group = furniture.insert(furniture.end(), {*kinds[index], {}});
    for (uint32_t glyph = text[index].firstGlyph; glyph < text[index].endGlyph; ++glyph) group->glyphs.push_back(glyph);
  }
  text = std::move(remaining);
  return furniture;
}

}  // namespace host::tagwright
