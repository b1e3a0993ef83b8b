#include "host/siblings/trelli/trelli.h"

#include <algorithm>
#include <memory>
#include <tuple>
#include <utility>

#include "host/runtime/atoms.h"
#include "host/runtime/errors.h"
#include "host/runtime/table.h"
#include "host/runtime/texts.h"
#include "host/siblings/trelli/structure_doc.h"

namespace host {
namespace trelli {
namespace {

HandleCount gIteratorCount("structure iterators");

struct Iterator {
  std::vector<Node*> nodes;
  size_t next = 0;
  Counted<gIteratorCount> counted;
};

template <typename Record, typename Pointer>
Record& Required(Pointer* pointer) {
  if (pointer == nullptr) Raise(kErrBadParameter);
  return *reinterpret_cast<Record*>(pointer);
}

/// No client writes through a handle.
template <typename Handle, typename Record>
Handle HandleOf(const Record* record) {
  return reinterpret_cast<Handle>(const_cast<Record*>(record));
}

template <typename Handle>
Node& NodeOf(Handle handle) {
  return Required<Node>(handle);
}

TrelliNode KidAt(const Node* parent, ptrdiff_t index) {
  return parent != nullptr && index >= 0 && index < std::ssize(parent->kids) ? HandleOf<TrelliNode>(parent->kids[index])
                                                                             : nullptr;
}

TrelliNode SiblingOf(const Node& node, ptrdiff_t step) {
  return KidAt(node.parent, static_cast<ptrdiff_t>(node.index) + step);
}

TrelliNode NodeFromSelection(PDDoc doc, PDTextSelect piece, const TrelliConfigRec* /*config*/,
                             const TrelliPrivConfigRec* /*privateConfig*/) {
  const TextSelection& selection = TextSelection::From(piece);
  if (&selection.page->Owner() != &Document::From(doc)) Raise(kErrBadParameter);
  auto structure = std::make_unique<StructureDoc>(Document::From(doc));
  const Node* node = structure->SelectionNode(selection);
  // The node owns its structure document from here on, until `ReleaseNode`.
  if (node != nullptr) std::ignore = structure.release();
  return HandleOf<TrelliNode>(node);
}

void ReleaseNode(TrelliNode handle) {
  const Node& node = NodeOf(handle);
  StructureDoc* const doc = node.doc;
  if (node.category == TrelliCategory::kPage) {
    doc->ReleasePage(node.page);
  } else if (doc->IsSelection(node)) {
    delete doc;
  }
}

void ServeDocuments() {
  const auto internal = Table<TrelliPrivTable>::Serve();
  internal.Bind<TrelliDocOpen>([](PDDoc doc, KSAtom, const TrelliConfigRec*, const TrelliPrivConfigRec*) {
    return HandleOf<TrelliDoc>(new StructureDoc(Document::From(doc)));
  });
  internal.Bind<TrelliNodeFromSelection>(&NodeFromSelection);
  internal.Bind<TrelliNodeRelease>(&ReleaseNode);
  internal.Bind<TrelliDocReleasePage>(
      [](TrelliDoc doc, TrelliPage page) { Required<StructureDoc>(doc).ReleasePage(NodeOf(page).page); });

  const auto table = Table<TrelliTable>::Serve();
  table.Bind<TrelliDocClose>([](KSAtom, TrelliDoc doc) { delete reinterpret_cast<StructureDoc*>(doc); });
  table.Bind<TrelliDocGetRoot>([](TrelliDoc doc) { return HandleOf<TrelliNode>(&Required<StructureDoc>(doc).Root()); });
  table.Bind<TrelliDocGetPDDoc>([](TrelliDoc doc) { return Required<StructureDoc>(doc).Source().Handle(); });
  table.Bind<TrelliDocGetClassMap>([](TrelliDoc doc) {
    return Required<StructureDoc>(doc).TreeRoot().Get("ClassMap").IsDict() ? HandleOf<TrelliClassMap>(doc) : nullptr;
  });
  table.Bind<TrelliDocAcquirePage>(
      [](TrelliDoc doc, int32_t page) { return HandleOf<TrelliPage>(&Required<StructureDoc>(doc).AcquirePage(page)); });
  table.Bind<TrelliPageGetDoc>([](TrelliPage page) { return HandleOf<TrelliDoc>(NodeOf(page).doc); });
  table.Bind<TrelliPageGetNumber>([](TrelliPage page) { return NodeOf(page).page; });
  table.Bind<TrelliPageGetNode>([](TrelliPage page) { return HandleOf<TrelliNode>(&NodeOf(page)); });
  // The viewer has no tree of its own: its nodes are these.
  table.Bind<TrelliNodeFromViewerNode>([](KVStructNode node) { return HandleOf<TrelliNode>(&NodeOf(node)); });
}

void GetBox(const Node& node, KSFixedRect* box) { Required<KSFixedRect>(box) = ToFixedRect(node.box.value_or(Rect{})); }

void GetBoxOnPage(TrelliNode handle, KSFixedRect* box) {
  const Node& node = NodeOf(handle);
  Required<KSFixedRect>(box) = {};
  if (!node.box || node.page < 0) return;
  const Rect crop = node.doc->Source().PageAt(node.page).CropBox();
  *box = ToFixedRect(Matrix::Translation(-crop.x0, -crop.y0).Apply(*node.box));
}

bool HasText(const Node& node) {
  return !node.text.empty() || std::ranges::any_of(node.kids, [](const Node* kid) { return HasText(*kid); });
}

void GetInfo(TrelliNode handle, TrelliNodeInfoRec* info) {
  Required<TrelliNodeInfoRec>(info).pageNumber = NodeOf(handle).page;
  info->flags = HasText(NodeOf(handle)) ? kTrelliNodeHasText : 0;
}

KSText GetText(TrelliNode handle) {
  const Node& node = NodeOf(handle);
  return NewText(node.category == TrelliCategory::kPage ? PageTextOf(node) : TextOf(node));
}

void* GetClientData(TrelliNode handle, KSAtom key) {
  const std::vector<ClientData>& entries = NodeOf(handle).clientData;
  const auto found = std::ranges::find(entries, key, &ClientData::key);
  return found == entries.end() ? nullptr : found->data;
}

void SetClientData(TrelliNode handle, KSAtom key, void* data, const TrelliClientDataRec* handling) {
  std::vector<ClientData>& entries = NodeOf(handle).clientData;
  const ClientData entry{key, data, handling == nullptr ? nullptr : handling->destroy};
  const auto found = std::ranges::find(entries, key, &ClientData::key);
  if (found == entries.end()) return entries.push_back(entry);
  const ClientData old = std::exchange(*found, entry);
  if (old.destroy != nullptr && old.data != nullptr && old.data != data) old.destroy(old.data);
}

MoxObj ObjectIf(TrelliNode handle, bool isReference) {
  const Node& node = NodeOf(handle);
  return (node.category == TrelliCategory::kObjectReference) == isReference ? node.object : Object();
}

void ServeNodes() {
  const auto table = Table<TrelliTable>::Serve();
  table.Bind<TrelliNodeGetCategory>([](TrelliNode node) { return NodeOf(node).category; });
  table.Bind<TrelliNodeGetName>([](TrelliNode node) { return NodeOf(node).type; });
  table.Bind<TrelliNodeGetType>([](TrelliNode node) { return NodeOf(node).type; });
  table.Bind<TrelliNodeGetStandardType>([](TrelliNode node) { return NodeOf(node).role.standardType; });
  table.Bind<TrelliNodeGetDoc>([](TrelliNode node) { return HandleOf<TrelliDoc>(NodeOf(node).doc); });
  table.Bind<TrelliNodeGetMoxObj>([](TrelliNode node) { return ObjectIf(node, false); });
  table.Bind<TrelliNodeGetReferencedObject>([](TrelliNode node) { return ObjectIf(node, true); });
  table.Bind<TrelliNodeGetInfo>(&GetInfo);
  table.Bind<TrelliNodeGetBBox>([](TrelliNode node, KSFixedRect* box) { GetBox(NodeOf(node), box); });
  table.Bind<TrelliNodeGetBBoxOnPage>(&GetBoxOnPage);
  table.Bind<TrelliNodeGetText>(&GetText);
  table.Bind<TrelliNodeGetTextWithOptions>([](TrelliNode node, uint32_t) { return GetText(node); });
  table.Bind<TrelliNodeGetClientData>(&GetClientData);
  table.Bind<TrelliNodeSetClientData>(&SetClientData);
}

void ServeNavigation() {
  const auto table = Table<TrelliTable>::Serve();
  table.Bind<TrelliNodeGetParent>([](TrelliNode node) { return HandleOf<TrelliNode>(NodeOf(node).parent); });
  table.Bind<TrelliNodeHasKids>([](TrelliNode node) -> KSBool { return !NodeOf(node).kids.empty(); });
  table.Bind<TrelliNodeGetKids>(
      [](TrelliNode node) { return NodeOf(node).kids.empty() ? nullptr : HandleOf<TrelliNodeList>(node); });
  table.Bind<TrelliNodeGetFirstKid>([](TrelliNode node) { return KidAt(&NodeOf(node), 0); });
  table.Bind<TrelliNodeGetPreviousSibling>([](TrelliNode node) { return SiblingOf(NodeOf(node), -1); });
  table.Bind<TrelliNodeGetNextSibling>([](TrelliNode node) { return SiblingOf(NodeOf(node), 1); });
  table.Bind<TrelliNodeListGetLength>(
      [](TrelliNodeList list) { return list == nullptr ? 0 : static_cast<int32_t>(NodeOf(list).kids.size()); });
  table.Bind<TrelliNodeListGetItem>(
      [](TrelliNodeList list, int32_t index) { return KidAt(reinterpret_cast<const Node*>(list), index); });
  table.Bind<TrelliIteratorCreate>([](TrelliDoc, TrelliNode top, uint32_t what, void*, KSBool deep) {
    if (what != kTrelliIterateMarkedContent || !deep) Raise(kErrBadParameter);
    return HandleOf<TrelliIterator>(new Iterator{.nodes = ContentBelow(NodeOf(top))});
  });
  table.Bind<TrelliIteratorNext>([](TrelliIterator handle) {
    auto& iterator = Required<Iterator>(handle);
    return iterator.next < iterator.nodes.size() ? HandleOf<TrelliNode>(iterator.nodes[iterator.next++]) : nullptr;
  });
  table.Bind<TrelliIteratorDestroy>([](TrelliIterator iterator) { delete reinterpret_cast<Iterator*>(iterator); });
}

const Attribute* FindIn(const Attributes* attributes, KSAtom name, KSAtom owner) {
  return attributes == nullptr ? nullptr : Find(*attributes, name, owner);
}

KSText GetAttrText(TrelliNode handle, KSAtom name, KSAtom owner) {
  Node& node = NodeOf(handle);
  if (const Attribute* attribute = FindIn(StructureDoc::AttributesOf(node), name, owner))
    return NewText(attribute->value.AsText());
  const Object entry = node.category == TrelliCategory::kElement ? node.object.Get(name) : Object();
  // The content has the replacement text already, with the blank that parts it from the next word.
  const bool replaced = node.textIsReplaced && AtomName(name) == "ActualText";
  return NewText(replaced ? TextOf(node) : entry.AsText());
}

/// The names in /C, without the revision numbers between them.
std::vector<KSAtom> ClassesOf(const Node& node) {
  std::vector<KSAtom> classes;
  if (node.category != TrelliCategory::kElement) return classes;
  constexpr int32_t kMostClasses = 256;
  const Object names = node.object.Get("C");
  if (names.Size() > kMostClasses) Fail("an element of the document's structure has too many classes");
  for (const Object name : names.Elements()) {
    if (name.IsName()) classes.push_back(name.AsAtom());
  }
  return classes;
}

void ServeAttributes() {
  const auto table = Table<TrelliTable>::Serve();
  table.Bind<TrelliNodeGetAttrs>(
      [](TrelliNode node) { return HandleOf<TrelliAttrList>(StructureDoc::AttributesOf(NodeOf(node))); });
  table.Bind<TrelliNodeFindAttr>([](TrelliNode node, KSAtom name, KSAtom owner) {
    return HandleOf<TrelliAttr>(FindIn(StructureDoc::AttributesOf(NodeOf(node)), name, owner));
  });
  table.Bind<TrelliNodeGetAttrText>(&GetAttrText);
  table.Bind<TrelliNodeGetNumClasses>(
      [](TrelliNode node) { return static_cast<int32_t>(ClassesOf(NodeOf(node)).size()); });
  table.Bind<TrelliNodeGetClass>([](TrelliNode node, int32_t index) {
    const std::vector<KSAtom> classes = ClassesOf(NodeOf(node));
    return index >= 0 && index < std::ssize(classes) ? classes[index] : kNoAtom;
  });
  table.Bind<TrelliClassMapGetAttrs>([](TrelliClassMap map, KSAtom name) {
    return HandleOf<TrelliAttrList>(Required<StructureDoc>(map).AttributesOfClass(name));
  });
  table.Bind<TrelliAttrListGetLength>([](TrelliAttrList list) {
    return list == nullptr ? 0 : static_cast<int32_t>(Required<Attributes>(list).size());
  });
  table.Bind<TrelliAttrListGetItem>([](TrelliAttrList list, int32_t index) {
    const auto& attributes = Required<Attributes>(list);
    return index >= 0 && index < std::ssize(attributes) ? HandleOf<TrelliAttr>(&attributes[index]) : nullptr;
  });
  table.Bind<TrelliAttrListFind>([](TrelliAttrList list, KSAtom name, KSAtom owner) {
    return HandleOf<TrelliAttr>(FindIn(reinterpret_cast<const Attributes*>(list), name, owner));
  });
  table.Bind<TrelliAttrGetName>([](TrelliAttr attribute) { return Required<Attribute>(attribute).name; });
  table.Bind<TrelliAttrGetValue>([](TrelliAttr attribute) -> MoxObj { return Required<Attribute>(attribute).value; });
}

PDEContainer GetContainer(TrelliContent content) {
  Node& node = NodeOf(content);
  // Only drawings come with theirs.
  if (!node.container) {
    node.container = std::make_shared<ContentElement>(
        ContentElement{.tag = node.parent->role.standardType, .kids = {{.type = PDEType::kText}}});
  }
  return node.container->Handle();
}

void ServeContent() {
  const auto table = Table<TrelliTable>::Serve();
  table.Bind<TrelliNodeGetContent>(
      [](TrelliNode node) { return NodeOf(node).IsContent() ? HandleOf<TrelliContent>(node) : nullptr; });
  table.Bind<TrelliContentGetContainer>(&GetContainer);
  table.Bind<TrelliContentGetBBox>([](TrelliContent content, KSFixedRect* box) { GetBox(NodeOf(content), box); });
  table.Bind<TrelliContentGetPage>([](TrelliContent content) {
    return HandleOf<TrelliPage>(&NodeOf(content).doc->AcquirePage(NodeOf(content).page));
  });
}

}  // namespace
}  // namespace trelli

void ServeTrelli() {
  trelli::ServeDocuments();
  trelli::ServeNodes();
  trelli::ServeNavigation();
  trelli::ServeAttributes();
  trelli::ServeContent();
}

}  // namespace host
