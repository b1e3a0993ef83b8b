#include "host/siblings/trelli/line_breaks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/pdf/content/characters.h"
#include "host/pdf/document.h"
#include "host/siblings/trelli/page_frames.h"
#include "host/siblings/trelli/paragraph_gaps.h"
#include "host/siblings/trelli/structure_doc.h"
#include "host/siblings/trelli/text_frames.h"

namespace host::trelli {
namespace {

/// A blank takes a quarter of an em at the least, in the type that it is set in.
constexpr double kLeastBlank = 0.25;

/// The blank that would have ended `line`: as wide as the narrowest between its words, but no narrower than the least
/// blank, since a mark beside a word may stand a little apart from it.
double BlankAfter(const RunLine& line) { return std::max(line.measure.blank, kLeastBlank * line.measure.place.size); }

/// Whether two lines are set in type of one size and pitch.
bool SameType(const PassageLine& line, const PassageLine& other) {
  constexpr double kSameSize = 0.05;
  return line.isFixedPitch == other.isFixedPitch &&
         std::abs(line.place.size - other.place.size) <= kSameSize * line.place.size;
}

/// A line set wholly in bold before one that begins in another weight, or wholly in larger type than the next one, is
/// a heading of its own.
bool IsSetApart(const PassageLine& line, const PassageLine& next) {
  constexpr double kLarger = 1.1;
  return (line.isBold && !next.beginsBold) || line.leastSize > kLarger * next.place.size;
}

/// The lines of blocks and of browser boxes on each page, by where they begin, with the farthest that any of them
/// reaches from there on to the left.
class Reaches {
 public:
  Reaches(const std::deque<TextBlock>& blocks, const std::unordered_set<const Node*>& boxes, const PageFrames& frames) {
    for (const TextBlock& block : blocks) {
      const Node* box = boxes.contains(block.node->parent) ? block.node->parent : nullptr;
      for (const RunLine& line : block.lines) {
        if (!frames.IsUpright(line)) continue;
        lines_[{block.node, line.page, false}].emplace_back(line.measure.start, line.measure.end);
        if (box != nullptr) lines_[{box, line.page, true}].emplace_back(line.measure.start, line.measure.end);
      }
    }
    for (auto& [owner, lines] : lines_) {
      std::ranges::sort(lines);
      for (size_t line = 1; line < lines.size(); ++line)
        lines[line].second = std::max(lines[line].second, lines[line - 1].second);
    }
  }

  /// How far those lines of the block `owner`, or of the box, on `page` reach that begin before `start`; `end`
  /// itself when none reaches farther.
  double Of(const Node* owner, bool isBox, int32_t page, double start, double end) const {
    const auto found = lines_.find({owner, page, isBox});
    if (found == lines_.end()) return end;
    const std::vector<std::pair<double, double>>& lines = found->second;
    const auto after = std::ranges::lower_bound(lines, start, {}, &std::pair<double, double>::first);
    return after == lines.begin() ? end : std::max(end, std::prev(after)->second);
  }

 private:
  std::map<std::tuple<const Node*, int32_t, bool>, std::vector<std::pair<double, double>>> lines_;
};

/// The lines of running text on each page, not in a fixed pitch, by where they begin, with the farthest that any of
/// them reaches from there on to the left, and the farthest that a line of another block than that one reaches; and
/// the edge of the page's text, as far from the page's right edge as its text begins from the left one.
class PageReaches {
 public:
  PageReaches(const std::deque<TextBlock>& blocks, const PageFrames& frames) {
    for (const TextBlock& block : blocks) {
      for (const RunLine& line : block.lines) {
        if (!frames.IsUpright(line)) continue;
        if (!line.measure.isFixedPitch)
          pages_[line.page].push_back({line.measure.start, {line.measure.end, block.node}});
        const auto [edge, isNew] = edges_.try_emplace(line.page, line.measure.start);
        if (const std::optional<Rect> page = frames.CropBoxOf(line.page); isNew && page)
          mirrors_[line.page] = {page->x0, page->x1};
        edge->second = std::min(edge->second, line.measure.start);
      }
    }
    for (auto& [page, lines] : pages_) {
      std::ranges::sort(lines, {}, &std::pair<double, Reach>::first);
      Reach reach;
      for (auto& [start, line] : lines) {
        const auto [end, block] = std::pair(line.farthest, line.block);
        if (block == reach.block) {
          reach.farthest = std::max(reach.farthest, end);
        } else if (end > reach.farthest) {
          reach = {end, block, reach.farthest};
        } else {
          reach.otherwise = std::max(reach.otherwise, end);
        }
        line = reach;
      }
    }
  }

