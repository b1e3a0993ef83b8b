#include "host/siblings/trelli/tree_builder.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "host/pdf/content/characters.h"
#include "host/runtime/atoms.h"
#include "host/runtime/errors.h"
#include "host/siblings/trelli/content_nodes.h"
#include "host/siblings/trelli/structure_doc.h"

namespace host::trelli {
namespace {

constexpr int kMostDepth = 200;

/// What an element hands down to its kids.
struct Inherited {
  int32_t page = -1;
  double sizeUnit = 1;
  int depth = 0;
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

class TreeBuilder {
 public:
  TreeBuilder(StructureDoc& doc, const TextSelection* selection)
      : document_(doc.Source()),
        selection_(selection),
        roles_(doc.TreeRoot().Get("RoleMap")),
        shares_(document_.PageCount()) {}

  std::vector<PageShare> Build(Node& root) {
    seen_.insert(root.object.Id());
    AddKids(root, root.object, {});
    root.FitToKids();
    for (auto& [page, digest] : digests_) shares_[page].looseText = std::move(digest.looseText);
    for (Node* leaf : ContentBelow(root)) shares_[leaf->page].content.push_back(leaf);
    return std::move(shares_);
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
    for (const Object kid : kids.Elements()) {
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
  }

  void AddElement(Node& parent, Object dict, Inherited inherited) {
    if (!seen_.insert(dict.Id()).second) return;
    if (++inherited.depth > kMostDepth) Fail("the document's structure is nested too deeply");
    inherited.page = PageOf(dict, inherited.page);
    const KSAtom type = dict.Get("S").AsAtom();
    const Role role = roles_.RoleOf(type);
    const Object actualText = dict.Get("ActualText");
    // Such an element has no meaning of its own (ISO 32000-1, 14.8.4.2), and would only stand between others.
    if (role.kind == RoleKind::kTransparent && actualText.IsNull()) return AddKids(parent, dict, inherited);

    Node& element = parent.AddKid(TrelliCategory::kElement, type);
    element.role = role;
    element.object = dict;
    element.page = inherited.page >= 0 ? inherited.page : latestPage_;
    if (StartsBlock(element)) end_ = {};
    ConvertSizes(element, inherited.sizeUnit);

    if (actualText.IsString() && !replacement_) {
      AddReplacedKids(element, actualText.AsText(), inherited);
    } else {
      AddKids(element, dict, inherited);
    }
    if (role.kind == RoleKind::kFigure && element.kids.empty()) ClaimDrawings(element);
    element.FitToKids();
  }

  static void ConvertSizes(Node& element, double& unit) {
    const std::string_view type = AtomName(element.role.standardType);
    if (type != "Table" && type != "Figure" && unit == 1) return;
    Attributes attributes = ReadAttributes(element.object.Get("A"));
    if (Find(attributes, Atom("BBox"), kNoAtom) != nullptr) unit = SizeUnitOf(attributes);
    if (unit != 1) ScaleSizes(attributes, unit);
    element.attributes = std::make_shared<Attributes>(std::move(attributes));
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
    const std::vector<Node*> leaves = AppendContent(parent, page, sequence.mapped());
    if (leaves.empty()) return;

    const bool continuesReplacement = replacement_ && replacement_->leaf != nullptr;
    if (replacement_) Replace(leaves);
    const Gap gap = page == end_.page ? GapBetween(end_.place, first) : Gap::kLine;
    if (end_.leaf != nullptr && !continuesReplacement) Join(leaves[0]->text, gap);
    end_ = {replacement_ ? replacement_->leaf : leaves.back(), last, page, IsAddedHyphen(leaves, end_, gap)};
  }

  void Replace(const std::vector<Node*>& leaves) {
    for (Node* leaf : leaves) leaf->text.clear();
    if (replacement_->leaf != nullptr) return;
    replacement_->leaf = leaves[0];
    for (const char16_t unit : replacement_->text) AppendPlain(leaves[0]->text, unit);
  }

  void Join(std::u16string& next, Gap gap) const {
    std::u16string& text = end_.leaf->text;
    if (gap == Gap::kLine && end_.isAddedHyphen) text = kSoftHyphen;
    if (gap == Gap::kLine && text.ends_with(u' ') && next.starts_with(u' ') && next.size() > 1) next.erase(0, 1);
    PrepareToJoin(text, next, gap);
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
    const Attribute* attribute = Find(*figure.attributes, Atom("BBox"), kNoAtom);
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
  std::vector<PageShare> shares_;
  std::unordered_map<int32_t, PageDigest> digests_;
  std::unordered_set<uint64_t> seen_;
  int32_t latestPage_ = 0;
  TextEnd end_;
  std::optional<Replacement> replacement_;
};

}  // namespace

std::vector<PageShare> BuildTree(Node& root, const TextSelection* selection) {
  return TreeBuilder(*root.doc, selection).Build(root);
}

}  // namespace host::trelli
