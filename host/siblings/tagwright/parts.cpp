/*
 * Divides the blocks of a page into parts and records which part each glyph and drawing belongs
 * to. DivideIntoParts gathers the link areas, walks the blocks in order, and then gives artifact
 * parts to the marks that are left over. The functions share one Division: parts are named by
 * their position in its list, so the list only grows, and the assignment's vectors are sized
 * before anything writes to them.
 */
#include "host/siblings/tagwright/parts.h"

#include <algorithm>
#include <map>

#include "host/pdf/content/characters.h"
#include "host/pdf/content/text_flow.h"

namespace host::tagwright {
namespace {

// Each text run is compared with all the areas of the page, so their number is bounded.
constexpr size_t kMostLinkAreas = 4000;
// Four corners, with an x and a y for each.
constexpr int32_t kQuadLength = 8;

struct LinkArea {
  Rect box;
  Object annotation;
};

// Areas keep the order of the page's annotations, which decides between links that overlap.
// Annotations without a rectangle or of another subtype are passed over.
std::vector<LinkArea> LinkAreasOf(const Page& page) {
  std::vector<LinkArea> areas;
  for (const Object annotation : page.Annotations()) {
    const std::optional<Rect> box = annotation.Get("Rect").AsRect();
    if (!box || !annotation.Get("Subtype").IsName("Link")) continue;
    const Object quads = annotation.Get("QuadPoints");
    // With fewer than eight numbers there is no whole quadrilateral, so the annotation's rectangle
    // serves. Otherwise, numbers left over after the last whole one are ignored: 20 numbers give
    // two areas.
    if (quads.Size() < kQuadLength) areas.push_back({*box, annotation});
    for (int32_t first = 0; first + kQuadLength <= quads.Size() && areas.size() < kMostLinkAreas;
         first += kQuadLength) {
      const auto corner = [&](int32_t offset) {
        return Point{quads.At(first + offset).AsNumber(), quads.At(first + offset + 1).AsNumber()};
      };
      // Two corners span one box and the other two another; their union bounds all four, in
      // whatever order they were written.
      areas.push_back({Union(Spanning(corner(0), corner(2)), Spanning(corner(4), corner(6))), annotation});
    }
    if (areas.size() >= kMostLinkAreas) break;
  }
  return areas;
}

// The first area that holds the centre of `box` wins; a null object means that there is no link.
Object LinkOver(const std::vector<LinkArea>& areas, const Rect& box) {
  const auto found = std::ranges::find_if(areas, [&](const LinkArea& area) { return ContainsCentre(area.box, box); });
  return found == areas.end() ? Object() : found->annotation;
}

// The result has an entry for every glyph, null where no link lies over it, so callers can index
// it even on a page without links.
std::vector<Object> LinkOfEachGlyph(const PageContent& content, const std::vector<LinkArea>& areas) {
  std::vector<Object> links(content.glyphs.size());
  if (areas.empty()) return links;
  std::vector<LinkArea> near;
  for (const TextRun& run : content.runs) {
    std::optional<Rect> box;
    for (uint32_t glyph = run.firstGlyph; glyph < run.endGlyph; ++glyph)
      Extend(box, content.BoxOf(content.glyphs[glyph]));
    near.clear();
    // Only areas that overlap the run can matter to its glyphs. Copying keeps their order, so the
    // first match stays the same as among all areas.
    std::ranges::copy_if(areas, std::back_inserter(near),
                         [&](const LinkArea& area) { return Intersection(area.box, *box).HasArea(); });
    for (uint32_t glyph = run.firstGlyph; glyph < run.endGlyph; ++glyph)
      links[glyph] = LinkOver(near, content.BoxOf(content.glyphs[glyph]));
  }
  return links;
}

// Marks glyphs after which the reading text needs a blank that was not drawn. The text so far,
// blanks added included, is built up because NeedsBlank judges by it; the paragraph's last glyph
// is never marked.
void FindMissingBlanks(const PageContent& content, const Block& paragraph, std::vector<bool>& blankAfter) {
  std::u16string text;
  for (size_t index = 0; index + 1 < paragraph.glyphs.size(); ++index) {
    const Glyph& glyph = content.glyphs[paragraph.glyphs[index]];
    const Glyph& next = content.glyphs[paragraph.glyphs[index + 1]];
    text += content.TextOf(glyph);
    const Gap gap = next.absorbed ? Gap::kNone : GapBetween(content.PlaceOf(glyph), content.PlaceOf(next));
    if (!NeedsBlank(text, content.TextOf(next), gap)) continue;
    // A line that runs to the left does not end at its last glyph.
    if (gap == Gap::kLine && (IsRightToLeft(text.back()) || IsRightToLeft(content.TextOf(next)[0]))) continue;
    blankAfter[paragraph.glyphs[index]] = true;
    text += u' ';
  }
}

/// Whether the glyph stands lines above the one that was drawn before it.
bool BeginsColumn(const PageContent& content, uint32_t index) {
  // In ems: at a size of 10, the glyph has to stand more than 30 above the one before it.
  constexpr double kLeastRise = 3;
  const Glyph& glyph = content.glyphs[index];
  return glyph.baseline - content.glyphs[index - 1].baseline > kLeastRise * content.RunOf(glyph).style.size;
}

// Splits a paragraph into runs of glyphs that have consecutive indices and equal properties.
// Glyphs 5, 6, 9 give at least two parts, as 9 is not the expected 7.
void DivideParagraph(const PageContent& content, const Block& paragraph, const std::vector<Object>& links,
                     Division& division) {
  std::vector<Part>& parts = division.parts;
  // No glyph has this index, so the first one opens a part before parts.back() or the glyph before
  // it is looked at.
  uint32_t expected = UINT32_MAX;
  for (const uint32_t glyph : paragraph.glyphs) {
    const Glyph& drawn = content.glyphs[glyph];
    const bool isSoftHyphen = content.TextOf(drawn) == std::u16string_view(&kSoftHyphen, 1);
    const Part part{&paragraph, links[glyph], isSoftHyphen, content.RunOf(drawn).style.baselineShift};
    // The order of the tests matters: BeginsColumn reads the glyph at index - 1, which exists once
    // `glyph` equals `expected`. A soft hyphen stands alone in its part, since the glyph after it
    // differs in isSoftHyphen.
    if (glyph != expected || part != parts.back() || isSoftHyphen || BeginsColumn(content, glyph))
      parts.push_back(part);
    division.assignment.partOfGlyph[glyph] = static_cast<int32_t>(parts.size() - 1);
    expected = glyph + 1;
  }
  FindMissingBlanks(content, paragraph, division.assignment.blankAfterGlyph);
}

/// The text before a form field that stands within its paragraph ends in a blank, as the gap between them on the page
/// is one.
void SetOffFields(const PageContent& content, const std::vector<Block>& blocks, std::vector<bool>& blankAfter) {
  for (size_t index = 1; index < blocks.size(); ++index) {
    const Block& before = blocks[index - 1];
    if (blocks[index].widget.IsNull() || before.glyphs.empty() || before.isFigure) continue;
    const uint32_t last = before.glyphs.back();
    if (!content.IsBlank(content.glyphs[last])) blankAfter[last] = true;
  }
}

/// The part of each kind of artifact, made when it is first needed.
class ArtifactParts {
 public:
  explicit ArtifactParts(Division& division) : division_(division) {}

