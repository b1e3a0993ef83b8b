#include "host/pdf/object_store.h"

#include <algorithm>

#include "host/pdf/document.h"

namespace host {
namespace {

using Kind = HandleBits::Kind;
using mupdf::Context;

uint32_t gLastSerial = 0;

std::vector<ObjectStore*>& OpenStores() {
  // Never freed, since a document may close while the process ends.
  static auto* const stores = new std::vector<ObjectStore*>;
  return *stores;
}

bool NeedsSlot(pdf_obj* object) {
  fz_context* const context = Context();
  return !pdf_is_indirect(context, object) &&
         (pdf_is_dict(context, object) || pdf_is_array(context, object) || pdf_is_string(context, object));
}

Object WrapScalar(pdf_obj* object) {
  fz_context* const context = Context();
  if (pdf_is_name(context, object)) return Object::Name(pdf_to_name(context, object));
  if (pdf_is_int(context, object)) return Object::Integer(pdf_to_int64(context, object));
  if (pdf_is_real(context, object)) return Object::Real(pdf_to_real(context, object));
  if (pdf_is_bool(context, object)) return Object::Boolean(pdf_to_bool(context, object) != 0);
  return {};
}

}  // namespace

ObjectStore::ObjectStore(Document& owner, mupdf::Owned<pdf_document> native)
    : owner_(owner), serial_(++gLastSerial), native_(std::move(native)) {
  OpenStores().push_back(this);
}

ObjectStore::~ObjectStore() { std::erase(OpenStores(), this); }

ObjectStore* ObjectStore::Of(HandleBits handle) {
  if (!handle.IsStored()) return nullptr;
  for (ObjectStore* store : OpenStores()) {
    if (store->serial_ == handle.Serial()) return store;
  }
  return nullptr;
}

bool ObjectStore::IsOpen(const Document* document) {
  return std::ranges::any_of(OpenStores(), [&](const ObjectStore* store) { return &store->owner_ == document; });
}

Object ObjectStore::Wrap(pdf_obj* object) {
  if (object == nullptr) return {};
  fz_context* const context = Context();
  if (pdf_is_indirect(context, object)) {
    if (pdf_is_null(context, object)) return {};
    return HandleBits::Pack(Kind::kIndirect, serial_, static_cast<uint32_t>(pdf_to_num(context, object)));
  }
  if (!NeedsSlot(object)) return WrapScalar(object);
  const auto [slot, isNew] = slotOf_.try_emplace(object, static_cast<uint32_t>(slots_.size()));
  if (isNew) slots_.emplace_back(pdf_keep_obj(context, object));
  return HandleBits::Pack(Kind::kDirect, serial_, slot->second);
}

pdf_obj* ObjectStore::Find(HandleBits handle) {
  const uint32_t index = handle.Index();
  if (handle.kind == Kind::kDirect) return index < slots_.size() ? slots_[index].get() : nullptr;
  if (index >= references_.size()) {
    if (index >= static_cast<uint32_t>(pdf_xref_len(Context(), Native()))) return nullptr;
    references_.resize(index + 1);
  }
  if (!references_[index]) {
    const int number = static_cast<int>(index);
    const int generation = Generation(number);
    references_[index] =
        mupdf::Own([&](fz_context* context) { return pdf_new_indirect(context, Native(), number, generation); });
  }
  return references_[index].get();
}

int ObjectStore::Generation(int number) const {
  const pdf_xref_entry* entry =
      mupdf::Call([&](fz_context* context) { return pdf_get_xref_entry(context, Native(), number); });
  // The entry of a compressed object holds its index in that field.
  return entry != nullptr && entry->type == 'n' ? entry->gen : 0;
}

void ObjectStore::Destroy(HandleBits handle) {
  pdf_obj* const object = Find(handle);
  if (handle.kind == Kind::kDirect) {
    ReleaseIfUnshared(object, 0);
  } else if (pdf_obj* const value = pdf_resolve_indirect(Context(), object)) {
    ReleaseIfUnshared(value, 1);
    mupdf::Call([&](fz_context* context) { pdf_delete_object(context, Native(), static_cast<int>(handle.Index())); });
  }
}

/// Gives up the slots of `object` and its descendants, unless more than the `otherHolders` that are about to let go of
/// it still hold it.
void ObjectStore::ReleaseIfUnshared(pdf_obj* object, int otherHolders) {
  if (!NeedsSlot(object)) return;
  const auto slot = slotOf_.find(object);
  const bool hasSlot = slot != slotOf_.end();
  if (pdf_obj_refs(Context(), object) > otherHolders + (hasSlot ? 1 : 0)) return;
  ForEachChild(object, [this](pdf_obj* child) { ReleaseIfUnshared(child, 1); });
  if (!hasSlot) return;
  slots_[slot->second].reset();
  slotOf_.erase(slot);
}

namespace mupdf {

pdf_document* Native(const Document& document) { return document.Store().Native(); }

pdf_obj* Native(Object object) {
  const HandleBits handle(object);
  ObjectStore* const store = ObjectStore::Of(handle);
  return store != nullptr ? store->Find(handle) : nullptr;
}

Owned<pdf_obj> ToNative(Object object) {
  const HandleBits handle(object);
  switch (handle.kind) {
    case Kind::kInteger:
      return Own([&](fz_context* context) { return pdf_new_int(context, handle.value); });
    case Kind::kReal:
    case Kind::kFixed:
      return Own([value = static_cast<float>(object.AsNumber())](fz_context* context) {
        return pdf_new_real(context, value);
      });
    case Kind::kBoolean:
      return Owned<pdf_obj>(object.AsBoolean() ? PDF_TRUE : PDF_FALSE);
    case Kind::kName:
      return Own([name = object.AsName().data()](fz_context* context) { return pdf_new_name(context, name); });
    case Kind::kIndirect:
      // Each holder gets a reference of its own, since the library counts holders in 15 bits.
      return Own([reference = Native(object)](fz_context* context) -> pdf_obj* {
        if (reference == nullptr) return nullptr;
        return pdf_new_indirect(context, pdf_get_indirect_document(context, reference), pdf_to_num(context, reference),
                                pdf_to_gen(context, reference));
      });
    default:
      return Owned<pdf_obj>(pdf_keep_obj(Context(), Native(object)));
  }
}

Object Wrap(Document& document, pdf_obj* object) { return document.Store().Wrap(object); }

}  // namespace mupdf
}  // namespace host