  /// How far the lines of other blocks than `block` on `page` reach that begin before `start`; none when none does.
  std::optional<double> OfOthers(const Node* block, int32_t page, double start) const {
    const auto found = pages_.find(page);
    if (found == pages_.end()) return std::nullopt;
    const auto& lines = found->second;
    const auto after = std::ranges::lower_bound(lines, start, {}, &std::pair<double, Reach>::first);
    if (after == lines.begin()) return std::nullopt;
    const Reach& reach = std::prev(after)->second;
    const double farthest = reach.block == block ? reach.otherwise : reach.farthest;
    return std::isinf(farthest) ? std::nullopt : std::optional(farthest);
  }

  /// Where the text of `page` would end if its margins were alike; none when the page is not known.
  std::optional<double> MirroredEdgeOf(int32_t page) const {
    const auto mirror = mirrors_.find(page);
    if (mirror == mirrors_.end()) return std::nullopt;
    const auto [left, right] = mirror->second;
    return right - (edges_.at(page) - left);
  }

 private:
  struct Reach {
    double farthest = -std::numeric_limits<double>::infinity();
    const Node* block = nullptr;  ///< Whose line reaches farthest.
    double otherwise = -std::numeric_limits<double>::infinity();
  };

  std::map<int32_t, std::vector<std::pair<double, Reach>>> pages_;
  std::map<int32_t, double> edges_;                       ///< Where the leftmost line of each page begins.
  std::map<int32_t, std::pair<double, double>> mirrors_;  ///< The left and right edges of each page.
};

/// The band of the page that `y` falls in: a band is about a line of text high.
int64_t BandOf(double y) {
  constexpr double kBand = 12;
  constexpr double kFarthest = 1e12;
  return std::isfinite(y) ? static_cast<int64_t>(std::floor(std::clamp(y, -kFarthest, kFarthest) / kBand)) : 0;
}

/// The farthest that lines reach, with whose line that is and the farthest that a line of another block reaches.
struct Farthest {
  double reach = -std::numeric_limits<double>::infinity();
  const Node* block = nullptr;
  double otherwise = -std::numeric_limits<double>::infinity();

  /// The farthest of both.
  static Farthest Of(const Farthest& one, const Farthest& other) {
    if (one.block == other.block)
      return {std::max(one.reach, other.reach), one.block, std::max(one.otherwise, other.otherwise)};
    const auto& [far, near] = one.reach >= other.reach ? std::tie(one, other) : std::tie(other, one);
    return {far.reach, far.block, std::max(far.otherwise, near.reach)};
  }

  /// How far lines of other blocks than `own` reach; none when none does.
  std::optional<double> Besides(const Node* own) const {
    const double farthest = block == own ? otherwise : reach;
    return std::isinf(farthest) ? std::nullopt : std::optional(farthest);
  }
};

/// The columns of the pages, for the lines of running text in type of one size, not in a fixed pitch: how far they
/// reach from where they begin; and where text stands beside a line, to its right. A block has the room of the column
/// that it stands in, however short its own lines are, as a synopsis of forms set line by line has, where that column
/// stays clear of the text beside the block. A block set further in than the column is taken to be set as far in from
/// its right edge, as a quotation is.
class Columns {
 public:
  Columns(const std::deque<TextBlock>& blocks, const PageFrames& frames) : frames_(frames) {
    for (const TextBlock& block : blocks) {
      for (const RunLine& line : block.lines) {
        if (!frames.IsUpright(line)) continue;
        const PassageLine& measure = line.measure;
        // The sum of both edges tells how far the line reaches beyond the edge that another one begins at.
        if (!measure.isFixedPitch) {
          lines_[{line.page, SizeOf(measure)}].push_back({measure.start, {measure.start + measure.end, block.node}});
          double& reach = edges_[{line.page, SizeOf(measure), EdgeOf(measure.start)}];
          reach = std::max(reach, measure.end);
        }
        const int64_t first = BandOf(measure.place.baseline);
        for (int64_t band = first;
             band <= std::min(BandOf(measure.place.baseline + measure.place.size), first + kMostBands); ++band) {
          starts_[{line.page, band}].push_back({measure.start, block.node});
        }
      }
    }
    for (auto& [key, starts] : starts_) {
      std::ranges::sort(starts, {}, &Start::at);
      for (size_t start = starts.size() - 1; start-- > 0;)
        starts[start].nextOther =
            starts[start + 1].block != starts[start].block ? start + 1 : starts[start + 1].nextOther;
    }
    for (auto& [key, lines] : lines_) {
      std::ranges::sort(lines, {}, &std::pair<double, Farthest>::first);
      for (size_t line = 1; line < lines.size(); ++line)
        lines[line].second = Farthest::Of(lines[line].second, lines[line - 1].second);
    }
  }