  // The position is taken before the part is appended, so it is the one that the new part gets;
  // for a kind already met it is discarded.
  int32_t Of(ArtifactKind kind) {
    auto [found, isNew] = parts_.try_emplace(kind, static_cast<int32_t>(division_.parts.size()));
    if (isNew) division_.parts.push_back({.artifact = kind});
    return found->second;
  }

 private:
  Division& division_;
  std::map<ArtifactKind, int32_t> parts_;
};

/// A blank that no part holds goes with the glyph before it, or else after it, in its operation.
void JoinBlanks(const PageContent& content, std::vector<int32_t>& partOfGlyph) {
  const auto join = [&](size_t blank, size_t other) {
    const Glyph& glyph = content.glyphs[blank];
    if (partOfGlyph[blank] == kNoPart && partOfGlyph[other] != kNoPart && content.IsBlank(glyph) &&
        content.glyphs[other].operation == glyph.operation)
      partOfGlyph[blank] = partOfGlyph[other];
  };
  // Going forward carries a part along a row of blanks; going backward then reaches the blanks
  // that come before the first glyph with a part.
  for (size_t index = 1; index < partOfGlyph.size(); ++index) join(index, index - 1);
  for (size_t index = partOfGlyph.size(); index-- > 1;) join(index - 1, index);
}

// Runs after the blocks are divided, as it fills in what they left. Furniture is assigned first
// and replaces any part that its glyphs had.
void AddArtifacts(const Rect& visible, const PageContent& content, const std::vector<Furniture>& furniture,
                  Division& division) {
  Assignment& assignment = division.assignment;
  ArtifactParts artifacts(division);
  for (const Furniture& group : furniture) {
    for (const uint32_t glyph : group.glyphs) assignment.partOfGlyph[glyph] = artifacts.Of(group.kind);
  }
  // This has to come before the loops below, which would turn the unassigned blanks into artifacts
  // of their own.
  JoinBlanks(content, assignment.partOfGlyph);
  const auto kindAt = [&](const Rect& box) {
    return ContainsCentre(visible, box) ? ArtifactKind::kLayout : ArtifactKind::kPage;
  };
  for (size_t index = 0; index < content.glyphs.size(); ++index) {
    const Glyph& glyph = content.glyphs[index];
    // Glyphs that are already marked as artifacts keep kNoPart.
    if (assignment.partOfGlyph[index] == kNoPart && !content.RunOf(glyph).marking.artifact)
      assignment.partOfGlyph[index] = artifacts.Of(kindAt(content.BoxOf(glyph)));
  }
  for (size_t index = 0; index < content.drawings.size(); ++index) {
    const Drawing& drawing = content.drawings[index];
    if (assignment.partOfDrawing[index] == kNoPart && !drawing.marking.artifact)
      assignment.partOfDrawing[index] = artifacts.Of(kindAt(drawing.box));
  }
  // This makes the layout part even if no glyph or drawing needed it, so the index is always
  // valid.
  assignment.unrecordedMarks = artifacts.Of(ArtifactKind::kLayout);
}

}  // namespace

// The parts point into `blocks`, which therefore has to outlive the division and stay unchanged in
// place.
Division DivideIntoParts(const Page& page, const PageContent& content, const std::vector<Block>& blocks,
                         const std::vector<Furniture>& furniture) {
  Division division;
  Assignment& assignment = division.assignment;
  assignment.partOfGlyph.assign(content.glyphs.size(), kNoPart);
  assignment.partOfDrawing.assign(content.drawings.size(), kNoPart);
  assignment.blankAfterGlyph.assign(content.glyphs.size(), false);
  assignment.blackGlyph.assign(content.glyphs.size(), false);

  const std::vector<LinkArea> areas = LinkAreasOf(page);
  const std::vector<Object> links = LinkOfEachGlyph(content, areas);
  for (const Block& block : blocks) {
    if (!block.widget.IsNull()) {
      // A form field gets a part without glyphs or drawings, which holds its place in the reading
      // order.
      division.parts.push_back({&block});
      continue;
    }
    if (!block.isFigure) {
      DivideParagraph(content, block, links, division);
      continue;
    }
    const auto part = static_cast<int32_t>(division.parts.size());
    division.parts.push_back({&block, LinkOver(areas, block.box)});
    for (const uint32_t glyph : block.glyphs) assignment.partOfGlyph[glyph] = part;
    for (const uint32_t drawing : block.drawings) assignment.partOfDrawing[drawing] = part;
  }
  SetOffFields(content, blocks, assignment.blankAfterGlyph);
  AddArtifacts(page.CropBox(), content, furniture, division);
  return division;
}

// Expects an assignment from DivideIntoParts, which sizes blackGlyph. Figures keep their colours.
void DarkenPaleText(const PageContent& content, const std::vector<Block>& blocks, Assignment& assignment) {
  for (const Block& block : blocks) {
    if (block.isFigure) continue;
    for (const uint32_t glyph : block.glyphs)
      assignment.blackGlyph[glyph] = IsPale(content.RunOf(content.glyphs[glyph]).style.color);
  }
}

}  // namespace host::tagwright
