#include "host/pdf/object_copier.h"

#include <unordered_map>
#include <vector>

#include "host/pdf/document.h"
#include "host/pdf/object_store.h"
#include "host/pdf/stream_data.h"

namespace host {
namespace {

using mupdf::Call;
using mupdf::Context;
using mupdf::Native;
using mupdf::Own;
using NativeObject = mupdf::Owned<pdf_obj>;

/// Recurses through direct objects only, so that long chains of references and cycles do no harm.
class Copier {
 public:
  Copier(const Document& destination, bool copyIndirect)
      : destination_(Native(destination)), copyIndirect_(copyIndirect) {}

  NativeObject CopyValue(pdf_obj* value) {
    if (pdf_is_dict(Context(), value)) return CopyDict(value);
    if (pdf_is_array(Context(), value)) return CopyArray(value);
    if (!pdf_is_string(Context(), value)) return NativeObject(pdf_keep_obj(Context(), value));
    return Own([&](fz_context* context) {
      return pdf_new_string(context, pdf_to_str_buf(context, value), pdf_to_str_len(context, value));
    });
  }

  /// A reference to the copy of an indirect object, which `Finish` fills in.
  NativeObject Duplicate(pdf_obj* reference) {
    const auto [entry, isNew] = numbers_.try_emplace(pdf_to_num(Context(), reference));
    int& number = entry->second;
    if (isNew) {
      number = Call([&](fz_context* context) { return pdf_create_object(context, destination_); });
      pending_.push_back(reference);
    }
    return Own([&](fz_context* context) { return pdf_new_indirect(context, destination_, number, 0); });
  }

  void Finish() {
    while (!pending_.empty()) {
      pdf_obj* const source = pending_.back();
      pending_.pop_back();
      const NativeObject copy = Duplicate(source);
      const NativeObject value = CopyValue(pdf_resolve_indirect_chain(Context(), source));
      Call([&](fz_context* context) {
        pdf_update_object(context, destination_, pdf_to_num(context, copy.get()), value.get());
      });
      if (pdf_is_stream(Context(), source)) SetStreamData(copy.get(), ReadStreamData(source, MoxOpenMode::kDecrypted));
    }
  }

  bool MadeIndirectObjects() const { return !numbers_.empty(); }

 private:
  NativeObject CopyChild(pdf_obj* child) {
    fz_context* const context = Context();
    if (pdf_is_null(context, child)) return nullptr;
    if (!pdf_is_indirect(context, child)) return CopyValue(child);
    if (copyIndirect_ || pdf_get_indirect_document(context, child) != destination_) return Duplicate(child);
    return NativeObject(pdf_keep_obj(context, child));
  }

  NativeObject CopyDict(pdf_obj* dict) {
    const int count = pdf_dict_len(Context(), dict);
    NativeObject copy = Own([&](fz_context* context) { return pdf_new_dict(context, destination_, count); });
    for (int i = 0; i < count; ++i) {
      const NativeObject value = CopyChild(pdf_dict_get_val(Context(), dict, i));
      Call([&](fz_context* context) {
        pdf_dict_put(context, copy.get(), pdf_dict_get_key(context, dict, i), value.get());
      });
    }
    return copy;
  }

  NativeObject CopyArray(pdf_obj* array) {
    NativeObject copy =
        Own([&](fz_context* context) { return pdf_new_array(context, destination_, pdf_array_len(context, array)); });
    ForEachChild(array, [&](pdf_obj* child) {
      const NativeObject element = CopyChild(child);
      Call([&](fz_context* context) { pdf_array_push(context, copy.get(), element.get()); });
    });
    return copy;
  }

  pdf_document* destination_;
  bool copyIndirect_;
  std::unordered_map<int, int> numbers_;  ///< From each source object's number to its copy's.
  std::vector<pdf_obj*> pending_;
};

Object Copy(Object object, Document& destination, bool copyIndirect, bool asIndirect) {
  if (object.Owner() == nullptr || object.IsNull()) return object;
  Copier copier(destination, copyIndirect);
  const NativeObject copy = asIndirect ? copier.Duplicate(Native(object))
                                       : copier.CopyValue(pdf_resolve_indirect_chain(Context(), Native(object)));
  copier.Finish();
  if (copier.MadeIndirectObjects()) destination.NoteEdit();
  return mupdf::Wrap(destination, copy.get());
}

}  // namespace

Object CopyObject(Object object, Document& destination, bool copyIndirect) {
  return Copy(object, destination, copyIndirect, object.IsIndirect());
}

Object CopyDirect(Object object, Document& destination) { return Copy(object, destination, false, false); }

}  // namespace host
