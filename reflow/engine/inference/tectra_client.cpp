/*
 * Has Tectra infer the structure of one page and gathers the outcome in an `InferredStructure`.
 * `generatePageStruct` passes a set of callbacks with this object as their client data; while the
 * inference runs, they create elements, link kids, set attributes and hand over the new content.
 * The methods behind them write to `result_`, so they can be used only during that call. Each
 * marked container gets a number that is its index both in the parents array and in `containers_`.
 */
#include "reflow/engine/inference/tectra_client.h"

#include <iterator>

#include "foundation/atoms.h"
#include "reflow/content/objects/mox_access.h"
#include "sdk/pd_model.h"
#include "sdk/pdf_edit.h"

namespace {

/// Runs a callback's work on its client. False without one.
template <typename Work>
KSBool WithClient(void* data, Work work) {
  if (data != nullptr) work(*static_cast<CTectra*>(data));
  return data != nullptr;
}

MoxDoc TectraCB_GetMoxDoc(void* data) { return data != nullptr ? static_cast<CTectra*>(data)->getMoxDoc() : nullptr; }

MoxObj TectraCB_GetRoot(void* data) { return data != nullptr ? static_cast<CTectra*>(data)->getRoot() : MoxObj{}; }

MoxObj TectraCB_CreateElement(KSAtom type, MoxObj /*hint*/, void* data) {
  return data != nullptr ? static_cast<CTectra*>(data)->createElement(type) : CMoxDict();
}

// Only a last kid that is an integer names marked content. An element or an object reference in
// that place turns into -1, for which `findMCID` returns null.
PDEContainer TectraCB_FindLastMCIDContainer(MoxObj element, void* data) {
  MoxObj kid = MoxDictGet(element, K_K);
  if (MoxIsArray(kid)) kid = MoxArrayGet(kid, MoxArrayLength(kid) - 1);
  return data != nullptr ? static_cast<CTectra*>(data)->findMCID(MoxAsInt(kid).value_or(-1)) : nullptr;
}

// The position that Tectra passes is ignored in this and the next two callbacks: kids are appended
// in the order in which they are reported.
KSBool TectraCB_AddContainerKid(MoxObj element, PDEContainer container, int32_t /*position*/, void* data) {
  return WithClient(data, [&](CTectra& client) { client.addContainer(element, container); });
}

KSBool TectraCB_AddObjRefKid(MoxObj parent, MoxObj object, int32_t /*position*/, void* data) {
  return WithClient(data,
                    [&](CTectra& client) { client.insertKid(parent, client.createOBJR(object), CTectra::kLast); });
}

KSBool TectraCB_AddElementKid(MoxObj parent, MoxObj kid, int32_t /*position*/, void* data) {
  return WithClient(data, [&](CTectra& client) {
    client.insertKid(parent, kid, CTectra::kLast);
    // `insertKid` links only downwards, so the way back to the parent is set here.
    MoxDictPut(kid, P_K, parent);
  });
}

KSBool TectraCB_SetAttribute(MoxObj element, KSAtom key, KSAtom owner, MoxObj value, void* data) {
  return WithClient(data, [&](CTectra& client) { client.setAttribute(element, key, owner, value); });
}

KSBool TectraCB_SetContents(MoxObj contents, MoxObj resources, void* data) {
  WithClient(data, [&](CTectra& client) { client.setContents(contents, resources); });
  return true;
}

}  // namespace

CTectra::CTectra(PDDoc doc, int32_t pageNumber) : page_(doc, pageNumber), moxDoc_(PDDocGetMoxDoc(doc)) {}

std::unique_ptr<InferredStructure> CTectra::generatePageStruct() {
  result_ = std::make_unique<InferredStructure>(PDPageGetDoc(page_));
  // The numbers start from 0 for each result, so containers of an earlier run must not be found
  // under them.
  containers_.clear();
  if (gTectraHFT != nullptr) {
    TectraOptions options;
    setTectraOptions(options);
    // The root has to be there before the inference starts, as the callbacks may ask for it at any
    // time.
    result_->root = newIndirectDict(Type_K, StructTreeRoot_K);
    // Null contents are the sign of failure, also when Tectra is not there; the returned pointer
    // itself is not null. Objects made up to then are still owned by the result and go with it.
    if (!TectraInferPage(page_, &options)) result_->contents = {};
  }
  return std::move(result_);
}

void CTectra::setTectraOptions(TectraOptions& options) {
  options = {.flags = kTectraFlagsPage,
             .version = 1,
             .getMoxDoc = &TectraCB_GetMoxDoc,
             .findLastMCIDContainer = &TectraCB_FindLastMCIDContainer,
             .addContainerKid = &TectraCB_AddContainerKid,
             .addObjRefKid = &TectraCB_AddObjRefKid,
             .addElementKid = &TectraCB_AddElementKid,
             .createElement = &TectraCB_CreateElement,
             .getRoot = &TectraCB_GetRoot,
             .setAttribute = &TectraCB_SetAttribute,
             .setContents = &TectraCB_SetContents,
             .clientData = this};
}

CMoxDict CTectra::createElement(KSAtom type) {
  const CMoxDict element = newIndirectDict(Type_K, StructElem_K);
  MoxDictPutName(element, S_K, type);
  return element;
}

