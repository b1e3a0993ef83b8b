#include "host/siblings/tagwright/figures.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <span>

#include "host/pdf/content/text_flow.h"
#include "host/siblings/tagwright/cells.h"
#include "host/siblings/tagwright/drawing_measures.h"
#include "host/siblings/tagwright/frames.h"
#include "host/siblings/tagwright/lettering.h"
#include "host/siblings/tagwright/lines.h"
#include "host/siblings/tagwright/point_index.h"

namespace host::tagwright {
namespace {

// In points.
constexpr double kSmallestImage = 4;
constexpr double kFarthestLabel = 50;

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
/// Each search for the text within a box costs about the root of the number of pieces of text on the page.
constexpr size_t kMostSearches = 2000;

bool Touch(const Rect& a, const Rect& b, double reach) {
  const Rect common = Intersection(a, b);
  return common.Width() >= -reach && common.Height() >= -reach;
}

/// Of the drawings, which are at least one.
Rect BoxOf(const PageContent& content, const std::vector<uint32_t>& drawings) {
  Rect box = content.drawings[drawings.front()].box;
  for (const uint32_t index : drawings) box = Union(box, content.drawings[index].box);
  return box;
}

/// Joins the drawings, in the order of drawing, that come within `reach` of each other. `margins`, by drawing, widen
/// that reach for some; when given, the boxes are the drawings' own again at the end.
std::vector<Block> Cluster(const PageContent& content, const std::vector<uint32_t>& drawings, double reach,
                           std::span<const double> margins = {}) {
  std::vector<Block> clusters;
  for (const uint32_t drawing : drawings) {
    const Rect& box = content.drawings[drawing].box;
    Block joined{.isFigure = true, .drawings = {drawing}, .box = margins.empty() ? box : Grown(box, margins[drawing])};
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
  if (!margins.empty()) {
    for (Block& cluster : clusters) cluster.box = BoxOf(content, cluster.drawings);
  }
  return clusters;
}

/// What the judgement of a cluster asks of its drawings, gathered in one pass over them.
struct Makeup {
  bool hasImage = false;
  bool onlyImagesAndRules = true;
  bool onlyRuled = true;   ///< Of level and upright paths alone.
  bool hasShapes = false;  ///< Some path has curves or slants.
  bool hasLettering = false;
  std::vector<uint32_t> marks;     ///< Neither rules nor pictures, in the order of drawing.
  std::vector<uint32_t> outlines;  ///< Closed paths, which may frame the text, in the cluster's order.
  std::vector<uint32_t> fills;     ///< Filled paths that are no rules.

  /// Pictures, with rules such as their frames, are judged on their own.
  bool IsPicturesAndRules() const { return hasImage && onlyImagesAndRules; }
};

/// The text inside a cluster, gathered once for all that its judgement asks of it.
struct Inside {
  std::vector<size_t> fragments;  ///< In the order of drawing.
  std::vector<Point> centres;
  Rect extent;  ///< Of the centres.
};

class FigureFinder {
 public:
  FigureFinder(const PageContent& content, const Rect& visible, const std::vector<Fragment>& text)
      : content_(content),
        visible_(visible),
        text_(text),
        textBoxes_(BoxesOf(content, text)),
        textIndex_(CentresOf(textBoxes_)),
        taken_(text.size()),
        settled_(content.drawings.size()),
        margins_(content.drawings.size()) {}

  std::vector<Block> Find(Scope scope, const std::vector<bool>& ofTables) {
    std::vector<uint32_t> candidates;
    std::vector<uint32_t> frames;
    for (uint32_t index = 0; index < content_.drawings.size(); ++index) {
      const Drawing& drawing = content_.drawings[index];
      if (ofTables[index] || !InScope(drawing.marking, scope) || !ContainsCentre(visible_, drawing.box)) continue;
      const bool paper = drawing.rectilinear && (drawing.white || FillsPage(drawing.box));
      if (!paper) {
        candidates.push_back(index);
      } else if (drawing.closed && !drawing.filled && !drawing.white) {
        frames.push_back(index);
      }
    }
    // Letters reach as far as the next word or line.
    lettering_ = FindLettering(content_, candidates);
    for (const uint32_t index : candidates) {
      if (lettering_[index]) margins_[index] = 0.5 * content_.drawings[index].box.Height();
    }
    for (Block& cluster : Cluster(content_, candidates, kReach, margins_)) {
      if (searches_ >= kMostSearches) break;
      if (!IsBackground(cluster)) {
        Judge(cluster);
        continue;
      }
      // Ruled forms, dashboards and pages with a frame join all that they draw. Their parts may still be figures.
      for (Block& part : Cluster(content_, WithoutPageSpans(cluster), 0, margins_)) {
        if (searches_ >= kMostSearches) break;
        if (IsBackground(part)) {
          TakeImages(part);
        } else {
          Judge(part);
        }
      }
    }
    if (searches_ >= kMostSearches) TakeTheRest(candidates);
    JoinFramedDrawings(content_, std::move(frames), lettering_, figures_);
    return std::move(figures_);
  }

  bool IsLabel(size_t fragment) const { return taken_[fragment]; }

 private:
  static std::vector<Rect> BoxesOf(const PageContent& content, const std::vector<Fragment>& text) {
    std::vector<Rect> boxes;
    boxes.reserve(text.size());
    for (const Fragment& fragment : text) {
      boxes.push_back(Union(content.BoxOf(content.glyphs[fragment.firstGlyph]),
                            content.BoxOf(content.glyphs[fragment.endGlyph - 1])));
    }
    return boxes;
  }

  static Point CentreOf(const Rect& box) { return {(box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2}; }

  static std::vector<Point> CentresOf(const std::vector<Rect>& boxes) {
    std::vector<Point> centres;
    centres.reserve(boxes.size());
    std::ranges::transform(boxes, std::back_inserter(centres), CentreOf);
    return centres;
  }

  bool FillsPage(const Rect& box) const { return AreaOf(box) > kBackgroundShare * AreaOf(visible_); }

  /// Drawings as large as most of the page, with text on them, are what the text stands on, and no figure.
  bool IsBackground(const Block& cluster) const { return FillsPage(cluster.box) && textIndex_.AnyWithin(cluster.box); }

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
  /// Lettering is the text of a drawing, and never decoration.
  void Judge(Block& cluster) {
    const Makeup makeup = MakeupOf(cluster);
    if (!makeup.hasLettering && (IsDecoration(cluster, makeup) || makeup.IsPicturesAndRules()))
      return TakeImages(cluster);
    Inside inside = InsideOf(cluster.box);
    if (!inside.fragments.empty() && (IsFrameAround(cluster, makeup, inside) || IsGridAround(cluster, makeup, inside)))
      return TakeImages(cluster);
    TakeDiagram(cluster, std::move(inside.fragments), makeup.hasShapes);
  }

  /// A level or upright line, or a box no higher or wider than a line of text, as a shaded heading has.
  bool IsRule(const Drawing& drawing) const {
    return drawing.kind == Drawing::Kind::kPath && drawing.rectilinear &&
           std::min(drawing.box.Width(), drawing.box.Height()) < kSmallestDiagram;
  }

  Makeup MakeupOf(const Block& cluster) const {
    Makeup makeup;
    for (const uint32_t index : cluster.drawings) {
      const Drawing& drawing = content_.drawings[index];
      const bool isPicture = drawing.kind == Drawing::Kind::kImage;
      const bool isImage = isPicture && !lettering_[index];
      const bool isPath = drawing.kind == Drawing::Kind::kPath;
      const bool isRule = IsRule(drawing);
      makeup.hasImage = makeup.hasImage || isImage;
      makeup.hasLettering = makeup.hasLettering || lettering_[index];
      makeup.onlyImagesAndRules = makeup.onlyImagesAndRules && (isPicture || isRule);
      makeup.onlyRuled = makeup.onlyRuled && isPath && drawing.rectilinear;
      makeup.hasShapes = makeup.hasShapes || (isPath && !drawing.rectilinear);
      if (!isRule && !isPicture) makeup.marks.push_back(index);
      if (isPath && drawing.closed) makeup.outlines.push_back(index);
      if (drawing.filled && !isRule) makeup.fills.push_back(index);
    }
    std::ranges::sort(makeup.marks);
    return makeup;
  }

  /// The text within `box` that no figure has taken yet.
  Inside InsideOf(const Rect& box) {
    Inside inside{.fragments = TextWithin(box)};
    std::optional<Rect> extent;
    for (const size_t index : inside.fragments) {
      const Point centre = CentreOf(textBoxes_[index]);
      inside.centres.push_back(centre);
      Extend(extent, {centre.x, centre.y, centre.x, centre.y});
    }
    inside.extent = extent.value_or(Rect{});
    return inside;
  }

  /// Too small to be a diagram, or a strip of rules, lines of dots or dashes such as leaders, and marks too small to
  /// be a diagram, such as bullets and buttons. A curve in such a strip, such as a trace, is a diagram.
  bool IsDecoration(const Block& cluster, const Makeup& makeup) const {
    const Rect& box = cluster.box;
    if (std::max(box.Width(), box.Height()) < kSmallestDiagram) return true;
    if (std::min(box.Width(), box.Height()) >= kSmallestDiagram) return false;
    return std::ranges::all_of(Cluster(content_, makeup.marks, kReach), [](const Block& part) {
      return std::max(part.box.Width(), part.box.Height()) < kSmallestDiagram ||
             std::min(part.box.Width(), part.box.Height()) < kThickestLine;
    });
  }

  /// A closed shape, such as a box with round corners, around all the text, which runs as a paragraph or stands in
  /// the cells of a ruling; the cluster holds nothing else but its fill, rules and small marks.
  bool IsFrameAround(const Block& cluster, const Makeup& makeup, const Inside& inside) const {
    const Rect& text = inside.extent;
    // What holds the centres' extent holds every centre.
    const auto frame = std::ranges::find_if(makeup.outlines, [&](uint32_t index) {
      const Rect& box = content_.drawings[index].box;
      return box.x0 <= text.x0 && text.x1 <= box.x1 && box.y0 <= text.y0 && text.y1 <= box.y1;
    });
    if (frame == makeup.outlines.end()) return false;
    const Rect& box = content_.drawings[*frame].box;
    // Such as the frame's fill under its outline.
    const auto isFrameToo = [&](const Drawing& drawing) {
      return drawing.closed && std::abs(drawing.box.x0 - box.x0) <= kReach &&
             std::abs(drawing.box.x1 - box.x1) <= kReach && std::abs(drawing.box.y0 - box.y0) <= kReach &&
             std::abs(drawing.box.y1 - box.y1) <= kReach;
    };
    std::vector<Rect> within;
    for (const uint32_t index : cluster.drawings) {
      const Drawing& drawing = content_.drawings[index];
      if (isFrameToo(drawing)) continue;
      if (!IsRule(drawing) && AreaOf(drawing.box) > kMostOrnamentShare * AreaOf(box)) return false;
      within.push_back(drawing.box);
    }
    return IsRunningText(inside.fragments) || AreInCells(within, inside.centres);
  }

  /// Level and upright lines and boxes, with the text in their cells and none of their filled boxes empty, as a chart's
  /// bars are.
  bool IsGridAround(const Block& cluster, const Makeup& makeup, const Inside& inside) const {
    if (!makeup.onlyRuled) return false;
    const PointIndex text(inside.centres);
    if (!std::ranges::all_of(makeup.fills,
                             [&](uint32_t index) { return text.AnyWithin(content_.drawings[index].box); }))
      return false;
    std::vector<Rect> boxes;
    boxes.reserve(cluster.drawings.size());
    for (const uint32_t index : cluster.drawings) boxes.push_back(content_.drawings[index].box);
    return AreInCells(boxes, inside.centres);
  }

  /// Lines of one size that follow each other closely from one left edge, where a sentence goes on from a line to
  /// the next, or a line is as long as the longest.
  bool IsRunningText(const std::vector<size_t>& fragments) const {
    Region region;
    for (const size_t index : fragments) region.push_back(text_[index]);
    SortByLines(region);
    std::vector<const Fragment*> placed;
    const std::vector<Line> lines = LinesOf(content_, region, placed);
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

  /// In the order of drawing.
  std::vector<size_t> TextWithin(const Rect& box) {
    ++searches_;
    std::vector<size_t> within;
    for (const uint32_t index : textIndex_.Within(box)) {
      if (!taken_[index]) within.push_back(index);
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
  void TakeDiagram(Block& cluster, std::vector<size_t> labels, bool hasShapes) {
    if (hasShapes) std::ranges::copy(LabelsAround(cluster), std::back_inserter(labels));
    std::ranges::sort(labels);
    for (const uint32_t index : cluster.drawings) settled_[index] = true;
    for (const size_t index : labels) {
      taken_[index] = true;
      cluster.box = Union(cluster.box, textBoxes_[index]);
      for (uint32_t glyph = text_[index].firstGlyph; glyph < text_[index].endGlyph; ++glyph)
        cluster.glyphs.push_back(glyph);
    }
    figures_.push_back(std::move(cluster));
  }

  /// Takes each image that is no background, and the lettering as one figure. An image that the searches no longer
  /// reach is left to `TakeTheRest`.
  void TakeImages(const Block& cluster) {
    Block lettering{.isFigure = true};
    for (const uint32_t index : cluster.drawings) {
      const Drawing& drawing = content_.drawings[index];
      if (lettering_[index]) {
        lettering.drawings.push_back(index);
      } else if (drawing.kind == Drawing::Kind::kImage &&
                 std::min(drawing.box.Width(), drawing.box.Height()) >= kSmallestImage) {
        if (searches_ >= kMostSearches) continue;
        const std::vector<size_t> over = TextWithin(drawing.box);
        if (over.empty() || (!FillsPage(drawing.box) && AreLabels(over, drawing.box))) {
          figures_.push_back({.isFigure = true, .drawings = {index}, .box = drawing.box});
        }
      }
      settled_[index] = true;
    }
    if (lettering.drawings.empty()) return;
    lettering.box = BoxOf(content_, lettering.drawings);
    figures_.push_back(std::move(lettering));
  }

  /// Once the searches have run out, what they did not reach is one figure, so that the budget loses nothing. Frames
  /// and rules across the page stay out of it, as they do of the figures on such a page.
  void TakeTheRest(const std::vector<uint32_t>& candidates) {
    Block rest{.isFigure = true};
    for (const uint32_t index : candidates) {
      if (!settled_[index] && !SpansPage(content_.drawings[index].box)) rest.drawings.push_back(index);
    }
    if (rest.drawings.empty()) return;
    rest.box = BoxOf(content_, rest.drawings);
    figures_.push_back(std::move(rest));
  }

  const PageContent& content_;
  Rect visible_;
  const std::vector<Fragment>& text_;
  std::vector<Rect> textBoxes_;  ///< In user space.
  PointIndex textIndex_;         ///< Of the centres of the boxes.
  std::vector<bool> taken_;
  /// By drawing: those that a judgement has reached.
  std::vector<bool> settled_;
  /// By drawing.
  std::vector<bool> lettering_;
  /// By drawing: how much further than others a drawing reaches for the rest of its cluster.
  std::vector<double> margins_;
  std::vector<Block> figures_;
  size_t searches_ = 0;
};

}  // namespace

std::vector<Block> FindFigures(const PageContent& content, const Rect& visible, Scope scope,
                               std::vector<Fragment>& text, const std::vector<bool>& ofTables) {
  FigureFinder finder(content, visible, text);
  std::vector<Block> figures = finder.Find(scope, ofTables);
  std::vector<Fragment> remaining;
  for (size_t index = 0; index < text.size(); ++index) {
    if (!finder.IsLabel(index)) remaining.push_back(text[index]);
  }
  text = std::move(remaining);
  return figures;
}

}  // namespace host::tagwright
