#include "host/siblings/tagwright/figures.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <span>

#include "host/pdf/content/text_flow.h"
#include "host/siblings/tagwright/lines.h"

namespace host::tagwright {
namespace {

// In points.
constexpr double kReach = 3;
constexpr double kSmallestDiagram = 18;
constexpr double kSmallestImage = 4;
/// A line, drawn whole or as dots, is no thicker than a pen.
constexpr double kThickestLine = 3;
constexpr double kFarthestLabel = 50;

/// The share of a page from which on a plain rectangle, or an image under text, is a background.
constexpr double kBackgroundShare = 0.6;
/// The share of an area around a diagram that its labels can cover, where running text covers more.
constexpr double kMostLabelShare = 0.08;
/// The share of the page's width or height from which on a drawing is a frame or a rule of the page's own.
constexpr double kPageSpanShare = 0.8;
/// The share of a frame that an icon or a bullet in it can cover.
constexpr double kMostOrnamentShare = 0.05;
/// In ems: the lines of a paragraph follow each other closely, and begin at one edge.
constexpr double kWidestRunningPitch = 2;
constexpr double kEdgeLeeway = 1;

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

  /// A cluster is a figure, with the text inside it, unless it is decoration or a frame or a grid around text.
  void Judge(Block& cluster) {
    if (IsDecoration(cluster) || IsPicturesAndRules(cluster)) return TakeImages(cluster);
    std::vector<size_t> inside = TextWithin(cluster.box);
    if (!inside.empty() && (IsFrameAround(cluster, inside) || IsGridAround(cluster, inside)))
      return TakeImages(cluster);
    TakeDiagram(cluster, std::move(inside));
  }

  /// A level or upright line, or a box no higher or wider than a line of text, as a shaded heading has.
  bool IsRule(const Drawing& drawing) const {
    return drawing.kind == Drawing::Kind::kPath && drawing.rectilinear &&
           std::min(drawing.box.Width(), drawing.box.Height()) < kSmallestDiagram;
  }

  /// Pictures, with rules such as their frames, are judged on their own.
  bool IsPicturesAndRules(const Block& cluster) const {
    const auto isImage = [&](uint32_t index) { return content_.drawings[index].kind == Drawing::Kind::kImage; };
    return std::ranges::any_of(cluster.drawings, isImage) && std::ranges::all_of(cluster.drawings, [&](uint32_t index) {
             return isImage(index) || IsRule(content_.drawings[index]);
           });
  }

  /// Too small to be a diagram, or a strip of rules, lines of dots or dashes such as leaders, and marks too small to
  /// be a diagram, such as bullets and buttons. A curve in such a strip, such as a trace, is a diagram.
  bool IsDecoration(const Block& cluster) const {
    const Rect& box = cluster.box;
    if (std::max(box.Width(), box.Height()) < kSmallestDiagram) return true;
    if (std::min(box.Width(), box.Height()) >= kSmallestDiagram) return false;
    std::vector<uint32_t> marks;
    std::ranges::copy_if(cluster.drawings, std::back_inserter(marks), [&](uint32_t index) {
      return !IsRule(content_.drawings[index]) && content_.drawings[index].kind != Drawing::Kind::kImage;
    });
    std::ranges::sort(marks);
    return std::ranges::all_of(Cluster(content_, marks, kReach), [](const Block& part) {
      return std::max(part.box.Width(), part.box.Height()) < kSmallestDiagram ||
             std::min(part.box.Width(), part.box.Height()) < kThickestLine;
    });
  }

  /// A closed shape, such as a box with round corners, around all the text, which runs as a paragraph or stands in
  /// the cells of a ruling; the cluster holds nothing else but its fill, rules and small marks.
  bool IsFrameAround(const Block& cluster, const std::vector<size_t>& inside) const {
    const auto isFrame = [&](uint32_t index) {
      const Drawing& drawing = content_.drawings[index];
      return drawing.closed && drawing.kind == Drawing::Kind::kPath &&
             std::ranges::all_of(inside, [&](size_t text) { return ContainsCentre(drawing.box, textBoxes_[text]); });
    };
    const auto frame = std::ranges::find_if(cluster.drawings, isFrame);
    if (frame == cluster.drawings.end()) return false;
    const Rect& box = content_.drawings[*frame].box;
    // Such as the frame's fill under its outline.
    const auto isFrameToo = [&](const Drawing& drawing) {
      return drawing.closed && std::abs(drawing.box.x0 - box.x0) <= kReach &&
             std::abs(drawing.box.x1 - box.x1) <= kReach && std::abs(drawing.box.y0 - box.y0) <= kReach &&
             std::abs(drawing.box.y1 - box.y1) <= kReach;
    };
    std::vector<uint32_t> within;
    for (const uint32_t index : cluster.drawings) {
      const Drawing& drawing = content_.drawings[index];
      if (isFrameToo(drawing)) continue;
      if (!IsRule(drawing) && AreaOf(drawing.box) > kMostOrnamentShare * AreaOf(box)) return false;
      within.push_back(index);
    }
    return IsRunningText(inside) || AreInCells(within, inside);
  }

