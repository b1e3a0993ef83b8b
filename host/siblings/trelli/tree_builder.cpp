#include "host/siblings/trelli/tree_builder.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "host/pdf/content/characters.h"
#include "host/runtime/atoms.h"
#include "host/runtime/errors.h"
#include "host/siblings/trelli/block_lines.h"
#include "host/siblings/trelli/content_nodes.h"
#include "host/siblings/trelli/line_breaks.h"
#include "host/siblings/trelli/paragraph_gaps.h"
#include "host/siblings/trelli/structure_doc.h"
#include "host/siblings/trelli/text_frames.h"

namespace host::trelli {
namespace {

constexpr int kMostDepth = 200;

/// What an element hands down to its kids.
struct Inherited {
  int32_t page = -1;
  int depth = 0;
  bool dissolved = false;  ///< The element has no node, and its kids go to that of its parent.
};

/// The end of the text so far, within one block.
struct TextEnd {
  Node* leaf = nullptr;
  GlyphPlace place;
  int32_t page = -1;
  bool isAddedHyphen = false;
};

/// A hyphen in a sequence of its own, right behind a letter, is what a word processor adds where it breaks a word.
bool IsAddedHyphen(const std::vector<Node*>& leaves, const TextEnd& before, Gap gap) {
  return leaves.size() == 1 && leaves[0]->text == u"-" && gap == Gap::kNone && before.leaf != nullptr &&
         !before.leaf->text.empty() && IsLetter(before.leaf->text.back());
}

bool StartsBlock(const Node& element) {
  const Node& parent = *element.parent;
  if (element.role.kind == RoleKind::kBlock) return !FollowsLabel(parent.role, element.index);
  return element.role.kind == RoleKind::kFigure && element.index > 0 &&
         parent.kids[element.index - 1]->role.kind == RoleKind::kBlock;
}

/// Whether the text right inside an element of this role is on lines of its own.
bool HoldsLines(const Role& role) {
  return (role.kind == RoleKind::kBlock && !role.onlyGroups) || role.kind == RoleKind::kListBody;
}

bool HasOwnSizeUnit(const Node& node) {
  return node.role.kind == RoleKind::kFigure || node.role.standardType == Atom("Table");
}

void ScaleSizesFrom(Node& element, double unit) {
  if (const Attributes* stated = element.object.IsNull() ? nullptr : StructureDoc::AttributesOf(element)) {
    Attributes scaled = *stated;
    ScaleSizes(scaled, unit);
    element.attributes = std::make_shared<Attributes>(std::move(scaled));
  }
  for (Node* kid : element.kids) {
    if (!HasOwnSizeUnit(*kid)) ScaleSizesFrom(*kid, unit);
  }
}

void ConvertSizes(Node& element) {
  const Attributes* attributes = HasOwnSizeUnit(element) ? StructureDoc::AttributesOf(element) : nullptr;
  const double unit = attributes == nullptr ? 1 : SizeUnitOf(*attributes, element.box.value_or(Rect{}));
  if (unit != 1) ScaleSizesFrom(element, unit);
}

bool IsIndentable(const Node& node) {
  return node.category == TrelliCategory::kElement && !node.object.IsNull() && node.box && node.page >= 0 &&
         (node.role.kind == RoleKind::kBlock || node.role.kind == RoleKind::kListBody);
}

/// The indents and the alignment that an element's own attribute objects state, the last one first, as `Find` does.
/// It reads no other attribute, so that an element with too many of them fails only where they are asked for.
struct StatedIndents {
  std::optional<double> start;
  bool any = false;        ///< Of the start, end and text indent.
  bool showsPlace = true;  ///< Its lines begin at its start indent: it is not centred or set to the end.
};

StatedIndents StatedIndentsOf(const Node& node) {
  StatedIndents stated;
  const std::vector<Object> objects = node.object.Get("A").Elements();
  std::optional<Object> start;
  std::optional<Object> align;
  for (auto object = objects.rbegin(); object != objects.rend(); ++object) {
    for (const char* key : {"StartIndent", "EndIndent", "TextIndent"})
      stated.any = stated.any || object->Get(key).IsNumber();
    if (const Object value = object->Get("StartIndent"); !start && !value.IsNull()) start = value;
    if (const Object value = object->Get("TextAlign"); !align && !value.IsNull()) align = value;
  }
  if (start && start->IsNumber()) stated.start = start->AsNumber();
  stated.showsPlace = !align || align->IsName("Start") || align->IsName("Justify");
  return stated;
}

void CollectIndents(Node& node, std::vector<Node*>& blocks, std::vector<IndentSample>& samples) {
  for (Node* kid : node.kids) {
    if (!IsIndentable(*kid)) continue;
    const StatedIndents stated = StatedIndentsOf(*kid);
    if (stated.any) blocks.push_back(kid);
    if (stated.showsPlace) samples.push_back({kid->page, stated.start.value_or(0), *kid->box});
  }
  for (Node* kid : node.kids) {
    if (!kid->IsContent()) CollectIndents(*kid, blocks, samples);
  }
}

/// All indents of a document are in one unit.
void ConvertIndents(Node& root) {
  std::vector<Node*> blocks;
  std::vector<IndentSample> samples;
  CollectIndents(root, blocks, samples);
  const double unit = IndentUnitOf(samples);
  if (unit == 1) return;
  for (Node* block : blocks) {
    Attributes scaled = *StructureDoc::AttributesOf(*block);
    ScaleIndents(scaled, unit);
    block->attributes = std::make_shared<Attributes>(std::move(scaled));
  }
}

/// Moves each kid from `firstAdded` on up behind the earlier ones of its page. Those are in the order of their pages.
void SortInByPage(Node& parent, size_t firstAdded) {
  const std::vector<Node*> kids = std::exchange(parent.kids, {});
  size_t added = firstAdded;
  for (size_t own = 0; own < firstAdded; ++own) {
    while (added < kids.size() && kids[added]->page < kids[own]->page) parent.Adopt(*kids[added++]);
    parent.Adopt(*kids[own]);
  }
  while (added < kids.size()) parent.Adopt(*kids[added++]);
}

class TreeBuilder {
 public:
  TreeBuilder(StructureDoc& doc, const TextSelection* selection)
      : document_(doc.Source()), selection_(selection), roles_(doc.TreeRoot().Get("RoleMap")) {}

