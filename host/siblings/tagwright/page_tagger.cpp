/*
 * Turns a page's content into marked content and hands the sink the structure elements that belong
 * to it. Tag leads a page through reading, analysis, division into parts, marking and writing;
 * TagSequences goes through the parts and lets ElementFor, AddBlock and AddGroup make elements as
 * they are needed. PagesReadAhead holds the readings of nearby pages that the analysis asks for,
 * so that they can be used again when their turn comes. The last block and list are remembered
 * from one call of Tag to the next, so a paragraph or list can only run on from the page tagged
 * just before.
 */
#include "host/siblings/tagwright/page_tagger.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "host/pdf/content/characters.h"
#include "host/pdf/content/handed_digests.h"
#include "host/pdf/content/interpreter.h"
#include "host/pdf/document.h"
#include "host/runtime/atoms.h"
#include "host/runtime/encodings.h"
#include "host/siblings/tagwright/content_marker.h"
#include "host/siblings/tagwright/fragments.h"
#include "host/siblings/tagwright/page_analysis.h"
#include "host/siblings/tagwright/parts.h"

namespace host::tagwright {

namespace {

// A null subtype means that the artifact is written with its Type alone.
struct ArtifactName {
  ArtifactKind kind;
  const char* type;
  const char* subtype;
};

// ISO 32000-2, 14.8.2.2.2.
constexpr ArtifactName kArtifactNames[] = {
    {ArtifactKind::kLayout, "Layout", nullptr},           {ArtifactKind::kPage, "Page", nullptr},
    {ArtifactKind::kHeader, "Pagination", "Header"},      {ArtifactKind::kFooter, "Pagination", "Footer"},
    {ArtifactKind::kPageNumber, "Pagination", "PageNum"}, {ArtifactKind::kLineNumber, "Pagination", "LineNum"},
};

/// What the content written anew from `reading` draws, digested from `withShown` without interpreting it whole;
/// nothing where that cannot be told so.
std::optional<HandedDigest> DigestOfMarked(const Page& page, const ProgramReading& reading,
                                           std::string_view withShown) {
  std::optional<PageContent> drawn = InterpretRewritten(page, reading.program.Resources(), withShown, *reading.shown);
  if (!drawn) return std::nullopt;
  SequenceDigest digest = ReadSequences(*drawn, nullptr);
  // Its reader lays out such text from all that the page draws.
  if (digest.hasLooseText) return std::nullopt;
  // The bounds are taken first, because the next call moves the drawings out of `drawn`.
  const Rect bounds = ContentBoundsOf(page, *drawn);
  AddDrawings(digest, std::move(drawn->drawings));
  return HandedDigest{.digest = std::move(digest), .bounds = bounds};
}

}  // namespace

void PageTagger::Tag(const Page& page, Purpose purpose) {
  // Take moves the reading out of the store, so this page's reading belongs to this call and stays
  // valid whatever KeepNear drops.
  const std::unique_ptr<ProgramReading> reading = ahead_.Take(page.Number());
  PageContent& content = reading->page.content;
  const PageAnalysis analysis = AnalyzeInDocument(
      page, reading->page, [&](const Page& other) -> PageReading& { return ahead_.Ahead(other.Number()).page; });
  // Only after the analysis, which works on references to readings that this may drop.
  ahead_.KeepNear(page.Number());
  const Layout& layout = analysis.layout;
  Division division = DivideIntoParts(page, content, layout.blocks, analysis.furniture);
  if (purpose == Purpose::kLaidOutAnew) DarkenPaleText(content, layout.blocks, division.assignment);
  // From here the order matters: MarkParts makes the sequences, TagSequences gives their
  // containers tags and properties, and Finish below writes the content out with them.
  MarkedContent marked = MarkParts(reading->program, content, division.assignment);
  TagSequences(division, layout.groups, marked);
  // The elements of this page's groups are still at hand here; the next page clears them. A page
  // that does not end in a list resets the memory, so that a later list cannot join an older one.
  lastList_ = layout.listTail ? TopElementOf(layout.groups, layout.blocks.back().group) : Object();
  // The new content is digested from the glyphs kept of the reading, unless an added space character leaves the text
  // state otherwise: what follows it would move.
  const bool digests = reading->shown && marked.blanksKeepState;
  std::string withShown;
  const Object contents = document_.NewStream(marked.Finish(digests ? &withShown : nullptr));
  sink_.SetContents(contents, reading->program.Resources());
  if (digests) {
    if (std::optional<HandedDigest> handed = DigestOfMarked(page, *reading, withShown)) {
      // Ties the digest to the very stream it was made from.
      handed->contents = contents;
      sink_.KeepDigest(std::move(*handed));
    }
  }
}

void PageTagger::TagSequences(const Division& division, const std::vector<Group>& groups, MarkedContent& marked) {
  groups_ = &groups;
  groupElements_.clear();
  // One part may own several sequences. The pointers lead into marked.sequences, which must not
  // grow or move while they are in use.
  std::vector<std::vector<ContentElement*>> containers(division.parts.size());
  for (MarkedContent::Sequence& sequence : marked.sequences) containers[sequence.part].push_back(&sequence.container);
  const Part* previous = nullptr;
  for (size_t index = 0; index < containers.size(); ++index) {
    const Part& part = division.parts[index];
    // Artifacts get no structure element. `previous` is left as it was, so a block whose parts lie
    // on both sides of an artifact stays one element.
    if (part.artifact) {
      for (ContentElement* container : containers[index]) {
        container->tag = Atom("Artifact");
        container->properties = ArtifactProperties(*part.artifact);
      }
      continue;
    }
    // A part that draws nothing is passed over, unless its block has a form field: an empty field
    // still needs its place in the structure.
    if (containers[index].empty() && part.block->widget.IsNull()) continue;
    const Object element = ElementFor(part, previous);
    if (!part.block->widget.IsNull()) AddField(element, part.block->widget);
    for (ContentElement* container : containers[index]) {
      // The mark in the content carries the same type as the element it belongs to.
      container->tag = element.Get("S").AsAtom();
      sink_.AddContent(element, *container);
    }
    previous = &part;
  }
  // Makes the groups that no part asked for, such as those after the last one used. Without groups
  // the index is -1, and nothing is made.
  GroupElement(static_cast<int32_t>(groups.size()) - 1);
  // The pointer leads to the caller's layout, so it is not kept beyond this call.
  groups_ = nullptr;
}

std::unique_ptr<ProgramReading> PagesReadAhead::Take(int32_t number) {
  const auto ahead = readings_.find(number);
  if (ahead == readings_.end()) return Read(number);
  std::unique_ptr<ProgramReading> reading = std::move(ahead->second);
  readings_.erase(ahead);
  return reading;
}

ProgramReading& PagesReadAhead::Ahead(int32_t number) {
  // The map holds pointers, so the reference stays good while other pages are added. It ends when
  // Take's caller lets the reading go or KeepNear drops it.
  auto found = readings_.find(number);
  if (found == readings_.end()) found = readings_.emplace(number, Read(number)).first;
  return *found->second;
}

void PagesReadAhead::KeepNear(int32_t number) {
  // Beyond the reach of a page's running heads, and of those of the pages around it.
  constexpr int32_t kFarthestKept = 4;
  // For page 10 the readings of pages 6 to 14 stay.
  std::erase_if(readings_, [&](const auto& kept) { return std::abs(kept.first - number) > kFarthestKept; });
}

std::unique_ptr<ProgramReading> PagesReadAhead::Read(int32_t number) {
  const Page& page = document_.PageAt(number);
  auto reading = std::make_unique<ProgramReading>(ContentProgram(page), PageReading{});
  // The program is read where it will stay, inside the reading. `shown` is filled only on request,
  // and Tag makes a digest only when it is there.
  reading->page.content = InterpretProgram(page, reading->program, keepsShown_ ? &reading->shown.emplace() : nullptr);
  // It may be kept for a while: it lets go of the room that was set aside for a full page.
  reading->page.content.glyphs.shrink_to_fit();
  reading->page.content.text.shrink_to_fit();
  return reading;
}

Object PageTagger::ArtifactProperties(ArtifactKind kind) {
  // The result is used without a test, so each kind that can reach this needs its row in the
  // table.
  const ArtifactName& name = *std::ranges::find(kArtifactNames, kind, &ArtifactName::kind);
  const Object properties = document_.NewDict(2);
  properties.Put("Type", Object::Name(name.type));
  if (name.subtype != nullptr) properties.Put("Subtype", Object::Name(name.subtype));
  return properties;
}

Object PageTagger::ElementFor(const Part& part, const Part* previous) {
  const bool startsBlock = previous == nullptr || previous->block != part.block;
  if (startsBlock) {
    const bool runsOn = part.block->runsOn && previous != nullptr;
    // A new element is made unless the block runs on from an earlier one on this page or, as the
    // first on the page, continues the last block of the page before. In both of those cases
    // blockElement_ stays, and the text joins that element.
    if (!runsOn && (previous != nullptr || !Continues(lastBlock_, *part.block))) blockElement_ = AddBlock(*part.block);
    // Also noted for a block that runs on, so that the next page is compared with the text that
    // really came last.
    lastBlock_ = {.size = part.block->size, .endsMidSentence = part.block->endsMidSentence, .group = part.block->group};
  }
  // Neighbouring parts with the same annotation share one Link. A new block needs its own even for
  // the same annotation, because the Link hangs below the block's element.
  if (!part.link.IsNull() && (startsBlock || previous->link != part.link)) {
    linkElement_ = sink_.AddElement(blockElement_, "Link");
    sink_.AddAnnotation(linkElement_, part.link);
  }
  const Object element = part.link.IsNull() ? blockElement_ : linkElement_;
  const char16_t shown = part.block->shows;
  // Ordinary text goes straight into the block or link; a Span is made only to carry an attribute.
  if (!part.isSoftHyphen && part.baselineShift == 0 && shown == 0) return element;

  const Object span = sink_.AddElement(element, "Span");
  if (shown != 0) return DrawnLabel(span, *part.block);
  if (part.baselineShift != 0) sink_.SetAttribute(span, "BaselineShift", "Layout", Object::Integer(part.baselineShift));
  if (part.isSoftHyphen) {
    // The two bytes in front are the byte order mark by which a PDF text string is known as
    // big-endian UTF-16.
    sink_.SetAttribute(span, "ActualText", nullptr, document_.NewString("\xFE\xFF" + ToBigEndian({&kSoftHyphen, 1})));
  }
  return span;
}

Object PageTagger::DrawnLabel(Object span, const Block& label) {
  // With the blank that sets it off from the item's text, as a label in type has it.
  const char16_t text[] = {label.shows, u' '};
  sink_.SetAttribute(span, "ActualText", nullptr, document_.NewString("\xFE\xFF" + ToBigEndian({text, 2})));
  // The Span carries the text to be read and the Figure inside it the drawing, so the Figure is
  // returned to take the content.
  const Object figure = sink_.AddElement(span, "Figure");
  sink_.SetAttribute(figure, "Placement", "Layout", Object::Name("Inline"));
  sink_.SetAttribute(figure, "BBox", "Layout", document_.NewRect(label.box));
  return figure;
}

Object PageTagger::AddBlock(const Block& block) {
  // A bare block adds no level of its own: its content goes directly into its group's element.
  if (block.bare) return GroupElement(block.group);
  const Object element = sink_.AddElement(GroupElement(block.group), block.isFigure ? "Figure" : "P");
  const auto set = [&](const char* key, Object value) { sink_.SetAttribute(element, key, "Layout", value); };
  const auto setLength = [&](const char* key, double points) {
    // Lengths below one point, negative ones among them, are left out; others are rounded to a
    // tenth, so 12.34 is written as 12.3.
    if (points >= 1) set(key, Object::Real(std::round(points * 10) / 10));
  };
  if (block.isFigure) {
    set("Placement", Object::Name("Block"));
    set("BBox", document_.NewRect(block.box));
  }
  setLength("SpaceBefore", block.spaceBefore);
  // A block after the text of an item, as a block of code is, stands in as far as that text.
  if (block.group >= 0 && std::string_view((*groups_)[block.group].type) == "LBody") {
    setLength("StartIndent", (*groups_)[block.group].startIndent);
  }
  setLength("TextIndent", block.textIndent);
  if (block.centred) set("TextAlign", Object::Name("Center"));
  return element;
}

void PageTagger::AddField(Object parent, Object widget) {
  const Object form = sink_.AddElement(parent, "Form");
  sink_.AddAnnotation(form, widget);
}

Object PageTagger::GroupElement(int32_t index) {
  // A negative index stands for no group and gives a null object as the parent. Otherwise the
  // groups are made in order up to the one asked for, so asking for 3 when 0 and 1 exist makes 2
  // first. A parent must come before its children in the list, because AddGroup asks for it before
  // its own group has a place.
  if (index < 0) return {};
  while (std::ssize(groupElements_) <= index) groupElements_.push_back(AddGroup((*groups_)[groupElements_.size()]));
  return groupElements_[index];
}

Object PageTagger::TopElementOf(const std::vector<Group>& groups, int32_t group) const {
  while (groups[group].parent != kNoGroup) group = groups[group].parent;
  // Relies on TagSequences having made every group. From a nested list this climbs to the
  // outermost group, the one that a next page can go on with.
  return groupElements_[group];
}

Object PageTagger::AddGroup(const Group& group) {
  // The list of the page before takes this group's place in groupElements_, so the items that
  // follow are added to it. A nested group never does this, as only an outermost list is
  // remembered.
  if (group.continuesList && group.parent == kNoGroup && !lastList_.IsNull()) return lastList_;
  const Object element = sink_.AddElement(GroupElement(group.parent), group.type);
  if (group.box) sink_.SetAttribute(element, "BBox", "Layout", document_.NewRect(*group.box));
  // A cell that spans a single row or column needs no attribute, since one is the default.
  if (group.rowSpan > 1) sink_.SetAttribute(element, "RowSpan", "Table", Object::Integer(group.rowSpan));
  if (group.colSpan > 1) sink_.SetAttribute(element, "ColSpan", "Table", Object::Integer(group.colSpan));
  if (group.scope != nullptr) sink_.SetAttribute(element, "Scope", "Table", Object::Name(group.scope));
  if (group.borderThickness > 0) {
    sink_.SetAttribute(element, "BorderStyle", "Layout", Object::Name("Solid"));
    sink_.SetAttribute(element, "BorderThickness", "Layout",
                       Object::Real(std::round(group.borderThickness * 100) / 100));
  }
  if (group.listNumbering != nullptr) {
    sink_.SetAttribute(element, "ListNumbering", "List", Object::Name(group.listNumbering));
  }
  // Both are written as soon as one is set, and negative values stay: an item whose first line
  // hangs out by 18 may have a StartIndent of 18 and a TextIndent of -18.
  if (group.startIndent != 0 || group.textIndent != 0) {
    sink_.SetAttribute(element, "StartIndent", "Layout", Object::Real(std::round(group.startIndent * 10) / 10));
    sink_.SetAttribute(element, "TextIndent", "Layout", Object::Real(std::round(group.textIndent * 10) / 10));
  }
  return element;
}

}  // namespace host::tagwright