  /// Where the nearest text of a block other than `block` begins that stands beside `line`, to its right; none when
  /// none does.
  std::optional<double> NearestBeside(const RunLine& line, const Node* block) const {
    if (!frames_.IsUpright(line)) return std::nullopt;
    const GlyphPlace& place = line.measure.place;
    const int64_t first = BandOf(place.baseline);
    std::optional<double> nearest;
    for (int64_t band = first; band <= std::min(BandOf(place.baseline + place.size), first + kMostBands); ++band) {
      const auto found = starts_.find({line.page, band});
      if (found == starts_.end()) continue;
      const std::vector<Start>& starts = found->second;
      size_t at = std::ranges::lower_bound(starts, line.measure.end, {}, &Start::at) - starts.begin();
      if (at < starts.size() && starts[at].block == block) at = starts[at].nextOther;
      if (at < starts.size() && (!nearest || starts[at].at < *nearest)) nearest = starts[at].at;
    }
    return nearest;
  }

  /// Whether any text begins beside `line`, to its right, even that of its own block, as where a paragraph goes on in
  /// the next column.
  bool HasTextBeside(const RunLine& line) const {
    if (!frames_.IsUpright(line)) return false;
    const GlyphPlace& place = line.measure.place;
    const int64_t first = BandOf(place.baseline);
    for (int64_t band = first; band <= std::min(BandOf(place.baseline + place.size), first + kMostBands); ++band) {
      const auto found = starts_.find({line.page, band});
      if (found == starts_.end()) continue;
      if (std::ranges::lower_bound(found->second, line.measure.end, {}, &Start::at) != found->second.end()) return true;
    }
    return false;
  }

  /// How far the lines in type of the size of `line` reach that begin at `left`, as those of a column beside other text
  /// do; none when none does.
  std::optional<double> ReachAt(const RunLine& line, double left) const {
    std::optional<double> reach;
    for (int64_t edge = EdgeOf(left - kSameEdge); edge <= EdgeOf(left + kSameEdge); ++edge) {
      const auto found = edges_.find({line.page, SizeOf(line.measure), edge});
      if (found != edges_.end()) reach = std::max(reach.value_or(found->second), found->second);
    }
    return reach;
  }

  /// How far the column reaches for the line of `block` whose block begins at `left`, as the lines of other blocks
  /// show that begin there or further left, in type of the size of the line's; none when none does.
  std::optional<double> ReachOf(const Node* block, const RunLine& line, double left) const {
    const auto found = lines_.find({line.page, SizeOf(line.measure)});
    if (found == lines_.end()) return std::nullopt;
    const auto& lines = found->second;
    const auto after = std::ranges::upper_bound(lines, left + kSameEdge, {}, &std::pair<double, Farthest>::first);
    if (after == lines.begin()) return std::nullopt;
    const std::optional<double> edges = std::prev(after)->second.Besides(block);
    return edges ? std::optional(*edges - left) : std::nullopt;
  }

 private:
  /// Lines that begin within half a point of one another begin at one edge.
  static constexpr double kSameEdge = 0.5;

  /// The edges of lines are filed by the half point.
  static int64_t EdgeOf(double start) {
    constexpr double kLargest = 1e12;
    return std::isfinite(start) ? static_cast<int64_t>(std::floor(std::clamp(start, -kLargest, kLargest) / kSameEdge))
                                : 0;
  }