  ContentOfPages Build(Node& root) {
    seen_.insert(root.object.Id());
    AddKids(root, root.object, {});
    for (const auto& [page, digest] : digests_) AddRulesAndBoxes(page, digest.looseDrawings);
    KeepLineBreaks(blocks_, browserBoxes_, figures_, drawn_);
    SplitAtParagraphGaps(blocks_);
    if (selection_ == nullptr && !root.kids.empty()) AddUntaggedText(root);
    root.FitToKids();
    ConvertIndents(root);
    ContentOfPages content(document_.PageCount());
    for (Node* leaf : ContentBelow(root)) content[leaf->page].push_back(leaf);
    return content;
  }

 private:
  int32_t PageOf(Object dict, int32_t otherwise) const {
    const int32_t page = document_.PageNumberOf(dict.Get("Pg"));
    return page >= 0 ? page : otherwise;
  }

  /// Null for a page that is not to be read.
  PageDigest* DigestOf(int32_t page) {
    if (page < 0 || (selection_ != nullptr && page != selection_->page->Number())) return nullptr;
    auto found = digests_.find(page);
    if (found == digests_.end()) found = digests_.emplace(page, DigestPage(document_.PageAt(page), selection_)).first;
    return &found->second;
  }

  void AddKids(Node& parent, Object dict, const Inherited& inherited) {
    const Object kids = dict.Get("K");
    if (kids.IsArray() && !seen_.insert(kids.Id()).second) return;
    const std::vector<Object> elements = kids.Elements();
    if (!GathersRuns(parent, elements, inherited)) {
      for (const Object kid : elements) AddKid(parent, kid, inherited);
      return;
    }
    browserBoxes_.insert(&parent);
    TextBlock* const outer = std::exchange(filling_, nullptr);
    for (const Object kid : elements) {
      Node& holder = HolderOf(kid, parent, inherited);
      filling_ = &holder == madeUpParagraph_ ? madeUpBlock_ : nullptr;
      AddKid(holder, kid, inherited);
    }
    filling_ = outer;
  }

