#include "host/siblings/tagwright/figures.h"

#include <algorithm>
#include <iterator>
#include <span>

#include "host/pdf/content/text_flow.h"

namespace host::tagwright {
namespace {

// In points.
constexpr double kReach = 3;
constexpr double kSmallestDiagram = 18;
constexpr double kSmallestImage = 4;
constexpr double kFarthestLabel = 50;

/// The share of a page from which on a plain rectangle, or an image under text, is a background.
constexpr double kBackgroundShare = 0.6;
/// The share of an area that labels can cover, where running text covers more.
constexpr double kMostLabelShare = 0.08;
/// The share of the page's width or height from which on a drawing is a frame or a rule of the page's own.
constexpr double kPageSpanShare = 0.8;
/// Labels are a few words each. Lines of more, one after another, are a paragraph.
constexpr size_t kFewestRunningWords = 6;
constexpr size_t kFewestRunningLines = 2;
/// A box with round corners is two shapes, its fill and its outline.
constexpr size_t kFewestDiagramShapes = 3;

// The parts of a figure are drawn one after another, so a part need not be compared with every cluster.
constexpr size_t kClustersCompared = 48;
/// Each search for the text within a box goes over all of the page's.
constexpr size_t kMostSearches = 2000;

double AreaOf(const Rect& rect) { return rect.HasArea() ? rect.Width() * rect.Height() : 0; }

bool Touch(const Rect& a, const Rect& b, double reach) {
  const Rect common = Intersection(a, b);
  return common.Width() >= -reach && common.Height() >= -reach;
}

/// Joins the drawings, in the order of drawing, that come within `reach` of each other.
std::vector<Block> Cluster(const PageContent& content, const std::vector<uint32_t>& drawings, double reach) {
  std::vector<Block> clusters;
  for (const uint32_t drawing : drawings) {
    Block joined{.isFigure = true, .drawings = {drawing}, .box = content.drawings[drawing].box};
    const size_t oldest = clusters.size() - std::min(clusters.size(), kClustersCompared);
    for (size_t index = clusters.size(); index-- > oldest;) {
      Block& other = clusters[index];
      if (!Touch(other.box, joined.box, reach)) continue;
      if (other.drawings.size() > joined.drawings.size()) std::swap(other.drawings, joined.drawings);
      joined.drawings.insert(joined.drawings.end(), other.drawings.begin(), other.drawings.end());
      joined.box = Union(joined.box, other.box);
      clusters.erase(clusters.begin() + static_cast<ptrdiff_t>(index));
    }
    clusters.push_back(std::move(joined));
  }
  return clusters;
}

class FigureFinder {
 public:
  FigureFinder(const PageContent& content, const Rect& visible, const std::vector<Fragment>& text)
      : content_(content), visible_(visible), text_(text), taken_(text.size()) {
    for (const Fragment& fragment : text) {
      textBoxes_.push_back(Union(content.BoxOf(content.glyphs[fragment.firstGlyph]),
                                 content.BoxOf(content.glyphs[fragment.endGlyph - 1])));
    }
  }

  std::vector<Block> Find(Scope scope) {
    std::vector<uint32_t> candidates;
    for (uint32_t index = 0; index < content_.drawings.size(); ++index) {
      const Drawing& drawing = content_.drawings[index];
      const bool paper = drawing.rectilinear && (drawing.white || FillsPage(drawing.box));
      if (InScope(drawing.marking, scope) && !paper && ContainsCentre(visible_, drawing.box))
        candidates.push_back(index);
    }
    for (Block& cluster : Cluster(content_, candidates, kReach)) {
      if (searches_ >= kMostSearches) break;
      if (!IsBackground(cluster)) {
        Judge(cluster);
        continue;
      }
      // Ruled forms, dashboards and pages with a frame join all that they draw. Their parts may still be figures.
      for (Block& part : Cluster(content_, WithoutPageSpans(cluster), 0)) {
        if (searches_ >= kMostSearches) break;
        if (IsBackground(part)) {
          TakeImages(part);
        } else {
          Judge(part);
        }
      }
    }
    return std::move(figures_);
  }

  bool IsLabel(size_t fragment) const { return taken_[fragment]; }

 private:
  bool FillsPage(const Rect& box) const { return AreaOf(box) > kBackgroundShare * AreaOf(visible_); }

  /// Drawings as large as most of the page, with text on them, are what the text stands on, and no figure.
  bool IsBackground(const Block& cluster) const {
    return FillsPage(cluster.box) &&
           std::ranges::any_of(textBoxes_, [&](const Rect& box) { return ContainsCentre(cluster.box, box); });
  }

  bool SpansPage(const Rect& box) const {
    return box.Width() >= kPageSpanShare * visible_.Width() || box.Height() >= kPageSpanShare * visible_.Height();
  }

  /// The cluster's drawings but its frames and the rules across the page, in the order of drawing.
  std::vector<uint32_t> WithoutPageSpans(const Block& cluster) const {
    std::vector<uint32_t> drawings;
    std::ranges::copy_if(cluster.drawings, std::back_inserter(drawings),
                         [&](uint32_t index) { return !SpansPage(content_.drawings[index].box); });
    std::ranges::sort(drawings);
    return drawings;
  }