CMoxDict CTectra::createOBJR(MoxObj object) const {
  // The reference is a direct object that lives inside its parent's kids, so it is not handed to
  // `Own`.
  const CMoxDict reference = moxDoc_.newDict(3, false);
  reference.put(Obj_K, object);
  MoxDictPutName(reference, Type_K, OBJR_K);
  return reference;
}

void CTectra::insertKid(MoxObj parent, MoxObj kid, int32_t position) const { insertInto(parent, K_K, kid, position); }

void CTectra::addContainer(MoxObj element, PDEContainer container) {
  // The element refers to the container by number, which `setParent` assigns first and writes into
  // the container too.
  insertKid(element, moxDoc_.newInteger(setParent(container, element), false), kLast);
  const auto type = MoxDictGetName(element, S_K);
  // The mark in the content is made to agree with the element's type, and is touched only when it
  // differs.
  if (type && PDEContainerGetTag(container) != *type) PDEContainerSetTag(container, *type);
  // A number means something only together with a page. An element that already names one keeps
  // it.
  if (!MoxDictKnown(element, Pg_K)) MoxDictPut(element, Pg_K, PDPageGetMoxObj(page_));
}

int32_t CTectra::setParent(PDEContainer container, MoxObj element) {
  if (MoxIsNull(result_->parents)) result_->parents = result_->Own(moxDoc_.newArray(2, true));
  // The length before the addition is the next free number: the first container gets 0, the second
  // 1.
  const int32_t mcid = MoxArrayLength(result_->parents);
  MoxObj properties;
  // A container that has a property list keeps it, with its MCID set or overwritten. A new list
  // gets its number before it is given to the container.
  const bool isNew = !PDEContainerGetDict(container, &properties);
  if (isNew) properties = result_->Own(moxDoc_.newDict(2, false));
  MoxDictPutInt(properties, MCID_K, mcid);
  if (isNew) PDEContainerSetDict(container, properties, true);
  MoxArrayPut(result_->parents, mcid, element);
  // This must go along with the entry in the parents array, or the two indexes drift apart and
  // `findMCID` returns the wrong container.
  containers_.push_back(container);
  return mcid;
}

PDEContainer CTectra::findMCID(int32_t mcid) const {
  return mcid >= 0 && mcid < std::ssize(containers_) ? containers_[mcid] : nullptr;
}

void CTectra::setAttribute(MoxObj element, KSAtom key, KSAtom owner, MoxObj value) {
  // Without an owner the entry belongs to the element itself, not to one of its attribute
  // dictionaries.
  const MoxObj holder = owner == kNoAtom ? element : attributesOf(element, owner);
  // An indirect value can be referred to from several places. A direct one can have only one
  // holder, so the element gets its own copy.
  MoxDictPut(holder, key, MoxObjIsIndirect(value) ? value : MoxObjCopy(value, moxDoc_.get(), false));
}

void CTectra::setContents(MoxObj contents, MoxObj resources) {
  result_->contents = result_->Own(contents);
  result_->resources = result_->Own(resources);
  // Resources that are indirect already can be used as they are. For direct ones, an indirect
  // dictionary with the same entries takes their place below, and both are owned.
  if (!MoxIsDict(resources) || MoxObjIsIndirect(resources)) return;
  // The undo destroys a direct object that it takes out of the page, and these serve the next reflow too.
  result_->resources = result_->Own(moxDoc_.newDict(4, true));
  for (const KSAtom key : MoxDictGetKeys(resources)) MoxDictPut(result_->resources, key, MoxDictGet(resources, key));
}

// An indirect object stays in the document until it is destroyed, so each one made here is handed
// to the result at once.
CMoxDict CTectra::newIndirectDict(KSAtom key, KSAtom name) {
  const CMoxDict dict = result_->Own(moxDoc_.newDict(3, true));
  MoxDictPutName(dict, key, name);
  return dict;
}

/// The element's attribute dictionary of `owner`, which is made when it has none.
MoxObj CTectra::attributesOf(MoxObj element, KSAtom owner) {
  // /A holds either one dictionary or an array of them, and both forms are searched before a new
  // dictionary is added.
  const MoxObj all = MoxDictGet(element, A_K);
  if (MoxDictGetName(all, O_K) == owner) return all;
  for (int32_t i = 0, count = MoxArrayLength(all); i < count; ++i) {
    if (const MoxObj attributes = MoxArrayGet(all, i); MoxDictGetName(attributes, O_K) == owner) return attributes;
  }
  const MoxObj attributes = newIndirectDict(O_K, owner);
  insertInto(element, A_K, attributes, kLast);
  return attributes;
}

/// For an entry that holds one item by itself, and more in an array.
void CTectra::insertInto(MoxObj dict, KSAtom key, MoxObj item, int32_t position) const {
  const MoxObj present = MoxDictGet(dict, key);
  // The first item is stored by itself, the second turns the entry into an array of both, and
  // later ones go into that array. For the first item `position` plays no part.
  if (MoxIsNull(present)) {
    MoxDictPut(dict, key, item);
    return;
  }
  CMoxArray items = present;
  if (!MoxIsArray(present)) {
    items = moxDoc_.newArray(2, false);
    items.put(0, present);
    MoxDictPut(dict, key, items);
  }
  // `position` is that of the item after which the new one goes, so 0 inserts at index 1.
  items.insert(position + 1, item);
}