  /// Whether the runs and inline elements among `kids` go into made-up paragraphs: those of an element without
  /// meaning, and those beside such an element, which a browser gives the runs of a paragraph among others.
  bool GathersRuns(const Node& parent, const std::vector<Object>& kids, const Inherited& inherited) {
    // The root groups blocks, whatever stands for the document below it.
    if (!GroupsBlocks(parent.role) && parent.parent != nullptr) return false;
    return inherited.dissolved || std::ranges::any_of(kids, [&](Object kid) {
             return kid.Get("S").IsName() && roles_.RoleOf(kid.Get("S").AsAtom()).kind == RoleKind::kTransparent;
           });
  }

  void AddKid(Node& parent, Object kid, const Inherited& inherited) {
    if (kid.IsInteger()) {
      AddSequence(parent, inherited.page, {.mcid = kid.AsInteger()});
    } else if (kid.Get("S").IsName()) {
      AddElement(parent, kid, inherited);
    } else if (const Object mcid = kid.Get("MCID"); mcid.IsInteger()) {
      const Object stream = kid.Get("Stm");
      const bool ownsSequences = stream.Get("StructParents").IsInteger();
      AddSequence(parent, PageOf(kid, inherited.page), {ownsSequences ? stream.Id() : 0, mcid.AsInteger()});
    } else if (const Object referenced = kid.Get("Obj"); !referenced.IsNull()) {
      AddReference(parent, PageOf(kid, inherited.page), referenced);
    }
  }

  /// A browser tags its plain boxes, which may be blocks or not, as elements without meaning. Their text goes into
  /// made-up paragraphs, a new one wherever a box and a line begin or end together. A figure in a box may stand in a
  /// line of its text; one beside the runs stands between paragraphs.
  Node& HolderOf(Object kid, Node& group, const Inherited& inherited) {
    const RoleKind kind = kid.Get("S").IsName() ? roles_.RoleOf(kid.Get("S").AsAtom()).kind : RoleKind::kInline;
    if (kind == RoleKind::kBlock || kind == RoleKind::kTransparent) return group;
    if (kind == RoleKind::kFigure && !inherited.dissolved) return group;
    const int32_t page = inherited.page;

    const bool isOpen = !group.kids.empty() && group.kids.back() == madeUpParagraph_;
    const Passage* text = kind == RoleKind::kFigure ? nullptr : FirstTextOf(kid, page);
    if (text == nullptr) return isOpen && !atEdgeOfBox_ ? *madeUpParagraph_ : group;
    const bool breaks = std::exchange(atEdgeOfBox_, false) && GapBetween(end_.place, text->first) == Gap::kLine;
    if (!isOpen || breaks) {
      madeUpParagraph_ = &AppendBlock(group, page >= 0 ? page : latestPage_);
      madeUpBlock_ = &blocks_.emplace_back(TextBlock{.node = madeUpParagraph_, .isMadeUp = true});
      end_ = {};
    }
    return *madeUpParagraph_;
  }

  /// The first text below `kid`, if there is any: a run of blanks, or a sequence that shows nothing, goes before it.
  const Passage* FirstTextOf(Object kid, int32_t page) {
    std::unordered_set<uint64_t> met;
    return FirstTextBelow(kid, page, 0, met);
  }