  void Judge(Block& cluster) {
    if (!TakeDiagram(cluster)) TakeImages(cluster);
  }

  /// The words of a fragment, as blanks or gaps part them.
  size_t WordsIn(const Fragment& fragment) const {
    size_t words = 0;
    const Glyph* previous = nullptr;
    for (uint32_t index = fragment.firstGlyph; index < fragment.endGlyph; ++index) {
      const Glyph& glyph = content_.glyphs[index];
      if (content_.IsBlank(glyph)) {
        previous = nullptr;
        continue;
      }
      if (glyph.absorbed) continue;
      if (previous == nullptr || GapBetween(content_.PlaceOf(*previous), content_.PlaceOf(glyph)) != Gap::kNone)
        ++words;
      previous = &glyph;
    }
    return words;
  }

  std::vector<size_t> TextWithin(const Rect& box) {
    ++searches_;
    std::vector<size_t> within;
    for (size_t index = 0; index < text_.size(); ++index) {
      if (!taken_[index] && ContainsCentre(box, textBoxes_[index])) within.push_back(index);
    }
    return within;
  }

  bool AreLabels(const std::vector<size_t>& fragments, const Rect& box) const {
    double area = 0;
    size_t runningLines = 0;
    for (const size_t index : fragments) {
      area += AreaOf(text_[index].box);
      if (WordsIn(text_[index]) >= kFewestRunningWords) ++runningLines;
    }
    return area <= kMostLabelShare * AreaOf(box) && runningLines < kFewestRunningLines;
  }

  /// The text just outside a diagram that is drawn amid its shapes, as the numbers on an axis are.
  std::vector<size_t> LabelsAround(const Block& cluster) {
    const auto [firstDrawing, lastDrawing] = std::ranges::minmax(cluster.drawings);
    const Rect& box = cluster.box;
    const Rect reach{box.x0 - kFarthestLabel, box.y0 - kFarthestLabel, box.x1 + kFarthestLabel,
                     box.y1 + kFarthestLabel};
    std::vector<size_t> labels = TextWithin(reach);
    std::erase_if(labels, [&](size_t index) {
      const uint32_t operation = content_.glyphs[text_[index].firstGlyph].operation;
      return ContainsCentre(box, textBoxes_[index]) || operation <= content_.drawings[firstDrawing].operation ||
             operation >= content_.drawings[lastDrawing].operation;
    });
    if (!AreLabels(labels, reach)) labels.clear();
    return labels;
  }

  /// Takes the cluster as a whole, unless it is the ruling of a table or the decoration of some text.
  bool TakeDiagram(Block& cluster) {
    if (std::min(cluster.box.Width(), cluster.box.Height()) < kSmallestDiagram) return false;
    std::vector<size_t> labels = TextWithin(cluster.box);
    const auto shapes = static_cast<size_t>(std::ranges::count_if(cluster.drawings, [&](uint32_t index) {
      return content_.drawings[index].kind == Drawing::Kind::kPath && !content_.drawings[index].rectilinear;
    }));
    if (!labels.empty() && (shapes < kFewestDiagramShapes || !AreLabels(labels, cluster.box))) return false;

    if (shapes > 0) std::ranges::copy(LabelsAround(cluster), std::back_inserter(labels));
    std::ranges::sort(labels);
    for (const size_t index : labels) {
      taken_[index] = true;
      cluster.box = Union(cluster.box, textBoxes_[index]);
      for (uint32_t glyph = text_[index].firstGlyph; glyph < text_[index].endGlyph; ++glyph)
        cluster.glyphs.push_back(glyph);
    }
    figures_.push_back(std::move(cluster));
    return true;
  }

  /// Takes each image that is no background.
  void TakeImages(const Block& cluster) {
    for (const uint32_t index : cluster.drawings) {
      const Drawing& drawing = content_.drawings[index];
      if (searches_ >= kMostSearches) return;
      if (drawing.kind != Drawing::Kind::kImage || std::min(drawing.box.Width(), drawing.box.Height()) < kSmallestImage)
        continue;
      const std::vector<size_t> over = TextWithin(drawing.box);
      if (over.empty() || (!FillsPage(drawing.box) && AreLabels(over, drawing.box))) {
        figures_.push_back({.isFigure = true, .drawings = {index}, .box = drawing.box});
      }
    }
  }

  const PageContent& content_;
  Rect visible_;
  const std::vector<Fragment>& text_;
  std::vector<Rect> textBoxes_;  ///< In user space.
  std::vector<bool> taken_;
  std::vector<Block> figures_;
  size_t searches_ = 0;
};

}  // namespace

std::vector<Block> FindFigures(const PageContent& content, const Rect& visible, Scope scope,
                               std::vector<Fragment>& text) {
  FigureFinder finder(content, visible, text);
  std::vector<Block> figures = finder.Find(scope);
  std::vector<Fragment> remaining;
  for (size_t index = 0; index < text.size(); ++index) {
    if (!finder.IsLabel(index)) remaining.push_back(text[index]);
  }
  text = std::move(remaining);
  return figures;
}

}  // namespace host::tagwright
