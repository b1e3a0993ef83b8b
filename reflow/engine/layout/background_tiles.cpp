#include "reflow/engine/layout/background_tiles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <numeric>
#include <queue>
#include <ranges>
#include <utility>
#include <vector>

namespace {

/// Which pictures lie edge to edge, joined two at a time.
class Neighbourhoods {
 public:
  explicit Neighbourhoods(size_t count) : parents_(count) { std::iota(parents_.begin(), parents_.end(), 0U); }

  uint32_t Find(uint32_t picture) {
    while (parents_[picture] != picture) picture = parents_[picture] = parents_[parents_[picture]];
    return picture;
  }
  void Join(uint32_t a, uint32_t b) { parents_[Find(a)] = Find(b); }

 private:
  std::vector<uint32_t> parents_;
};

/// An edge of a picture that runs across an axis: it stands at `at` on that axis, and reaches from `from` to `to` on
/// the other.
struct Edge {
  float at = 0;
  float from = 0;
  float to = 0;
  float rounding = 0;
  uint32_t picture = 0;
  bool closes = false;  ///< The picture lies before it on the axis.
};

bool IsPiece(const PlacedPicture& picture) { return picture.upright && picture.area > 0; }

/// Joins the pictures that share a stretch of an edge, one closing where the other opens, within the rounding of both.
/// Edges that stand on one line are paired as two sorted runs are merged, so each is looked at about once.
void JoinAbutting(std::vector<Edge>& edges, Neighbourhoods& neighbourhoods) {
  std::ranges::sort(edges, {}, &Edge::at);
  std::vector<const Edge*> closing;
  std::vector<const Edge*> opening;
  for (size_t first = 0; first < edges.size();) {
    size_t end = first + 1;
    while (end < edges.size() && edges[end].at - edges[end - 1].at <= edges[end].rounding + edges[end - 1].rounding) {
      ++end;
    }
    closing.clear();
    opening.clear();
    for (const Edge& edge : std::span(edges).subspan(first, end - first)) {
      (edge.closes ? closing : opening).push_back(&edge);
    }
    std::ranges::sort(closing, {}, &Edge::from);
    std::ranges::sort(opening, {}, &Edge::from);
    for (size_t c = 0, o = 0; c < closing.size() && o < opening.size();) {
      const Edge& a = *closing[c];
      const Edge& b = *opening[o];
      const float slack = a.rounding + b.rounding;
      if (std::fabs(a.at - b.at) <= slack && std::min(a.to, b.to) - std::max(a.from, b.from) > slack) {
        neighbourhoods.Join(a.picture, b.picture);
      }
      ++(a.to < b.to ? c : o);
    }
    first = end;
  }
}

/// Joins the pieces that abut, across the page and then down it.
void JoinNeighbours(std::span<const PlacedPicture> pictures, Neighbourhoods& neighbourhoods) {
  std::vector<Edge> edges;
  edges.reserve(2 * pictures.size());
  for (const bool across : {false, true}) {
    edges.clear();
    for (uint32_t index = 0; index < pictures.size(); ++index) {
      const PlacedPicture& p = pictures[index];
      if (!IsPiece(p)) continue;
      if (across) {
        edges.push_back({p.top, p.left, p.right, p.rounding, index, true});
        edges.push_back({p.bottom, p.left, p.right, p.rounding, index, false});
      } else {
        edges.push_back({p.right, p.bottom, p.top, p.rounding, index, true});
        edges.push_back({p.left, p.bottom, p.top, p.rounding, index, false});
      }
    }
    JoinAbutting(edges, neighbourhoods);
  }
}

/// Whether no two of the pictures cover one place, beyond the rounding of their edges. They come in the order of their
/// left edges, each moved in by its rounding. One pass from left to right holds those that it is within, by their
/// bottoms: they may not overlap.
bool CoverNoPlaceTwice(std::span<const PlacedPicture* const> pictures) {
  std::map<float, float> within;  // From bottom to top.
  std::priority_queue<std::pair<float, float>, std::vector<std::pair<float, float>>, std::greater<>> ending;
  for (const PlacedPicture* picture : pictures) {
    const float left = picture->left + picture->rounding;
    const float right = picture->right - picture->rounding;
    const float bottom = picture->bottom + picture->rounding;
    const float top = picture->top - picture->rounding;
    if (left >= right || bottom >= top) continue;
    for (; !ending.empty() && ending.top().first <= left; ending.pop()) within.erase(ending.top().second);
    const auto [at, inserted] = within.try_emplace(bottom, top);
    if (!inserted) return false;
    if (at != within.begin() && std::prev(at)->second > bottom) return false;
    if (std::next(at) != within.end() && std::next(at)->first < top) return false;
    ending.emplace(right, bottom);
  }
  return true;
}

/// How much of `crop` the pieces show.
double Shown(std::span<const PlacedPicture* const> pieces, const SourceBounds& crop) {
  double shown = 0;
  for (const PlacedPicture* piece : pieces) {
    const double width = std::min<double>(piece->right, crop.right) - std::max<double>(piece->left, crop.left);
    const double height = std::min<double>(piece->top, crop.top) - std::max<double>(piece->bottom, crop.bottom);
    if (width > 0 && height > 0) shown += width * height;
  }
  return shown;
}

}  // namespace

double BackgroundArea(std::span<const PlacedPicture> pictures, const SourceBounds& crop, double least) {
  Neighbourhoods neighbourhoods(pictures.size());
  JoinNeighbours(pictures, neighbourhoods);

  std::vector<std::pair<uint32_t, const PlacedPicture*>> byNeighbourhood;
  for (uint32_t index = 0; index < pictures.size(); ++index) {
    if (IsPiece(pictures[index])) byNeighbourhood.emplace_back(neighbourhoods.Find(index), &pictures[index]);
  }
  std::ranges::sort(byNeighbourhood, [](const auto& a, const auto& b) {
    return std::pair(a.first, a.second->left + a.second->rounding) <
           std::pair(b.first, b.second->left + b.second->rounding);
  });
  double background = 0;
  std::vector<const PlacedPicture*> pieces;
  for (auto first = byNeighbourhood.begin(); first != byNeighbourhood.end();) {
    const auto end =
        std::find_if(first, byNeighbourhood.end(), [&](const auto& entry) { return entry.first != first->first; });
    pieces.clear();
    double area = 0;
    for (const auto& [neighbourhood, piece] : std::ranges::subrange(first, end)) {
      pieces.push_back(piece);
      area += piece->area;
    }
    if (Shown(pieces, crop) >= least && CoverNoPlaceTwice(pieces)) background += area;
    first = end;
  }
  return background;
}