  /// Sizes of type within a tenth of a point are one.
  static int64_t SizeOf(const PassageLine& line) {
    constexpr double kStep = 0.1;
    constexpr double kLargest = 1e6;
    const double size = line.place.size;
    return std::isfinite(size) ? std::llround(std::clamp(size, 0.0, kLargest) / kStep) : 0;
  }

  /// A line is looked for in as many bands as this above the band of its baseline at the most.
  static constexpr int64_t kMostBands = 4;

  const PageFrames& frames_;
  /// For each page and size of type, where its lines begin, in order, with the farthest that the sum of both edges of
  /// any line from there on to the left comes to.
  std::map<std::pair<int32_t, int64_t>, std::vector<std::pair<double, Farthest>>> lines_;
  /// For each page, size of type and edge, how far the lines that begin there reach.
  std::map<std::tuple<int32_t, int64_t, int64_t>, double> edges_;
  /// Where a line begins, and the next in order that is another block's.
  struct Start {
    double at = 0;
    const Node* block = nullptr;
    size_t nextOther = std::numeric_limits<size_t>::max();
  };

  /// For each page and band, where the lines in it begin, in order.
  std::map<std::pair<int32_t, int64_t>, std::vector<Start>> starts_;
};

/// The unit `back` places before the text of `line`, 1 being the last; 0 where the text at hand has none.
char16_t UnitBefore(const RunLine& line, size_t back = 1) {
  const std::u16string& text = line.offset > 0 ? line.leaf->text : line.before != nullptr ? line.before->text : u"";
  const size_t end = line.offset > 0 ? std::min(line.offset, text.size()) : text.size();
  return end < back ? 0 : text[end - back];
}

/// Whether the text before `line` ends where a line may end: in a blank, or in a mark after which a line breaks
/// without one, such as a slash or a dash, or in text that goes without blanks. After a hyphen that follows a letter
/// or a digit, or a word whose soft hyphen went with the end of the line, the word goes on; a hyphen after a mark, as
/// in "-*-" or "--", ends one.
bool MayEndBefore(const RunLine& line) {
  const char16_t before = UnitBefore(line);
  const std::u16string& text = line.leaf->text;
  const char16_t first = line.offset < text.size() ? text[line.offset] : 0;
  if (before == 0 || before == kSoftHyphen) return false;
  if (IsHyphen(before)) {
    const char16_t mark = UnitBefore(line, 2);
    return mark != 0 && !IsLetter(mark) && !IsDigit(mark);
  }
  if (IsSpace(before) || IsUnspaced(before) || IsUnspaced(first)) return true;
  return !IsLetter(before);
}

/// Whether `next` is the line after `line`: below it, or at the top of the next page.
bool FollowsOn(const RunLine& line, const RunLine& next) {
  if (next.page == line.page) return next.measure.place.baseline < line.measure.place.baseline;
  return next.page == line.page + 1;
}

/// Whether the page may have broken the line before `next`, or wrapped it, as far as the two lines tell.
bool MayBreakBetween(const RunLine& line, const RunLine& next, const PageFrames& frames) {
  if (next.followsBlock || next.leaf == nullptr || !frames.IsUpright(line) || !frames.IsUpright(next)) return false;
  return FollowsOn(line, next) && MayEndBefore(next);
}

/// How far the page may have rounded the reach of a line and of a word after it, apart from what they measure: a
/// producer places glyphs in units as coarse as a twip, and a page gives the widths of a font's glyphs in thousandths
/// of an em, each rounded, for glyphs that are a quarter of an em wide or wider.
double RoundingOf(double reach) {
  constexpr double kTwip = 0.05;
  constexpr double kWidthRounding = 0.0005 / 0.25;
  // Each end of the line, and the line that the room is measured by.
  constexpr double kEnds = 3;
  return kEnds * kTwip + kWidthRounding * reach;
}

/// Whether the first word of `next`, after a blank, would have fit at the end of `line` within `room`, with room to
/// spare beyond what the page may have rounded. A tie is a wrap: the page's own measure may have missed by a hair.
bool WouldFit(const RunLine& line, const RunLine& next, double room) {
  const double word = BlankAfter(line) + next.measure.firstWordEnd - next.measure.start;
  return line.measure.end + word + RoundingOf(word) < room;
}

/// A listing in a fixed pitch keeps its lines but for one that reaches the edge of its column: as far as its own room,
/// and as the running text of the page reaches from where it begins; or, on a page of listings alone, as the page's
/// text would if its margins were alike. One that runs out past the running text did not wrap at its edge.
bool IsListingLineBroken(const TextBlock& block, const RunLine& line, double room, const PageReaches& pageReaches) {
  const double blank = BlankAfter(line);
  const double end = line.measure.end;
  const std::optional<double> others = pageReaches.OfOthers(block.node, line.page, end);
  if (others && end > *others + blank) return true;
  const std::optional<double> edge = others ? others : pageReaches.MirroredEdgeOf(line.page);
  return end + blank <= std::max(room, edge.value_or(room));
}

/// A line feed in place of the blanks between the line's text and the text before, but for those that indent it. They
/// may stand at the end of the text before, where the line's text begins a sequence of its own.
void BreakBefore(const RunLine& line) {
  std::u16string& text = line.leaf->text;
  const size_t offset = std::min(line.offset, text.size());
  const size_t blanks = offset == 0 ? 0 : offset - (text.find_last_not_of(u' ', offset - 1) + 1);
  const size_t cut = offset - blanks;
  size_t indent = std::min(blanks, line.measure.indent);
  if (cut == 0 && line.before != nullptr) {
    std::u16string& before = line.before->text;
    const size_t end = before.find_last_not_of(u' ') + 1;
    indent += std::min(line.indentBefore, before.size() - end);
    before.erase(end);
  }
  text.replace(cut, blanks, u"\n" + std::u16string(indent, u' '));
}

/// For each page, where the leftmost line of `block` on it begins.
std::map<int32_t, double> LeftEdgesOf(const TextBlock& block, const PageFrames& frames) {
  std::map<int32_t, double> edges;
  for (const RunLine& line : block.lines) {
    if (!frames.IsUpright(line)) continue;
    const auto [edge, isNew] = edges.try_emplace(line.page, line.measure.start);
    if (!isNew) edge->second = std::min(edge->second, line.measure.start);
  }
  return edges;
}

/// Where pictures stand on each page, as its upright text measures them, which text may run beside, filed by the bands
/// of the page that they span.
class Pictures {
 public:
  Pictures(const std::vector<const Node*>& figures, const PageFrames& frames) : frames_(frames) {
    for (const Node* figure : figures) {
      if (!figure->box || figure->page < 0) continue;
      const Rect& box = boxes_.emplace_back(frames.Measured(figure->page, *figure->box));
      const int64_t first = BandOf(box.y0);
      const int64_t last = BandOf(box.y1);
      for (int64_t band = last - first < kMostBands ? first : last + 1; band <= last; ++band)
        bands_[{figure->page, band}].push_back(&box);
      if (last - first >= kMostBands) bands_[{figure->page, kTall}].push_back(&box);
    }
  }