  /// Level and upright lines and boxes, with the text in their cells and none of their filled boxes empty, as a chart's
  /// bars are.
  bool IsGridAround(const Block& cluster, const std::vector<size_t>& inside) const {
    const bool ruled = std::ranges::all_of(cluster.drawings, [&](uint32_t index) {
      return content_.drawings[index].kind == Drawing::Kind::kPath && content_.drawings[index].rectilinear;
    });
    const auto isEmptyFill = [&](uint32_t index) {
      const Drawing& drawing = content_.drawings[index];
      return drawing.filled && !IsRule(drawing) &&
             std::ranges::none_of(inside, [&](size_t text) { return ContainsCentre(drawing.box, textBoxes_[text]); });
    };
    return ruled && std::ranges::none_of(cluster.drawings, isEmptyFill) && AreInCells(cluster.drawings, inside);
  }

  /// Each piece of text stands within one of the drawings, or between two on opposite sides of it.
  bool AreInCells(const std::vector<uint32_t>& drawings, const std::vector<size_t>& inside) const {
    return std::ranges::all_of(inside, [&](size_t text) {
      const Rect& box = textBoxes_[text];
      const Point centre{(box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2};
      bool above = false;
      bool below = false;
      bool left = false;
      bool right = false;
      for (const uint32_t index : drawings) {
        const Rect& edge = content_.drawings[index].box;
        const bool across = edge.x0 <= centre.x && centre.x <= edge.x1;
        const bool along = edge.y0 <= centre.y && centre.y <= edge.y1;
        if (across && along && edge.HasArea()) return true;
        above = above || (across && edge.y0 >= centre.y);
        below = below || (across && edge.y1 <= centre.y);
        left = left || (along && edge.x1 <= centre.x);
        right = right || (along && edge.x0 >= centre.x);
      }
      return (above && below) || (left && right);
    });
  }

  /// Lines of one size that follow each other closely from one left edge, where a sentence goes on from a line to
  /// the next, or a line is as long as the longest.
  bool IsRunningText(const std::vector<size_t>& fragments) const {
    Region region;
    for (const size_t index : fragments) region.push_back(text_[index]);
    SortByLines(region);
    std::vector<const Block*> figures;
    const std::vector<Line> lines = LinesOf(content_, region, figures);
    if (lines.size() < 2) return false;
    const double rightEdge = std::ranges::max(lines, {}, &Line::right).right;
    for (size_t i = 1; i < lines.size(); ++i) {
      const Line& upper = lines[i - 1];
      const Line& lower = lines[i];
      const double em = std::max(upper.size, lower.size);
      const bool stacked = SameSize(upper.size, lower.size) &&
                           upper.baseline - lower.baseline <= kWidestRunningPitch * em &&
                           std::abs(upper.left - lower.left) <= kEdgeLeeway * em;
      if (stacked && (!upper.EndsSentence() || rightEdge - upper.right <= kEdgeLeeway * em)) return true;
    }
    return false;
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
    for (const size_t index : fragments) area += AreaOf(text_[index].box);
    return area <= kMostLabelShare * AreaOf(box) && !IsRunningText(fragments);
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

  /// Takes the cluster as a whole, with the text inside it and the labels that its shapes are drawn amid.
  void TakeDiagram(Block& cluster, std::vector<size_t> labels) {
    const bool hasShapes = std::ranges::any_of(cluster.drawings, [&](uint32_t index) {
      return content_.drawings[index].kind == Drawing::Kind::kPath && !content_.drawings[index].rectilinear;
    });
    if (hasShapes) std::ranges::copy(LabelsAround(cluster), std::back_inserter(labels));
    std::ranges::sort(labels);
    for (const size_t index : labels) {
      taken_[index] = true;
      cluster.box = Union(cluster.box, textBoxes_[index]);
      for (uint32_t glyph = text_[index].firstGlyph; glyph < text_[index].endGlyph; ++glyph)
        cluster.glyphs.push_back(glyph);
    }
    figures_.push_back(std::move(cluster));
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