  const Passage* FirstTextBelow(Object kid, int32_t page, int depth, std::unordered_set<uint64_t>& met) {
    if (depth > kMostDepth) return nullptr;
    if (kid.Get("S").IsName()) {
      if (!met.insert(kid.Id()).second) return nullptr;
      page = PageOf(kid, page);
      for (const Object inner : kid.Get("K").Elements()) {
        if (const Passage* text = FirstTextBelow(inner, page, depth + 1, met)) return text;
      }
      return nullptr;
    }
    const Object mcid = kid.IsInteger() ? kid : kid.Get("MCID");
    const PageDigest* digest = mcid.IsInteger() ? DigestOf(kid.IsInteger() ? page : PageOf(kid, page)) : nullptr;
    if (digest == nullptr) return nullptr;
    const auto found = digest->sequences.find({.mcid = mcid.AsInteger()});
    if (found == digest->sequences.end()) return nullptr;
    const std::vector<TextPiece>& pieces = found->second.passage.pieces;
    const bool shows = std::ranges::any_of(
        pieces, [](const TextPiece& piece) { return piece.text.find_first_not_of(u' ') != std::u16string::npos; });
    return shows ? &found->second.passage : nullptr;
  }

  /// Such an element has no meaning of its own (ISO 32000-1, 14.8.4.2), and would only stand between others. One
  /// that holds text or inline elements, and no blocks, is a paragraph, whatever boxes its runs come in. One that
  /// wraps a single element is no box, such as the one around a run or a link.
  void Dissolve(Node& parent, Object dict, const Inherited& inherited) {
    const std::vector<Object> kids = dict.Get("K").Elements();
    const bool isBox = kids.size() > 1 && std::ranges::any_of(kids, [](Object kid) { return kid.Get("S").IsName(); });
    const bool isParagraph = isBox && HoldsOnlyRuns(kids);
    const bool isEdge = isBox && !insideParagraph_;
    atEdgeOfBox_ = atEdgeOfBox_ || isEdge;
    const bool wasInsideParagraph = std::exchange(insideParagraph_, insideParagraph_ || isParagraph);
    AddKids(parent, dict, inherited);
    insideParagraph_ = wasInsideParagraph;
    atEdgeOfBox_ = atEdgeOfBox_ || isEdge;
  }

  /// Whether the kids are text, inline elements and elements without meaning, with some text or inline element.
  bool HoldsOnlyRuns(const std::vector<Object>& kids) {
    bool hasInline = false;
    for (const Object kid : kids) {
      // Marked content is inline; a reference to an object, such as a link's annotation, is nothing.
      const RoleKind kind = kid.Get("S").IsName()                            ? roles_.RoleOf(kid.Get("S").AsAtom()).kind
                            : kid.IsInteger() || kid.Get("MCID").IsInteger() ? RoleKind::kInline
                                                                             : RoleKind::kTransparent;
      if (kind != RoleKind::kInline && kind != RoleKind::kTransparent) return false;
      hasInline = hasInline || kind == RoleKind::kInline;
    }
    return hasInline;
  }

  /// The element's /ActualText as running text. An empty one replaces nothing: some writers put one on elements that
  /// hold the whole of a document.
  static std::u16string ReplacementOf(Object dict) {
    const Object stated = dict.Get("ActualText");
    std::u16string text;
    if (stated.IsString()) {
      for (const char16_t unit : stated.AsText()) AppendPlain(text, unit);
    }
    return text;
  }