  /// The nearest picture that stands to the right of `line`, beside it; null when none does.
  const Rect* Beside(const RunLine& line) const {
    if (!frames_.IsUpright(line)) return nullptr;
    const GlyphPlace& place = line.measure.place;
    const Rect* nearest = nullptr;
    const auto look = [&](int64_t band) {
      const auto found = bands_.find({line.page, band});
      if (found == bands_.end()) return;
      for (const Rect* box : found->second) {
        const bool beside = box->y0 < place.baseline + place.size && box->y1 > place.baseline;
        if (beside && box->x0 >= line.measure.end && (nearest == nullptr || box->x0 < nearest->x0)) nearest = box;
      }
    };
    const int64_t last = BandOf(place.baseline + place.size);
    for (int64_t band = std::max(BandOf(place.baseline), last - kMostBands); band <= last; ++band) look(band);
    look(kTall);
    return nearest;
  }

 private:
  /// A picture that spans more bands than this is looked at for every line.
  static constexpr int64_t kMostBands = 64;
  static constexpr int64_t kTall = std::numeric_limits<int64_t>::min();

  const PageFrames& frames_;
  std::deque<Rect> boxes_;
  std::map<std::pair<int32_t, int64_t>, std::vector<const Rect*>> bands_;
};

/// For each line of `block`, how far the lines of the block reach that stand beside the same picture as it; none
/// where no picture stands beside it. Text that runs around a picture has no more room than that.
std::vector<std::optional<double>> ReachesBesidePictures(const TextBlock& block, const Pictures& pictures) {
  std::vector<const Rect*> beside;
  std::unordered_map<const Rect*, double> reaches;
  for (const RunLine& line : block.lines) {
    const Rect* picture = beside.emplace_back(pictures.Beside(line));
    if (picture == nullptr) continue;
    const auto [reach, isNew] = reaches.try_emplace(picture, line.measure.end);
    if (!isNew) reach->second = std::max(reach->second, line.measure.end);
  }
  std::vector<std::optional<double>> limits(block.lines.size());
  for (size_t line = 0; line < beside.size(); ++line) {
    if (beside[line] != nullptr) limits[line] = reaches.at(beside[line]);
  }
  return limits;
}

/// The room that `line` had: as far as the lines of its block reach, and in a browser's box as far as its column
/// reaches. The column is measured by the lines that begin where the block begins or further left: one set further
/// in, as a listing often is, may run out past the column's edge. On the pages of `columnLimits`, the room of running
/// text reaches as far as the column of its type that it stands in, where that column stays short of the limit. On a
/// page whose text stands in no columns, running text has the room of the frame of the page's text too, set in from
/// its right edge as far as the block is from its left one: in a browser's box, and elsewhere short of the limit. A
/// picture beside the line ends its room.
double RoomOf(const TextBlock& block, const RunLine& line, const std::map<int32_t, double>& leftEdges,
              const Reaches& reaches, const Columns& columns, const std::map<int32_t, double>& columnLimits,
              std::optional<double> besidePicture, const TextFrames& textFrames) {
  constexpr double kSameEdge = 0.5;
  const double end = line.measure.end;
  const double own = reaches.Of(block.node, false, line.page, end, end);
  const double edge = leftEdges.at(line.page);
  const double left = std::min(end, edge + kSameEdge);
  double room = std::max(own, reaches.Of(block.node->parent, true, line.page, left, end));
  const std::optional<TextFrame> frame = line.measure.isFixedPitch ? std::nullopt : textFrames.Of(line.page);
  const double inFrame =
      frame && edge >= frame->left ? frame->left + frame->right - edge : -std::numeric_limits<double>::infinity();
  // Beside other text, only the lines that begin where the block does show its column: those further left may span
  // both.
  const auto limit = columnLimits.find(line.page);
  if (!line.measure.isFixedPitch && limit != columnLimits.end()) {
    const bool isBeside = std::isfinite(limit->second);
    const std::optional<double> column =
        isBeside ? columns.ReachAt(line, edge) : columns.ReachOf(block.node, line, edge);
    if (column && *column < limit->second) room = std::max(room, *column);
    if (inFrame < limit->second) room = std::max(room, inFrame);
  } else if (columnLimits.empty()) {
    room = std::max(room, inFrame);
  }
  return besidePicture ? std::min(room, *besidePicture) : room;
}

/// Whether a break before `line` begins a made-up paragraph of its own.
bool BeginsParagraph(const TextBlock& block, const RunLine& line) {
  return block.isMadeUp && line.opener != nullptr && MayBeginParagraphAt(*block.node, line.opener);
}

/// Where all other lines of its type that the page might have wrapped in its paragraph are broken, the text is set line
/// by line, as a listing, a synopsis or verse is, and its widest line, which wraps, is broken too: nothing but itself
/// tells how far it could reach. `breaks` are in order.
void BreakAfterWidest(TextBlock& block, const RunLine& widest, std::vector<RunLine*>& breaks) {
  RunLine* const after = &block.lines[&widest - block.lines.data() + 1];
  const RunLine* begins = block.lines.data();
  const RunLine* ends = begins + block.lines.size();
  for (const RunLine* line : breaks) {
    if (!BeginsParagraph(block, *line)) continue;
    if (line <= &widest) begins = line;
    if (line > &widest) {
      ends = line;
      break;
    }
  }
  // A line that begins further in than the one before, as a term's text after the term does, is not set line by line.
  constexpr double kSameEdge = 0.5;
  const auto isAlike = [&](const RunLine* line) {
    return line > begins && line < ends && !BeginsParagraph(block, *line) &&
           SameType((line - 1)->measure, widest.measure) && SameType(line->measure, widest.measure) &&
           line->measure.start <= (line - 1)->measure.start + kSameEdge;
  };
  if (std::ranges::any_of(breaks, isAlike)) breaks.insert(std::ranges::upper_bound(breaks, after), after);
}

/// For each page of `block`, where the nearest text beside it begins, to its right: the room of the column that it
/// stands in reaches no further there. No text beside it sets no limit. In a browser's box it has the room of that box
/// alone.
std::map<int32_t, double> ColumnLimitsOf(const TextBlock& block, const Columns& columns,
                                         const std::unordered_set<const Node*>& boxes) {
  for (const Node* above = block.node->parent; above != nullptr; above = above->parent) {
    if (boxes.contains(above)) return {};
  }
  std::map<int32_t, double> limits;
  for (const RunLine& line : block.lines) {
    double& limit = limits.try_emplace(line.page, std::numeric_limits<double>::infinity()).first->second;
    limit = std::min(limit, columns.NearestBeside(line, block.node).value_or(limit));
  }
  return limits;
}

void KeepBreaksOf(TextBlock& block, const Reaches& reaches, const PageReaches& pageReaches, const Columns& columns,
                  const std::map<int32_t, double>& columnLimits, const Pictures& pictures, const PageFrames& frames,
                  const TextFrames& textFrames) {
  const std::map<int32_t, double> leftEdges = LeftEdgesOf(block, frames);
  const std::vector<std::optional<double>> besidePictures = ReachesBesidePictures(block, pictures);
  std::vector<RunLine*> breaks;
  size_t wrapped = 0;
  const RunLine* widest = nullptr;  ///< The widest line, when it wraps.
  for (size_t at = 1; at < block.lines.size(); ++at) {
    const RunLine& line = block.lines[at - 1];
    RunLine& next = block.lines[at];
    if (!MayBreakBetween(line, next, frames)) continue;
    const double room =
        RoomOf(block, line, leftEdges, reaches, columns, columnLimits, besidePictures[at - 1], textFrames);
    // Lines in a fixed pitch are those of a listing, even where a label or a button stands among them.
    const bool isListing = line.measure.isFixedPitch && next.measure.isFixedPitch;
    const bool isBroken = isListing ? IsListingLineBroken(block, line, room, pageReaches)
                                    : IsSetApart(line.measure, next.measure) || WouldFit(line, next, room);
    if (isBroken) {
      breaks.push_back(&next);
      continue;
    }
    ++wrapped;
    if (room <= line.measure.end) widest = &line;
  }
  if (wrapped == 1 && widest != nullptr) BreakAfterWidest(block, *widest, breaks);
  for (RunLine* line : breaks) line->isBroken = true;
  // From the end, so that a line feed moves no text that a line before it still points into. A line that begins a
  // made-up paragraph of its own needs none.
  for (auto line = breaks.rbegin(); line != breaks.rend(); ++line) {
    if (!BeginsParagraph(block, **line)) BreakBefore(**line);
  }
}

}  // namespace

void KeepLineBreaks(std::deque<TextBlock>& blocks, const std::unordered_set<const Node*>& browserBoxes,
                    const std::vector<const Node*>& figures, const DrawnBoxes& drawn) {
  const PageFrames frames(blocks);
  const Reaches reaches(blocks, browserBoxes, frames);
  const PageReaches pageReaches(blocks, frames);
  const Columns columns(blocks, frames);
  const Pictures pictures(figures, frames);
  // Text beside other text, in columns or in the cells of a table, tells that the page is set in columns.
  std::vector<std::map<int32_t, double>> limits;
  std::set<int32_t> pagesInColumns;
  for (const TextBlock& block : blocks) {
    limits.push_back(ColumnLimitsOf(block, columns, browserBoxes));
    for (const RunLine& line : block.lines) {
      if (columns.HasTextBeside(line)) pagesInColumns.insert(line.page);
    }
  }
  const TextFrames textFrames(blocks, frames, drawn, pagesInColumns);
  for (size_t block = 0; block < blocks.size(); ++block) {
    KeepBreaksOf(blocks[block], reaches, pageReaches, columns, limits[block], pictures, frames, textFrames);
  }
}

}  // namespace host::trelli