  void AddElement(Node& parent, Object dict, Inherited inherited) {
    if (!seen_.insert(dict.Id()).second) return;
    if (++inherited.depth > kMostDepth) Fail("the document's structure is nested too deeply");
    inherited.page = PageOf(dict, inherited.page);
    const KSAtom type = dict.Get("S").AsAtom();
    const Role role = roles_.RoleOf(type);
    const std::u16string actualText = ReplacementOf(dict);
    inherited.dissolved = role.kind == RoleKind::kTransparent && actualText.empty();
    if (inherited.dissolved) return Dissolve(parent, dict, inherited);

    Node& element = parent.AddKid(TrelliCategory::kElement, type);
    element.role = role;
    element.object = dict;
    element.page = inherited.page >= 0 ? inherited.page : latestPage_;
    if (StartsBlock(element) && !element.role.onlyGroups) end_ = {};

    TextBlock* const outer = filling_;
    // An inline element right inside one that groups blocks stands as a block of its own, as a browser's listing
    // does, in the column of that browser's box.
    const bool standsAlone = filling_ == nullptr && role.kind == RoleKind::kInline && GroupsBlocks(parent.role);
    if (standsAlone) browserBoxes_.insert(&parent);
    if (HoldsLines(role) || standsAlone) filling_ = &blocks_.emplace_back(TextBlock{.node = &element});
    if (!actualText.empty() && !replacement_) {
      AddReplacedKids(element, actualText, inherited);
    } else {
      AddKids(element, dict, inherited);
    }
    if (std::exchange(filling_, outer) != outer && outer != nullptr) outer->blockDue = true;
    if (role.kind == RoleKind::kFigure && element.kids.empty()) ClaimDrawings(element);
    if (role.kind == RoleKind::kFigure) figures_.push_back(&element);
    for (Node* kid : element.kids) {
      if (kid->role.kind == RoleKind::kBlock && kid->object.IsNull()) kid->FitToKids();
    }
    element.FitToKids();
    if (role.standardType == Atom("P")) GroupRunsByPlace(element);
    ConvertSizes(element);
  }

  /// Some writers tag only a part of a page, and pages may have been added since.
  void AddUntaggedText(Node& root) {
    Node& body = root.kids.size() == 1 && GroupsBlocks(root.kids[0]->role) ? *root.kids[0] : root;
    const size_t firstAdded = body.kids.size();
    InferredLines lines;
    for (int32_t page = 0; page < document_.PageCount(); ++page) {
      const auto digest = digests_.find(page);
      const bool isTagged = digest != digests_.end();
      AppendBlocks(body, page, isTagged ? std::move(digest->second.looseText) : InferBlocks(document_.PageAt(page)),
                   &lines);
    }
    KeepLineBreaks(lines.blocks, {}, lines.figures, lines.drawn);
    SortInByPage(body, firstAdded);
    body.FitToKids();
  }

  /// The element's first text becomes `text`, and the rest of it nothing.
  void AddReplacedKids(Node& element, std::u16string text, const Inherited& inherited) {
    replacement_ = Replacement{.text = std::move(text)};
    AddKids(element, element.object, inherited);
    const Node* leaf = std::exchange(replacement_, std::nullopt)->leaf;
    element.textIsReplaced = leaf != nullptr;
    // A client that takes the text from the element finds its look there too.
    if (leaf != nullptr && element.role.standardType == Atom("Span")) {
      Attributes attributes = *leaf->parent->attributes;
      const Attributes own = ReadAttributes(element.object.Get("A"));
      attributes.insert(attributes.end(), own.begin(), own.end());
      element.attributes = std::make_shared<Attributes>(std::move(attributes));
    }
  }

  void AddSequence(Node& parent, int32_t page, const SequenceId& id) {
    PageDigest* digest = DigestOf(page);
    if (digest == nullptr) return;
    auto sequence = digest->sequences.extract(id);
    if (sequence.empty()) return;
    latestPage_ = page;

    const GlyphPlace first = sequence.mapped().passage.first;
    const GlyphPlace last = sequence.mapped().passage.last;
    AddRulesAndBoxes(page, sequence.mapped().drawings);
    const std::vector<Node*> leaves = AppendContent(parent, page, sequence.mapped());
    if (leaves.empty()) return;

    const bool continuesReplacement = replacement_ && replacement_->leaf != nullptr;
    if (replacement_) Replace(leaves);
    const Gap gap = page == end_.page ? GapBetween(end_.place, first) : Gap::kLine;
    const size_t erased = end_.leaf != nullptr && !continuesReplacement ? Join(leaves[0]->text, gap) : 0;
    // What replaces the text has no lines of its own.
    if (filling_ != nullptr && !replacement_)
      AddLines(*filling_, sequence.mapped().passage, page, leaves, erased, end_.leaf, gap);
    end_ = {replacement_ ? replacement_->leaf : leaves.back(), last, page, IsAddedHyphen(leaves, end_, gap)};
  }

  void Replace(const std::vector<Node*>& leaves) {
    for (Node* leaf : leaves) leaf->text.clear();
    if (replacement_->leaf != nullptr) return;
    replacement_->leaf = leaves[0];
    leaves[0]->text += replacement_->text;
  }

  /// Returns how many units it took away from the front of `next`.
  size_t Join(std::u16string& next, Gap gap) const {
    std::u16string& text = end_.leaf->text;
    if (gap == Gap::kLine && end_.isAddedHyphen) text = kSoftHyphen;
    const bool twoBlanks = gap == Gap::kLine && text.ends_with(u' ') && next.starts_with(u' ') && next.size() > 1;
    if (twoBlanks) next.erase(0, 1);
    PrepareToJoin(text, next, gap);
    return twoBlanks ? 1 : 0;
  }

  void AddRulesAndBoxes(int32_t page, const std::vector<Drawing>& drawings) {
    std::vector<Rect> boxes = RulesAndBoxesOf(drawings);
    if (!boxes.empty()) drawn_[page].insert(drawn_[page].end(), boxes.begin(), boxes.end());
  }

  void AddReference(Node& parent, int32_t page, Object referenced) {
    Node& reference = parent.AddKid(TrelliCategory::kObjectReference, Atom("OBJR"));
    reference.object = referenced;
    reference.page = page >= 0 ? page : latestPage_;
    reference.box = referenced.Get("Rect").AsRect();
  }

  /// Some writers say only where a figure is, and leave its drawings outside any sequence.
  void ClaimDrawings(Node& figure) {
    constexpr double kTolerance = 2;
    const Attributes* attributes = StructureDoc::AttributesOf(figure);
    const Attribute* attribute = attributes == nullptr ? nullptr : Find(*attributes, Atom("BBox"), kNoAtom);
    const std::optional<Rect> box = attribute == nullptr ? std::nullopt : attribute->value.AsRect();
    PageDigest* digest = box ? DigestOf(figure.page) : nullptr;
    if (digest == nullptr) return;

    const Rect reach{box->x0 - kTolerance, box->y0 - kTolerance, box->x1 + kTolerance, box->y1 + kTolerance};
    std::vector<Drawing>& loose = digest->looseDrawings;
    const auto within = std::ranges::stable_partition(
        loose, [&](const Drawing& drawing) { return Union(reach, drawing.box) != reach; });
    AppendContent(figure, figure.page, {.drawings = {within.begin(), within.end()}});
    loose.erase(within.begin(), within.end());
  }

  /// The /ActualText of the element that is being read.
  struct Replacement {
    std::u16string text;
    Node* leaf = nullptr;  ///< The node that has got it.
  };

  Document& document_;
  const TextSelection* selection_;
  RoleMap roles_;
  std::unordered_map<int32_t, PageDigest> digests_;
  std::unordered_set<uint64_t> seen_;
  int32_t latestPage_ = 0;
  TextEnd end_;
  Node* madeUpParagraph_ = nullptr;   ///< The latest.
  TextBlock* madeUpBlock_ = nullptr;  ///< Its lines.
  std::deque<TextBlock> blocks_;
  TextBlock* filling_ = nullptr;                  ///< The one whose lines the content being read is on, if any.
  std::unordered_set<const Node*> browserBoxes_;  ///< Elements that gather runs into made-up paragraphs.
  DrawnBoxes drawn_;                              ///< The rules and boxes of the pages read.
  std::vector<const Node*> figures_;
  bool atEdgeOfBox_ = false;
  bool insideParagraph_ = false;  ///< Of an element without meaning that holds its runs of text itself.
  std::optional<Replacement> replacement_;
};

}  // namespace

ContentOfPages BuildTree(Node& root, const TextSelection* selection) {
  return TreeBuilder(*root.doc, selection).Build(root);
}

}  // namespace host::trelli
